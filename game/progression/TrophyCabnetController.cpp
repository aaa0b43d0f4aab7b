/*
 * Turns sheep counts into trophies per wool level and pays them out when claimed.
 * InitializeTrophyCabnet has to run first: it waits for the mission chain to end, then loads the
 * tables and the stored state and subscribes UpdateTrophyCabnet. A count that reaches currentGoal
 * goes on to UpdateSheepData, which extends a pending list and the level record, saves both and
 * lists a notification; ClaimTrophy later removes the entry and pays it. The database copy of the
 * record leads: InitializeTrophyCabnetData rebuilds the trophy count and the goal from it after an
 * award.
 */
#include "game/progression/TrophyCabnetController.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/core/Log.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/MissionController.h"
#include "game/progression/TrophyCabnetEvents.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoMessageType.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/RewardViewController.h"
#include "game/ui/TrophyCabnetViewController.h"
#include "game/ui/TrophyNotificationModel.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"
#include "game/ui/ViewTransition.h"

namespace {

constexpr std::string_view kInitializedKey = "IsTrophyCabnetInitialized";
// Names the record in the local database and also in the map GetUserState returns.
constexpr std::string_view kRecordKey = "TrophyCabnetServerKey";
constexpr std::string_view kSheepCountKey = "TrophyCabnetSheepCountLevel";
// The two pending keys get the tier index appended, so tier 2 uses "trophyCabnetNotification2" and
// "trophyCabnetNotificationLevels2". These strings address saved data; changing one orphans what
// is stored under it.
constexpr std::string_view kPendingFlagKey = "trophyCabnetNotification";
constexpr std::string_view kPendingLevelsKey = "trophyCabnetNotificationLevels";
constexpr double kUnlockViewDelaySeconds = 2.0;
constexpr double kRefreshSeconds = 1.0;

std::string Indexed(std::string_view key, int index) { return std::string(key) + std::to_string(index); }
std::string LevelKey(int level) { return Indexed("Level", level); }
std::string BestKey(int level) { return Indexed(kSheepCountKey, level); }
// For level 3 this gives "TrophyCabnetSheepCountLevel3Prev", next to the best count under
// "TrophyCabnetSheepCountLevel3".
std::string PrevKey(int level) { return BestKey(level) + "Prev"; }

// A whole decimal number and nothing else.
std::optional<int> WholeNumber(std::string_view text) {
  // from_chars takes no leading blanks or plus sign and reports overflow through ec; the ptr test
  // refuses trailing text such as "3x". A minus sign does parse, so callers check the range
  // themselves.
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Pending levels are kept as their numbers joined by ",", oldest first.
std::vector<int> ReadLevels(std::string_view text, int tier) {
  // Duplicates stay, since one level can be pending more than once. For example "3,,20" yields
  // {3}: the empty entry and the 20, above kLevelCount, are dropped and logged once for the whole
  // list.
  std::vector<int> levels;
  bool dropped = false;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view entry = text.substr(0, comma);
    const std::optional<int> level = WholeNumber(entry);
    if (level && *level >= 1 && *level <= TrophyCabnetController::kLevelCount)
      levels.push_back(*level);
    else
      dropped = true;
    // Has to come before the removal: npos + 1 wraps to 0, so nothing would be removed and the
    // loop would never end.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (dropped) engine::Log::Errorf("the pending trophies of tier {} held entries that are no wool level; they were dropped", tier);
  return levels;
}

std::string LevelsText(const std::vector<int>& levels) {
  std::string out;
  for (const int level : levels) {
    if (!out.empty()) out += ',';
    out += std::to_string(level);
  }
  return out;
}

}  // namespace

// Starting from a full record lets LevelTrophy find levels 1 to 15 even before anything is loaded.
TrophyCabnetController::TrophyCabnetController() : serverTrophyCabnet(FreshRecord()) {}

// The events hold a raw pointer to this object, so a subscription must not outlive it. The flags
// limit the calls to subscriptions that were really made.
TrophyCabnetController::~TrophyCabnetController() {
  if (startSubscribed) TrophyCabnetEvents::StartTrophyCabnet.Unsubscribe(this, &TrophyCabnetController::StartTrophyCabnet);
  if (sheepSubscribed) EventManager::UpdateSheepCount.Unsubscribe(this, &TrophyCabnetController::UpdateTrophyCabnet);
}

// --- Record text ------------------------------------------------------------------------

TrophyCabnetController::Record TrophyCabnetController::FreshRecord() {
  Record record;
  for (int level = 1; level <= kLevelCount; ++level) record[LevelKey(level)] = "0";
  return record;
}

std::string TrophyCabnetController::FreshRecordText() { return RecordText(FreshRecord()); }

std::string TrophyCabnetController::RecordText(const Record& record) { return Utility::DictionaryToCustomString(record); }

// Parses "LevelN=k" entries split by ";" over a fresh record, so a level missing from the text
// reads as 0 trophies.
TrophyCabnetController::Record TrophyCabnetController::ReadRecord(std::string_view text, bool* repaired) {
  Record record = FreshRecord();
  // The fresh record already contains the level keys, so it can't show which ones the text has
  // supplied; this set does.
  std::set<std::string, std::less<>> seen;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t semi = rest.find(';');
    const std::string_view entry = rest.substr(0, semi);
    const std::size_t eq = entry.find('=');
    if (eq != std::string_view::npos && entry.starts_with("Level")) {
      const std::string_view key = entry.substr(0, eq);
      // 5 is the length of "Level", which leaves the number alone.
      const std::optional<int> level = WholeNumber(key.substr(5));
      const std::optional<int> count = WholeNumber(entry.substr(eq + 1));
      // A key counts as seen only after a valid entry, so in "Level3=9;Level3=2" the 9 is refused
      // and the 2 is taken, while "Level3=1;Level3=2" keeps the 1.
      if (level && *level >= 1 && *level <= kLevelCount && count && *count >= 0 && *count <= kTierCount &&
          !seen.contains(key)) {
        seen.emplace(key);
        record[std::string(key)] = std::to_string(*count);
      }
    }
    if (semi == std::string_view::npos) break;
    rest.remove_prefix(semi + 1);
  }
  // Comparing against the rewritten text catches dropped entries, filled levels and mere
  // differences in order or form alike.
  if (repaired) *repaired = RecordText(record) != text;
  return record;
}

