/*
 * Fills the gift view when it opens, keeps its countdown running and settles the gift when it is
 * left. OnOpen picks the amount from the controller's current reward or else from the bubble's
 * record, then starts TimerRoutine, which calls UpdateTimer until ClaimReward stops it.
 * ClaimReward serves both the button and OnClose.
 */
#include "game/ui/DailyRewardViewController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/offers/DailyRewardController.h"
#include "game/ui/DailyBonusNotificationModel.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/SoundController.h"
#include "game/ui/ViewController.h"

namespace {

void SetText(const engine::Handle<engine::ui::Text>& text, std::string value) {
  if (auto* t = text.Get()) t->SetText(std::move(value));
}

// Two digits at least, a negative component keeping its sign in front ("-05").
std::string TwoDigits(int value) { return value < 0 ? "-" + fmt::format("{:02}", -value) : fmt::format("{:02}", value); }

}  // namespace

void DailyRewardViewController::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  if (GameController::HasSharedInstance()) dailyRewardController = GameController::SharedInstance().dailyRewardController.Get();
  DailyRewardController* controller = dailyRewardController.Get();
  dailyRewardData = controller ? controller->CurrentReward() : nullptr;
  double amount = dailyRewardData ? dailyRewardData->rewardAmount : 0.0;
  // Without a current reward the bubble's own quantity is shown; a missing record or one of
  // another type leaves the amount at 0.
  if (!dailyRewardData)
    if (auto* bonus = dynamic_cast<DailyBonusNotificationModel*>(nModel.get())) amount = bonus->quantity;
  SetText(rewardAmountText, fmt::format("{}", amount));
  // The empty check also protects the clamp, whose upper bound would otherwise be -1, below its
  // lower one.
  if (!giftImages.empty()) {
    const int id = dailyRewardData ? dailyRewardData->rewardID : 1;
    // Ids count from 1 and pictures from 0: with four pictures, id 2 takes index 1, id 9 is held
    // at 3 and id 0 at 0.
    const int index = std::clamp(id - 1, 0, int(giftImages.size()) - 1);
    if (auto* image = giftImage.Get()) image->SetSprite(giftImages[std::size_t(index)]);
  }
  const Language* language = Language::Instance();
  SetText(headerText, language->GetText("YourDailyGift"));
  SetText(nextGiftText, language->GetText("NextGift") + ":");
  SetText(collectText, language->GetText("Collect"));
  // A view opened again would otherwise have two loops writing the same label.
  if (timer_) StopCoroutine(timer_);
  timer_ = StartCoroutine(TimerRoutine(this));
}

// The first update comes before the first wait, so the label is filled without a 0.33 s delay. The
// loop has no end of its own and uses self on each pass, so it must be stopped through timer_.
engine::Routine DailyRewardViewController::TimerRoutine(DailyRewardViewController* self) {
  for (;;) {
    self->UpdateTimer();
    co_await engine::WaitForSeconds(kTimerSeconds);
  }
}

void DailyRewardViewController::UpdateTimer() {
  const DailyRewardController* controller = dailyRewardController.Get();
  // If the controller returns 1:30:00, the label reads 22:30:00.
  time = engine::TimeSpan::FromHours(24) - (controller ? controller->GetTimeLeftForNext() : engine::TimeSpan::Zero());
  SetText(timerText, TwoDigits(time.Hours()) + ":" + TwoDigits(time.Minutes()) + ":" + TwoDigits(time.Seconds()));
}

void DailyRewardViewController::ClaimReward() {
  if (timer_) StopCoroutine(timer_);
  timer_ = {};
  if (DailyRewardController* controller = dailyRewardController.Get()) controller->ClaimDailyBonus();
  if (GameController::HasSharedInstance())
    if (NotificationController* notifications = GameController::SharedInstance().notificationController.Get()) {
      // The exact record is removed when the view was opened with one; otherwise the kind is
      // enough to find the bubble.
      if (nModel)
        notifications->RemoveNotification(*nModel);
      else
        notifications->RemoveNotification(NotificationType::DailyBonusNotification);
    }
  nModel = nullptr;
  ViewController::Instance().RemoveView();
  SoundController::PlayRewardCollectionSound();
}
