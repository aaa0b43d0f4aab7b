/*
 * Runs one bubble from its set-up to its tap. Setup binds the record, colours and animates the
 * icon and keeps presses off until the column turns them on at the slot. OnPress then lets the
 * record open its own view or asks the view stack for one, and hides the bubble only when that
 * worked. The record is held by a plain pointer, so it has to outlive the bubble's use of it.
 */
#include "game/ui/NotificationItemViewController.h"

#include <any>

#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Constants.h"
#include "game/core/GameController.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationModel.h"
#include "game/ui/NotificationTypeName.h"
#include "game/ui/SoundController.h"
#include "game/ui/ViewController.h"

namespace {

// The view's open argument: the list's own record when the registry lists it (so the view
// may keep it), else the bare record, which the view resolves against the list itself.
ViewObject OpenArgument(NotificationModel* model) {
  if (GameController::HasSharedInstance())
    if (NotificationController* notes = GameController::SharedInstance().notificationController.Get())
      for (const auto& listed : notes->notificationList())
        if (listed.get() == model) return std::shared_ptr<NotificationModel>(listed);
  // The argument holds a shared_ptr in the one case and a plain pointer in the other, so a view
  // has to accept both forms.
  return model;
}

}  // namespace

void NotificationItemViewController::Setup(std::shared_ptr<const engine::ui::Sprite> sprite,
                                           NotificationModel& nModel) {
  // The column reads this flag to tell whether the view is open, so a bubble given a new model
  // must start without it.
  tapped = false;
  if (engine::ui::Image* icon = iconImage.Get()) icon->SetSprite(std::move(sprite));
  notificationModel = &nModel;
  viewController = &ViewController::Instance();
  allowTocuhes = false;
  ColorItem();
  SetIconColor();
  AnimateItem();
}

void NotificationItemViewController::ColorItem() {
  // One colour for every bubble; the kind's own colour is left to its view.
  if (engine::ui::Image* bg = bgImage.Get()) bg->SetColor(Constants::NotificationIconColor);
}

void NotificationItemViewController::SetIconColor() {
  engine::ui::Image* icon = iconImage.Get();
  if (!icon || !notificationModel) return;
  // Other kinds keep the colour the icon already has.
  if (notificationModel->type == NotificationType::DogKennelNotification)
    icon->SetColor(engine::Color(kDogKennelIconColor));
}

void NotificationItemViewController::AnimateItem() {
  engine::ui::Image* icon = iconImage.Get();
  if (!icon) return;
  engine::Transform* t = icon->transform();
  // A bubble set up again keeps one loop, not two.
  engine::Tweens::Kill(icon);
  // The call above finds the loop by the icon, which SetTarget names at the end; this one stops
  // tweens bound to the icon's transform itself.
  engine::Tweens::Kill(t);
  engine::Sequence loop = engine::Tweens::NewSequence();
  // A swing goes out, across and back in 0.5 + 1 + 0.5 times speed. From the defaults of 65
  // degrees and 0.3 s the first takes 0.6 s; the second has 59 degrees and 0.24 s, so 0.48 s, and
  // the sixth has 35 degrees.
  for (int i = 0; i < kSwings; ++i) {
    loop.Append(engine::TransformTweens::LocalRotate(t, {0.0f, 0.0f, angle}, speed * 0.5f)
                    .SetEase(engine::Ease::InOutSine));
    loop.Append(engine::TransformTweens::LocalRotate(t, {0.0f, 0.0f, -angle}, speed)
                    .SetEase(engine::Ease::InOutSine));
    loop.Append(engine::TransformTweens::LocalRotate(t, {0.0f, 0.0f, 0.0f}, speed * 0.5f)
                    .SetEase(engine::Ease::InOutSine));
    angle -= 6.0f;
    speed *= 0.8f;
  }
  loop.AppendInterval(kWobbleDelay);
  auto* graphic = static_cast<engine::ui::Graphic*>(icon);
  // One blink fades out and in again over 0.4 s, so the eight take 3.2 s and leave the icon opaque
  // for the next round.
  for (int i = 0; i < kBlinks; ++i) {
    loop.Append(engine::ui::UiTweens::Fade(graphic, 0.0f, kBlinkSeconds));
    loop.Append(engine::ui::UiTweens::Fade(graphic, 1.0f, kBlinkSeconds));
  }
  loop.SetTarget(engine::TweenTarget(icon)).SetDelay(kWobbleDelay).SetLoops(-1);
}

void NotificationItemViewController::OnPress() {
  if (!allowTocuhes || !notificationModel) return;
  NotificationModel& model = *notificationModel;

  // A record that names no view opens nothing; its bubble stays.
  if (model.OpenOwnView()) {
    gameObject()->SetActive(false);
    tapped = true;
  } else if (model.viewType != NotificationViewType::None && viewController) {
    auto request = ViewController::GetNotificationViewModel(model.viewType, OpenArgument(&model),
                                                            transform()->position(), ViewTransition::NotificationView);
    // When the view stack gives no view, the bubble stays visible and can be pressed again.
    if (viewController->CreateNotificationView(request)) {
      gameObject()->SetActive(false);
      tapped = true;
    }
  }

  if (model.type == NotificationType::PackageNotification) SoundController::PlayDeliveryNotificationClickSound();
  if (model.type == NotificationType::NewsNotification)
    SoundController::PlayNewspaperOpenSound();
  else
    SoundController::PlayNormalClickSound();
  AnalyticsController::SendUINotificationViewedAnalytics(std::string(NotificationTypeName(model.type)));
}
