/*
 * Loads complete table texts through MetaLoader and checks where the rows end up and what a bad
 * text does. A test takes a small valid text, changes one thing, stores it as the built-in
 * resource or as the enciphered cached copy, and calls LoadData. A bad built-in text throws; a bad
 * cached copy is deleted and the load returns false to ask for a restart; a copy that cannot be
 * deciphered gives way to the built-in text at once. Rows go to the controllers in the registry,
 * which refuse many repeated keys, so FreshGame comes before a further load. The last tests cover
 * CryptoString, which enciphers the cached copy.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Crypto.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/core/CryptoString.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/IsoPositionController.h"
#include "game/core/MetaLoader.h"
#include "game/offers/PiggyBankController.h"
#include "game/offers/VideoAdsController.h"
#include "game/online/Rillwatch.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/progression/MissionMetaData.h"
#include "support/MetaTablesEnvironment.h"
#include "support/MetaTablesFixture.h"

namespace {

using metatest::TableText;

class MetaLoaderTest : public MetaTablesEnvironment {
 protected:
  // The smallest text that loads: one row in each section. A failure then comes from what the test
  // changed.
  static TableText OneRowEach() { return metatest::ValidTables().FirstRowsOnly(); }
  GameMetaData& Meta() { return *Game().gameMetaData; }
};

// Sections are found by their exact name, so the spelling matters, as does the lack of brackets
// around the first one.
TEST_F(MetaLoaderTest, TheTableHoldsTheFortyOneSectionsInOrder) {
  const auto& tables = MetaLoader::AllMetaTables();
  ASSERT_EQ(tables.Size(), 41u);
  EXPECT_EQ(tables.EntryAt(0).first, "HOUSE UPGRADES");
  EXPECT_EQ(tables.EntryAt(25).first, "[Sponsord Link]");
  EXPECT_EQ(tables.EntryAt(40).first, "[BANK ORB ADDITIONS]");
  EXPECT_EQ(MetaLoader::GetPathForDownloadMeta(), cacheFolder.Path() / "metaData.txt");
}

// One row per section loads; any one section cut to its header row does not: the built-in
// text raises, a cached copy is deleted and the load asks for a restart.
TEST_F(MetaLoaderTest, EverySectionIsNeeded) {
  // This load shows that one row per section is enough, so the failures below come from the
  // section that was emptied.
  SetBuiltIn(OneRowEach().Render());
  EXPECT_TRUE(MetaLoader::LoadData(false));
  EXPECT_TRUE(Rillwatch::SentReports().empty());

  for (const auto& [name, handler] : MetaLoader::AllMetaTables()) {
    SCOPED_TRACE(name);
    TableText text = OneRowEach();
    // The section keeps its name, header and end line; without rows it counts as absent.
    text.Section(name).rows.clear();

    SetBuiltIn(text.Render());
    FreshGame();
    // Nothing stands behind the built-in text, so its failure is an exception and not a request to
    // restart.
    EXPECT_THROW(MetaLoader::LoadData(false), MetaDataError);

    SetCached(text.Render());
    FreshGame();
    // Drops what the built-in load may have reported, so the count below belongs to the cached
    // load alone.
    Rillwatch::ClearSentReports();
    EXPECT_FALSE(MetaLoader::LoadData(false));
    EXPECT_FALSE(CachedExists());
    ASSERT_EQ(Rillwatch::SentReports().size(), 1u);
    EXPECT_EQ(Rillwatch::SentReports()[0].text, "Stack Trace: , Invalid or incomplete file");
    EXPECT_EQ(Rillwatch::SentReports()[0].type, engine::LogType::Error);
  }
}

// One change to the smallest valid text and its expected outcome. change edits the sections before
// rendering; rewrite edits the rendered text, for what sections cannot express, such as other line
// breaks. check runs when the load is expected to succeed.
struct EdgeCase {
  const char* name;
  std::function<void(TableText&)> change;
  bool loads;
  std::function<void(GameController&)> check;
  // Applied to the rendered text (after change).
  std::function<std::string(std::string)> rewrite = nullptr;
};

TEST_F(MetaLoaderTest, EdgeCasesOfTheTableText) {
  // The log lines checked after the loop are expected with the debug build on.
  engine::Log::SetDebugBuild(true);
  const EdgeCase cases[] = {
      {"spreadsheet commas after names and ends", [](TableText& t) { t.Section("[SNOW]").name = "[SNOW],,,,"; }, true,
       nullptr,
       [](std::string s) {
         std::string out;
         // Copies the text up to each end line, writes that line with commas added, and cuts the 6
         // characters of the old end line along with everything before it.
         for (std::size_t at; (at = s.find("[END]\n")) != std::string::npos; s.erase(0, at + 6))
           out += s.substr(0, at) + "[END],,,\n";
         // What is left is the text after the last end line.
         return out + s;
       }},
      {"an empty line before a name line", [](TableText&) {}, false, nullptr,
       [](std::string s) { return s.replace(s.find("[END]\n[SNOW]"), 6, "[END]\n\n"); }},
      {"HOUSE UPGRADES in brackets", [](TableText& t) { t.Section("HOUSE UPGRADES").name = "[HOUSE UPGRADES]"; }, false,
       nullptr},
      {"a repeated house level", [](TableText& t) { t.Section("HOUSE UPGRADES").rows.push_back("1,60,1,2,3,4"); },
       false, nullptr},
      {"a repeated house position level",
       [](TableText& t) { t.Section("[HOUSE POSITIONS]").rows.push_back("1,-,-,-,-"); }, false, nullptr},
      {"a repeated dog ID",
       [](TableText& t) {
         auto& dogs = t.Section("[DRAGONS]").rows;
         // Adding an element of the vector to itself is allowed: push_back copes with the
         // reference even when it has to reallocate.
         dogs.push_back(dogs.front());
       },
       false, nullptr},
      {"bank levels and snow: the last row wins",
       [](TableText& t) {
         // Level 1 comes twice and is replaced, so its percentage is 11 and the keys stay 1 and 2.
         // The third cell goes into one shared incrementFactor, so the last row's 30 remains, not
         // the 15 of level 2.
         t.Section("[BANKLEVELS]").rows = {"1,10,10", "2,20,15", "1,11,30"};
         t.Section("[SNOW]").rows = {"1,2,3,4", "5,6,7,8"};
       },
       true,
       [](GameController& gc) {
         const auto& levels = gc.piggyBankController->LevelDataDict;
         EXPECT_EQ(levels.Keys(), (std::vector<int>{1, 2}));
         EXPECT_FLOAT_EQ(levels.At(1)->rewardPercentage, 11);
         EXPECT_FLOAT_EQ(gc.piggyBankController->incrementFactor, 30);
         EXPECT_FLOAT_EQ(gc.gameMetaData->snowData->minimumDelayInterval, 5);
       }},
      {"vehicle rows of two and seven cells",
       [](TableText& t) {
         // Whatever follows the first two cells is a cost, so a row may have none or, as in the
         // second, five.
         t.Section("[VEHICLE UPGRADES]").rows = {"1,10", "2,20,1,2,3,4,5"};
       },
       true,
       [](GameController& gc) {
         EXPECT_TRUE(gc.gameMetaData->GetVehicleUpgradeModel(1)->UpgradeCost.empty());
         EXPECT_EQ(gc.gameMetaData->GetVehicleUpgradeModel(2)->UpgradeCost, (std::vector<double>{1, 2, 3, 4, 5}));
       }},
      {"a base building of type 9 is dropped",
       [](TableText& t) {
         // Type 1 has 2 levels and costs 10 and 20. Type 9 is no building, and its row is dropped
         // without failing the load, as the valid row keeps the section filled.
         t.Section("[BASE BUILDING]").rows = {"1,2,10,20", "9,1,5"};
       },
       true,
       [](GameController& gc) {
         EXPECT_EQ(gc.isoMapExpansionController->GetBuildingData(BaseBuildingType::Castle)->upgradeCosts,
                   (std::vector<double>{10, 20}));
         // A type without a row gives null, not an exception.
         for (int type = 2; type <= 5; ++type)
           EXPECT_EQ(gc.isoMapExpansionController->GetBuildingData(BaseBuildingType(type)), nullptr);
       }},
      {"a base building with fewer costs than levels",
       [](TableText& t) { t.Section("[BASE BUILDING]").rows = {"1,3,10,20"}; }, false, nullptr},
      {"7.9 in an int cell reads 7; - reads 0 where 0 may stand; vectors with or without brackets",
       [](TableText& t) {
         // The level is cut, not rounded, so this row is filed under 7.
         t.Section("HOUSE UPGRADES").rows = {"7.9,20,40,60,90,140"};
         // A vector cell holds three numbers parted by colons, with or without brackets. A dash
         // and the empty cell after the last comma both give a zero vector.
         t.Section("[HOUSE POSITIONS]").rows = {"1,(1.5:0:-2),1.5:0:-2,-,"};
         // The dash is in the key cell here, so the silo is found under count 0.
         t.Section("[SILOS INFO]").rows = {"-,100,2"};
         t.Section("[WOOL LEVEL UPGRADE]").rows = {"1,1,-,"};
       },
       true,
       [](GameController& gc) {
         const auto house = gc.gameMetaData->GetHouseUpgradeModel(7);
         EXPECT_EQ(house->Capacity, 20);
         const auto position = gc.isoPositionController->GetHousePositionForLevel(1);
         EXPECT_EQ(position->position, glm::vec3(1.5f, 0, -2));
         EXPECT_EQ(position->rotation, position->position);
         EXPECT_EQ(position->warningPosition, glm::vec3(0));
         EXPECT_EQ(position->warningRotation, glm::vec3(0));
         EXPECT_EQ(gc.gameMetaData->GetSiloData(0)->cost, 100);
         EXPECT_EQ(gc.gameMetaData->GetLevelUpgradeDict().At(1)->DiscoveryValue, 0);
         EXPECT_EQ(gc.gameMetaData->GetLevelUpgradeDict().At(1)->UnlockValue, 0);
       }},
      {"- in a capacity or a cost reads 0, which no row may hold there",
       [](TableText& t) { t.Section("HOUSE UPGRADES").rows = {"1,-,-,-,-,-"}; }, false, nullptr},
      {"a number cell that is not a number", [](TableText& t) { t.Section("[SILOS INFO]").rows = {"1,12O0,2"}; }, false,
       nullptr},
      {"a row with fewer cells than its handler reads", [](TableText& t) { t.Section("[SPINWHEEL]").rows = {"1,2"}; },
       false, nullptr},
      {"no line break after the last end line", [](TableText&) {}, true, nullptr,
       [](std::string s) { return s.substr(0, s.size() - 1); }},
      {"CR and CRLF line breaks", [](TableText&) {}, true, nullptr,
       [](std::string s) {
         std::string out;
         bool cr = false;
         // The flag flips at every break, so breaks become CR and CRLF in turn and both kinds
         // occur in one text.
         for (char c : s) out += c == '\n' ? ((cr = !cr) ? "\r" : "\r\n") : std::string(1, c);
         return out;
       }},
      {"an end line straight after the name line ends an empty section", [](TableText&) {}, false, nullptr,
       [](std::string s) {
         const std::size_t at = s.find("[SNOW]\n");
         // Cuts the header and rows between the name line and its end line, so the end line
         // follows at once.
         return s.replace(at, s.find("[END]", at) - at, "[SNOW]\n");
       }},
      {"common research costs beyond the row are skipped",
       [](TableText& t) { t.Section("[COMMON RESEARCHES]").rows = {"1,1,1,Clone,5,0,4,100,200"}; }, true,
       [](GameController& gc) {
         const auto research = gc.gameMetaData->GetCommonResearchById(1);
         // The row promises 4 upgrades and gives 2 costs, and both numbers are kept as they are.
         // Code that indexes upgradeCost must therefore go by its size, not by totalUpgrades. For
         // epic research the same shortage fails the load.
         EXPECT_EQ(research->upgradeCost, (std::vector<double>{100, 200}));
         EXPECT_EQ(research->totalUpgrades, 4);
         EXPECT_FALSE(research->showResearch);
       }},
      {"epic research costs beyond the row fail",
       [](TableText& t) { t.Section("[EPIC RESEARCHES]").rows = {"1,3,1,Hold,5,0,4,100,200"}; }, false, nullptr},
      {"epic costs read as whole numbers, tier 10",
       [](TableText& t) { t.Section("[EPIC RESEARCHES]").rows = {"1,3,1,Hold,5,0,2,100.7,200"}; }, true,
       [](GameController& gc) {
         const auto research = gc.gameMetaData->GetEpicResearchById(1);
         // Costs are stored as doubles, but 100.7 was cut to 100 on reading.
         EXPECT_EQ(research->upgradeCost, (std::vector<double>{100, 200}));
         // No cell of the row says 10; epic research gets this tier from the loader.
         EXPECT_EQ(research->tierId, 10);
         EXPECT_TRUE(research->showResearch);
       }},
      {"trophy types by number", [](TableText& t) { t.Section("[TROPHY CABNET]").rows = {"1,1,2,3,4,1"}; }, true,
       [](GameController& gc) {
         EXPECT_EQ(gc.gameMetaData->trophyCabnetDict.At(1)->Type, TrophyCabnetEnum::SpiritWool);
       }},
      {"trophy type names are exact",
       [](TableText& t) { t.Section("[TROPHY CABNET]").rows = {"1,1,2,3,4,spiritwool"}; }, false, nullptr},
      {"sponsor cells: the list loses its blanks, enabled only for 1",
       [](TableText& t) {
         // Braces, blanks and colons are stripped, which leaves 3 and 7. The second cell switches
         // a sponsor on and has to be exactly 1, so the row with 2 there is left out of the list.
         t.Section("[Sponsord Link]").rows = {"1,1,-1,H,B,https://example.com,{ 3 : 7 },0",
                                              "2,2,0,H,B,https://example.com,{1},0"};
       },
       true,
       [](GameController& gc) {
         ASSERT_EQ(gc.videoAdsController->sponsorsList.size(), 1u);
         EXPECT_EQ(gc.videoAdsController->sponsorsList[0]->showIndex, (std::vector<int>{3, 7}));
         EXPECT_EQ(gc.videoAdsController->sponsorsList[0]->iconIndex, -1);
       }},
      {"a sponsor list of -", [](TableText& t) { t.Section("[Sponsord Link]").rows = {"1,1,0,H,B,L,-,0"}; }, false,
       nullptr},
      {"mission cells", [](TableText& t) { t.Section("[MISSIONS TABLE]").rows = {"4,1,anything,Grow,7,12.5,5,3"}; },
       true,
       [](GameController& gc) {
         // The word in the third cell does not stop the load. The target is read as 3 from the
         // last cell, and the quantity 12.5 keeps its fraction.
         const auto mission = gc.missionMetaData->GetMission(4);
         EXPECT_TRUE(mission->Passive);
         EXPECT_EQ(mission->RewardType, RewardType::builderOrbs);
         EXPECT_EQ(mission->Type, MissionType::ReachXWoolLevel);
         EXPECT_EQ(mission->TargetValue, 3);
         EXPECT_EQ(mission->RewardQuantity, 12.5);
       }},
      {"rows of an unknown section are skipped, and the table is then incomplete",
       [](TableText& t) { t.Section("[SNOW]").name = "[SNOWS]"; }, false, nullptr},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new text, so one case's change does not reach the next.
    TableText text = OneRowEach();
    c.change(text);
    std::string rendered = text.Render();
    // Runs after rendering, as it works on line breaks and end lines that exist only in the
    // finished text.
    if (c.rewrite) rendered = c.rewrite(rendered);
    SetBuiltIn(rendered);
    FreshGame();
    if (c.loads) {
      // The two checks are nested so that an exception and a plain false both count as failures.
      EXPECT_NO_THROW(EXPECT_TRUE(MetaLoader::LoadData(false)));
      if (c.check) c.check(Game());
    } else {
      EXPECT_THROW(MetaLoader::LoadData(false), MetaDataError);
    }
  }
  // Unknown names are logged as they stand in the text. The bracketed HOUSE UPGRADES is among
  // them, because names match exactly.
  EXPECT_TRUE(Logged(engine::LogType::Log, "Invalid Section ID[SNOWS]"));
  EXPECT_TRUE(Logged(engine::LogType::Log, "Invalid Section ID[HOUSE UPGRADES]"));
  EXPECT_TRUE(Logged(engine::LogType::Log, "FoundClone1"));
}

TEST_F(MetaLoaderTest, ARowFailureNamesItsSectionAndLine) {
  TableText text = OneRowEach();
  // Cells count from zero, so the bad abc in the second row is cell 1.
  text.Section("[SILOS INFO]").rows = {"1,100,2", "2,abc,4"};
  SetBuiltIn(text.Render());
  try {
    MetaLoader::LoadData(false);
    FAIL() << "the load should fail";
  } catch (const MetaDataError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("[SILOS INFO] line "), std::string::npos) << message;
    EXPECT_NE(message.find("cell 1"), std::string::npos) << message;
  }
  ASSERT_EQ(Rillwatch::SentReports().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this checks how the report
  // begins.
  EXPECT_EQ(Rillwatch::SentReports()[0].text.rfind("Stack Trace: , [SILOS INFO] line ", 0), 0u);
}

// A number cell that is not finite, or leaves the sign its row needs, fails the load like a
// malformed one, and the error names the section, the line, the cell and its text. Zero
// stands where the tables give it a meaning, and a large cost is only dear.
TEST_F(MetaLoaderTest, NumberCellsOutsideWhatTheirRowNeedsFailNamingRowCellAndValue) {
  struct Case {
    const char* section;
    const char* row;
    const char* error;  // the cell and text named, or nullptr when the row loads
  };
  // Cells count from zero. The limit belongs to the field and not to the number type: 1e38 passes
  // as a house capacity or cost, but is beyond what cell 1 of a wool level may hold. 1e309 is
  // larger than a double can hold, so it fails even as a cost.
  const Case cases[] = {
      {"HOUSE UPGRADES", "1,NaN,40,60,90,140", "cell 1: \"NaN\" is not a finite number"},
      {"HOUSE UPGRADES", "1,Infinity,40,60,90,140", "cell 1: \"Infinity\" is not a finite number"},
      {"HOUSE UPGRADES", "1,-20,40,60,90,140", "cell 1: \"-20\" is not above zero"},
      {"HOUSE UPGRADES", "1,0,40,60,90,140", "cell 1: \"0\" is not above zero"},
      {"HOUSE UPGRADES", "1,20,40,60,90,-Infinity", "cell 5: \"-Infinity\" is not a finite number"},
      {"HOUSE UPGRADES", "1,20,40,60,90,1e38", nullptr},
      {"HOUSE UPGRADES", "1,1e38,40,60,90,140", nullptr},
      {"HOUSE UPGRADES", "1,20,40,60,90,1e309", "cell 5: \"1e309\""},
      {"[VEHICLE UPGRADES]", "1,0,60,75", "cell 1: \"0\" is not above zero"},
      {"[WOOL LEVEL UPGRADE]", "1,1e38,0,0", "cell 1: \"1e38\" is beyond"},
      {"[WOOL LEVEL UPGRADE]", "1,1,0,0", nullptr},
      {"[WOOL LEVEL UPGRADE]", "1,1,-1,0", "cell 2: \"-1\" is below zero"},
      {"[SILOS INFO]", "1,1000,0", "cell 2: \"0\" is not above zero"},
      {"[STORK REWARD]", "1,0,60,5,10,60,20,30,40,10,5", "cell 1: \"0\" is not above zero"},
      {"[STORK PREMIUM REWARD]", "1,-5", "cell 1: \"-5\" is below zero"},
      {"[COMMON RESEARCHES]", "1,1,1,Clone,-2,0,2,25,40", "cell 4: \"-2\" is not above zero"},
      {"[COMMON RESEARCHES]", "1,1,1,Clone,2,0,2,25,0", "cell 8: \"0\" is not above zero"},
      {"[MISSIONS TABLE]", "1,0,-,Clone,0,0,1,10", nullptr},
      {"[MISSIONS TABLE]", "1,0,-,Clone,0,-50,1,10", "cell 5: \"-50\" is below zero"},
      {"[DRAGONS]", "Scruffy,1,1,0,1,1,1", nullptr},
      {"[DRAGONS]", "Scruffy,1,1,-100,1,1,1", "cell 3: \"-100\" is below zero"},
      {"[PRESTIGE]", "1,0", nullptr},
      {"[ADS DATA]", "2.5,4.5,70,30,4,3,0", nullptr},
      {"[ADS DATA]", "0,4.5,70,30,4,3,0", "cell 0: \"0\" is not above zero"},
      {"[PERMITS]", "Silo,1,1,0,7", "cell 3: \"0\" is not above zero"},
      {"[BASE BUILDING]", "1,2,300,-300000", "cell 3: \"-300000\" is not above zero"},
      {"[SNOW]", "20,40,NaN,6", "cell 2: \"NaN\" is not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + ": " + c.row);
    TableText text = OneRowEach();
    // The section holds just this row, so the error cannot come from a neighbour.
    text.Section(c.section).rows = {c.row};
    const std::string rendered = text.Render();
    SetBuiltIn(rendered);
    FreshGame();
    if (!c.error) {
      EXPECT_NO_THROW(EXPECT_TRUE(MetaLoader::LoadData(false)));
      continue;
    }
    // The row is searched for with a line break on either side, so it matches as a whole line and
    // not as part of a longer one.
    const std::size_t at = rendered.find("\n" + std::string(c.row) + "\n");
    const auto line = std::count(rendered.begin(), rendered.begin() + std::ptrdiff_t(at), '\n') + 2;
    try {
      MetaLoader::LoadData(false);
      ADD_FAILURE() << "the load should fail";
    } catch (const MetaDataError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(fmt::format("{} line {}: {}", c.section, line, c.error)), std::string::npos) << message;
    }
  }

  // A downloaded copy with such a cell is deleted, with a warning, and the reload reads the
  // built-in text.
  TableText broken = OneRowEach();
  broken.Section("HOUSE UPGRADES").rows = {"1,NaN,40,60,90,140"};
  SetBuiltIn(OneRowEach().Render());
  SetCached(broken.Render());
  FreshGame();
  // The cases above log NaN too, so the log is emptied to tie the warning to this load.
  logged.clear();
  EXPECT_FALSE(MetaLoader::LoadData(false));
  EXPECT_FALSE(CachedExists());
  EXPECT_TRUE(Logged(engine::LogType::Warning, "\"NaN\" is not a finite number"));
}

// The old change counter took 41 changes of section as complete; a table lacking one
// section and holding another in two places is not.
TEST_F(MetaLoaderTest, CompletenessNeedsEachSectionInExactlyOneRun) {
  TableText text = OneRowEach();
  text.Remove("[SNOW]");
  // One section goes and another appears twice, so the number of places is still 41 and a plain
  // count would not notice.
  text.sections.push_back(text.Section("[PRESTIGE]"));
  text.sections.back().rows = {"2,30"};
  FreshGame();
  // This layer answers false and logs the reasons. LoadData is what turns the answer into an
  // exception or a deleted copy.
  EXPECT_FALSE(MetaLoader::LoadDataUsingCSV(text.Render()));
  EXPECT_TRUE(Logged(engine::LogType::Warning, "no rows for [SNOW]"));
  EXPECT_TRUE(Logged(engine::LogType::Warning, "more than one place for [PRESTIGE]"));

  // Two places of one section next to each other count twice as well.
  text = OneRowEach();
  auto& sections = text.sections;
  const auto prestige = std::find_if(sections.begin(), sections.end(), [](auto& s) { return s.name == "[PRESTIGE]"; });
  // The section is copied before the insert, which moves elements and may reallocate the vector;
  // the iterator is not used after it.
  auto second = *prestige;
  second.rows = {"2,30"};
  sections.insert(prestige + 1, second);
  FreshGame();
  EXPECT_FALSE(MetaLoader::LoadDataUsingCSV(text.Render()));
}

// The two texts differ in the snow row, so a minimum delay of 1 means the built-in text was read
// and 2 means the cached copy.
TEST_F(MetaLoaderTest, SourcesBuiltInCachedAndUndecipherable) {
  TableText builtIn = OneRowEach();
  builtIn.Section("[SNOW]").rows = {"1,1,1,1"};
  TableText downloaded = OneRowEach();
  downloaded.Section("[SNOW]").rows = {"2,2,2,2"};
  SetBuiltIn(builtIn.Render());

  // No cached copy: the built-in text.
  EXPECT_TRUE(MetaLoader::LoadData(false));
  EXPECT_EQ(Meta().snowData->minimumDelayInterval, 1);
  EXPECT_TRUE(Rillwatch::SentReports().empty());

  // A cached copy that deciphers wins, and stays.
  SetCached(downloaded.Render());
  FreshGame();
  EXPECT_TRUE(MetaLoader::LoadData(false));
  EXPECT_EQ(Meta().snowData->minimumDelayInterval, 2);
  EXPECT_TRUE(CachedExists());
  EXPECT_TRUE(Rillwatch::SentReports().empty());

  // Copies that do not decipher: the built-in text, one report per load, the copy stays.
  const std::string good = CryptoString::Encrypt(downloaded.Render());
  // These fail at different steps: characters outside Base64, 20 bytes where the cipher needs
  // multiples of 16, an ending that does not decipher to valid padding, and text that was never
  // enciphered. For the third, 16 bytes make 24 Base64 characters, so the replaced tail keeps its
  // length.
  const struct {
    const char* name;
    std::string stored;
  } broken[] = {
      {"not Base64", "this is not Base64!"},
      {"a length that is no whole block", engine::Crypto::Base64Encode(engine::Bytes(20, 7))},
      {"a bad final block", good.substr(0, good.size() - 24) + engine::Crypto::Base64Encode(engine::Bytes(16, 7))},
      {"plain table text", downloaded.Render()},
  };
  for (const auto& c : broken) {
    SCOPED_TRACE(c.name);
    // Stores the text as given, while SetCached enciphers it first.
    SetCachedRaw(c.stored);
    FreshGame();
    Rillwatch::ClearSentReports();
    logged.clear();
    // Unlike a copy that deciphers into bad tables, this one needs no restart: the same load goes
    // on with the built-in text.
    EXPECT_TRUE(MetaLoader::LoadData(false));
    EXPECT_EQ(Meta().snowData->minimumDelayInterval, 1);
    ASSERT_EQ(Rillwatch::SentReports().size(), 1u);
    EXPECT_EQ(Rillwatch::SentReports()[0].text.rfind("Stack Trace: , ", 0), 0u);
    EXPECT_TRUE(CachedExists());
    // The report queue may be unset: the log tells as well, once per load.
    int warnings = 0;
    for (const auto& entry : logged)
      warnings +=
          entry.type == engine::LogType::Warning && entry.message.find("could not be deciphered") != std::string::npos;
    EXPECT_EQ(warnings, 1);
  }
}

TEST_F(MetaLoaderTest, ABrokenCachedCopyIsDeletedAndTheReloadReadsTheBuiltInText) {
  SetBuiltIn(OneRowEach().Render());
  TableText broken = OneRowEach();
  // A repeated house level breaks a text that is otherwise complete, so the report has a row to
  // name.
  broken.Section("HOUSE UPGRADES").rows.push_back(broken.Section("HOUSE UPGRADES").rows[0]);  // repeated key
  SetCached(broken.Render());

  EXPECT_FALSE(MetaLoader::LoadData(false));
  EXPECT_FALSE(CachedExists());
  ASSERT_EQ(Rillwatch::SentReports().size(), 1u);
  EXPECT_NE(Rillwatch::SentReports()[0].text.find("HOUSE UPGRADES line "), std::string::npos);

  FreshGame();
  EXPECT_TRUE(MetaLoader::LoadData(false));
  // The count is still 1, so the reload from the built-in text reported nothing.
  EXPECT_EQ(Rillwatch::SentReports().size(), 1u);
}

// A broken copy that cannot be deleted would restart the load for ever; it is logged and
// left aside, so the one restart reads the built-in text.
TEST_F(MetaLoaderTest, AnUndeletableBrokenCopyIsSetAsideForTheRun) {
  // Behaves like the in-memory files except that deleting throws, as it would without the right to
  // do so.
  class UndeletableFiles : public engine::MemoryFiles {
   public:
    bool Delete(const std::filesystem::path& path) override { throw engine::FileError(path, "permission denied"); }
  };
  auto undeletable = std::make_shared<UndeletableFiles>();
  // Swapped in before the copy is stored, so the copy lands in the files that refuse to delete it.
  engine::Files::SetCurrent(undeletable);
  files = undeletable;
  SetBuiltIn(OneRowEach().Render());
  SetCached("[SNOW]\nonly,one\n1,2,3,4\n[END]\n");

  EXPECT_FALSE(MetaLoader::LoadData(false));
  EXPECT_TRUE(Logged(engine::LogType::Error, "could not be deleted"));
  EXPECT_TRUE(CachedExists());
  // The copy still exists, yet two reloads in a row succeed, so setting it aside lasts beyond the
  // first restart. It is not reported again either.
  for (int reload = 0; reload < 2; ++reload) {
    FreshGame();
    EXPECT_TRUE(MetaLoader::LoadData(false));
  }
  EXPECT_EQ(Rillwatch::SentReports().size(), 1u);

  MetaLoader::Reset();  // a new run tries the copy again
  FreshGame();
  // After the reset the loader no longer knows the copy was set aside, so it reads it, fails and
  // asks for a restart again.
  EXPECT_FALSE(MetaLoader::LoadData(false));
}

TEST_F(MetaLoaderTest, DownloadedTextIsNormalisedTheBuiltInTextIsNot) {
  const std::string plain = OneRowEach().Render();
  // What a spreadsheet export served as JSON text looks like: quoted cells, literal breaks.
  std::string quoted;
  // Every comma gets quotes on both sides, and every line break becomes a quoted backslash and n,
  // two characters instead of a real break.
  for (char c : plain)
    quoted += c == '\n' ? std::string("\"\\n\"") : c == ',' ? std::string("\",\"") : std::string(1, c);
  SetBuiltIn(plain);
  SetCached(quoted);
  EXPECT_TRUE(MetaLoader::LoadData(false));
  EXPECT_TRUE(CachedExists());
  EXPECT_TRUE(Rillwatch::SentReports().empty());

  // The pairs \n\r and \r\n and the single \n each become one real break, and quotes are dropped,
  // so d"e" ends as de.
  EXPECT_EQ(MetaLoader::NormaliseDownloadedText("a\\n\\rb\\r\\nc\\nd\"e\""), "a\nb\nc\nde");
  // The longer sequences go first: "\n\r" is one break, not a break and a stray "\r".
  EXPECT_EQ(MetaLoader::NormaliseDownloadedText("\\r\\n\\r"), "\\r\n");

  TableText withQuote = OneRowEach();
  // Quotes inside a description have to survive, which they do because normalising is applied to
  // the downloaded text alone.
  withQuote.Section("[MISSIONS TABLE]").rows = {"1,0,-,Say \"baa\",0,1,1,10"};
  SetBuiltIn(withQuote.Render());
  engine::Files::SetCurrent(std::make_shared<engine::MemoryFiles>());  // no cached copy
  FreshGame();
  EXPECT_TRUE(MetaLoader::LoadData(false));
  EXPECT_EQ(Game().missionMetaData->GetMission(1)->Description, "Say \"baa\"");
}

// With true, LoadData parses and checks but fills no table. A bad cached copy still gives false,
// but it is neither deleted nor reported.
TEST_F(MetaLoaderTest, UnitTestingParsesWithoutHandingOnOrReporting) {
  SetBuiltIn(OneRowEach().Render());
  EXPECT_TRUE(MetaLoader::LoadData(true));
  EXPECT_TRUE(Meta().houseDict.Empty());

  TableText broken = OneRowEach();
  broken.Section("[SNOW]").rows.clear();
  SetCached(broken.Render());
  EXPECT_FALSE(MetaLoader::LoadData(true));
  EXPECT_TRUE(CachedExists());
  EXPECT_TRUE(Rillwatch::SentReports().empty());
}

TEST_F(MetaLoaderTest, MissingReceiversAndMissingResources) {
  SetBuiltIn(OneRowEach().Render());
  // A section whose receiver is absent fails the load, even though the text itself is complete.
  Game().spinWheelController.reset();
  EXPECT_THROW(MetaLoader::LoadData(false), MetaDataError);

  resources->Remove(MetaLoader::kResourceName);
  FreshGame();
  EXPECT_THROW(MetaLoader::LoadData(false), MetaDataError);
  // An empty resource is treated like an absent one: the load throws.
  SetBuiltIn("");
  EXPECT_THROW(MetaLoader::LoadData(false), MetaDataError);
}

TEST_F(MetaLoaderTest, CryptoStringRoundTripsAsciiText) {
  // The empty text works too: padding fills it up to one whole block, so its enciphered form is
  // not empty.
  for (const std::string& text : std::vector<std::string>{"", "a", "HOUSE UPGRADES\n1,2,3\n", std::string(1000, 'x')}) {
    SCOPED_TRACE(text.size());
    EXPECT_EQ(CryptoString::Decrypt(CryptoString::Encrypt(text)), text);
  }
  // One "?" per character outside ASCII, whatever its length in UTF-8; a stray byte too.
  EXPECT_EQ(CryptoString::Decrypt(CryptoString::Encrypt("gr\xC3\xBC\xC3\x9F \xF0\x9F\x90\x91 \xE2\x82\xAC\xFF!")),
            "gr?"
            "? ? ?"
            "?!");
  const std::string encrypted = CryptoString::Encrypt("line one\nline two\n");
  std::string wrapped;
  // Puts CR, LF and a blank after every eighth character; deciphering has to skip them, as Base64
  // is often wrapped into lines.
  for (std::size_t i = 0; i < encrypted.size(); ++i)
    wrapped += (i % 8 == 7) ? encrypted.substr(i, 1) + "\r\n " : encrypted.substr(i, 1);
  EXPECT_EQ(CryptoString::Decrypt(wrapped), "line one\nline two\n");
}

TEST_F(MetaLoaderTest, CryptoStringKnownAnswerAndFailures) {
  // Made once with openssl enc -aes-128-cbc -a (key and IV the default cache key).
  CryptoString::KeyBytes key{};
  const std::string_view defaultKey = "zubqk7vorelint39";
  // Sixteen characters make up the 16 bytes of an AES-128 key.
  std::copy(defaultKey.begin(), defaultKey.end(), key.begin());
  CryptoString::SetKey(key);
  CryptoString::SetIV(key);
  const char* known = "v89/ago6NeV23rwj3Ue/icfYvEB2jP9GKDbjtpzr511FSAjg/eDJWFPlQ/SO2fkXcOIcIBZsOfwbPxwZTcrWFg==";
  EXPECT_EQ(CryptoString::Decrypt(known), "[SNOW],,,,\nmin,max,minLife,maxLife\n30,60,10,20\n[END]\n");
  // An exact comparison works because the IV is fixed: the same text, key and IV give the same
  // result each time.
  EXPECT_EQ(CryptoString::Encrypt("[SNOW],,,,\nmin,max,minLife,maxLife\n30,60,10,20\n[END]\n"), known);

  EXPECT_THROW(CryptoString::Decrypt("not*base64"), engine::CryptoError);
  EXPECT_THROW(CryptoString::Decrypt(""), engine::CryptoError);
  // Valid Base64, but it holds just 3 bytes, less than one block. An empty text has no block at
  // all and fails too.
  EXPECT_THROW(CryptoString::Decrypt("AAAA"), engine::CryptoError);

  // Just the key is removed and the IV stays set, so one of the two lacking is enough for the
  // error.
  CryptoString::SetKey(std::nullopt);
  try {
    CryptoString::Decrypt(known);
    FAIL();
  } catch (const engine::CryptoError& e) {
    EXPECT_STREQ(e.what(), "savedKey and savedIV must be non-null.");
  }
  // Encrypt takes a fresh key when there is none, and then deciphers with it.
  const std::string fresh = CryptoString::Encrypt("abc");
  ASSERT_TRUE(CryptoString::Key().has_value());
  // The new key is generated and does not bring back the one set earlier.
  EXPECT_NE(*CryptoString::Key(), key);
  EXPECT_EQ(CryptoString::Decrypt(fresh), "abc");
}

}  // namespace
