#pragma once
// A gtest fixture for the data-table and game-state loaders: in-memory resources, files and
// preferences, a scratch cache folder, a fresh registry with fresh receivers, the cache key
// and the error-report stand-in reset, and the log captured.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlatformTestFolders.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/Resources.h"
#include "game/core/CryptoString.h"
#include "game/core/GameController.h"
#include "game/core/MetaLoader.h"
#include "game/online/Rillwatch.h"
#include "support/MetaTablesFixture.h"

class MetaTablesEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    debugBuild_ = engine::Log::IsDebugBuild();
    hook_ = engine::Log::AddHook([this](engine::LogType type, const std::string& message, const std::string&) {
      logged.push_back({type, message});
    });
    engine::Resources::SetCurrent(resources);
    engine::Files::SetCurrent(files);
    engine::PreferencesStore::SetCurrent(store);
    engine::Paths::SetTemporaryCacheFolder(cacheFolder.Path());
    FreshGame();
    MetaLoader::Reset();
    CryptoString::Reset();
    Rillwatch::ClearSentReports();
  }
  void TearDown() override {
    GameController::SharedInstance().Destroy();
    engine::Engine::Reset();  // the component receivers' holder object
    MetaLoader::Reset();
    MetaLoader::unitTesting = false;
    CryptoString::Reset();
    Rillwatch::ClearSentReports();
    engine::Paths::Reset();
    engine::Resources::SetCurrent(nullptr);
    engine::Files::SetCurrent(nullptr);
    engine::PreferencesStore::SetCurrent(nullptr);
    engine::Log::RemoveHook(hook_);
    engine::Log::SetDebugBuild(debugBuild_);
    engine::Log::SetEcho(true);
  }

  // A new registry with new receivers, as the next game load makes them.
  void FreshGame() {
    GameController::SharedInstance().Destroy();
    metatest::CreateReceivers();
  }
  GameController& Game() { return GameController::SharedInstance(); }

  void SetBuiltIn(const std::string& text) { resources->Add(MetaLoader::kResourceName, text); }
  // Writes the cached copy as the back-end client does: enciphered with the cache key.
  void SetCached(const std::string& plainText) { SetCachedRaw(CryptoString::Encrypt(plainText)); }
  void SetCachedRaw(const std::string& stored) { files->WriteText(MetaLoader::GetPathForDownloadMeta(), stored); }
  bool CachedExists() const { return files->FileExists(MetaLoader::GetPathForDownloadMeta()); }

  bool Logged(engine::LogType type, const std::string& part) const {
    for (const auto& entry : logged)
      if (entry.type == type && entry.message.find(part) != std::string::npos) return true;
    return false;
  }

  struct LogEntry {
    engine::LogType type;
    std::string message;
  };
  std::vector<LogEntry> logged;
  std::shared_ptr<engine::MemoryResources> resources = std::make_shared<engine::MemoryResources>();
  std::shared_ptr<engine::MemoryFiles> files = std::make_shared<engine::MemoryFiles>();
  std::shared_ptr<engine::MemoryPreferencesStore> store = std::make_shared<engine::MemoryPreferencesStore>();
  platformtest::TempFolder cacheFolder;

 private:
  engine::Log::HookId hook_ = 0;
  bool debugBuild_ = false;
};
