/*
 * Answers the boost tab's buttons. The six purchase handlers share one path, Buy, which finds the
 * controllers, checks the price, takes the golden wool, starts the boost, raises the mission event
 * and reports the spending. The remaining handlers open the spin wheel, ask for a rewarded video
 * or close the tab.
 */
#include "game/ui/BoostsEventHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/core/GameState.h"
#include "game/offers/BoostsController.h"
#include "game/offers/cAdsManager.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/MissionEvents.h"
#include "game/ui/BoostsViewController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/InfoController.h"
#include "game/ui/Language.h"
#include "game/ui/SoundController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"

namespace {

// Null if any link from the game controller to the tab controller is missing, so callers need a
// single test.
TabViewController* Tabs() {
  if (!GameController::HasSharedInstance()) return nullptr;
  ViewController* views = GameController::SharedInstance().viewController.Get();
  return views ? views->tabViewController.Get() : nullptr;
}

BoostsController* Boosts() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().boostsController.Get() : nullptr;
}

bool IsTimed(BoostType type) {
  return type == BoostType::UnlimitedSheepForWool || type == BoostType::UnlimitedBirds || type == BoostType::RunningBonus;
}

}  // namespace

// Fixed English, not taken from Language, so a purchase is reported under the same label in every
// game language.
const char* BoostsEventHandler::AnalyticsLabel(BoostType type) {
  switch (type) {
    case BoostType::UnlimitedSheepForWool: return "Unlimited Sheep Production";
    case BoostType::UnlimitedBirds: return "Unlimited Eagle Production";
    case BoostType::RunningBonus: return "Scruffy Running Bonus";
    case BoostType::Warp1Hour: return "Warp 1 Hour";
    case BoostType::Warp4Hour: return "Warp 4 Hour";
    case BoostType::Warp8Hour: return "Warp 8 Hour";
    default: return "";
  }
}

void BoostsEventHandler::Awake() { Take(); }

// Fills only references that are still empty. Buy calls it again because the game controller may
// not have existed yet at Awake.
void BoostsEventHandler::Take() {
  if (!boostsViewController) boostsViewController = GetComponent<BoostsViewController>();
  if (!GameController::HasSharedInstance()) return;
  GameController& gc = GameController::SharedInstance();
  if (!currencyController) currencyController = gc.currencyController.Get();
  if (!gameState) gameState = gc.gameState.Get();
}

void BoostsEventHandler::Buy(BoostType type) {
  Take();
  BoostsController* boosts = Boosts();
  CurrencyController* currency = currencyController.Get();
  if (!boosts || !currency) {
    engine::Log::Error("a boost purchase needs the boosts and the currencies");
    return;
  }
  // Read once, so the amount compared with the balance is the amount deducted.
  const int price = boosts->Price(type);
  // An exact balance is enough: at a price of 50, holding 50 buys and holding 49 leads to the
  // shop.
  if (currency->GoldenWool() < double(price)) {
    SoundController::PlayNegativeClickSound();
    OpenMarketForGoldenWool();
    return;
  }
  SoundController::PlayNormalClickSound();
  // No return follows the payment, so for the six types the click handlers pass, it leads on to
  // the boost, the mission event and the analytics entry.
  currency->DeductGoldenWool(price);
  switch (type) {
    case BoostType::UnlimitedSheepForWool: boosts->UnlimitedSheepProductionBoost(); break;
    case BoostType::UnlimitedBirds: boosts->UnlimitedBirdsProductionBoost(); break;
    case BoostType::RunningBonus: boosts->RunningBonusBoost(); break;
    case BoostType::Warp1Hour: boosts->WARP1HourBoost(); break;
    case BoostType::Warp4Hour: boosts->WARP4HourBoost(); break;
    case BoostType::Warp8Hour: boosts->WARP8HourBoost(); break;
    default: break;
  }
  MissionEvents::UseXBoostEvent.Raise(1);
  if (IsTimed(type))
    if (BoostsViewController* view = boostsViewController.Get()) view->OnClose();
  // The catalogue cost, without the live-ops multiplier.
  AnalyticsController::SinkGoldenWoolAnalytics(double(boosts->Cost(type)), "Boost", AnalyticsLabel(type));
}

void BoostsEventHandler::OpenMarketForGoldenWool() {
  if (!GameController::HasSharedInstance() || GameController::SharedInstance().IsTutorialMode) return;
  if (TabViewController* tabs = Tabs()) tabs->OpenSubTab(HudView::ShopNewView, HUDTabButtons::Boost, ViewObject(1));
}

void BoostsEventHandler::OnSpinWheelClick() {
  if (TabViewController* tabs = Tabs()) tabs->OpenSubTab(HudView::SpinWheelView, HUDTabButtons::Boost);
  AnalyticsController::UIScreenAnalytics(std::string(Constants::UI_SPIN_WHEEL_OPEN_EVENT));
}

// Each click is reported as requested, then as either a placement or not available, so the two
// outcomes together account for the requests.
void BoostsEventHandler::OnWatchAdsClick() {
  AnalyticsController::SendAdsImpressionsAnalytics("Requested");
  SoundController::PlayNormalClickSound();
  // Checked before the ads manager is asked, so an offline player sees the connection warning and
  // not the dialog about missing ads.
  if (!engine::Device::Current().IsInternetReachable()) {
    AnalyticsController::SendAdsImpressionsAnalytics("Not Available");
    ViewController::Instance().CreateView(ViewController::GetViewModel(View::InternetWarningView, ViewTransition::BounceView));
    return;
  }
  // True ends the handler with no dialog. The amount passed is 0 and nothing is credited here.
  if (cAdsManager::Instance().ShowAds(AdPlacement::AdsOnBoost, RewardType::Cash, 0, false)) {
    AnalyticsController::SendAdsPlacementAnalytics("Boost UI");
    return;
  }
  AnalyticsController::SendAdsImpressionsAnalytics("Not Available");
  if (GameController::HasSharedInstance())
    if (InfoController* dialogs = GameController::SharedInstance().infoController.Get()) {
      const Language* language = Language::Instance();
      dialogs->ShowDialog(language->GetText("Warning"), language->GetText("DescriptionAdsNotAvailable"),
                          InfoMessageType::Warning);
    }
}

void BoostsEventHandler::OnCrossClick() {
  if (BoostsViewController* view = boostsViewController.Get()) view->OnClose();
}
