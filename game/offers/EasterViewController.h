#pragma once
// The HUD's part of the Easter event: the egg button and the greeting card it opens. Held by
// the HUD panel (`HudPanelViewController::easterViewController`), its scene references set
// by the HUD's template. With the event off it leaves the egg button hidden and only puts
// the notification panel in its place.
//
// Every reference may be missing (a bare HUD in a test scene): an operation then leaves that
// part alone.

#include <optional>

#include <glm/vec3.hpp>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

namespace engine::ui {
class Text;
}

class EasterViewController {
 public:
  // The notification panel's local y with the event on (room for the egg button) and off.
  static constexpr float kNotificationPanelYEventOn = 7.0f;
  static constexpr float kNotificationPanelYEventOff = 50.0f;
  // The egg button rises from one screen height (canvas units) below its place.
  static constexpr float kScreenHeight = 960.0f;
  static constexpr float kEggButtonSpeed = 700.0f;  // units per second
  static constexpr float kCardOpenSeconds = 0.3f;
  static constexpr float kCardStartScale = 0.01f;
  static constexpr float kCardScale = 0.7f;
  static constexpr float kEweLowY = -5.0f;
  static constexpr float kEweSeconds = 1.0f;        // each way
  static constexpr float kSharePunch = 0.1f;
  static constexpr float kSharePunchSeconds = 0.2f;
  static constexpr float kShareRestSeconds = 3.0f;

  // Places the notification panel; with the event on and outside the tutorial, shows the egg
  // button and moves it up into its place.
  void Initialize();
  // Shows or hides the egg button; nothing with the event off.
  void SetEasterEggButton(bool show);
  void ShowEasterCard();
  void HideEasterCard();
  // Shares the card (EasterController::ShareEasterCard), then hides it.
  void ShareEasterCard();
  // The card counts as open while its backdrop is active.
  bool IsEasterCardOpen() const;

  // --- Button handlers bound in the scene ------------------------------------------------------
  void OnEggButtonPress() { ShowEasterCard(); }
  void OnShareLoveButtonPress() { ShareEasterCard(); }
  // Also the back key's answer while the card is open.
  void OnCloseCardButtonPress() { HideEasterCard(); }

  // --- Scene references ------------------------------------------------------------------------
  engine::Handle<engine::Transform> notificationPanel;
  engine::Handle<engine::GameObject> overlayBgImage;  // the card's backdrop
  engine::Handle<engine::Transform> eggButton;
  engine::Handle<engine::Transform> viewPanel;  // the card
  engine::Handle<engine::Transform> starsContainer;
  engine::Handle<engine::Transform> eweSheep;
  engine::Handle<engine::Transform> shareButton;
  engine::Handle<engine::ui::Text> shareTheLoveText;
  // The card's heading ("HappyEaster").
  engine::Handle<engine::ui::Text> greetingText;

 private:
  // The places the template gave, taken before the first move.
  void TakeRestPositions();
  void StopCardLoops();

  std::optional<glm::vec3> eggRest_, cardRest_, eweRest_, shareScaleRest_;
};
