#pragma once
// The Mission tab's panel: the current mission's name and description, its progress, its
// reward and, for the wool-level and lifetime-earnings goals, a button to the page where the
// player works on it. While shown it refreshes the progress each second and moves on to the
// next mission when the shown one is done.

#include <memory>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class MissionModel;

class MissionsViewController : public BaseView {
 public:
  static constexpr float kRefreshSeconds = 1.0f;

  // Nothing when the chain is finished; else shows the current mission and, when the panel
  // is active, starts the refresh routine (one per opening).
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }

  // The spirit-wool reward's explanation, at the info button.
  void ShowRewardInfo();
  // The wool-level page, or the stats page, under the Menu tab.
  void OnPressWoolUpgrade();
  void OnPressStats();
  void OnPressCloseBtn();
  // Hides the mission and shows "coming soon" with the shown mission's description.
  void MoreComingSoon();

  engine::Handle<engine::ui::Text> headerText, nameText, rewardText, rewardValueText, upgradeLevelText, comingSoon;
  engine::Handle<engine::ui::Slider> missionProgress;
  engine::Handle<engine::GameObject> rewardInfo, upgradeLevelBtn, statsBtn;
  engine::Handle<engine::ui::Image> rewardBg, icon, rewardImage;

  // The mission shown.
  std::shared_ptr<MissionModel> model;

 private:
  // Shows the current mission; false when there is none to show (the chain is finished).
  bool LoadCurrentMission();
  engine::Routine RefreshRoutine();

  engine::RoutineHandle refresh_;
};