// "Level1=2;Level2=0" becomes "Level1q2cLevel2q0". Neither letter occurs in such entries, so the
// separators can still be told apart.
std::string TrophyCabnetController::CloudText(std::string_view recordText) {
  std::string out(recordText);
  std::replace(out.begin(), out.end(), '=', 'q');
  std::replace(out.begin(), out.end(), ';', 'c');
  return out;
}

NotificationType TrophyCabnetController::TierNotification(int tier) {
  switch (tier) {
    case 0: return NotificationType::TrophyCabnetNotificationBronze;
    case 1: return NotificationType::TrophyCabnetNotificationSilver;
    case 2: return NotificationType::TrophyCabnetNotificationGold;
    default: return NotificationType::TrophyCabnetNotificationPlatinum;
  }
}

// Searches TierNotification instead of keeping a second table, so the two directions can't drift
// apart. Other notification kinds give nullopt.
std::optional<int> TrophyCabnetController::NotificationTier(NotificationType type) {
  for (int tier = 0; tier < kTierCount; ++tier)
    if (TierNotification(tier) == type) return tier;
  return std::nullopt;
}

const char* TrophyCabnetController::TierAnalyticsName(int tier) {
  static constexpr const char* kNames[kTierCount] = {"TrophyBronze", "TrophySilver", "TrophyGold", "TrophyPlatinum"};
  return kNames[std::clamp(tier, 0, kTierCount - 1)];
}

// --- Unlocking and loading ----------------------------------------------------------------

int TrophyCabnetController::CurrentWoolLevel() {
  // Level 1 stands in while there is no level controller.
  LevelProgressionController* levels = GameController::SharedInstance().levelProgressionController.Get();
  return levels ? levels->WoolLevel() : 1;
}

