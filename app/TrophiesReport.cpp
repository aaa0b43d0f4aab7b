#include "app/GameReport.h"

#include <string>

#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/progression/TrophyCabnetController.h"

namespace app {

// "trophies": the stored unlock flag, the trophies earned per wool level (levels 1 to 15),
// the wool levels awaiting a claim per tier (bronze to platinum, oldest first), the stored
// best sheep count of the current level and every claim paid in this run.
void AppendTrophyFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  GameController& game = GameController::SharedInstance();
  const IsoController* world = game.isoController.Get();
  const TrophyCabnetController* cabinet = world ? world->trophyCabnet.Get() : nullptr;
  nlohmann::ordered_json figures;
  figures["unlocked"] = DatabaseManager::ReadBool("IsTrophyCabnetInitialized", false);
  const TrophyCabnetController::Record record = TrophyCabnetController::ReadRecord(
      DatabaseManager::GetString("TrophyCabnetServerKey", TrophyCabnetController::FreshRecordText()));
  nlohmann::ordered_json counts = nlohmann::ordered_json::array();
  for (int level = 1; level <= TrophyCabnetController::kLevelCount; ++level)
    counts.push_back(std::stoi(record.at("Level" + std::to_string(level))));
  figures["record"] = std::move(counts);
  nlohmann::ordered_json pending = nlohmann::ordered_json::array();
  for (int tier = 0; tier < TrophyCabnetController::kTierCount; ++tier) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    if (cabinet)
      for (const int level : cabinet->PendingLevels(tier)) levels.push_back(level);
    pending.push_back(std::move(levels));
  }
  figures["pending"] = std::move(pending);
  const int current = cabinet ? cabinet->currentWoolID : 1;
  figures["best"] = DatabaseManager::ReadDouble("TrophyCabnetSheepCountLevel" + std::to_string(current), 0.0);
  nlohmann::ordered_json collected = nlohmann::ordered_json::array();
  if (cabinet)
    for (const TrophyCabnetController::Claim& claim : cabinet->collected)
      collected.push_back({{"tier", claim.tier},
                           {"level", claim.level},
                           {"type", claim.type == TrophyCabnetEnum::SpiritWool ? "SpiritWool" : "GoldenWool"},
                           {"amount", claim.amount}});
  figures["collected"] = std::move(collected);
  report["trophies"] = std::move(figures);
}

}  // namespace app
