/*
 * Runs the clock of the Easter sale and the actions around it. Initialize fixes the start time in
 * the save store and begins a chain of short delayed checks, each scheduling the next until the
 * sale is over and the kennel is told to free the dog. LoadEaster comes later, once the HUD
 * exists: it takes the handle that View depends on and shows the bubbles whose saved counts are
 * still above zero. Closing a bubble lowers its count, which is what keeps it from returning at a
 * later load.
 */
#include "game/offers/EasterController.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/farm/DogHouseController.h"
#include "game/offers/EasterViewController.h"
#include "game/online/NativeShareNew.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/ViewController.h"

namespace {

DogHouseController* DogHouse() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().dogHouseController.Get() : nullptr;
}

}  // namespace

void EasterController::Initialize() {
  const std::string_view key = Constants::EasterSaleStartTimeKey;
  const engine::DateTime now = engine::DateTime::Now();
  // With the event off nothing is written, so the player's sale does not start before the event
  // does.
  if (Configs::kEasterEnabled) {
    if (!DatabaseManager::HasKey(key)) {
      DatabaseManager::SetTime(key, now);
    } else if (DatabaseManager::GetTime(key, engine::DateTime::MinValue()) == engine::DateTime::MinValue()) {
      // An unreadable start would restart the sale at every launch and never free the dog.
      engine::Log::Errorf("the stored {} cannot be read; the Easter sale starts now", key);
      DatabaseManager::SetTime(key, now);
    }
  }
  // With no start saved, now is used in memory only.
  easterStartTime = DatabaseManager::GetTime(key, now);
  // One check is scheduled even with the event off; UpdateFreeDogStatus then returns without
  // scheduling another.
  ScheduleFreeDogCheck();
}

// Needs the shared GameController to exist, as it is taken here without a test.
void EasterController::LoadEaster() {
  GameController& game = GameController::SharedInstance();
  if (ViewController* views = game.viewController.Get()) easterViewController = views->hudPanelViewController.pointer();
  // Runs before the event test because the view also has a layout to set for the event being off.
  if (EasterViewController* view = View()) view->Initialize();
  if (!Configs::kEasterEnabled) return;
  NotificationController* notifications = game.notificationController.Get();
  if (!notifications) return;
  DogHouseController* dogs = DogHouse();
  // The count is 1 until a closing lowers it to 0. The dog's bubble also needs the dog to be
  // available in the kennel; the stork's depends on its count alone.
  if (DatabaseManager::GetInt(Constants::EasterDogNotificationCountKey, 1) > 0 && dogs && dogs->IsEasterDogAvailable())
    notifications->HandleEasterDogNotification();
  if (DatabaseManager::GetInt(Constants::EasterStorkNotificationCountKey, 1) > 0)
    notifications->HandleEasterStorkNotification();
}

double EasterController::GetRemainingTime() const {
  // Six hours into a 24-hour sale this gives 18 hours, or 64800 seconds. A device clock set back
  // lengthens the time left.
  const engine::TimeSpan left = engine::TimeSpan::FromHours(SaleHours) - (engine::DateTime::Now() - easterStartTime);
  return left.TotalSeconds();
}

std::string EasterController::GetRemainingTimeString() const {
  const double remaining = GetRemainingTime();
  // Fractions of a second are dropped and a finished sale counts as 0. For 90061 seconds the parts
  // are 1 day, 1 hour, 1 minute and 1 second, giving "1:01:01:01"; 3599.9 gives "00:59:59".
  const long long total = remaining > 0.0 ? static_cast<long long>(remaining) : 0;
  const long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
  auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  std::string text = two(hours) + ":" + two(minutes) + ":" + two(seconds);
  return days > 0 ? std::to_string(days) + ":" + text : text;
}

float EasterController::GetEasterDogCost() const {
  DogHouseController* dogs = DogHouse();
  return dogs ? float(dogs->GetEasterDogCost()) : 0.0f;
}

void EasterController::BuyEasterDog() {
  if (DogHouseController* dogs = DogHouse()) dogs->OpenViewForEasterDog();
}

// The view is a member of the HUD panel, so the pointer lives only as long as the panel. Ask for
// it again at each use instead of keeping it.
EasterViewController* EasterController::View() const {
  HudPanelViewController* hud = easterViewController.Get();
  return hud ? &hud->easterViewController : nullptr;
}

bool EasterController::IsEasterCardOpen() const {
  const EasterViewController* view = View();
  return view && view->IsEasterCardOpen();
}

void EasterController::ShareEasterCard() {
  // Kept in a member because the delayed share below reads it after this method has returned.
  path = (engine::Paths::PersistentDataFolder() / kCardFileName).string();
  if (std::optional<engine::Bytes> card = engine::Resources::Current().LoadBytes(kCardResource)) {
    try {
      engine::Files::Current().WriteBytes(path, *card);
    } catch (const engine::FileError& e) {
      engine::Log::Errorf("the Easter card could not be written, sharing what is there: {}", e.what());
    }
  } else {
    engine::Log::Errorf("the Easter card \"{}\" is missing from the resources, sharing what is there", kCardResource);
  }
  Invoke(
      [this] {
        // The card pays nothing: its answer is only logged.
        NativeShareNew::EngineShare(path, kShareSubject, Configs::EasterCardShortLink(), "", true,
                                    Configs::BundleIndentifier() + ".imagesharing",
                                    [](bool shared) { engine::Log::Infof("Easter card shared: {}", shared); });
      },
      kShareDelaySeconds);
}

void EasterController::EasterDogNotificationClosed() {
  const std::string_view key = Constants::EasterDogNotificationCountKey;
  // The default of 1 matches the one in LoadEaster, so the first closing stores 0. Further
  // closings go below zero, which LoadEaster treats the same way.
  DatabaseManager::SetInt(key, DatabaseManager::GetInt(key, 1) - 1);
}

void EasterController::EasterStorkNotificationClosed() {
  const std::string_view key = Constants::EasterStorkNotificationCountKey;
  DatabaseManager::SetInt(key, DatabaseManager::GetInt(key, 1) - 1);
}

void EasterController::UpdateFreeDogStatus() {
  if (!Configs::kEasterEnabled) return;
  if (GetRemainingTime() <= 0.0) {
    if (DogHouseController* dogs = DogHouse()) dogs->FreeEasterDog();
    // Returning without a new check ends the chain, so the dog is freed once per run of it.
    return;
  }
  ScheduleFreeDogCheck();
}

void EasterController::ScheduleFreeDogCheck() {
  // One check pending at a time, however often the status is asked for.
  if (freeDogCheck_) StopCoroutine(freeDogCheck_);
  freeDogCheck_ = Invoke(
      [this] {
        // Cleared before the update, which may schedule again: ScheduleFreeDogCheck would
        // otherwise stop the very routine that is running this.
        freeDogCheck_ = {};
        UpdateFreeDogStatus();
      },
      kFreeDogCheckSeconds);
}