// Without tables the pointers keep their null start value, Totaltrophies gives 0 and
// UpdateSheepData therefore awards nothing. The pointers don't own the tables.
void TrophyCabnetController::LoadTables() {
  GameMetaData* meta = GameController::SharedInstance().gameMetaData.Get();
  if (!meta) {
    engine::Log::Error("the trophy cabinet found no data tables; no trophy can be earned");
    return;
  }
  trophyCabnetRewards = &meta->GetTrophyCabnet();
  trophyCabnetGoals = &meta->GetTrophyCabnetGoal();
}

// Can run more than once, since StartTrophyCabnet calls it again when the chain ends; the
// subscription flags and the stored initialized flag keep the one-time steps from repeating.
void TrophyCabnetController::InitializeTrophyCabnet() {
  GameController& game = GameController::SharedInstance();
  MissionController* missions = game.missionController.Get();
  // Once the chain was heard finished it stays finished for this controller.
  missionCompleted = missionCompleted || (missions && missions->AllMissionCompleted());
  isTrophyCabnetInitialized = DatabaseManager::ReadBool(kInitializedKey, false);
  if (!missionCompleted) {
    if (!startSubscribed) {
      TrophyCabnetEvents::StartTrophyCabnet.Subscribe(this, &TrophyCabnetController::StartTrophyCabnet);
      startSubscribed = true;
    }
    return;
  }
  IsoController* world = game.isoController.Get();
  HouseIsoController* houses = world ? world->houseIsoController.Get() : nullptr;
  // Takes the count already held, because the event subscribed below reports later updates.
  currentSheepCount = houses ? houses->GetTotalUtilization() : 0.0;
  LoadTables();
  if (!sheepSubscribed) {
    EventManager::UpdateSheepCount.Subscribe(this, &TrophyCabnetController::UpdateTrophyCabnet);
    sheepSubscribed = true;
  }
  if (!isTrophyCabnetInitialized) {
    serverTrophyCabnet = FreshRecord();
    DatabaseManager::SetBool(kInitializedKey, true);
    isTrophyCabnetInitialized = true;
    // The fresh record is stored before anything else reads it, the view waits for the game.
    DatabaseManager::SetString(kRecordKey, RecordText(serverTrophyCabnet));
    // The routine gets a weak pointer, so the wait doesn't keep the controller alive. This needs
    // the controller to be owned by a shared_ptr.
    ViewController::Instance().StartCoroutine(UnlockRoutine(weak_from_this()));
  }
  // The record comes first, then the pending lists, since the notifications raised next read their
  // levels from those lists. They are passed as not achieved, so a restart sends no second
  // analytics event.
  InitializeTrophyCabnetData();
  LoadPending();
  for (int tier = 0; tier < Totaltrophies() && tier < kTierCount; ++tier)
    if (!pending[tier].empty()) LoadNotification(tier, false);
  // Remembers the level now in force; GiveForcedReward files the count under it after the level
  // may have moved on.
  initialWoolId = CurrentWoolLevel();
}

engine::Routine TrophyCabnetController::UnlockRoutine(std::weak_ptr<TrophyCabnetController> owner) {
  // Looks once a second until the game is loaded, then adds the view delay. The owner is checked
  // again after a wait because the controller may have gone meanwhile.
  while (!GameController::SharedInstance().gameLoaded) {
    co_await engine::WaitForSeconds(1.0);
    if (owner.expired()) co_return;
  }
  co_await engine::WaitForSeconds(kUnlockViewDelaySeconds);
  if (owner.expired()) co_return;
  ViewController::Instance().CreateView(
      ViewController::GetViewModel(View::TrophyCabnetUnlocked, ViewTransition::BounceView));
}

void TrophyCabnetController::StartTrophyCabnet() {
  // Must be set before the call, or the initialization could take its waiting branch again.
  missionCompleted = true;
  InitializeTrophyCabnet();
}

