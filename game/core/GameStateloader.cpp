/*
 * Builds the base tuning state from sectioned text and publishes it in the shared controller. The
 * loader fetches the text, the parser walks its sections line by line, and each row of the wanted
 * section goes to a switch that picks the field and the sign rule for its value. Errors gain
 * context on the way up: first the id and name cell, then the resource name and line number. The
 * controller's state is replaced only after the whole text has parsed.
 */
#include "game/core/GameStateloader.h"

#include <fmt/format.h>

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
    // Creates a zero state only when there is none, so code that dereferences gameState still
    // finds an object and an earlier loaded state survives.
    if (!controller.gameState) controller.gameState = std::make_shared<GameState>();
    return;
  }
  // Parsing finishes before the assignment, so a text that throws leaves the previous state
  // untouched. The pointer is replaced, not the object's contents: a copy of the old pointer keeps
  // the old values.
  GameController::SharedInstance().gameState = std::make_shared<GameState>(ParseGameState(*text));
}

GameState GameStateloader::ParseGameState(std::string_view text) {
  GameState state;
  TableCells::LineReader lines(text);
  // Reused for each row. The cells are views into text, which must stay alive during the parse;
  // the finished state holds only numbers and does not depend on it.
  std::vector<std::string_view> cells;
  // Both loops draw from the same reader: this one takes a section's name line, and the inner one
  // consumes lines up to its end line or the end of the text.
  while (const auto sectionLine = lines.Next()) {
    const bool wanted = TableCells::FirstCell(*sectionLine) == kSectionName;
    bool headerSkipped = false;
    while (const auto line = lines.Next()) {
      // Tested before the header skip, so a section with no lines at all still closes properly
      // instead of losing its end line as a header.
      if (TableCells::IsEndLine(*line)) break;
      if (!headerSkipped) {
        headerSkipped = true;
        continue;
      }
      // Unwanted sections are still read to their end; otherwise their rows would be taken for
      // section names. Their cells are never parsed, so they cannot fail the load.
      if (!wanted) continue;
      TableCells::Split(*line, cells);
      try {
        LoadInitialGameState(cells, state);
      } catch (const std::exception& e) {
        // Wraps failures from short rows, bad ids and bad values alike, adding where the row
        // stands in the text.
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
  // Read outside the read helper below, so a bad id is reported without the id and name prefix.
  const int id = TableCells::ToInt(elements[0]);
  const std::string_view value = elements[2];
  // Capacities, rates, values, costs and durations above zero; counts, the bonus per spirit
  // wool and the internal production rates (0 in the shipped state) at least zero. A failure
  // names the id, the field's name cell and the value cell's text.
  const auto read = [&](auto parse) {
    try {
      return parse();
    } catch (const engine::FormatError& e) {
      throw engine::FormatError(fmt::format("id {} ({}), cell 2: {}", id, elements[1], e.what()));
    }
  };
  const auto asInt = [&](TableCells::Sign sign) { return read([&] { return TableCells::ToInt(value, sign); }); };
  const auto asFloat = [&](TableCells::Sign sign) { return read([&] { return TableCells::ToFloat(value, sign); }); };
  constexpr TableCells::Sign P = TableCells::Sign::Positive, N = TableCells::Sign::NotNegative;
  switch (id) {
    case 1:
      s.FactoryProductionCapacity = asInt(P);
      break;
    case 2:
      s.FactoryRefillRate = asFloat(P);
      break;
    case 3:
      s.FactoryRefillRatePressing = asFloat(P);
      break;
    case 4:
      s.HoldButtonProductionRate = asInt(P);
      break;
    case 5:
      // Parsed as an int and then converted. A float holds whole numbers exactly up to 16777216,
      // so 16777217 would be stored as 16777216.
      s.RuningSheepBonus = float(asInt(P));
      break;
    case 6:
      s.CapRuningSheepBonus = float(asInt(P));
      break;
    case 7:
      // Under N a written 0 is accepted and leaves the same value as a missing row.
      s.CapHousesBuilt = asInt(N);
      break;
    case 8:
      s.HouseCapacity = asInt(P);
      break;
    case 9:
      s.InternalHouseProductionRate = asInt(N);
      break;
    case 10:
      s.InternalHouseProductionRate1 = asInt(N);
      break;
    case 11:
      s.WoolSackProductionRate = asFloat(P);
      break;
    case 12:
      s.WoolSackValue = asFloat(P);
      break;
    case 13:
      s.VehicleCount = asInt(N);
      break;
    case 14:
      s.VehicleSlots = asInt(N);
      break;
    case 15:
      s.VehicleCapacity = asInt(P);
      break;
    case 16:
      s.SiloCount = asInt(N);
      break;
    case 17:
      s.SiloCapacity = asInt(P);
      break;
    case 18:
      s.CapSiloCount = asInt(N);
      break;
    case 19:
      s.SpiritWoolBonus = asFloat(N);
      break;
    case 20:
      s.SpiritWoolCount = asInt(N);
      break;
    case 21:
      s.costForUnlimitedSheep = asInt(P);
      break;
    case 22:
      s.costForWarp1Hour = asInt(P);
      break;
    case 23:
      s.costForWarp4Hour = asInt(P);
      break;
    case 24:
      s.costForWarp8Hour = asInt(P);
      break;
    case 25:
      s.timeDurationForUnlimitedSheep = float(asInt(P));
      break;
    case 26:
      s.timeDurationForVideoAds = float(asInt(P));
      break;
    case 27:
      s.timeDurationForWrap1Hour = float(asInt(P));
      break;
    case 28:
      s.timeDurationForWrap4Hour = float(asInt(P));
      break;
    case 29:
      s.timeDurationForWrap8Hour = float(asInt(P));
      break;
    case 30:
      s.costForUnlimitedBirds = asInt(P);
      break;
    case 31:
      s.timeDurationForUnlimitedBirds = float(asInt(P));
      break;
    case 32:
      s.costForRunningBonus = asInt(P);
      break;
    case 33:
      s.timeDurationForRunningBonus = asInt(P);
      break;
    case 34:
      s.runningBonusMultiplyer = asInt(P);
      break;
    // The value is parsed only inside a matching case, so a row with an unknown id passes even
    // when its value is not a number.
    default:
      break;
  }
}
