/*
 * Turns the application's pause, resume and quit calls into a time stamp and, later, a payout for
 * the time away. Going out, ApplicationPaused stamps the time, sets up notifications and saves;
 * coming back, ApplicationResumed runs after a short delay, measures the span through
 * SiloIsoController and has BoostsController work out the earnings. The launch takes the same way
 * back through Start. Two flags tie the halves together: applicationPaused stops a second stamp,
 * and awayCounted tells whether the span has been dealt with.
 */
#include "game/farm/SiloApplicationController.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/SiloIsoController.h"
#include "game/offers/BoostsController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/LocalNotificationController.h"
#include "game/ui/ViewController.h"

namespace {

// The instance is tested first, since the callbacks may come before the GameController exists.
bool Loaded() { return GameController::HasSharedInstance() && GameController::SharedInstance().gameLoaded; }

}  // namespace

void SiloApplicationController::Start() {
  if (GameController::HasSharedInstance()) viewController = GameController::SharedInstance().viewController.pointer();
  Invoke([this] { ApplicationResumed(); }, kResumeDelay);
}

// The analytics for new users go out even when the game has not finished loading; the rest needs a
// loaded game.
void SiloApplicationController::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus) {
    SendFTUEventsOnPaused();
    if (Loaded()) ApplicationPaused();
    return;
  }
  if (!Loaded()) return;
  // Both flags are cleared before the delay starts, so TimeAwayCounted stays false until
  // ApplicationResumed has run.
  applicationPaused = false;
  awayCounted = false;
  AnalyticsController::GameLaunched();
  Invoke([this] { ApplicationResumed(); }, kResumeDelay);
}

// A quit that follows a pause adds nothing, because applicationPaused is already set.
void SiloApplicationController::OnApplicationQuit() { ApplicationPaused(); }

// Sent only for a user not yet activated whose houses have a total utilisation with a whole part
// of 0.
void SiloApplicationController::SendFTUEventsOnPaused() {
  if (Utility::GetActivatedUser() || !GameController::HasSharedInstance()) return;
  IsoController* world = GameController::SharedInstance().isoController.Get();
  HouseIsoController* houses = world ? world->houseIsoController.Get() : nullptr;
  if (houses && int(houses->GetTotalUtilization()) == 0) AnalyticsController::SendSheepClone0Analytics();
}

void SiloApplicationController::ApplicationPaused() {
  if (applicationPaused || !GameController::HasSharedInstance()) return;
  GameController& gc = GameController::SharedInstance();
  SiloIsoController::StampPauseTime();
  if (LocalNotificationController* notifications = gc.localNotificationController.Get())
    notifications->CreateNotifications();
  AnalyticsController::GameQuit();
  gc.SaveState();
  applicationPaused = true;
  awayCounted = false;
}

void SiloApplicationController::ApplicationResumed() {
  if (!GameController::HasSharedInstance()) return;
  // Set ahead of the early returns, so a resume that pays nothing is settled too.
  awayCounted = true;
  GameController& gc = GameController::SharedInstance();
  if (gc.IsTutorialMode || !silosEnabled) return;
  if (LocalNotificationController* notifications = gc.localNotificationController.Get())
    notifications->CancelNotifications();
  try {
    SiloIsoController& silos = *gc.isoController->siloIsoController;
    float mins = silos.GetUserAwayTime();
    // The cap is read before anything is written, so an exception from the table leaves the stored
    // values alone. With 500 minutes away and a cap of 120, 120 count.
    mins = std::min(mins, silos.GetAwayTimeCap());
    // Written as a negated comparison so that a value that is not a number is turned away as well.
    // The stamp stays as it is for these short spans.
    if (!(mins > kShortestPayout)) return;
    DatabaseManager::SetFloat(SiloIsoController::kPauseIntervalKey, mins);
    // The span is counted now: a second resume without a pause, or a relaunch after the
    // process was killed, starts from here and never counts it twice.
    SiloIsoController::StampPauseTime();
    DatabaseManager::Save();
    auto record = BoostsController::SiloWARPTime(mins);
    record["MoneyMadeWhileAwayKey"] *= double(silos.GetSiloQuality());
    record["MinsWhileAwayKey"] = double(mins);
    record["SheepMadeWhileAwayKey"] *= double(silos.GetSheepMadeWhileAwayQuality());
    // The view opens only when there is money to offer; the span has been counted either way.
    if (record["MoneyMadeWhileAwayKey"] > 0.0)
      gc.viewController->CreateView(ViewController::GetViewModel(View::SiloWelcomeBackView, ViewTransition::BounceView,
                                                                 ViewObject(record)));
  } catch (const std::exception& e) {
    // A silo count with no table row: nothing is paid and nothing stored.
    engine::Log::Errorf("the time away could not be counted: {}", e.what());
  }
}

void SiloApplicationController::GameOpenEvent() { AnalyticsController::GameLaunched(); }

void SiloApplicationController::GameQuitEvent() { AnalyticsController::GameQuit(); }

// Uses the handle taken in Start, and does nothing while it is empty.
void SiloApplicationController::ShowGameQuitDialogue() {
  if (ViewController* views = viewController.Get())
    views->CreateView(ViewController::GetViewModel(View::GameQuitMessageView, ViewTransition::BounceView));
}
