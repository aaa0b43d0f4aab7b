#pragma once
// A fresh world with a 740 x 960 screen, a game canvas beneath (a full-screen button that
// counts its clicks, a component that counts the back key and notes its last Update), a
// reachable fake device and a simulated ads network. Events of ad objects are written into
// `events` as "kind:event@frame".

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/SimulatedAdsNetwork.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

// Reads the back key as a game script does, and notes the frame of its last Update.
class GameProbe : public engine::Component {
 public:
  int backKeys = 0;
  std::int64_t lastUpdateFrame = -1;

 protected:
  void Update() override {
    lastUpdateFrame = engine::Time::FrameCount();
    if (engine::Input::GetKeyUp(engine::kBackKey)) ++backKeys;
  }
};

class AdsFixture : public UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    device = std::make_shared<engine::FakeDevice>();
    device->SetInternetReachable(true);
    engine::Device::SetCurrent(device);
    MakeGame();
  }
  void TearDown() override {
    ads.clear();
    network.reset();
    engine::Device::SetCurrent(nullptr);
    UiFixture::TearDown();
  }
  void MakeGame() {
    auto* button = MakeFill("GameButton", canvasObject);
    button->AddComponent<engine::ui::Image>();
    button->AddComponent<engine::ui::Button>()->onClick.Subscribe([this] { ++gameClicks; });
    probe = canvasObject->AddComponent<GameProbe>();
    gameClicks = 0;
  }

  void MakeNetwork(engine::ads::SimulatedAdsNetwork::Options options = {}) {
    network = std::make_shared<engine::ads::SimulatedAdsNetwork>(options);
  }
  // Starts the network and runs the frame its answer comes on.
  void StartNetwork() {
    network->Start([this] { events.push_back(fmt::format("started@{}", engine::Time::FrameCount())); });
    Frame();
  }
  // A new ad object whose events are written into `events`, each also checking that it came
  // before any Update of its frame.
  std::shared_ptr<engine::ads::Ad> MakeAd(engine::ads::AdKind kind) {
    auto ad = network->CreateAd(kind, "unit");
    const std::string name(engine::ads::KindName(kind));
    auto note = [this, name](const std::string& what) {
      events.push_back(fmt::format("{}:{}@{}", name, what, engine::Time::FrameCount()));
      if (probe->lastUpdateFrame >= engine::Time::FrameCount()) lateAnswers.push_back(events.back());
    };
    ad->onLoaded.Subscribe([note] { note("loaded"); });
    ad->onFailedToLoad.Subscribe([note](std::string error) { note("failed " + error); });
    ad->onOpened.Subscribe([note] { note("opened"); });
    ad->onUserEarnedReward.Subscribe([note](engine::ads::Reward) { note("rewarded"); });
    ad->onClosed.Subscribe([note] { note("closed"); });
    ads.push_back(ad);
    return ad;
  }
  // Frames until `seconds` of unscaled time have passed.
  void RunFor(double seconds) {
    const double until = engine::Time::UnscaledTime() + seconds;
    while (engine::Time::UnscaledTime() + 1e-6 < until) Frame();
  }
  // Loads `ad` and runs the frames until its answer.
  void LoadNow(engine::ads::Ad& ad) {
    ad.Load();
    RunFor(engine::ads::SimulatedAdsNetwork::kLoadSeconds + 0.05);
  }

  static glm::vec2 Centre(engine::GameObject* o) {
    auto* rect = Rt(o);
    glm::vec3 corners[4];
    rect->GetWorldCorners(corners);
    return engine::ui::RectTransformUtility::WorldToScreenPoint(rect, (corners[0] + corners[2]) * 0.5f);
  }
  // The active object of the name, else null.
  static engine::GameObject* Shown(const char* name) {
    engine::GameObject* o = engine::GameObject::Find(name);
    return o && !o->IsDestroyed() && o->activeInHierarchy() ? o : nullptr;
  }
  void TapWidget(const char* name) {
    engine::GameObject* o = Shown(name);
    ASSERT_NE(o, nullptr) << name;
    Tap(Centre(o));
  }
  void PressBack() {
    engine::Input::InjectKey(engine::kBackKey, true);
    engine::Input::InjectKey(engine::kBackKey, false);
    Frame();
    Frame();  // the release lands on the frame after the press
  }
  // How many events of `what` ("rewarded", "closed" ...) were seen.
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& e : events) {
      if (e.find(":" + what + "@") != std::string::npos) ++n;
    }
    return n;
  }

  std::shared_ptr<engine::FakeDevice> device;
  std::shared_ptr<engine::ads::SimulatedAdsNetwork> network;
  std::vector<std::shared_ptr<engine::ads::Ad>> ads;
  std::vector<std::string> events;
  std::vector<std::string> lateAnswers;  // answers that came after an Update of their frame
  GameProbe* probe = nullptr;
  int gameClicks = 0;
};
