#pragma once
// The view of a trophy bubble: the trophy won, its reward in golden or spirit wool and a
// claim button. Claiming (the button, or the back key) pays the reward, takes the bubble off
// the list and closes the view.

#include <memory>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class TrophyCabnetController;
class TrophyNotificationModel;

class rewardTrophyCabnetView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { ClaimedButtonClicked(); }
  void ClaimedButtonClicked();

  engine::Handle<engine::ui::Text> Heading;
  engine::Handle<engine::ui::Text> RewardText;
  engine::Handle<engine::ui::Text> RewardPrice;
  engine::Handle<engine::ui::Text> ClaimButtonText;
  engine::Handle<engine::ui::Image> trophy;
  engine::Handle<engine::ui::Image> SpiritWool;
  engine::Handle<engine::ui::Image> GoldenWool;
  std::shared_ptr<TrophyNotificationModel> nModel;
  double rewardPriceInt = 0.0;
  TrophyCabnetController* trophhycabnetcontroller = nullptr;
};
