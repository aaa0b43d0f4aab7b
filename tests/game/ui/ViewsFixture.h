#pragma once
// The views canvas as the game scene builds it, with the real templates, an in-memory store,
// a registry holding the dialog service and the notification list, and probe views that
// count their openings and closings.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "game/core/GameController.h"
#include "game/offers/EasterController.h"
#include "game/offers/InterstitialController.h"
#include "game/scenes/ViewsScene.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/InfoController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"
#include "support/EngineFixture.h"

// Counts what the stack does to it; its close path is the plain one.
class ProbeView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override {
    ++opens;
    last = viewObject;
  }
  void OnClose() override {
    ++closes;
    ViewController::Instance().RemoveView();
  }
  int opens = 0;
  int closes = 0;
  ViewObject last;
};

class ViewsFixture : public EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::Reset();
    engine::Input::Reset();
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    auto device = std::make_shared<engine::FakeDevice>();
    device->systemLanguage = "English";
    engine::Device::SetCurrent(device);
    views = views_scene::BuildViews();
    controller = views->GetComponent<ViewController>();
    views_scene::AttachHudStandIns(*controller);
    GameController& game = GameController::SharedInstance();
    game.infoController = std::make_shared<InfoController>();
    game.infoController->Initialize();
    game.notificationController = std::make_shared<NotificationController>(nullptr);
    game.interstitialController = std::make_shared<InterstitialController>();
    game.viewController = controller;
    controller->Initialize();
    Frame();
  }
  void TearDown() override {
    if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
    EngineFixture::TearDown();
    engine::Input::Reset();
    engine::ui::Sprites::Clear();
    engine::Device::SetCurrent(nullptr);
    engine::PreferencesStore::SetCurrent(nullptr);
  }
  // A fresh scene (rows of a table that must not see each other's state).
  void Restart() {
    TearDown();
    SetUp();
  }

  GameController& Game() { return GameController::SharedInstance(); }
  TabViewController& Tabs() { return *controller->tabViewController; }
  InfoController& Info() { return *Game().infoController; }
  // The Easter event's controller with the HUD's card open (its backdrop active).
  void OpenEasterCard() {
    auto* easter = engine::GameObject::Create("Easter")->AddComponent<EasterController>();
    controller->hudPanelViewController->easterViewController.overlayBgImage = engine::GameObject::Create("EasterCard");
    easter->easterViewController = controller->hudPanelViewController.pointer();
    Game().easterController = easter;
  }

  // The template of `name` becomes a probe view.
  static void UseProbe(const std::string& name) {
    engine::Templates::Register("NotificationViews/" + name, [](engine::GameObject& root) { root.AddComponent<ProbeView>(); });
  }
  static ProbeView* Probe(const std::shared_ptr<ViewModel>& model) {
    return model ? dynamic_cast<ProbeView*>(model->viewObject.Get()) : nullptr;
  }

  std::shared_ptr<ViewModel> Open(View id, ViewTransition transition = ViewTransition::BounceView,
                                  ViewObject init = {}) {
    return controller->CreateView(ViewController::GetViewModel(id, transition, std::move(init)));
  }
  std::shared_ptr<ViewModel> OpenNote(NotificationViewType id, ViewObject init = {}, glm::vec3 start = glm::vec3(0.0f),
                                      ViewTransition transition = ViewTransition::NotificationView) {
    return controller->CreateNotificationView(
        ViewController::GetNotificationViewModel(id, std::move(init), start, transition));
  }

  void Frame() { Frames().RunFrame(1.0 / 30.0); }
  // Long enough for every transition and blocker fade to end.
  void Settle() { Frames().Advance(0.5, 30); }

  void PressKey(engine::Key key) {
    engine::Input::InjectKey(key, true);
    Frame();
    engine::Input::InjectKey(key, false);
    Frame();
  }

  // The button named `name` under the view of the model (the first one found).
  static engine::ui::Button* ButtonOf(const std::shared_ptr<ViewModel>& model, const std::string& name) {
    if (!model || !model->viewObject) return nullptr;
    for (auto* button : model->viewObject->gameObject()->GetComponentsInChildren<engine::ui::Button>(true))
      if (button->gameObject()->Name() == name) return button;
    return nullptr;
  }

  bool BlockerActive() const { return controller->blockerView->activeSelf(); }
  float BlockerAlpha() const { return controller->UIbgImage->color().a; }

  engine::GameObject* views = nullptr;
  ViewController* controller = nullptr;
};
