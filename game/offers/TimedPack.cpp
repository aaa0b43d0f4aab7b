/*
 * Runs a timed offer from start to purchase or expiry, with one shared set of rules driven by a
 * configuration for each pack. CreatePack checks the offer's text, stores the flag and times, and
 * lets Initialize read them back, which is also how a running offer is restored. PackTimer counts
 * down and ends the offer; GiveReward only requests the purchase, and RewardCallback credits the
 * contents and then ends it. The store decides whether an offer is running, and changes reach the
 * rest of the game through the configuration's raise function.
 */
#include "game/offers/TimedPack.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/RandomPackEvent.h"
#include "game/core/RewardType.h"
#include "game/core/StarterPackEvent.h"
#include "game/farm/DogHouseController.h"
#include "game/offers/RandomPackController.h"
#include "game/offers/StarterPack.h"
#include "game/online/AnalyticsController.h"
#include "game/online/LocalNotificationController.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"
#include "game/ui/NotificationTypeName.h"
#include "game/ui/RewardViewController.h"
#include "game/ui/ViewController.h"

using engine::DateTime;

// --- The two configurations -----------------------------------------------------------------

const TimedPack::Config StarterPack::kConfig = {
    "StarterPack",
    Constants::IsStarterPackRunning,
    Constants::IsStarterPackClaimed,
    Constants::SPInitialTime,
    Constants::SPStartTime,
    Constants::SPNotification,
    Constants::SPNotification1,
    Constants::SPFirstOpened,
    &Configs::StarterPackData,
    StarterPack::kCompiledText,
    24,
    true,
    true,
    NotificationType::StarterPackNotification,
    [](int event) { EventManager::DoUpdateStarterPack(StarterPackEvent(event)); },
    &AnalyticsController::SendUIStarterPackBuyAnalytics,
    {LanguageConstants::StarterPackLocalNotification1, LanguageConstants::StarterPackLocalNotification2},
    {LanguageConstants::StarterPackTitleLocalNotification1, LanguageConstants::StarterPackTitleLocalNotification2},
};

// Values are matched to the configuration's members by position, so an entry must not be moved or
// left out. Unlike the starter pack, this one gives no dog and sets no reminders, and its reminder
// titles reuse the texts.
const TimedPack::Config RandomPackController::kConfig = {
    "RandomPack",
    Constants::IsRandomPackRunning,
    Constants::IsRandomPackClaimed,
    Constants::RPInitialTime,
    Constants::RPStartTime,
    Constants::RPNotification,
    Constants::RPNotification1,
    Constants::RPFirstOpened,
    &Configs::RandomPackData,
    RandomPackController::kCompiledText,
    26,
    false,
    false,
    NotificationType::RandomPackNotification,
    [](int event) { EventManager::DoUpdateRandomPack(RandomPackEvent(event)); },
    &AnalyticsController::SendUIRandomPackBuyAnalytics,
    {LanguageConstants::RandomPackLocalNotification1, LanguageConstants::RandomPackLocalNotification2},
    {LanguageConstants::RandomPackLocalNotification1, LanguageConstants::RandomPackLocalNotification2},
};

namespace {

// Both numbers are cast to StarterPackEvent or RandomPackEvent by the raise functions above, so
// they have to match the values of both enums.
constexpr int kUnInitialise = 1;
constexpr int kCounter = 2;

// Gives null when no game exists, so callers check the pointer first.
GameController* Game() { return GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr; }

// A reminder at a share of the duration, rounded up to the next whole minute.
DateTime ReminderAt(const DateTime& start, int minutes, int percent) {
  // For 1,440 minutes, 90 percent falls at minute 1,296 and 95 percent at 1,368; for 25 minutes,
  // 90 percent is 22.5 and becomes 23.
  return start.AddMinutes(std::ceil(double(minutes) * double(percent) / 100.0));
}

}  // namespace

TimedPack::TimedPack(const Config& config) : serverData(config.compiledText), config_(config) {}

// Accepts digits only, so "-5", "+5" and " 5" all fail. A number too large for int fails as well
// and leaves value as it was.
bool TimedPack::ReadWhole(const std::string& text, int& value) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

bool TimedPack::IsValid(const Utility::StringMap& entries) {
  // The four figures alone are not enough: a valid text has at least one more entry, such as the
  // duration that CreatePack looks up.
  if (entries.size() <= 4) return false;
  for (const char* key : {"GoldenWool", "CashAmount", "DogID", "MultiplierValue"}) {
    auto it = entries.find(key);
    int value = 0;
    if (it == entries.end() || !ReadWhole(it->second, value)) return false;
  }
  return true;
}