// Reads the record back from the database, so a changed record has to be stored before this runs
// or the change is lost.
void TrophyCabnetController::InitializeTrophyCabnetData() {
  if (!missionCompleted || !isTrophyCabnetInitialized) return;
  bool repaired = false;
  const std::string stored = DatabaseManager::GetString(kRecordKey, FreshRecordText());
  serverTrophyCabnet = ReadRecord(stored, &repaired);
  if (repaired) {
    engine::Log::Errorf("the stored trophy record \"{}\" was damaged; its unreadable entries were dropped", stored);
    DatabaseManager::SetString(kRecordKey, RecordText(serverTrophyCabnet));
  }
  currentWoolID = CurrentWoolLevel();
  const std::string* count = serverTrophyCabnet.find(LevelKey(currentWoolID)) != serverTrophyCabnet.end()
                                 ? &serverTrophyCabnet.at(LevelKey(currentWoolID))
                                 : nullptr;
  if (count) {
    currentLevelTrophy = WholeNumber(*count).value_or(0);
  } else {
    engine::Log::Errorf("the trophy record has no wool level {}; nothing is earned there", currentWoolID);
    // A level outside the record is treated as complete, which makes UpdateSheepData return early.
    currentLevelTrophy = Totaltrophies();
  }
  if (Totaltrophies() > 0) {
    // The number earned is also the index of the next tier: with four goals and 2 earned, the goal
    // is that of tier 2. With all 4 earned, index 4 would be past the end, so the last goal stays
    // on show.
    const int tier = currentLevelTrophy >= Totaltrophies() ? currentLevelTrophy - 1 : currentLevelTrophy;
    currentGoal = static_cast<float>(GetLevelGoal(tier));
  }
  prevSheepAmount = DatabaseManager::ReadDouble(PrevKey(currentWoolID), 0.0);
}

// --- Pending trophies ---------------------------------------------------------------------

void TrophyCabnetController::LoadPending() {
  for (int tier = 0; tier < kTierCount; ++tier) {
    const std::string listKey = Indexed(kPendingLevelsKey, tier);
    const bool flag = DatabaseManager::ReadBool(Indexed(kPendingFlagKey, tier), false);
    if (DatabaseManager::HasKey(listKey)) {
      pending[tier] = ReadLevels(DatabaseManager::GetString(listKey, ""), tier);
    } else {
      // A store from before the lists kept only the flag: one trophy at the level in force.
      pending[tier] = flag ? std::vector<int>{CurrentWoolLevel()} : std::vector<int>{};
    }
    // Rewrites both keys when they disagree or the list is missing. An older store with just the
    // flag is thus converted once and read as a list from then on.
    if (flag != !pending[tier].empty() || !DatabaseManager::HasKey(listKey)) StorePending(tier);
  }
}

// Has to follow a change to pending[tier], so that list and flag stay in step on disk.
void TrophyCabnetController::StorePending(int tier) {
  DatabaseManager::SetString(Indexed(kPendingLevelsKey, tier), LevelsText(pending[tier]));
  DatabaseManager::SetBool(Indexed(kPendingFlagKey, tier), !pending[tier].empty());
}

// An out-of-range tier gets a shared empty list, so the returned reference stays valid.
const std::vector<int>& TrophyCabnetController::PendingLevels(int tier) const {
  static const std::vector<int> kNone;
  return tier >= 0 && tier < kTierCount ? pending[tier] : kNone;
}

// --- Sheep counts and awards --------------------------------------------------------------

void TrophyCabnetController::UpdateTrophyCabnet(double sheepCount) {
  currentSheepCount = sheepCount;
  // Below the goal the count is kept as the level's best, written only when it beats the stored
  // value; at or above it an award is tried instead.
  if (sheepCount < currentGoal) {
    const std::string key = BestKey(CurrentWoolLevel());
    if (DatabaseManager::ReadDouble(key, 0.0) < sheepCount) DatabaseManager::SetDouble(key, sheepCount);
  } else {
    UpdateSheepData();
  }
  // The flag isn't cleared again in this class, so one refresh loop runs per controller however
  // many counts arrive.
  if (!refreshRunning) {
    refreshRunning = true;
    ViewController::Instance().StartCoroutine(RefreshRoutine(weak_from_this()));
  }
}

