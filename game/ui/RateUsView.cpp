/*
 * Fills the dialog's texts and turns the player's answer into stored flags, an analytics event and
 * the removal of the view. Other code can tell from the keys in the header whether the player
 * rated or declined.
 */
#include "game/ui/RateUsView.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/ui/Text.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/ServerController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"
#include "game/ui/ViewController.h"

std::function<std::string()> RateUsView::storePage = [] { return ServerController::SharedInstance().AppRatingURL(); };

namespace {

// Level 1 stands in while there is no game or level controller, so declining still has a level to
// be stored under.
int CurrentWoolLevel() {
  if (!GameController::HasSharedInstance()) return 1;
  const LevelProgressionController* levels = GameController::SharedInstance().levelProgressionController.Get();
  return levels ? levels->WoolLevel() : 1;
}

}  // namespace

void RateUsView::OnOpen(const ViewObject&) {
  const Language* language = Language::Instance();
  if (auto* t = rateUsText.Get()) t->SetText(language->GetText(LanguageConstants::RateUS));
  if (auto* t = warningText.Get()) t->SetText(language->GetText(LanguageConstants::RateUsDescText));
  if (auto* t = btnOkText.Get()) t->SetText(language->GetText(LanguageConstants::RateUsOkBtnText));
  if (auto* t = btnNoText.Get()) t->SetText(language->GetText(LanguageConstants::RateUsNoBtnText));
}

void RateUsView::OnPressOkBtn() {
  if (engine::Device::Current().IsInternetReachable()) {
    AnalyticsController::SendAppRatingViewActionAnalytics(true);
    // storePage can be replaced from outside; an unset function counts as an empty address and
    // leads to the warning.
    const std::string url = storePage ? storePage() : std::string();
    if (url.empty())
      engine::Log::Warning("Rate us: the back end has named no store page to open");
    else
      engine::Device::Current().OpenURL(url);
    // Set in the online branch alone, which is what lets the dialog return after an offline press.
    DatabaseManager::SetBool(kRatedKey, true);
  } else {
    AnalyticsController::SendAppRatingViewActionAnalytics(false);
  }
  ViewController::Instance().RemoveView();
}

void RateUsView::OnPressCloseBtn() {
  // The level is part of the key: declining at wool level 7 sets appRatedShown7, so level 8 starts
  // without it.
  DatabaseManager::SetBool(kDeclinedAtLevelKey + std::to_string(CurrentWoolLevel()), true);
  DatabaseManager::SetBool(kDeclinedKey, true);
  ViewController::Instance().RemoveView();
  AnalyticsController::SendAppRatingViewActionAnalytics(false);
}
