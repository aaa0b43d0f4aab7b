/*
 * Converts prestige earnings into spirit wool, and carries out the exchange when the player
 * accepts it. A routine, the screen and the monument's tap all recompute the amount through
 * CalculateSpiritWool, and PrestigeBtnClicked pays out whatever the last computation left. The
 * monument is linked in the constructor, must receive its rows next, and is placed by Create. The
 * count and flags live in the database, so a prestige is remembered between sessions.
 */
#include "game/progression/PrestigeController.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/RoutineRunner.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/offers/F2PController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/MapScreenShotEvents.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/PrestigeMonumentController.h"
#include "game/progression/PrestigeRefs.h"
#include "game/progression/PrestigeViewController.h"
#include "game/progression/RESEARCH_TYPE.h"
#include "game/progression/ResearchController.h"
#include "game/progression/TrophyCabnetController.h"
#include "game/ui/HudView.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoMessageType.h"
#include "game/ui/Language.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

constexpr const char* kPrestigeCountKey = "PrestigeCountKey";
constexpr const char* kPrestigeDoneKey = "PrestigeDone";
constexpr const char* kNotificationShownKey = "prestigeNotificationShown";

PrestigeMonumentController* WorldMonument() {
  GameController& game = GameController::SharedInstance();
  // Through the checked references, so a world without its registry, IsoRef or monument
  // stops the load naming the missing field.
  return &*game.isoController->isoRef->prestigeMonumentController;
}

// The farm value is kept for the celebration before the reset clears the farm; the wool
// levels provide it.
template <class Levels>
void KeepFarmValue(Levels& levels) {
  // The check is made at compile time, and a Levels type without this method turns the function
  // into an empty one. It has to sit in a template, as elsewhere the missing member would not
  // compile.
  if constexpr (requires { levels.SavePreviousFarmValue(); }) levels.SavePreviousFarmValue();
}

}  // namespace

PrestigeController::PrestigeController() : PrestigeController(WorldMonument()) {}

PrestigeController::PrestigeController(PrestigeMonumentController* monument)
    : prestigeCount(DatabaseManager::ReadInt(kPrestigeCountKey, 0)), prestigeMonumentController(monument) {
  // Initialize also empties the monument's rows, so this link has to be made before the first
  // AddMonumentData.
  if (monument) monument->Initialize(this);
}

PrestigeController::~PrestigeController() {
  // The monument holds a plain pointer back here, which must not outlive this object. It is
  // cleared only while it still points here: a newer controller may have taken the monument over,
  // and Initialize(nullptr) would drop that one's link and rows.
  if (PrestigeMonumentController* monument = prestigeMonumentController.Get())
    if (monument->GetPrestigeController() == this) monument->Initialize(nullptr);
}

void PrestigeController::AddMonumentData(std::shared_ptr<PrestigeData> data) {
  if (!data) throw std::invalid_argument("a prestige row must not be null");
  if (PrestigeMonumentController* monument = prestigeMonumentController.Get()) monument->AddMonumentData(std::move(data));
}

// Call this once the rows are in, since the monument's level is looked up in them.
void PrestigeController::Create() {
  if (PrestigeMonumentController* monument = prestigeMonumentController.Get()) monument->LoadPrestigeBuilding(true);
  GameController& game = GameController::SharedInstance();
  RoutineRunner* runner = game.isoController ? game.isoController->isoRef->routineRunner.Get() : nullptr;
  if (!runner) {
    engine::Log::Error("The world has no routine runner; the spirit wool to gain is recomputed only when a screen opens");
    return;
  }
  // weak_from_this needs this object to be owned by a shared_ptr. Without one the routine finds
  // nothing to lock and ends at its first wake.
  runner->StartCoroutine(RecomputeEvery(weak_from_this(), kRecomputeSeconds));
}

