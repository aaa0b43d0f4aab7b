#pragma once
// The view of a gift package, opened from its bubble or its box: the reward with a random
// picture of its kind. Collecting (the button, or the back key) credits it with the fly-in,
// takes the package off the notification list and closes the view.

#include <memory>
#include <vector>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Sprite;
class Text;
}  // namespace engine::ui
class PackageNotificationModel;

class DeliveryPackageViewController : public BaseView {
 public:
  using SpriteRef = std::shared_ptr<const engine::ui::Sprite>;

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { ClaimReward(); }
  void ClaimReward();

  // The amount the view shows and credits: the quantity times the multiplier read at opening.
  double Amount() const;

  SpriteRef goldenWoolIcon;
  SpriteRef dollarIcon;
  std::vector<SpriteRef> goldenWoolImages;
  std::vector<SpriteRef> moneyImages;
  std::vector<SpriteRef> builderOrbImages;
  engine::Handle<engine::ui::Image> rewardIcon;
  engine::Handle<engine::ui::Image> giftImage;
  engine::Handle<engine::ui::Text> rewardAmountText;
  engine::Handle<engine::ui::Text> headerText;
  engine::Handle<engine::ui::Text> collectText;
  float boxReward = 1.0f;
  std::shared_ptr<PackageNotificationModel> nModel;
};