// On failure the amounts and the dog keep their earlier values, since they are written only after
// the whole text has been checked.
bool TimedPack::ParseServerData() {
  try {
    serverDataArray = Utility::CustomStringtoDictionary(serverData);
  } catch (const std::invalid_argument& e) {
    engine::Log::Error(std::string(config_.name) + ": the offer's text repeats a key (" + e.what() + ")");
    serverDataArray.clear();
    return false;
  }
  if (!IsValid(serverDataArray)) return false;
  // Tells RewardCallback that the figures came from an offer text; nothing here sets it back, so
  // they stay usable after the offer ends.
  figuresRead_ = true;
  // The results of these reads can be ignored because IsValid has already read the same four
  // entries successfully.
  ReadWhole(serverDataArray["GoldenWool"], goldenWoolAmount);
  ReadWhole(serverDataArray["CashAmount"], cashAmount);
  ReadWhole(serverDataArray["DogID"], dogID);
  ReadWhole(serverDataArray["MultiplierValue"], multiplierValue);
  // Dogs above the kennel's pack range, and the missing dog 0, give the fifth dog.
  if (dogID == 0 || dogID >= 15) dogID = kReplacementDog;
  return true;
}

bool TimedPack::StoredRunning() const { return DatabaseManager::ReadBool(config_.runningKey, false); }

// --- Start, load, countdown, end ------------------------------------------------------------

void TimedPack::CreatePack() {
  serverData = config_.configuredText();
  if (!ParseServerData()) {
    UnInitialize();
    return;
  }
  // Set before the duration is checked; the failing path below clears it again through
  // UnInitialize.
  DatabaseManager::SetBool(config_.runningKey, true);
  int minutes = 0;
  auto duration = serverDataArray.find("Durration");
  if (duration == serverDataArray.end() || !ReadWhole(duration->second, minutes) || minutes <= 0) {
    UnInitialize();
    return;
  }
  // Capped before it is used, so the stored length, both reminders and the end time all follow
  // from the same number.
  minutes = std::min(minutes, kMaxMinutes);
  const DateTime now = DateTime::Now();
  SavedTime = minutes;
  DatabaseManager::SetInt(config_.initialTimeKey, minutes);
  DatabaseManager::SetTime(config_.notificationKey, ReminderAt(now, minutes, 90));
  DatabaseManager::SetTime(config_.notification1Key, ReminderAt(now, minutes, 95));
  DatabaseManager::SetTime(config_.endTimeKey, now.AddMinutes(minutes));
  isRunning = true;
  // Runs last because it reloads the flag, the length and the times from the store, and so needs
  // all of them written.
  Initialize();
  AnalyticsController::SendUINotificationAnalytics(std::string(NotificationTypeName(config_.notificationKind)));
}

void TimedPack::Initialize() {
  serverData = config_.configuredText();
  const DateTime now = DateTime::Now();
  isRunning = StoredRunning();
  notificationTime1 = DatabaseManager::GetTime(config_.notificationKey, now);
  notificationTime2 = DatabaseManager::GetTime(config_.notification1Key, now);
  SavedTime = DatabaseManager::ReadInt(config_.initialTimeKey, 0);
  // An idle pack stops here: no text is parsed and no event is raised.
  if (!isRunning) return;
  // A missing end time reads as now, so the next PackTimer call ends the offer.
  endTime = DatabaseManager::GetTime(config_.endTimeKey, now);
  isClaimed = DatabaseManager::ReadBool(config_.claimedKey, false);
  // A running offer whose text no longer validates would sell its placeholder figures.
  if (!ParseServerData()) {
    engine::Log::Warning(std::string(config_.name) + ": the running offer's text no longer validates; it ends");
    UnInitialize();
    return;
  }
  config_.raise(kCounter);
  if (isClaimed) config_.raise(kCounter);
}

double TimedPack::PackTimer() {
  const DateTime now = DateTime::Now();
  if (now >= endTime) {
    packDuration = 0.0;
    UnInitialize();
    return 0.0;
  }
  const double left = (endTime - now).TotalSeconds();
  packDuration = left;
  // More time left than the whole offer lasts means the clock was set back. A 60-minute offer that
  // suddenly shows two hours gets a new end 60 minutes from now, which is also stored so that a
  // relaunch keeps it.
  if (left > double(SavedTime) * 60.0) {
    endTime = now.AddMinutes(SavedTime);
    DatabaseManager::SetTime(config_.endTimeKey, endTime);
  }
  return left;
}

void TimedPack::UnInitialize() {
  packDuration = 0.0;  // an ended offer has no time left, whoever asks
  DatabaseManager::SetBool(config_.runningKey, false);
  // Cleared together with the running flag; otherwise the next offer would load as already
  // claimed.
  DatabaseManager::SetBool(config_.claimedKey, false);
  config_.raise(kUnInitialise);
}

void TimedPack::TriggerPack() { config_.raise(kCounter); }

