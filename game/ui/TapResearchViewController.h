#pragma once
// The paid-survey offer's dialog, behind its bubble: the cash (or golden wool) offered, a
// survey button and a dismiss button; when the survey service reports completion the
// dialog turns to its collect state, and collecting credits the reward.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/objects/Object.h"
#include "engine/ui/Sprites.h"
#include "game/ui/BaseView.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class TapResearchSurveyNotificationModel;
enum class RewardType : std::int32_t;

class TapResearchViewController : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  // The back key dismisses, as the dismiss button.
  void OnClose() override { OnPressCancel(); }
  void OnEnable() override;
  void OnDisable() override;

  void OnPressTapResearchSurvey();
  void OnPressCancel();
  void OnPressCollectBtn();
  // The survey service's completion: the dialog shows its collect state.
  void OnGiveReward(RewardType rewardType, double amount);

  engine::Handle<engine::ui::Text> rewardAmountText, watchVideoText, pileOfCashText, noBtnText, watchBtnText,
      collectBtnText, headerText;
  engine::Handle<engine::ui::Image> rewardImage, rewardIcon;
  std::vector<engine::Handle<engine::GameObject>> nonCollectObjs;
  engine::Handle<engine::GameObject> collectBtn;
  std::vector<std::shared_ptr<const engine::ui::Sprite>> goldenWoolImages, moneyImages;
  std::shared_ptr<const engine::ui::Sprite> goldenWoolIcon, dollarIcon;
  std::shared_ptr<TapResearchSurveyNotificationModel> nModel;
  glm::vec3 startPosition{0, 0, 0};
  glm::vec3 sponsorOffset{0, 60, 0};

 private:
  void Close();
  void ShowCollectState(bool collect);
};
