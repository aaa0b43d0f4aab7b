#pragma once
// The rewarded-video offer's dialog, behind its bubble: the reward offered, a watch button and
// a dismiss button. Watching asks the ads facade for the video; when its reward arrives the
// dialog turns to its collect state (with the offer's sponsor, if any), and collecting
// credits the reward.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/objects/Object.h"
#include "engine/ui/Sprites.h"
#include "game/core/AdPlacement.h"
#include "game/ui/BaseView.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class AdsNotificationModel;
enum class RewardType : std::int32_t;

class AdsViewController : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  // The back key dismisses, as the dismiss button.
  void OnClose() override { OnPressCancel(); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnPressWatchVideo();
  void OnPressCancel();
  void OnPressCollectBtn();
  void OnPressSponsorButton();
  // The ads facade's reward: only noted here; the next frame shows the collect state.
  void GiveRewardOnVideo(AdPlacement placement, RewardType rewardType, double amount);

  // Whether a sponsor's link may be opened: an absolute http or https address with a host.
  static bool IsOpenableLink(std::string_view link);

  engine::Handle<engine::ui::Text> rewardAmountText, watchVideoText, pileOfCashText, noBtnText, watchBtnText,
      collectBtnText, headerText;
  engine::Handle<engine::ui::Image> rewardImage, rewardIcon;
  std::vector<engine::Handle<engine::GameObject>> nonCollectObjs;
  engine::Handle<engine::GameObject> collectBtn;
  std::vector<std::shared_ptr<const engine::ui::Sprite>> goldenWoolImages, moneyImages, builderOrbImages;
  std::shared_ptr<const engine::ui::Sprite> goldenWoolIcon, dollarIcon;
  engine::Handle<engine::GameObject> sponsordObjContainer;
  engine::Handle<engine::ui::Image> sponsordBg, sponsordIcon;
  engine::Handle<engine::ui::Text> sponsordHeaderText, sponsordBodyText;
  std::shared_ptr<AdsNotificationModel> nModel;
  glm::vec3 startPosition{0, 0, 0};
  glm::vec3 sponsorOffset{0, 60, 0};
  bool success = false;
  AdPlacement _placement{};

 private:
  void Close();
  void ShowCollectState(bool collect);
  void ShowSponsor();
  void HideSponsor();
  bool SponsorShown() const;
};
