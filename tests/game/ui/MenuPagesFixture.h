#pragma once
// The views canvas of ViewsFixture plus a HUD canvas whose tab-panel area holds the Menu
// tab's pages, built from their templates and opened as the tab panel opens them. The
// registry has its sign-in controllers on a fake platform account; analytics go to a
// recording sink.

#include <map>
#include <memory>
#include <string>

#include "engine/core/MainThread.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlatformSignIn.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameMetaData.h"
#include "game/online/AnalyticsController.h"
#include "game/online/AnalyticsSink.h"
#include "game/online/GPSignInController.h"
#include "game/online/ServerController.h"
#include "game/online/ThirdPartyController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/TabsScene.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/TabViewController.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/ViewsScene.h"
#include "tests/game/ui/ViewsFixture.h"

class MenuPagesFixture : public ViewsFixture {
 public:
  // The panel's middle in canvas units from the bottom: the 540-unit pages then span 115 to
  // 655, under the top of the open panel (660).
  static constexpr float kPageMiddleY = 385.0f;

  void SetUp() override {
    ViewsFixture::SetUp();
    pages.clear();
    sink = std::make_shared<RecordingAnalyticsSink>();
    AnalyticsController::SetSink(sink);
    ServerController::Destroy();
    platform = std::make_shared<engine::FakePlatformSignIn>();
    engine::PlatformSignIn::SetCurrent(platform);
    GameController& game = Game();
    game.thirdPartyController = std::make_shared<ThirdPartyController>();
    game.gpSignInController = std::make_shared<GPSignInController>();
    game.gameMetaData = std::make_shared<GameMetaData>();
    game.levelProgressionController = std::make_shared<LevelProgressionController>();
    menu_scene::RegisterMenuTemplates();
    engine::ui::Canvas* canvas = views_scene::MakeUICanvas("HUD", 50);
    // The real tab panel answers the pages' requests; the pages under test are built apart.
    TabViewController* tabs = tabs_scene::BuildTabs(canvas->transform());
    controller->tabViewController = tabs;
    controller->newHudViewsController = tabs->newHudViewsController.Get();
    engine::ui::Canvas::ForceUpdateCanvases();
    tabs->Initialize();
    panel = ui_build::Element("TabPanel", canvas->transform(), {0.0f, kPageMiddleY - 480.0f}, {740.0f, 660.0f});
  }
  void TearDown() override {
    AnalyticsController::ResetForTests();
    ServerController::Destroy();
    engine::PlatformSignIn::SetCurrent(nullptr);
    engine::MainThread::Drain();
    ViewsFixture::TearDown();
  }

  // Signs the fake platform account in or out (its answer drained at once).
  void SetPlatformSignedIn(bool signedIn) {
    if (signedIn) {
      platform->SetOutcome(true);
      platform->Authenticate([](bool) {});
    } else {
      platform->SignOut();
    }
    engine::MainThread::Drain();
    platform->authenticateCalls = 0;
    platform->signOutCalls = 0;
  }

  engine::FakeDevice& Device() { return dynamic_cast<engine::FakeDevice&>(engine::Device::Current()); }

  // Builds the page (once per test) and opens it as the tab panel does: active, then OnOpen.
  template <class T>
  T* Page(const std::string& name) {
    engine::Handle<engine::GameObject>& page = pages[name];
    if (!page) page = engine::Templates::Instantiate("HudViews/" + name, panel->transform());
    engine::GameObject* built = page.Get();
    T* view = built ? built->template GetComponent<T>() : nullptr;
    if (view) {
      built->SetActive(true);
      view->OnOpen(ViewObject());
    }
    return view;
  }

  static engine::ui::Button* Button(engine::Component* view, const std::string& name) {
    for (auto* button : view->gameObject()->GetComponentsInChildren<engine::ui::Button>(true))
      if (button->gameObject()->Name() == name) return button;
    ADD_FAILURE() << "no button " << name;
    return nullptr;
  }
  static void Press(engine::Component* view, const std::string& name) {
    if (auto* button = Button(view, name)) button->Press();
  }

  int Screens(const std::string& name) const {
    int n = 0;
    for (const auto& e : sink->events) n += e.name == name;
    return n;
  }

  std::shared_ptr<RecordingAnalyticsSink> sink;
  std::shared_ptr<engine::FakePlatformSignIn> platform;
  engine::GameObject* panel = nullptr;
  std::map<std::string, engine::Handle<engine::GameObject>> pages;
};
