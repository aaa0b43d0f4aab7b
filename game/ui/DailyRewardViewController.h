#pragma once
// The daily gift's view, behind its bubble: the gift's amount and picture, and the time to
// the next gift, counted 24 hours down from the announcement. Collecting and closing both
// claim the gift (the controller pays an announced gift once), take the bubble off the list
// and close the view.

#include <memory>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/ui/Sprites.h"
#include "game/core/DailyRewardData.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class DailyRewardController;

class DailyRewardViewController : public BaseView {
 public:
  static constexpr float kTimerSeconds = 0.33f;

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { ClaimReward(); }
  // The collect button.
  void ClaimReward();
  // "hh:mm:ss" of 24 hours less the time since the announcement.
  void UpdateTimer();

  // One picture per gift row, in reward-id order.
  std::vector<std::shared_ptr<const engine::ui::Sprite>> giftImages;
  engine::Handle<engine::ui::Text> rewardAmountText, timerText, headerText, nextGiftText, collectText;
  engine::Handle<engine::ui::Image> giftImage;
  engine::TimeSpan time;
  std::shared_ptr<DailyRewardData> dailyRewardData;
  engine::Handle<DailyRewardController> dailyRewardController;
  std::shared_ptr<NotificationModel> nModel;

 private:
  static engine::Routine TimerRoutine(DailyRewardViewController* self);
  engine::RoutineHandle timer_;
};