engine::Routine TrophyCabnetController::RefreshRoutine(std::weak_ptr<TrophyCabnetController> owner) {
  for (;;) {
    co_await engine::WaitForSeconds(kRefreshSeconds);
    // The strong pointer lives for one pass and is released before the next wait, so the endless
    // loop doesn't keep the controller alive.
    std::shared_ptr<TrophyCabnetController> cabinet = owner.lock();
    if (!cabinet) co_return;
    if (cabinet->isTrophyCabnetOpen && cabinet->panelReload) cabinet->panelReload();
  }
}

void TrophyCabnetController::UpdateSheepData() {
  // A goal of 1 or less means no usable goal: it is both the start value and what GetLevelGoal
  // returns without a table.
  if (currentGoal <= 1.0f || !isTrophyCabnetInitialized || currentLevelTrophy >= Totaltrophies() ||
      currentSheepCount < currentGoal)
    return;
  currentWoolID = CurrentWoolLevel();
  // Taken before the count goes up. With 2 trophies earned, tier 2 becomes pending, the record
  // goes to 3 and the notification below is for tier 2 again.
  const int tier = currentLevelTrophy;
  if (tier < kTierCount) {
    pending[tier].push_back(currentWoolID);
    StorePending(tier);
  }
  currentLevelTrophy += 1;
  serverTrophyCabnet[LevelKey(currentWoolID)] = std::to_string(currentLevelTrophy);
  // Stored before the reload, which replaces serverTrophyCabnet with the database copy. The reload
  // also raises currentGoal; a count that already meets the next goal earns that trophy on a later
  // call.
  DatabaseManager::SetString(kRecordKey, RecordText(serverTrophyCabnet));
  InitializeTrophyCabnetData();
  LoadNotification(currentLevelTrophy - 1, true);
}

void TrophyCabnetController::LoadNotification(int tier, bool achieved) {
  if (tier < 0 || tier >= kTierCount) return;
  const int woolLevel = CurrentWoolLevel();
  if (achieved) AnalyticsController::TrophyCabnetTrophyAchieved(TierAnalyticsName(tier), woolLevel);
  // The event goes out before the model is looked up, so a notification that its listeners list
  // can be found and given its wool level. ClaimTrophy matches on that level.
  switch (tier) {
    case 0: EventManager::DoFireTrophyCabnetNotificationBronze(); break;
    case 1: EventManager::DoFireTrophyCabnetNotificationSilver(); break;
    case 2: EventManager::DoFireTrophyCabnetNotificationGold(); break;
    default: EventManager::DoFireTrophyCabnetNotificationPlatinum(); break;
  }
  // The tier's one notification carries its oldest unclaimed trophy.
  if (!pending[tier].empty())
    if (NotificationController* notes = GameController::SharedInstance().notificationController.Get())
      if (auto* model = dynamic_cast<TrophyNotificationModel*>(notes->GetNotificationModel(TierNotification(tier))))
        model->woolLevel = pending[tier].front();
  // Follows the current wool level, not the pending one, and keeps its old value when the table
  // has no row.
  if (const TrophyCabnetData* row = Row(woolLevel)) rewardType = row->Type;
}

double TrophyCabnetController::ClaimTrophy(TrophyNotificationModel& model) {
  // Read before the removal: the notification list may hold the last owner of the model.
  const std::string tierText = model.trophyType;
  const int level = model.woolLevel;
  const std::optional<int> tier = WholeNumber(tierText);
  GameController& game = GameController::SharedInstance();
  if (NotificationController* notes = game.notificationController.Get()) notes->RemoveNotification(model);
  // Text that isn't a number and tiers outside 0 to 3 end here, before the value is used as an
  // index.
  if (!tier || *tier < 0 || *tier >= kTierCount) {
    engine::Log::Errorf("a trophy notification names no tier (\"{}\"); nothing is paid", tierText);
    return 0.0;
  }
  std::vector<int>& levels = pending[*tier];
  // Finds one entry, so a level pending twice in the tier can be claimed twice.
  const auto it = std::find(levels.begin(), levels.end(), level);
  if (it == levels.end()) {
    engine::Log::Errorf("no trophy of tier {} is pending at wool level {}; nothing is paid", *tier, level);
    // The notification is already removed, so the tier's remaining trophies need a new one to stay
    // claimable.
    if (!levels.empty()) LoadNotification(*tier, false);
    return 0.0;
  }
  // The entry is removed and the list saved before paying, so the same entry can't be paid again.
  levels.erase(it);
  StorePending(*tier);
  const double reward = TierReward(level, *tier);
  // The currency comes from the level at which the trophy was earned, which may differ from the
  // current one.
  const bool golden = IsRewardTypeGoldenWoolForWool(level);
  const RewardType currency = golden ? RewardType::GoldenWool : RewardType::SpiritWool;
  // Paid with the fly-in when the HUD's reward layer is there; without it, paid all the same.
  ViewController* views = game.viewController.Get();
  if (RewardViewController* rewards = views ? views->rewardViewController.Get() : nullptr)
    rewards->AnimateReward(reward, currency);
  else if (CurrencyController* currencies = game.currencyController.Get())
    currencies->AddReward(currency, reward);
  collected.push_back({*tier, level, golden ? TrophyCabnetEnum::GoldenWool : TrophyCabnetEnum::SpiritWool, reward});
  // With levels {3, 5} pending, claiming 3 lists the tier again carrying 5.
  if (!levels.empty()) LoadNotification(*tier, false);
  return reward;
}