engine::Routine PrestigeController::RecomputeEvery(std::weak_ptr<PrestigeController> owner, double seconds) {
  // The wait comes first, so the first recomputation happens one full interval after the start.
  // The locked pointer lives only within one pass, so the routine never keeps the controller alive
  // while it waits.
  for (;;) {
    co_await engine::WaitForSeconds(seconds);
    std::shared_ptr<PrestigeController> controller = owner.lock();
    if (!controller) co_return;
    controller->CalculateSpiritWool();
  }
}

double PrestigeController::SpiritWoolFor(double earnings, double* remainder) {
  // The constants are held in single precision, as the table designers tuned them.
  const double a = double(0.001f);
  const double p = double(0.14f);
  // Negative earnings make pow return NaN. With 0.0 as the first argument, std::max then returns
  // 0.0, so keep the arguments in this order.
  const double v = std::max(0.0, std::pow(earnings * a * a, p));
  const double whole = std::floor(v);
  if (remainder) *remainder = v - whole;
  return whole;
}

void PrestigeController::CalculateSpiritWool() {
  // Earnings stay 0 while the hub or the currencies do not exist, which makes the gain 0 as well.
  double earnings = 0;
  if (GameController::HasSharedInstance())
    if (const CurrencyController* currencies = GameController::SharedInstance().currencyController.Get())
      earnings = currencies->PrestigeEarning();
  spiritWool = SpiritWoolFor(earnings, &remainder);
  CheckPrestigeNotification();
}

// Raises the notice only if no prestige was ever done, it was not shown before and the gain has
// reached the threshold. The stored flag keeps later recomputations and later sessions from
// raising it again.
void PrestigeController::CheckPrestigeNotification() {
  if (PrestigeDone()) return;
  if (DatabaseManager::ReadBool(kNotificationShownKey, false)) return;
  if (!(spiritWool >= kNotificationSpiritWool)) return;
  EventManager::PrestigeNotification.Raise();
  DatabaseManager::SetBool(kNotificationShownKey, true);
  DatabaseManager::Save();
}

float PrestigeController::PrestigeBoostMultiplier(const ResearchController* research) {
  // Without a boost row a prestige still pays what it converts.
  float x = 1.0f;
  if (!research) return x;
  // Each row overwrites the factor instead of multiplying it, so rows of 10 and then 25 give 1.25.
  for (const auto& model : research->GetEpicResearchByType(RESEARCH_TYPE::PrestigeBoost))
    if (model) x = model->currentUpgradefactor / 100.0f + 1.0f;
  return x;
}

void PrestigeController::ApplyPrestigeBoost() {
  const ResearchController* research = nullptr;
  if (IsoController* iso = GameController::SharedInstance().isoController.Get()) research = iso->researchController.Get();
  const float x = PrestigeBoostMultiplier(research);
  // The product is not rounded again, so the amount paid can have a fraction: 35 at a factor of
  // 1.25 becomes 43.75.
  spiritWool = double(x * float(spiritWool));
}

bool PrestigeController::PrestigeDone() const {
  return prestigeCount > 0 || DatabaseManager::ReadInt(kPrestigeDoneKey, 0) == 1;
}

bool PrestigeController::PrestigeButtonShown(double toGain) const {
  // The comparison is strict: before the first prestige a gain of exactly 10 keeps the button
  // hidden, and 11 shows it.
  return PrestigeDone() || toGain > kFirstPrestigeSpiritWool;
}

