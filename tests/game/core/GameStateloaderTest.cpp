/*
 * Checks how the initial game state is read from text: a row's id picks the field, and its third
 * cell gives the value. Single rows are fed to LoadInitialGameState first, then whole texts to
 * ParseGameState, which finds the section and reports bad rows by line. The last tests go through
 * the resource, where LoadDefaultGameState puts the result into the registry's gameState and
 * loadGameData reads the state before the tables.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "game/core/GameController.h"
#include "game/core/GameState.h"
#include "game/core/GameStateloader.h"
#include "support/MetaTablesEnvironment.h"

namespace {

// Turns a braced list into the vector of cells the loader takes. The views point into string
// literals, which outlive the call.
std::vector<std::string_view> Row(std::initializer_list<std::string_view> cells) { return cells; }

class GameStateloaderTest : public MetaTablesEnvironment {};

TEST_F(GameStateloaderTest, ReadsEachCellAsItsFieldSays) {
  GameState state;
  // The id decides how the value is read: the same 2.5 loses its fraction in field 5, though that
  // is a float, and keeps it in field 2.
  GameStateloader::LoadInitialGameState(Row({"5", "RuningSheepBonus", "2.5"}), state);
  GameStateloader::LoadInitialGameState(Row({"2", "FactoryRefillRate", "2.5"}), state);
  GameStateloader::LoadInitialGameState(Row({"25", "timeDurationForUnlimitedSheep", "300.9"}), state);
  // Cells after the third are ignored, and 50.7 is cut to 50, not rounded to 51.
  GameStateloader::LoadInitialGameState(Row({"1", "FactoryProductionCapacity", "50.7", "ignored"}), state);
  EXPECT_EQ(state.RuningSheepBonus, 2.0f);
  EXPECT_EQ(state.FactoryRefillRate, 2.5f);
  EXPECT_EQ(state.timeDurationForUnlimitedSheep, 300.0f);
  EXPECT_EQ(state.FactoryProductionCapacity, 50);

  // Comparing the bytes of the whole struct catches a write to whichever field, without listing
  // them.
  const GameState before = state;
  // Ids 35, 0 and -1 have no field; such rows are skipped without an error.
  for (const char* id : {"35", "0", "-1"}) GameStateloader::LoadInitialGameState(Row({id, "x", "9"}), state);
  EXPECT_EQ(std::memcmp(&before, &state, sizeof state), 0);

  // A repeated id is no error here: the later row overwrites the earlier one, so 3 stays.
  GameStateloader::LoadInitialGameState(Row({"14", "VehicleSlots", "2"}), state);
  GameStateloader::LoadInitialGameState(Row({"14", "VehicleSlots", "3"}), state);
  EXPECT_EQ(state.VehicleSlots, 3);
}

TEST_F(GameStateloaderTest, NumbersIgnoreTheCurrentCulture) {
  // In German a comma is the decimal sign, so reading 0.25 by the current culture would not give a
  // quarter.
  engine::Culture::SetCurrent(engine::Culture::Find("de"));
  GameState state;
  GameStateloader::LoadInitialGameState(Row({"11", "WoolSackProductionRate", "0.25"}), state);
  engine::Culture::SetCurrent(nullptr);
  EXPECT_EQ(state.WoolSackProductionRate, 0.25f);
}

TEST_F(GameStateloaderTest, BadRowsFail) {
  GameState state;
  // Three ways to be malformed: the value cell is absent, the id is not a number, or the value is
  // not a number. The last check sends a short row through the whole-text parser, which fails in
  // the same way.
  EXPECT_THROW(GameStateloader::LoadInitialGameState(Row({"4", "HoldButtonProductionRate"}), state),
               engine::FormatError);
  EXPECT_THROW(GameStateloader::LoadInitialGameState(Row({"x", "y", "1"}), state), engine::FormatError);
  EXPECT_THROW(GameStateloader::LoadInitialGameState(Row({"4", "HoldButtonProductionRate", "fast"}), state),
               engine::FormatError);
  EXPECT_THROW(GameStateloader::ParseGameState("[INITIAL GAMESTATE]\nh\n4,H\n[END]\n"), engine::FormatError);
}

// A value that is not finite, or zero or negative where the field needs it above zero, fails
// the load like a malformed row; the error names the line, the id, the cell and the text.
TEST_F(GameStateloaderTest, ValuesOutsideWhatTheirFieldNeedsFail) {
  struct Case {
    const char* row;
    const char* error;  // nullptr when the row loads
  };
  // Ids 9, 19 and 20 accept zero; 8, 11, 22 and 25 need more. For id 25 the fraction is dropped
  // before the check, so 0.5 counts as 0 and fails, while the message still quotes 0.5. 1e38 would
  // fit a float, yet it is beyond the limit of id 11.
  const Case cases[] = {
      {"11,WoolSackProductionRate,-1", "id 11 (WoolSackProductionRate), cell 2: \"-1\" is not above zero"},
      {"11,WoolSackProductionRate,0", "\"0\" is not above zero"},
      {"11,WoolSackProductionRate,1e38", "\"1e38\" is beyond"},
      {"11,WoolSackProductionRate,NaN", "\"NaN\" is not a finite number"},
      {"11,WoolSackProductionRate,Infinity", "\"Infinity\" is not a finite number"},
      {"11,WoolSackProductionRate,0.25", nullptr},
      {"8,HouseCapacity,-20", "id 8 (HouseCapacity), cell 2: \"-20\" is not above zero"},
      {"8,HouseCapacity,0", "\"0\" is not above zero"},
      {"9,InternalHouseProductionRate,0", nullptr},
      {"19,SpiritWoolBonus,0", nullptr},
      {"19,SpiritWoolBonus,-1", "\"-1\" is below zero"},
      {"20,SpiritWoolCount,0", nullptr},
      {"22,costForWarp1Hour,-40", "\"-40\" is not above zero"},
      {"25,timeDurationForUnlimitedSheep,0.5", "\"0.5\" is not above zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const std::string text =
        std::string("[INITIAL GAMESTATE]\nid,name,value\n14,VehicleSlots,2\n") + c.row + "\n[END]\n";
    if (!c.error) {
      EXPECT_NO_THROW(GameStateloader::ParseGameState(text));
      continue;
    }
    try {
      GameStateloader::ParseGameState(text);
      // Without this, a bad row that loads quietly would pass the test.
      ADD_FAILURE() << "the row should fail";
    } catch (const engine::FormatError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("Files/gameState line 4: id "), std::string::npos) << message;
      // The expected text is a fragment, so a case may give just the end of the message.
      EXPECT_NE(message.find(c.error), std::string::npos) << message;
    }
  }
}

TEST_F(GameStateloaderTest, OnlyItsSectionIsRead) {
  const std::string plain = "[INITIAL GAMESTATE]\nid,name,value\n14,VehicleSlots,2\n7,CapHousesBuilt,4\n[END]\n";
  const std::string withOther = "[OTHER]\n1,2,3\n14,VehicleSlots,9\n[END]\n" + plain;
  // The line after the section name is the header whatever it holds, here one that looks like
  // data. This text also ends without a line break, and its row for id 7 carries another name,
  // since the id alone picks the field.
  const std::string numericHeader = "[INITIAL GAMESTATE]\n14,VehicleSlots,7\n14,VehicleSlots,2\n7,x,4\n[END]";
  for (const std::string& text : {plain, withOther, numericHeader}) {
    SCOPED_TRACE(text);
    const GameState state = GameStateloader::ParseGameState(text);
    EXPECT_EQ(state.VehicleSlots, 2);
    EXPECT_EQ(state.CapHousesBuilt, 4);
  }
}

TEST_F(GameStateloaderTest, TheResourceBecomesTheRegistrysState) {
  // The resource has to be in place before the load, which looks it up by name.
  resources->Add(GameStateloader::kResourceName, metatest::ValidGameState());
  GameStateloader::LoadDefaultGameState();
  ASSERT_NE(Game().gameState, nullptr);
  EXPECT_EQ(Game().gameState->FactoryProductionCapacity, 50);
  EXPECT_EQ(Game().gameState->runningBonusMultiplyer, 2);
}

// Every feature would read 0 without a word: the error shows in release builds too.
TEST_F(GameStateloaderTest, AMissingResourceIsAnErrorAndLeavesTheZeroState) {
  // The error is checked with the debug build off, as that is where it must still be written.
  engine::Log::SetDebugBuild(false);
  // With the pointer cleared first, a state found afterwards must have been created by the load.
  Game().gameState.reset();
  GameStateloader::LoadDefaultGameState();
  EXPECT_TRUE(Logged(engine::LogType::Error, "gameState not found"));
  ASSERT_NE(Game().gameState, nullptr);
  EXPECT_EQ(Game().gameState->VehicleSlots, 0);

  auto kept = Game().gameState;
  GameStateloader::LoadDefaultGameState();
  // This compares pointers: a failed load keeps the very same object, not an equal copy.
  EXPECT_EQ(Game().gameState, kept);  // the state the load started with stays
}

TEST_F(GameStateloaderTest, LoadGameDataReadsTheStateThenTheTables) {
  resources->Add(GameStateloader::kResourceName, metatest::ValidGameState());
  SetBuiltIn(metatest::ValidTables().Render());
  EXPECT_TRUE(Game().loadGameData());
  EXPECT_EQ(Game().gameState->VehicleSlots, 2);
  // The list of requests gives the order as well: the state is asked for before the tables.
  EXPECT_EQ(resources->Requests(), (std::vector<std::string>{"Files/gameState", "Files/metaData"}));
}

}  // namespace
