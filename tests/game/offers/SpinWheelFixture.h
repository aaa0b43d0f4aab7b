/*
 * Gives a test control over the game's time and network and reads the wheel's results back from
 * the controller and the stored keys. SetUp only puts the fakes in place; the test calls Launch
 * itself, so it can first write the saved values the launch should load. After that SetTable swaps
 * the prizes, OpenWheel shows the view, and the button helpers act on it by object name.
 * RunSeconds has to follow an action before its effect is checked, because views and spins advance
 * with the frames.
 */
#pragma once
// The whole game launched for the spin wheel's tests, on a connected fake device and a set
// wall clock, with helpers that replace the prize table, open the wheel's view as the boost
// tab does and press its buttons.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/farm/SiloApplicationController.h"
#include "game/offers/SpinWheelController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/SpinWheelView.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"
#include "tests/support/GameSceneFixture.h"

class SpinWheelFixture : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    clock = std::make_shared<engine::FakeClockSource>(
        engine::DateTime(2030, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    engine::DateTime::SetClock(clock);
    device = std::make_shared<engine::FakeDevice>();
    device->SetInternetReachable(true);
    engine::Device::SetCurrent(device);
  }
  // The base takes the game down first, while the fakes are still installed, so nothing in the
  // game runs on a removed clock or device.
  void TearDown() override {
    GameSceneFixture::TearDown();
    engine::Device::SetCurrent(nullptr);
    engine::DateTime::SetClock(nullptr);
  }

  // The assertion ends only this helper, with the test marked as failed, and it needs a function
  // that returns void.
  void Launch() {
    ASSERT_TRUE(LaunchGame());
    RunSeconds(1.0);  // the launch's resume step adds the payout's handler
  }

  SpinWheelController& Spin() { return *Game().spinWheelController; }

  // Rows {reward, weight} with ids 1 to n, every move and flag cleared.
  void SetTable(const std::vector<std::pair<float, float>>& rows) {
    // Emptied first, so the new rows take the indexes from 0 and the stored factors and flags line
    // up with them.
    Spin().spinWheelDataDict.Clear();
    int id = 0;
    for (const auto& [reward, weight] : rows)
      Spin().AddSpinData(std::make_shared<SpinWheelData>(SpinWheelData{++id, reward, weight}));
    // Has to come after the rows are in, since the weights are built from the table.
    Spin().ResetProbabilities();
  }
  // The weights are optional; a controller without them yields an empty list, which fails a
  // comparison instead of reading an unset value.
  std::vector<float> Weights() { return Spin().probabilities.value_or(std::vector<float>{}); }
  // The keys go by index from 0, unlike the ids, which start at 1. A key that was not stored
  // counts as no move.
  std::vector<int> Factors() {
    std::vector<int> factors;
    for (std::size_t i = 0; i < Spin().spinWheelDataDict.Size(); ++i)
      factors.push_back(DatabaseManager::GetInt(SpinWheelController::FactorKey(int(i)), 0));
    return factors;
  }
  std::vector<bool> Shown() {
    std::vector<bool> shown;
    for (std::size_t i = 0; i < Spin().spinWheelDataDict.Size(); ++i)
      shown.push_back(DatabaseManager::GetBool(SpinWheelController::ShownKey(int(i)), false));
    return shown;
  }

  TabViewController& Tabs() { return *Game().viewController->tabViewController; }
  // Opens the wheel under the boost tab, as the boost tab's spin row does.
  SpinWheelView* OpenWheel(const ViewObject& initObj = {}) {
    // The half second lets the opening finish. The cast gives null when the object found is not a
    // wheel view, so callers check the result before using it.
    Tabs().OpenSubTab(HudView::SpinWheelView, HUDTabButtons::Boost, initObj);
    RunSeconds(0.5);
    return dynamic_cast<SpinWheelView*>(Game().viewController->newHudViewsController->GetViewObjectFor(HudView::SpinWheelView));
  }
  // Inactive children are searched too, so a hidden button can be found and tested as hidden. A
  // wrong name fails the test and returns null, which the callers here tolerate.
  static engine::ui::Button* Button(engine::Component* view, const std::string& name) {
    for (auto* button : view->gameObject()->GetComponentsInChildren<engine::ui::Button>(true))
      if (button->gameObject()->Name() == name) return button;
    ADD_FAILURE() << "no button " << name;
    return nullptr;
  }
  static bool Active(engine::Component* view, const std::string& name) {
    engine::ui::Button* button = Button(view, name);
    return button && button->gameObject()->activeInHierarchy();
  }
  // Whether a tap at the button's middle reaches it (it is the event system's top hit there).
  static bool Tappable(engine::Component* view, const std::string& name) {
    return TappableButton(Button(view, name));
  }
  // Corners 0 and 2 lie opposite each other, so their mean is the middle. The button counts as
  // reached when the front hit is the button's object or something inside it, such as its label; a
  // dialog lying over it makes the result false.
  static bool TappableButton(engine::ui::Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy()) return false;
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(button->transform());
    glm::vec3 corners[4];
    rect->GetWorldCorners(corners);
    const glm::vec2 at = engine::ui::RectTransformUtility::WorldToScreenPoint(rect, (corners[0] + corners[2]) * 0.5f);
    const auto hits = engine::ui::EventSystem::RaycastAll(at);
    if (hits.empty() || !hits.front().gameObject.Get()) return false;
    const engine::GameObject* hit = hits.front().gameObject.Get();
    return hit == button->gameObject() || hit->transform()->IsChildOf(button->transform());
  }
  // Calls the button directly without a raycast, so a covered button is pressed as well. Use
  // Tappable where it matters that a player could reach it.
  static void Press(engine::Component* view, const std::string& name) {
    if (auto* button = Button(view, name)) button->Press();
  }
  std::string TopNotificationView() {
    ViewController& views = *Game().viewController;
    return views.notificationViewStack.empty()
               ? ""
               : std::string(NotificationViewTypeName(views.notificationViewStack.back()->nViewId));
  }
  bool SilosEnabled() { return Game().isoController->siloApplicationController->silosEnabled; }

  // Shared with the engine, so a test can change the time or the connection while the game runs.
  std::shared_ptr<engine::FakeClockSource> clock;
  std::shared_ptr<engine::FakeDevice> device;
};