// The order of steps matters here. The farm value and wool level are taken before the reset, the
// boost is applied before paying, and the prestige is recorded before the monument is placed
// again.
void PrestigeController::PrestigeBtnClicked() {
  if (!(spiritWool > 0)) return;
  GameController& game = GameController::SharedInstance();
  // The screen controller is kept after its first opening, so this also runs when the prestige is
  // taken from elsewhere.
  if (prestigeViewController) Close();
  LevelProgressionController* levels = game.levelProgressionController.Get();
  if (levels) KeepFarmValue(*levels);
  ApplyPrestigeBoost();
  game.currencyController->AddSpiritWool(spiritWool);
  // Paid: a second press before the next computation (the monument view's, in the same
  // frame) has nothing left to give.
  spiritWool = 0;
  remainder = 0;
  DatabaseManager::SetInt(kPrestigeDoneKey, 1);
  DatabaseManager::Save();
  ++prestigeCount;
  DatabaseManager::SetInt(kPrestigeCountKey, prestigeCount);
  // The wool is already credited and the count raised, so the monument picks its level from the
  // new balance and stays visible even at wool level 1.
  if (PrestigeMonumentController* monument = prestigeMonumentController.Get()) monument->LoadPrestigeBuilding(true);
  // Sent before ResetState so that it reports the wool level reached, not the one the farm
  // restarts with.
  AnalyticsController::SendPrestigeAnalytics(levels ? levels->woolLevel : 1);
  MapScreenShotEvents::ScreenShotEvent.Raise(true);
  game.ResetState(true);
  // After the currencies' end-of-frame reset, so the backup holds the farm as it starts again.
  game.BackupWithDelay();
  if (F2PController* gacha = game.f2Pcontroller.Get()) gacha->TriggerFire(kPrestigeTriggerPoint);
  if (IsoController* iso = game.isoController.Get())
    if (TrophyCabnetController* cabinet = iso->trophyCabnet.Get()) cabinet->GiveForcedReward();
}

// Returns nullptr when there are no HUD views or when the view object is not a PrestigeRefs.
PrestigeRefs* PrestigeController::ScreenRefs() const {
  NewHudViewsController* hudViews = ViewController::Instance().newHudViewsController.Get();
  return hudViews ? dynamic_cast<PrestigeRefs*>(hudViews->GetViewObjectFor(HudView::PrestigeNewView)) : nullptr;
}

void PrestigeController::OpenHUDUI() {
  // Created on the first opening and reused afterwards. The recomputation follows so that Show
  // fills the screen with current figures.
  if (!prestigeViewController) prestigeViewController = std::make_unique<PrestigeViewController>();
  CalculateSpiritWool();
  PrestigeRefs* refs = ScreenRefs();
  if (!refs) {
    engine::Log::Error("The prestige screen has no PrestigeRefs to fill");
    return;
  }
  prestigeViewController->Show(*refs, *this);
}

// Closes every open tab, not just the prestige one.
void PrestigeController::Close() {
  if (TabViewController* tabs = ViewController::Instance().tabViewController.Get()) tabs->CloseAllTabs();
}

void PrestigeController::PrestigeNotAvailableBtnClicked() {
  const std::string info = Language::Instance()->GetText("PrestigeInfo");
  if (InfoController* dialogs = GameController::SharedInstance().infoController.Get())
    dialogs->ShowDialog(info, info, InfoMessageType::Log);
}

void PrestigeController::AddSpiritWool(int value) {
  GameController::SharedInstance().currencyController->AddSpiritWool(value);
  // Until the screen has been opened once there is nothing to refill, but the wool is still
  // credited.
  if (prestigeViewController) prestigeViewController->Refresh();
}

void PrestigeController::MonumentBuildingClicked() {
  if (PrestigeMonumentController* monument = prestigeMonumentController.Get())
    monument->MonumentBuildingClicked();
  else
    engine::Log::Warning("A tap on the prestige monument, but the world has none");
}

// The count comes from memory and the two flags from the database. The flags are written as "1" or
// "0".
std::map<std::string, std::string> PrestigeController::GetUserState() const {
  return {
      {kPrestigeDoneKey, std::to_string(DatabaseManager::ReadInt(kPrestigeDoneKey, 0))},
      {kNotificationShownKey, DatabaseManager::ReadBool(kNotificationShownKey, false) ? "1" : "0"},
      {kPrestigeCountKey, std::to_string(prestigeCount)},
  };
}
