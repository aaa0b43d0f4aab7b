#pragma once
// The HUD's button handlers, bound to its buttons in the scene. It keeps nothing: each
// handler reaches the tab panel, the view stack or the feature it opens through the game.

#include "engine/objects/Component.h"

class HudEventHandler : public engine::Component {
 public:
  void ResearchesBtnClicked();
  // Outside the tutorial: the shop tab, then its screen events.
  void ShopBtnClicked();
  void AddGoldenWoolBtnClicked();
  void LevelProgressionBtnClicked();
  // The live-ops message, when no view is shown and outside the tutorial.
  void ShowMessage();
  void OpenLiveOps();
  void OpenStarterPack();
  void OpenRandomPack();
  void GoToBaseBuilding();
  void FeedbackBtnClicked();
  void ShowRewardedInterstitialAd();
  // Bound, with nothing to do.
  void MainMenuBtnClicked() {}
  void BoostsBtnClicked() {}
  void MissionsBtnClicked() {}
  void CompleteCurrentMission() {}
};