void TrophyCabnetController::GiveForcedReward() {
  if (!missionCompleted || !isTrophyCabnetInitialized) return;
  // initialWoolId still names the level before the reset. The stored value only grows: 120 on disk
  // and a count of 150 leaves 150, while a count of 90 changes nothing.
  const std::string prev = PrevKey(initialWoolId);
  if (DatabaseManager::ReadDouble(prev, 0.0) < currentSheepCount) DatabaseManager::SetDouble(prev, currentSheepCount);
  // Cleared after saving, so the old farm's sheep don't count towards the new level's goal.
  currentSheepCount = 0.0;
  InitializeTrophyCabnetData();
  currentWoolID = CurrentWoolLevel();
  // Moved on last, so the next reset files its count under this level.
  initialWoolId = currentWoolID;
}

// Sends the held count through the listener again, so a goal it already meets can be awarded
// without a new event.
void TrophyCabnetController::InitializeDefaultSheep() { UpdateTrophyCabnet(currentSheepCount); }

// Credits the currency controller directly, without the reward animation, and adds nothing to
// collected. Emptied lists are saved tier by tier.
void TrophyCabnetController::UnInitialNotification() {
  for (int tier = 0; tier < kTierCount; ++tier) {
    for (const int level : pending[tier]) {
      const RewardType currency = IsRewardTypeGoldenWoolForWool(level) ? RewardType::GoldenWool : RewardType::SpiritWool;
      if (CurrencyController* currencies = GameController::SharedInstance().currencyController.Get())
        currencies->AddReward(currency, TierReward(level, tier));
    }
    pending[tier].clear();
    StorePending(tier);
  }
}

// --- Panel, info and cloud ----------------------------------------------------------------

void TrophyCabnetController::OpenHudUI(bool) {
  isTrophyCabnetOpen = true;
  // The panel is made once; a panelOpen that is already set also prevents it, and is then used as
  // it stands.
  if (!trophyCabnetViewController && !panelOpen) {
    trophyCabnetViewController = std::make_unique<TrophyCabnetViewController>();
    TrophyCabnetViewController* panel = trophyCabnetViewController.get();
    panel->trophyCabnetController = this;
    // Both callbacks hold raw pointers, which works because this controller owns the panel and the
    // callbacks alike. The reward table is read at the time of the call, so tables loaded later
    // are picked up.
    panelOpen = [this, panel] { panel->OpenHudUI(trophyCabnetRewards); };
    panelReload = [panel] { panel->ReloadTabData(); };
  }
  // Before the cabinet is unlocked the panel is prepared but not opened.
  if (isTrophyCabnetInitialized && panelOpen) panelOpen();
}

void TrophyCabnetController::OpenInfo() {
  InfoController* info = GameController::SharedInstance().infoController.Get();
  Language* language = Language::Instance();
  if (!info || !language) return;
  info->ShowDialog(language->GetText("TrophyCabnetInfoTitle"), language->GetText("TrophyCabnetInfoBody"),
                   InfoMessageType::Warning);
}