void TimedPack::MarkClaimed() {
  isClaimed = true;
  // Stored as well as kept in memory, so Initialize can restore the claim after a relaunch.
  DatabaseManager::SetBool(config_.claimedKey, true);
  config_.raise(kCounter);
}

// --- Claim and grant -------------------------------------------------------------------------

void TimedPack::GiveReward() {
  // Nothing is credited here; the contents follow in RewardCallback.
  EventManager::DoBuyProduct(config_.shopIndex);
  config_.buyAnalytics();
}

void TimedPack::RewardCallback() {
  GameController* game = Game();
  if (!game) return;
  // A purchase answered after the offer stopped running (a relaunch, a late answer) was
  // paid for the offer's contents, never for the placeholder figures.
  if (!figuresRead_) {
    serverData = config_.configuredText();
    if (!ParseServerData()) {
      engine::Log::Warning(std::string(config_.name) + ": no valid offer text for a paid grant; the built-in offer is given");
      serverData = std::string(config_.compiledText);
      // The result is not checked: should this text fail too, the grant goes on with the figures
      // already held.
      ParseServerData();
    }
  }
  if (ViewController* views = game->viewController.Get())
    if (RewardViewController* rewards = views->rewardViewController.Get())
      rewards->AnimateReward(double(goldenWoolAmount), RewardType::GoldenWool);
  if (config_.givesDog) GiveDog();
  // The offer states cash in millions: a cashAmount of 5 adds 5,000,000. Multiplying as a double
  // avoids overflowing int.
  if (CurrencyController* currencies = game->currencyController.Get()) currencies->AddCash(double(cashAmount) * 1'000'000.0);
  // Ends the offer only after the contents are given, and before the notifications are rebuilt, so
  // setNotification finds it no longer running.
  UnInitialize();
  if (LocalNotificationController* notifications = game->localNotificationController.Get())
    notifications->CreateNotifications();
}

// Searches downwards from the offered dog for one that is neither bought nor in use. If 5 and 4
// are taken and 3 is free, the answer is 3. When the tries run out, the offered dog is returned
// even though it is taken.
int TimedPack::PurchasableDogId() const {
  GameController* game = Game();
  DogHouseController* house = game ? game->dogHouseController.Get() : nullptr;
  if (!house) return dogID;
  // The dog in use is compared by its order, which is what the house keeps.
  auto free = [house](int id) { return house->IDToOrder(id) != house->selectedIndex && !house->IsDogAtIndexBeenPurchased(id); };
  int id = dogID;
  for (int tries = 0; tries < kDogTries; ++tries) {
    if (free(id)) return id;
    // Below id 1 the search wraps round to the highest id.
    id = id - 1 < 1 ? kDogIdCount : id - 1;
  }
  return dogID;
}

void TimedPack::GiveDog() {
  GameController* game = Game();
  DogHouseController* house = game ? game->dogHouseController.Get() : nullptr;
  if (!house) return;
  // Overwrites the offer's dog, so dogID afterwards names the one really given.
  dogID = PurchasableDogId();
  if (!house->PurchaseDog(dogID, true, false)) {
    engine::Log::Error(std::string(config_.name) + ": dog " + std::to_string(dogID) + " is not in the kennel");
    return;
  }
  // The house selects by order, not by id, and an order of 0 or less is not put into use.
  if (const int order = house->IDToOrder(dogID); order > 0) house->UseDragon(order);
}

// --- Reminders ---------------------------------------------------------------------------------

void TimedPack::setNotification() {
  // A bought or ended offer reminds of nothing, whatever the memory still says.
  if (!config_.remindsPlayer || !StoredRunning()) return;
  GameController* game = Game();
  LocalNotificationController* notifications = game ? game->localNotificationController.Get() : nullptr;
  if (!notifications) return;
  const DateTime now = DateTime::Now();
  // A missing time reads as now, which leaves zero minutes and is skipped below.
  const DateTime times[2] = {DatabaseManager::GetTime(config_.notificationKey, now),
                             DatabaseManager::GetTime(config_.notification1Key, now)};
  const Language* language = Language::Instance();
  for (int i = 0; i < 2; ++i) {
    // Whole minutes, rounded down: 90 seconds left gives a reminder in 1 minute, 59 seconds gives
    // 0 and none. A time already past comes out negative and is skipped too, so after the first
    // reminder's time only the second is scheduled.
    const double minutes = std::floor((times[i] - now).TotalSeconds() / 60.0);
    if (minutes < 1.0) continue;
    // Without a language object the text keys themselves are passed on, so the reminder is still
    // scheduled.
    notifications->CreateStarterPackNotification(kReminderIds[i], float(minutes),
                                                 language ? language->GetText(config_.reminderTexts[i]) : std::string(config_.reminderTexts[i]),
                                                 language ? language->GetText(config_.reminderTitles[i]) : std::string(config_.reminderTitles[i]));
  }
}
