#pragma once
// The view of a finished mission's bubble: the mission, its reward and the collect button.
// Collecting pays the reward (once: the bubble goes with it), throws confetti and closes.

#include <memory>
#include <vector>

#include "engine/objects/Object.h"
#include "game/core/RewardType.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class MissionModel;
class MissionNotificationModel;

class MissionCompletedView : public BaseView {
 public:
  static constexpr const char* kConfettiTemplate = "Prefabs/Confetti_02";
  static constexpr float kConfettiSeconds = 5.0f;

  // What a collection paid (the headless report lists them).
  struct Collected {
    int id = 0;
    RewardType type = RewardType::Cash;
    double amount = 0.0;
  };
  // Every collection of the run, oldest first, whatever paid it nothing.
  static std::vector<Collected>& CollectedRewards();

  // Takes the MissionNotificationModel the bubble opened it with.
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }

  // Confetti, the reward by its kind (cash, golden wool, spirit wool and builder orbs pay;
  // other kinds pay nothing), then closes.
  void CollectMission();
  // Removes the bubble from the list, then closes.
  void OnPressCloseBtn();

  engine::Handle<engine::ui::Image> icon, rewardImage, missionIcon;
  engine::Handle<engine::ui::Text> missionCompletedText, missionDescText, rewardText, rewardValueText, collectText;

  std::shared_ptr<MissionNotificationModel> nModel;
  std::shared_ptr<MissionModel> mModel;
  // The confetti of the last collection; it destroys itself kConfettiSeconds later.
  engine::Handle<engine::GameObject> offerClaimedConfetti;

 private:
  void ThrowConfetti();
};
