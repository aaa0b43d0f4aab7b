// The first missions played through their bubbles: done in play or found done at load, each
// listed once and paid once, when its reward is collected.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// Both values default to zero, so rows[id] for an id the table lacks adds and reads a zero row
// instead of failing.
struct MissionRow {
  double reward = 0;
  double target = 0;
};

// The shipped missions table's rows by id (reward quantity and target).
std::map<int, MissionRow> ShippedMissions() {
  std::ifstream in(fs::path(MARROWBY_SCENARIOS_DIR) / ".." / ".." / "assets" / "Files" / "metaData.txt");
  std::map<int, MissionRow> rows;
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    // A CRLF ending can leave '\r' on the line, and the section header would then compare unequal
    // below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      // Each bracketed line opens a new section, so the next header after the missions table ends
      // the reading of rows.
      inTable = line == "[MISSIONS TABLE]";
      continue;
    }
    // The column headings have to be skipped here, since std::stoi throws on the text "ID".
    if (!inTable || line.empty() || line.rfind("ID,", 0) == 0) continue;
    std::vector<std::string> cells;
    std::stringstream cellStream(line);
    for (std::string cell; std::getline(cellStream, cell, ',');) cells.push_back(cell);
    // Cells 5 and 7 are read below, so a row needs at least eight cells. A repeated id keeps its
    // last row.
    if (cells.size() < 8) continue;
    rows[std::stoi(cells[0])] = {std::stod(cells[5]), std::stod(cells[7])};
  }
  return rows;
}

// The English text of a key in the shipped language table.
std::string EnglishText(const std::string& key) {
  std::ifstream in(fs::path(MARROWBY_SCENARIOS_DIR) / ".." / ".." / "assets" / "Files" / "LanguageFile.txt");
  for (std::string line; std::getline(in, line);) {
    // The tab in the match stops a key from matching a longer one that begins with it:
    // MissionDescription3 does not match a line for MissionDescription30.
    if (line.rfind(key + "\t", 0) != 0) continue;
    std::string english = line.substr(key.size() + 1);
    // With no second tab, find gives npos and substr keeps the rest of the line.
    return english.substr(0, english.find('\t'));
  }
  // A key without a line, or a file that did not open, gives the key itself back.
  return key;
}

class MissionViewsScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("mission-views");
  std::map<int, MissionRow> rows = ShippedMissions();
  void SetUp() override {
    fs::remove_all(data);
    // An unopened or unparsed table leaves too few rows. A fatal failure in SetUp skips the test
    // body, where rows[2] would otherwise insert zeros and weaken the comparisons.
    ASSERT_GE(rows.size(), 3u);
  }
  void TearDown() override { fs::remove_all(data); }

  // Reads what the launches left in the data folder, so call it after Play and before the folder
  // is removed. Only the engine sink is counted, so that an event sent to several sinks is not
  // counted more than once.
  std::vector<std::string> Completed() const {
    std::vector<std::string> sent;
    for (const auto& e : scenario::AnalyticsEvents(data))
      if (e.value("sink", "") == "engine" && e.value("name", "") == "Missions")
        sent.push_back(e["params"].value("MissionCompleted", ""));
    return sent;
  }
};