TrophyCabnetController::UserState TrophyCabnetController::GetUserState() const {
  // Reads the stored record, not the member, and passes it through ReadRecord, so damaged entries
  // don't reach the cloud text.
  const std::string stored = DatabaseManager::GetString(kRecordKey, FreshRecordText());
  return {{std::string(kRecordKey), CloudText(RecordText(ReadRecord(stored)))}};
}

// --- Lookups -----------------------------------------------------------------------------

const TrophyCabnetData* TrophyCabnetController::Row(int level) const {
  // Null covers three cases: no table, no such level, or an empty slot for it.
  if (!trophyCabnetRewards) return nullptr;
  const auto* row = trophyCabnetRewards->Find(level);
  return row && *row ? row->get() : nullptr;
}

int TrophyCabnetController::LevelTrophy(int level) const {
  // The level needs a key in the record, which FreshRecord provides for 1 to 15.
  return WholeNumber(serverTrophyCabnet.at(LevelKey(level))).value_or(0);
}

int TrophyCabnetController::Totaltrophies() const {
  return trophyCabnetGoals ? static_cast<int>(trophyCabnetGoals->Size()) : 0;
}

int TrophyCabnetController::GetLevelGoal(int tier) const {
  // Must precede the clamp, whose upper bound would be -1 for an empty table.
  if (!trophyCabnetGoals || trophyCabnetGoals->Empty()) return 1;
  const int clamped = std::clamp(tier, 0, Totaltrophies() - 1);
  return trophyCabnetGoals->At(clamped)->Goal;
}

int TrophyCabnetController::GetTrophyWoolSelectedGoal(int tier) const {
  // Caps at tier 3 even when the table is longer; GetLevelGoal handles tiers below 0.
  return GetLevelGoal(std::min(tier, kTierCount - 1));
}

TrophyCabnetEnum TrophyCabnetController::GetSelectedRewardType(int level) const {
  const TrophyCabnetData* row = Row(level);
  // Unlike Row, this throws for an unknown level, and so do the golden wool checks built on it.
  if (!row) throw KeyNotFoundError("the trophy rewards have no wool level " + std::to_string(level));
  return row->Type;
}

bool TrophyCabnetController::IsRewardTypeGoldenWoolForWool(int level) const {
  return GetSelectedRewardType(level) == TrophyCabnetEnum::GoldenWool;
}

bool TrophyCabnetController::IsRewardTypeGoldenWool() const { return IsRewardTypeGoldenWoolForWool(CurrentWoolLevel()); }

// Also true without a goal table, where it compares 0 with 0.
bool TrophyCabnetController::IsAllTrophiesAchieved() const { return currentLevelTrophy >= Totaltrophies(); }

double TrophyCabnetController::TierReward(int level, int tier) const {
  const TrophyCabnetData* row = Row(level);
  if (!row) throw KeyNotFoundError("the trophy rewards have no wool level " + std::to_string(level));
  switch (tier) {
    case 0: return row->Bronze;
    case 1: return row->Silver;
    case 2: return row->Gold;
    // Any tier other than 0 to 2 gets the platinum amount, so callers check the range where it
    // matters.
    default: return row->Platinum;
  }
}

std::shared_ptr<const engine::ui::Sprite> TrophyCabnetController::RewardedTrophySprite() const {
  const UIIconsData* icons = UIIconsData::Instance();
  if (!icons || icons->trophiesSprites.empty()) return nullptr;
  // Shows the tier last set by SetTrophyHistory, which therefore has to be called first; until
  // then it is tier 0.
  return Utility::GetSpriteForLevel(std::span<const UIIconsData::SpriteRef>(icons->trophiesSprites), openedTrophy);
}

void TrophyCabnetController::SetTrophyHistory(const std::string& tierText, int level) {
  // Text that isn't a whole number falls back to tier 0, bronze. The reward is looked up at the
  // level passed in, while currentWoolID goes to the level in force.
  openedTrophy = WholeNumber(tierText).value_or(0);
  openedTrophyReward = TierReward(level, openedTrophy);
  currentWoolID = CurrentWoolLevel();
}
