/*
 * Keeps a running orb total that grows by a table amount and is paid out in one go. LoadState
 * fills the two stored values, and each later change follows the same path: alter the members,
 * announce the total through EventManager, save. Additions use the reward table taken in the
 * constructor, while the crack hands the whole total to the currency controller and starts again
 * from zero.
 */
#include "game/offers/OrbBankController.h"

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/RewardType.h"
#include "game/progression/LevelProgressionController.h"

namespace {

constexpr const char* kContentKey = "totalOrbs";
constexpr const char* kOldContentKey = "orbBankValue";
constexpr const char* kLevelKey = "orbBankLevel";

}  // namespace

OrbBankController::OrbBankController() {
  // The pointer stays null if the game data is not there yet, and it is not looked up again later;
  // AddOrbBank tests it before use.
  if (GameController::HasSharedInstance())
    if (const GameMetaData* data = GameController::SharedInstance().gameMetaData.Get())
      orbBankRewardDict = &data->GetOrbBankRewardDict();
}

void OrbBankController::LoadState() {
  // Read first so that it can serve as the default below. The old key is left in place; the next
  // SaveState writes the new key, which wins from then on.
  const double old = DatabaseManager::ReadInt(kOldContentKey, 0);
  orbBank = DatabaseManager::ReadDouble(kContentKey, old);
  orbBankLevel = DatabaseManager::ReadInt(kLevelKey, 1);
  EventManager::DoUpdateOrbBank(orbBank);
}

void OrbBankController::SaveState() const {
  DatabaseManager::SetDouble(kContentKey, orbBank);
  DatabaseManager::SetInt(kLevelKey, orbBankLevel);
}

void OrbBankController::AddOrbBank() {
  int woolLevel = 1;
  if (GameController::HasSharedInstance())
    if (const LevelProgressionController* levels = GameController::SharedInstance().levelProgressionController.Get())
      woolLevel = levels->WoolLevel();
  // A missing table and a missing row both end as null here, which gives a reward of 0.
  const auto* row = orbBankRewardDict ? orbBankRewardDict->Find(woolLevel) : nullptr;
  if (!row)
    engine::Log::Error("OrbBankController: no orb addition for wool level " + std::to_string(woolLevel) +
                       "; the orb bank adds nothing");
  const double reward = row ? (*row)->Reward : 0.0;
  orbBank += reward * orbBankMultiper;
  EventManager::DoUpdateOrbBank(orbBank);
  SaveState();
}

double OrbBankController::GiveOrbCrackReward() {
  // Copied before the reset, because the caller still needs the paid sum once orbBank is 0.
  const double amount = orbBank;
  if (GameController::HasSharedInstance())
    if (CurrencyController* currencies = GameController::SharedInstance().currencyController.Get())
      currencies->AddReward(RewardType::builderOrbs, amount);
  orbBank = 0;
  ++orbBankLevel;
  EventManager::DoUpdateOrbBank(0);
  SaveState();
  return amount;
}

void OrbBankController::UpdateUI() const { EventManager::DoUpdateOrbBank(orbBank); }

std::map<std::string, std::string> OrbBankController::GetUserState() const {
  return {{"OrbBank_Count", engine::Culture::Current()->ToString(orbBank)}, {"OrbBank_Level", std::to_string(orbBankLevel)}};
}
