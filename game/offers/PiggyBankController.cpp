/*
 * Keeps a whole-number balance with a level, and works out the bonus that is added when the bank
 * is cracked. Initialize subscribes, may raise the hint and then loads; the level rows come in
 * through AddBankLevelData and must be there before a bonus is asked for. Each change to the
 * balance is announced and saved at once. SetServerState writes only to the database, so a live
 * object shows restored values after its next LoadState.
 */
#include "game/offers/PiggyBankController.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/RewardType.h"
#include "game/online/LiveOpsContoller.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/NotificationController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

constexpr const char* kContentKey = "PiggyBank";
constexpr const char* kLevelKey = "PiggyBankLevel";
constexpr const char* kHintKey = "PiggyBankLevelNotificationKey";

// The whole text must be consumed: "12" passes, while "12a", " 12", "+12", an empty string and a
// number too large for int fail.
bool ParseWhole(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

PiggyBankController::~PiggyBankController() {
  // The subscription was made with this object's address, so it must not outlive the object.
  if (subscribed_) LiveOpsContoller::PiggyBankMultiplierEvent.Unsubscribe(this, &PiggyBankController::PiggyBankMultiplier);
}

void PiggyBankController::Initialize() {
  // The flag keeps a second Initialize from subscribing again, and tells the destructor whether
  // there is anything to undo.
  if (!subscribed_) {
    LiveOpsContoller::PiggyBankMultiplierEvent.Subscribe(this, &PiggyBankController::PiggyBankMultiplier);
    subscribed_ = true;
  }
  // Read ahead of LoadState because the hint test below needs the content. A balance of exactly
  // 1000 does not raise the hint.
  piggyBank = DatabaseManager::ReadInt(kContentKey, 0);
  if (DatabaseManager::ReadBool(kHintKey, true) && piggyBank > kLevelHintAbove && GameController::HasSharedInstance())
    if (NotificationController* notifications = GameController::SharedInstance().notificationController.Get())
      notifications->HandleBanklevelNotification();
  LoadState();
}

void PiggyBankController::LoadState() {
  piggyBank = DatabaseManager::ReadInt(kContentKey, 0);
  piggyBankLevel = DatabaseManager::ReadInt(kLevelKey, 1);
  EventManager::DoUpdatePiggyBank(piggyBank);
}

void PiggyBankController::SaveState() const {
  DatabaseManager::SetInt(kContentKey, piggyBank);
  DatabaseManager::SetInt(kLevelKey, piggyBankLevel);
}

void PiggyBankController::AddPiggyBank(int value) {
  // With a multiplier of 2, a value of 3 adds 6. DeductPiggyBank takes its value as given, without
  // the multiplier.
  piggyBank += value * piggyBankMultiper;
  EventManager::DoUpdatePiggyBank(piggyBank);
  SaveState();
}

void PiggyBankController::DeductPiggyBank(int value) {
  piggyBank -= value;
  EventManager::DoUpdatePiggyBank(piggyBank);
  SaveState();
}

void PiggyBankController::AddBankLevelData(std::shared_ptr<BankLevelData> data) {
  if (!data) throw std::invalid_argument("a bank level row must not be null");
  incrementFactor = data->incrementFactor;
  // Read before the move, after which data may be empty.
  const int level = data->level;
  LevelDataDict.Set(level, std::move(data));
}

int PiggyBankController::GetPiggyBankLevelPercentRewardForLevel(int level) const {
  if (const auto* row = LevelDataDict.Find(level)) return int(std::trunc((*row)->rewardPercentage));
  // Comes before the empty-table test, so level 0 gets its percent without an error.
  if (level == 0) return kLevelZeroPercent;
  if (LevelDataDict.Empty()) {
    engine::Log::Error("PiggyBankController: the bank level table is empty; level " + std::to_string(level) +
                       " gets no bonus");
    return 0;
  }
  // The highest row is found by comparing levels, so the order in which rows were filed does not
  // matter.
  const BankLevelData* highest = nullptr;
  for (const auto& [key, row] : LevelDataDict)
    if (!highest || row->level > highest->level) highest = row.get();
  // With a highest row of level 5 at 50 percent and an increment of 10, level 7 gives 50 + 10 * 2
  // = 70. A gap below the highest row counts downward in the same way, so a missing level 4 gives
  // 40.
  const float percent = highest->rewardPercentage + incrementFactor * float(level - highest->level);
  return int(std::trunc(percent));
}

int PiggyBankController::GetPiggyBankLevelGoldenWoolRewardForLevel(int level) const {
  // Truncated twice: a row of 12.5 percent counts as 12, and 12 percent of 1234 is 148.08, which
  // pays 148.
  return int(std::trunc(GetPiggyBankLevelPercentRewardForLevel(level) * 0.01 * piggyBank));
}

int PiggyBankController::GivePiggyCrackReward(int multiplier) {
  // Worked out before the reset, since the bonus depends on both the content and the current
  // level. Content 1000 at 12 percent with a multiplier of 2 pays 2 * (1000 + 120) = 2240.
  const int amount = multiplier * (piggyBank + GetPiggyBankLevelGoldenWoolReward());
  if (GameController::HasSharedInstance())
    if (CurrencyController* currencies = GameController::SharedInstance().currencyController.Get())
      currencies->AddReward(RewardType::GoldenWool, amount);
  piggyBank = 0;
  ++piggyBankLevel;
  EventManager::DoUpdatePiggyBank(0);
  SaveState();
  return amount;
}

// Leaves the same state as GivePiggyCrackReward, so calling both for one crack would raise the
// level twice.
void PiggyBankController::OnPiggyBankCrackSuccess() {
  piggyBank = 0;
  ++piggyBankLevel;
  EventManager::DoUpdatePiggyBank(0);
  SaveState();
}

void PiggyBankController::PiggyBankMultiplier() {
  if (!GameController::HasSharedInstance()) return;
  // A live-ops value of 2.5 becomes 2. Without a live-ops controller the earlier multiplier stays.
  if (const LiveOpsContoller* liveOps = GameController::SharedInstance().liveOpsContoller.Get())
    piggyBankMultiper = int(std::trunc(liveOps->currentMultiplier));
}

void PiggyBankController::PiggyBankNotificationClosed() {
  DatabaseManager::SetBool(kHintKey, false);
  if (TabViewController* tabs = ViewController::Instance().tabViewController.Get())
    tabs->OpenSubTab(HudView::PiggyBankNewView, HUDTabButtons::Shop);
}

void PiggyBankController::UpdateUI() const { EventManager::DoUpdatePiggyBank(piggyBank); }

std::map<std::string, std::string> PiggyBankController::GetUserState() const {
  return {{"SheepyBank_Count", std::to_string(piggyBank)}, {"SheepyBank_Level", std::to_string(piggyBankLevel)}};
}

void PiggyBankController::SetServerState(const std::map<std::string, std::string>& updatedState) {
  const auto count = updatedState.find("SheepyBank_Count");
  const auto level = updatedState.find("SheepyBank_Level");
  int countValue = 0, levelValue = 0;
  // Both entries are parsed before either is written, so a bad level cannot leave a new count
  // beside an old level. An absent entry is no error, and the other one is then written alone.
  if ((count != updatedState.end() && !ParseWhole(count->second, countValue)) ||
      (level != updatedState.end() && !ParseWhole(level->second, levelValue))) {
    engine::Log::Error("PiggyBankController: the backup's piggy bank entries are not whole numbers; nothing restored");
    return;
  }
  if (count != updatedState.end()) DatabaseManager::SetInt(kContentKey, countValue);
  if (level != updatedState.end()) DatabaseManager::SetInt(kLevelKey, levelValue);
}
