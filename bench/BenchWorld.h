#pragma once
// A benchmark's own world: on entry the engine and the game are put back to what a fresh
// process holds (no objects, no scenes, clocks at zero, the random source at its start,
// every installable service at its default, the game's statics at their compiled values),
// with the log quiet and the data folder in a scratch folder of the benchmark's name; on
// exit the same again, and the wall clock and the log echo as they were found. So every
// benchmark sees the same world whatever ran before it in the process, and leaves nothing
// behind for the next (the suite runs whole and in any order).
//
//   void BM_Something(benchmark::State& state) {
//     bench_world::BenchWorld world("something");
//     ...install what the benchmark needs (stores, resources, files ...)...
//   }

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ads/AdsNetwork.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/BackendTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlatformSignIn.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/Resources.h"
#include "engine/render/RenderBackend.h"
#include "engine/store/Store.h"
#include "engine/tween/Tweens.h"
#include "game/core/Configs.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/MetaLoader.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/Language.h"

namespace bench_world {

// The random source's seed in a fresh process.
constexpr std::uint64_t kFreshSeed = 0x4d617272u;

class BenchWorld {
 public:
  // `name` names the scratch data folder (under the system's temporary folder).
  explicit BenchWorld(const std::string& name)
      : clock_(engine::DateTime::Clock()),
        dataFolder_(std::filesystem::temp_directory_path() / ("marrowby-bench-" + name + "-data")) {
    Fresh();
    engine::Log::SetEcho(false);
    std::filesystem::remove_all(dataFolder_);
    engine::Paths::SetDataFolder(dataFolder_);
    engine::Paths::SetAssetsFolder(engine::Paths::SourceAssetsFolder());
  }
  ~BenchWorld() {
    Fresh();
    engine::DateTime::SetClock(clock_);
    engine::Log::SetEcho(echo_);
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
  }
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

  const std::filesystem::path& DataFolder() const { return dataFolder_; }

  // The registry and every object go, the engine's services and the game's statics go back
  // to their defaults.
  static void Fresh() {
    if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
    EventManager::ResetAllEvents();
    engine::Engine::Reset();  // the objects, routines, stage hooks and game clocks
    engine::SceneManager::Reset();
    engine::Templates::Clear();
    engine::Tweens::Reset();
    engine::Input::Reset();
    engine::Screen::Reset();
    engine::Random::Seed(kFreshSeed);
    engine::Random::ClearForced();
    // A null service puts the default back.
    engine::RenderBackend::SetCurrent(nullptr);
    engine::Resources::SetCurrent(nullptr);
    engine::Files::SetCurrent(nullptr);
    engine::PreferencesStore::SetCurrent(nullptr);
    engine::ads::AdsNetwork::SetCurrent(nullptr);
    engine::Store::SetCurrent(nullptr);
    engine::BackendTransport::SetCurrent(nullptr);
    engine::HttpClient::SetCurrent(nullptr);
    engine::PlatformSignIn::SetCurrent(nullptr);
    engine::RemoteConfig::SetCurrent(nullptr);
    engine::Device::SetCurrent(nullptr);
    engine::AudioBackend::SetCurrent(nullptr);
    engine::Culture::SetCurrent(nullptr);
    engine::Paths::Reset();
    Language::SetTextSource(nullptr);
    MetaLoader::Reset();
    Configs::ResetStatics();  // with the number texts' statics and the cipher's
    AnalyticsController::ClearRecordedCalls();
    GameController::saveWhilePlaying = true;
  }

 private:
  std::shared_ptr<engine::ClockSource> clock_;
  bool echo_ = true;  // the log echoes in a fresh process
  std::filesystem::path dataFolder_;
};

}  // namespace bench_world
