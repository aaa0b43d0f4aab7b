#include "game/core/GameStateloader.h"

#include <memory>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/core/GameController.h"
#include "game/core/TableCells.h"

void GameStateloader::LoadDefaultGameState() {
  const auto text = engine::Resources::Current().LoadText(kResourceName);
  if (!text) {
    // Every feature would silently read 0: this must show in release builds as well.
    engine::Log::Error("gameState not found");
    auto& controller = GameController::SharedInstance();
    if (!controller.gameState) controller.gameState = std::make_shared<GameState>();
    return;
  }
  GameController::SharedInstance().gameState = std::make_shared<GameState>(ParseGameState(*text));
}

GameState GameStateloader::ParseGameState(std::string_view text) {
  GameState state;
  TableCells::LineReader lines(text);
  std::vector<std::string_view> cells;
  while (const auto sectionLine = lines.Next()) {
    const bool wanted = TableCells::FirstCell(*sectionLine) == kSectionName;
    bool headerSkipped = false;
    while (const auto line = lines.Next()) {
      if (TableCells::IsEndLine(*line)) break;
      if (!headerSkipped) {
        headerSkipped = true;
        continue;
      }
      if (!wanted) continue;
      TableCells::Split(*line, cells);
      try {
        LoadInitialGameState(cells, state);
      } catch (const std::exception& e) {
        throw engine::FormatError(std::string(kResourceName) + " line " + std::to_string(lines.LineNumber()) + ": " +
                                  e.what());
      }
    }
  }
  return state;
}

void GameStateloader::LoadInitialGameState(std::span<const std::string_view> elements, GameState& s) {
  if (elements.size() < 3)
    throw engine::FormatError("a game-state row needs an id, a name and a value; it has " +
                              std::to_string(elements.size()) + " cells");
  const int id = TableCells::ToInt(elements[0]);
  const std::string_view value = elements[2];
  const auto asInt = [&] { return TableCells::ToInt(value); };
  const auto asFloat = [&] { return TableCells::ToFloat(value); };
  switch (id) {
    case 1:
      s.FactoryProductionCapacity = asInt();
      break;
    case 2:
      s.FactoryRefillRate = asFloat();
      break;
    case 3:
      s.FactoryRefillRatePressing = asFloat();
      break;
    case 4:
      s.HoldButtonProductionRate = asInt();
      break;
    case 5:
      s.RuningSheepBonus = float(asInt());
      break;
    case 6:
      s.CapRuningSheepBonus = float(asInt());
      break;
    case 7:
      s.CapHousesBuilt = asInt();
      break;
    case 8:
      s.HouseCapacity = asInt();
      break;
    case 9:
      s.InternalHouseProductionRate = asInt();
      break;
    case 10:
      s.InternalHouseProductionRate1 = asInt();
      break;
    case 11:
      s.WoolSackProductionRate = asFloat();
      break;
    case 12:
      s.WoolSackValue = asFloat();
      break;
    case 13:
      s.VehicleCount = asInt();
      break;
    case 14:
      s.VehicleSlots = asInt();
      break;
    case 15:
      s.VehicleCapacity = asInt();
      break;
    case 16:
      s.SiloCount = asInt();
      break;
    case 17:
      s.SiloCapacity = asInt();
      break;
    case 18:
      s.CapSiloCount = asInt();
      break;
    case 19:
      s.SpiritWoolBonus = asFloat();
      break;
    case 20:
      s.SpiritWoolCount = asInt();
      break;
    case 21:
      s.costForUnlimitedSheep = asInt();
      break;
    case 22:
      s.costForWarp1Hour = asInt();
      break;
    case 23:
      s.costForWarp4Hour = asInt();
      break;
    case 24:
      s.costForWarp8Hour = asInt();
      break;
    case 25:
      s.timeDurationForUnlimitedSheep = float(asInt());
      break;
    case 26:
      s.timeDurationForVideoAds = float(asInt());
      break;
    case 27:
      s.timeDurationForWrap1Hour = float(asInt());
      break;
    case 28:
      s.timeDurationForWrap4Hour = float(asInt());
      break;
    case 29:
      s.timeDurationForWrap8Hour = float(asInt());
      break;
    case 30:
      s.costForUnlimitedBirds = asInt();
      break;
    case 31:
      s.timeDurationForUnlimitedBirds = float(asInt());
      break;
    case 32:
      s.costForRunningBonus = asInt();
      break;
    case 33:
      s.timeDurationForRunningBonus = asInt();
      break;
    case 34:
      s.runningBonusMultiplyer = asInt();
      break;
    default:
      break;
  }
}
