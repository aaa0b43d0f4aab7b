#pragma once
// One bubble of the notification column: a background, an icon that wobbles and blinks to
// draw the eye, and a button. Taps count only once the bubble has reached its slot; a tap
// opens the notification's view through the view stack and hides the bubble, which stays in
// the column until the view removes its notification.

#include <memory>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class NotificationModel;
class ViewController;

class NotificationItemViewController : public engine::Component {
 public:
  // The first swing of the wobble: amplitude (degrees) and duration (seconds). Building the
  // wobble shrinks them swing by swing.
  float angle = 65.0f;
  float speed = 0.3f;

  // Set in the template; the button is bound to OnPress.
  engine::Handle<engine::ui::Image> bgImage;
  engine::Handle<engine::ui::Image> iconImage;
  engine::Handle<engine::ui::Button> button;

  bool allowTocuhes = false;
  NotificationModel* notificationModel = nullptr;
  bool tapped = false;
  ViewController* viewController = nullptr;

  // Readies the bubble for a model: its icon, colours and wobble; touches stay off until it
  // arrives.
  void Setup(std::shared_ptr<const engine::ui::Sprite> sprite, NotificationModel& nModel);
  void OnPress();
  void EnableTouches(bool enable) { allowTocuhes = enable; }
  bool ReachedDestination() const { return allowTocuhes; }

  void ColorItem();
  void SetIconColor();
  void AnimateItem();

  // The icon tint of the dog-kennel bubble.
  static constexpr engine::Color32 kDogKennelIconColor{238, 193, 126, 255};
  // Seconds before the first wobble, and the pause between the wobble and the blinks.
  static constexpr float kWobbleDelay = 3.0f;
  static constexpr int kSwings = 6;
  static constexpr int kBlinks = 8;
  static constexpr float kBlinkSeconds = 0.2f;
};
