/*
 * Routes HUD button presses to a tab of the tab panel or to a view created on the view stack, with
 * a few going straight to a feature. The helpers at the top look up their target afresh on each
 * press, so nothing goes stale between presses. Handlers that use Tabs() do without the tab when
 * there is no panel, and some handlers refuse while the tutorial runs.
 */
#include "game/ui/HudEventHandler.h"

#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/HudView.h"
#include "game/ui/TabViewController.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"
#include "game/ui/ViewTransition.h"

namespace {

GameController& Game() { return GameController::SharedInstance(); }

// The HUD panel's own tab panel is preferred; the view stack's serves when the HUD panel or its
// reference is unset. The result can be null, so callers must test it.
TabViewController* Tabs() {
  ViewController* views = Game().viewController.Get();
  if (!views) return nullptr;
  if (HudPanelViewController* hud = views->hudPanelViewController.Get())
    if (TabViewController* tabs = hud->tabViewController.Get()) return tabs;
  return views->tabViewController.Get();
}

void Open(View view) {
  ViewController& views = ViewController::Instance();
  views.CreateView(ViewController::GetViewModel(view, ViewTransition::BounceView));
}

}  // namespace

void HudEventHandler::ResearchesBtnClicked() {
  if (TabViewController* tabs = Tabs()) tabs->OpenTab(0);
}

void HudEventHandler::ShopBtnClicked() {
  if (Game().IsTutorialMode) return;
  // Tab 4 is HUDTabButtons::Shop, as tab 0 above is HUDTabButtons::Research.
  if (TabViewController* tabs = Tabs()) tabs->OpenTab(4);
  AnalyticsController::UIScreenAnalytics("UI_Market");
  AnalyticsController::SendAdjustMarketOpenEvent();
}

void HudEventHandler::AddGoldenWoolBtnClicked() { ShopBtnClicked(); }

void HudEventHandler::LevelProgressionBtnClicked() {
  if (Game().IsTutorialMode) return;
  TabViewController* tabs = Tabs();
  if (!tabs || tabs->IsSpinViewPanelOpen()) return;
  tabs->OpenSubTab(HudView::LevelProgressionNewView, HUDTabButtons::Menu);
}

void HudEventHandler::ShowMessage() {
  // OpenLiveOps opens the same view without these two conditions.
  if (ViewController::Instance().AnyViewShown() || Game().IsTutorialMode) return;
  Open(View::LiveOpsMessageView);
}

void HudEventHandler::OpenLiveOps() { Open(View::LiveOpsMessageView); }
void HudEventHandler::OpenStarterPack() { Open(View::StarterPackView); }
void HudEventHandler::OpenRandomPack() { Open(View::RandomPackView); }

void HudEventHandler::GoToBaseBuilding() {
  if (IsoMapExpansionController* island = Game().isoMapExpansionController.Get()) island->SwitchToIsoBaseView(false);
}

void HudEventHandler::FeedbackBtnClicked() { Utility::OpenFeedbackURL(); }

void HudEventHandler::ShowRewardedInterstitialAd() {
  ViewController* views = Game().viewController.Get();
  // A null view stack becomes a null HUD panel, so one test covers both.
  if (HudPanelViewController* hud = views ? views->hudPanelViewController.Get() : nullptr)
    hud->ShowRewardedInterstitialAd();
}