// The cash is seeded at exactly mission 2's target, so that mission is met from the start yet has
// to wait for mission 1. State 0 is taken before either is done, state 1 with both listed and
// unpaid, state 2 with both collected.
TEST_F(MissionViewsScenario, TheFirstTwoMissionsArePaidThroughTheirBubbles) {
  scenario::SeedStore(data, [&] { DatabaseManager::SetDouble("TotalCash", rows[2].target); });
  const scenario::ScenarioRun run = scenario::Play("missions_first.txt", data, "--now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 3u) << run.out;
  const ordered_json& start = run.states[0]["missions"];
  EXPECT_EQ(start["current"], 1);
  EXPECT_EQ(start["value"], 0.0);
  EXPECT_EQ(start["finished"], false);

  // Ten clones finish mission 1; the cash held already meets mission 2.
  const ordered_json& done = run.states[1]["missions"];
  EXPECT_EQ(done["current"], 3);
  EXPECT_EQ(done["accomplished"], ordered_json::array({1, 2}));
  EXPECT_EQ(done["listed"], ordered_json::array({1, 2}));
  EXPECT_TRUE(done["collected"].empty());

  const ordered_json& paid = run.states[2]["missions"];
  EXPECT_EQ(paid["listed"], ordered_json::array());
  // The amounts are printed by std::to_string as decimals, such as 5.000000, which still equal an
  // integer 5 because JSON numbers compare by value. The fields of an ordered_json object compare
  // in order, so id, type and amount must stay in this sequence.
  EXPECT_EQ(paid["collected"], ordered_json::parse(R"([{"id":1,"type":"Cash","amount":)" +
                                                   std::to_string(rows[1].reward) + R"(},{"id":2,"type":"GoldenWool","amount":)" +
                                                   std::to_string(rows[2].reward) + "}]"));
  // Mission 1 pays cash, so the golden wool may grow by mission 2's reward alone.
  EXPECT_DOUBLE_EQ(run.states[2]["goldenWool"].get<double>() - run.states[1]["goldenWool"].get<double>(),
                   rows[2].reward);
  // The bar has moved on to mission 3's line: its description, or what is left of it.
  const std::string bar = paid["bar"];
  const std::string prefix = "<Color=#F7BF3CFF>" + EnglishText("MissionDescriptionHudText") + "</Color> ";
  // This must be fatal: substr below throws if the bar is shorter than the prefix.
  ASSERT_EQ(bar.rfind(prefix, 0), 0u) << bar;
  const std::string body = bar.substr(prefix.size());
  const std::string left = EnglishText("MissionDescriptionHud3");
  // The text for what is left has a number in place of {0}, so only the part ahead of the
  // placeholder can be compared.
  EXPECT_TRUE(body == EnglishText("MissionDescription3") || body.rfind(left.substr(0, left.find("{0}")), 0) == 0) << bar;
  // The cast to int drops the decimals: a target of 500 gives XAmountInBank500, where
  // std::to_string on the double would give 500.000000.
  EXPECT_EQ(Completed(), (std::vector<std::string>{"ProduceXSheep10", "XAmountInBank" + std::to_string(int(rows[2].target))}));
}

// Starts at mission 2 with twice its target in cash, so the mission is already met while loading.
// The reward is measured between the two states, and the second launch uses the same folder to
// show that the payment was stored.
TEST_F(MissionViewsScenario, AMissionFoundDoneAtLoadIsListedOnceAndPaidOnce) {
  scenario::SeedStore(data, [&] {
    DatabaseManager::SetInt("CurrentMissionIdKey", 2);
    DatabaseManager::SetDouble("TotalCash", rows[2].target * 2);
  });
  const scenario::ScenarioRun run = scenario::Play("mission_load_reward.txt", data, "--now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 2u) << run.out;
  EXPECT_EQ(run.states[0]["missions"]["current"], 3);
  EXPECT_EQ(run.states[0]["missions"]["listed"], ordered_json::array({2}));
  EXPECT_DOUBLE_EQ(run.states[1]["goldenWool"].get<double>() - run.states[0]["goldenWool"].get<double>(),
                   rows[2].reward);
  // Kept from the first launch, to be compared with what the second one loads.
  const double wool = run.states[1]["goldenWool"];

  // The next launch has nothing left to list or pay.
  const scenario::ScenarioRun again = scenario::Play("missions_at_load.txt", data, "--now 2030-01-01T00:10:00Z");
  ASSERT_EQ(again.exitCode, 0) << again.out;
  ASSERT_FALSE(again.states.empty()) << again.out;
  EXPECT_EQ(again.states[0]["missions"]["listed"], ordered_json::array());
  EXPECT_DOUBLE_EQ(again.states[0]["goldenWool"].get<double>(), wool);
}

}  // namespace
