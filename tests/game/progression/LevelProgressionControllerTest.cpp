// The wool level and the farm value: the farm value's figures, the wool-sack value under
// each research that changes it, the next-level notification, the queries and the reset.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/EventManager.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/progression/MissionEvents.h"
#include "tests/game/progression/LevelProgressionFixture.h"

namespace {

using test_support::AddResearch;
using test_support::SetResearch;

// Adds nothing to the shared fixture. The separate name groups these tests, which prepare the
// store and the research first and then build the controller with Make.
class LevelProgressionControllerTest : public LevelProgressionFixture {};

// --- Farm value ---------------------------------------------------------------------------------

TEST_F(LevelProgressionControllerTest, TheFarmValueFollowsItsFormula) {
  // A capacity of 0 marks a row that checks production alone. The house then gets a capacity equal
  // to its sheep, and the capacity part is subtracted again before comparing.
  struct Case {
    const char* what;
    double held, capacity;
    float sack, rate;
    double spiritWool;
    float perSpiritWool;
    int level;
    float farmValueResearch;  // the epic research's current factor
    double expected, tolerance;
  };
  // For a capacity of 1000 the capacity part is 1000² × 0.000813 + 1000⁵ × 1.369e-14 = 813 +
  // 13.69, and just below 5000 it is 20325 + 42781.25. From 5000 on the result is lower, so the
  // boundary is tried from both sides. Production is sheep × sack × rate × level factor: 2 × 3 ×
  // 0.5 × 500 = 1500. Spirit wool of 50 at 10 percent each adds 500 percent, hence the factor of
  // 6.
  const Case cases[] = {
      {"capacity 1000, no sheep", 0, 1000, 1, 1, 0, 0, 1, 0, 826.690020571, 1e-6},
      {"just below a capacity of 5000", 0, 4999.99999, 1, 1, 0, 0, 1, 0, 63106.25, 0.01},
      {"a capacity of 5000 drops", 0, 5000, 1, 1, 0, 0, 1, 0, 33575.205951978, 1e-6},
      {"level 1's factor is 500", 1, 0, 1, 1, 0, 0, 1, 0, 500, 0},
      {"level 15's factor is 4000", 1, 0, 1, 1, 0, 0, 15, 0, 4000, 0},
      {"without spirit wool the bonus is 1", 2, 0, 3, 0.5f, 0, 10, 1, 0, 1500, 0},
      {"spirit wool raises production", 2, 0, 3, 0.5f, 50, 10, 1, 0, 1500 * 6, 1e-9},
      {"an epic farm-value research of 25", 0, 1000, 1, 1, 0, 0, 1, 25, 826.690020571 * 1.25, 1e-6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DatabaseManager::SetInt("WoolLevel", c.level);
    SetResearch(research->epicResearchesDict, {Research(RESEARCH_TYPE::FarmValueMult, c.farmValueResearch, 1)});
    LevelProgressionController& levels = Make();
    // Overwritten after Make, because building the controller works out its own sack value from
    // the wool level and would replace a figure set earlier.
    levels.woolSackValue = c.sack;
    currencies->updatedWoolSackProductionRate = c.rate;
    currencies->updatedSpiritWoolValue = c.spiritWool;
    currencies->updatedSpiritWoolBonus = c.perSpiritWool;
    SetHouse(c.held, c.capacity == 0 ? c.held : c.capacity);
    if (c.capacity == 0) {
      // Production alone: take the capacity term (of a capacity equal to the sheep) away.
      const double k = c.held;
      // The first constant is narrowed to float before use, as 0.000813f differs slightly from the
      // double and the expected figures depend on it.
      const double term = std::pow(k, 2.0) * double(0.000813f) + std::pow(k, 5.0) * 1.369e-14;
      // The capacity part can be subtracted because it is added to production and no farm-value
      // research applies in these rows. The small relative allowance covers the rounding of that
      // subtraction, as several rows give a tolerance of 0.
      EXPECT_NEAR(levels.GetFarmValue() - term, c.expected, c.tolerance + 1e-9 * c.expected);
    } else {
      // The tolerance is relative here: 0.01 on 63106.25 allows about 631, still far from the
      // 33575 found at the boundary.
      EXPECT_NEAR(levels.GetFarmValue(), c.expected, c.tolerance * std::max(1.0, c.expected));
    }
    EXPECT_EQ(levels.farmValue, 0.0) << "GetFarmValue stores nothing";
  }
}

TEST_F(LevelProgressionControllerTest, TheRoutineStoresTheFarmValueEverySecond) {
  SetHouse(0, 1000);
  LevelProgressionController& levels = Make();
  Frames().Advance(0.9, 30);
  EXPECT_EQ(levels.farmValue, 0.0);
  // This brings the total to 1.1 seconds, just past the first store. The next second then contains
  // exactly one more, which picks up the changed house.
  Frames().Advance(0.2, 30);
  EXPECT_NEAR(levels.farmValue, 826.69, 0.01);
  SetHouse(0, 2000);
  Frames().Advance(1.0, 30);
  EXPECT_NEAR(levels.farmValue, levels.GetFarmValue(), 1e-9);
}

// --- Wool-sack value -----------------------------------------------------------------------------

TEST_F(LevelProgressionControllerTest, TheWoolSackValueTakesEachResearchInSinglePrecision) {
  struct Case {
    const char* what;
    RESEARCH_TYPE type;
    float factor;
    int level;
  };
  // Worked from the base of 20: 7.5 × 3 is 22.5 percent and gives 24.5, 12 × 2 is 24 percent and
  // gives 24.8, and 15 percent compounded four times gives about 34.98. The last two rows must
  // leave 20 as it is.
  const Case cases[] = {
      {"wool value", RESEARCH_TYPE::WoolValue, 7.5f, 3},
      {"shearing rate and wool value", RESEARCH_TYPE::WoolShearingRateAndWoolValue, 12.0f, 2},
      {"wool value multiplier", RESEARCH_TYPE::WoolValueMult, 15.0f, 4},
      {"shearing rate only: no change", RESEARCH_TYPE::WoolShearingRate, 50.0f, 3},
      {"a wool value research not bought", RESEARCH_TYPE::WoolValue, 10.0f, 0},
  };
  const float base = 20.0f;  // level 2's value
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DatabaseManager::SetInt("WoolLevel", 2);
    SetResearch(research->commonResearchesDict, {Research(c.type, c.factor, c.level)});
    std::vector<double> raised;
    // Drops the handler of the previous pass, which refers to a vector that no longer exists. The
    // event outlives the controllers, so rebuilding them would not remove it.
    MissionEvents::ReachXWoolSackValueEvent.Clear();
    MissionEvents::ReachXWoolSackValueEvent.Subscribe([&](double v) { raised.push_back(v); });

    // The expected value repeats the float steps in the same order, since the comparison below is
    // exact and a calculation in double could differ in the last bits.
    const float current = c.factor * float(c.level);
    float expected = base;
    switch (c.type) {
      case RESEARCH_TYPE::WoolValue:
      case RESEARCH_TYPE::WoolShearingRateAndWoolValue:
        expected = expected * (current * 0.01f + 1.0f);
        break;
      case RESEARCH_TYPE::WoolValueMult:
        // This kind compounds per level, whereas the two above add their levels up first: 1.15 to
        // the fourth power, not 1 + 4 × 0.15.
        expected = expected * std::pow(c.factor * 0.01f + 1.0f, float(c.level));
        break;
      default:
        break;
    }
    EXPECT_EQ(Make().woolSackValue, expected);
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(raised.back(), double(expected));
  }
  MissionEvents::ReachXWoolSackValueEvent.Clear();
}

TEST_F(LevelProgressionControllerTest, ResearchEventsRecomputeTheWoolSackValueAndTheMultiplier) {
  DatabaseManager::SetInt("WoolLevel", 2);
  LevelProgressionController& levels = Make();
  EXPECT_EQ(levels.woolSackValue, 20.0f);
  EXPECT_EQ(levels.farmValueMultiplier, 1.0f);

  // The three wool-value kinds apply in their order: value, shearing-and-value, multiplier.
  SetResearch(research->commonResearchesDict, {Research(RESEARCH_TYPE::WoolValueMult, 10.0f, 2),
                                               Research(RESEARCH_TYPE::WoolShearingRateAndWoolValue, 5.0f, 1)});
  // Added last although its kind is applied first, so the result cannot depend on the order in
  // which research was entered.
  AddResearch(research->commonResearchesDict, Research(RESEARCH_TYPE::WoolValue, 20.0f, 1));
  ResearchController::WoolValueEvent.Raise();
  // The steps give 20 × 1.2 = 24, then × 1.05 = 25.2, then × 1.1² = 30.492, each rounded to float
  // on the way.
  float expected = 20.0f * (20.0f * 0.01f + 1.0f);
  expected = expected * (5.0f * 0.01f + 1.0f);
  expected = expected * std::pow(10.0f * 0.01f + 1.0f, 2.0f);
  EXPECT_EQ(levels.woolSackValue, expected);

  SetResearch(research->epicResearchesDict, {Research(RESEARCH_TYPE::FarmValueMult, 10.0f, 1),
                                             Research(RESEARCH_TYPE::FarmValueMult, 15.0f, 1)});
  ResearchController::FarmValueMultEvent.Raise();
  // Several farm-value researches are summed before they become a factor: 10 and 15 give 1.25, not
  // 1.1 × 1.15.
  EXPECT_EQ(levels.farmValueMultiplier, (10.0f + 15.0f) / 100.0f + 1.0f);

  // The subscriptions go with the controller.
  const std::size_t before = ResearchController::WoolValueEvent.SubscriberCount();
  // The shared pointer to the controller is cleared before the controller is destroyed, so nothing
  // can reach it through the game controller afterwards.
  GameController::SharedInstance().levelProgressionController = nullptr;
  // The local reference hides the fixture's owner of the same name, hence the explicit this. The
  // reference must not be used after this line.
  this->levels.reset();
  EXPECT_EQ(ResearchController::WoolValueEvent.SubscriberCount(), before - 1);
}

// --- Next-level notification and queries ---------------------------------------------------------------

TEST_F(LevelProgressionControllerTest, TheNextLevelNotificationComesOncePerRunAndNeverAtTheTop) {
  int raised = 0;
  EventManager::NextLevelUpgradeAvailableNotification.Subscribe([&] { ++raised; });
  SetHouse(0, 3000);  // a farm value of about 10,650: level 2 unlocks at 2,000, level 3 at 3,000
  Make();
  // Four seconds cover several stores of the farm value, all above the unlock, so a count of 1
  // shows that the notification does not repeat.
  Frames().Advance(4.0, 30);
  EXPECT_EQ(raised, 1);

  // A restart raises it once more.
  Make();
  Frames().Advance(2.0, 30);
  EXPECT_EQ(raised, 2);

  // At the last level there is nothing to raise.
  DatabaseManager::SetInt("WoolLevel", 15);
  // A capacity just below 5000 gives a farm value of about 63,000, so the silence comes from the
  // last level and not from a low value.
  SetHouse(0, 4999);
  Make();
  Frames().Advance(3.0, 30);
  EXPECT_EQ(raised, 2);
}

TEST_F(LevelProgressionControllerTest, QueriesAnswerForTheLevelsAroundTheCurrentOne) {
  DatabaseManager::SetInt("WoolLevel", 3);
  SetHouse(0, 1000);  // a farm value of about 826.69
  LevelProgressionController& levels = Make();

  struct Discovery {
    int level;
    bool discovered;
  };
  // Levels up to 3 always; 4 to 8 by their discovery values (400 to 800); none past the table.
  for (const Discovery d : {Discovery{1, true}, {3, true}, {8, true}, {9, false}, {15, false}, {16, false}, {0, false}})
    EXPECT_EQ(levels.IsDiscovered(d.level), d.discovered) << "level " << d.level;

  // No time has advanced, so the routine has not stored a farm value yet and this query works from
  // 0.
  EXPECT_FALSE(levels.IsFarmUpgradeAvailable()) << "nothing stored yet";
  levels.farmValue = 4000.0;  // level 4's unlock
  EXPECT_TRUE(levels.IsFarmUpgradeAvailable());
  // The result is about 20.67 percent: the farm value is worked out afresh, so the 4000 set above
  // plays no part and is overwritten.
  EXPECT_NEAR(levels.GetLevelProgressInPercentage(), 826.69 / 4000.0 * 100.0, 1e-3);
  EXPECT_NEAR(levels.farmValue, 826.69, 0.01) << "the percentage stores the farm value";

  // At the top level the upgrade is never available and the progress is full.
  DatabaseManager::SetInt("WoolLevel", 15);
  LevelProgressionController& top = Make();
  top.farmValue = 1e30;
  EXPECT_FALSE(top.IsFarmUpgradeAvailable());
  EXPECT_EQ(top.GetLevelProgressInPercentage(), 100.0f);
}

// --- Reset, store and backup ---------------------------------------------------------------------

TEST_F(LevelProgressionControllerTest, TheResetKeepsTheStoredLevelOnAMoveAndGoesToOneOnPrestige) {
  DatabaseManager::SetInt("WoolLevel", 4);
  LevelProgressionController& levels = Make();
  EXPECT_EQ(levels.woolLevel, 4);
  EXPECT_EQ(levels.GetUserState(), (std::map<std::string, std::string>{{"WoolLevel", "4"}}));

  DatabaseManager::SetInt("WoolLevel", 6);  // a move stores the new level before the reset
  // Without prestige the level is read again from the store, which is why the 6 has to be written
  // first; the sack value follows to that row's 60.
  levels.ResetState(false);
  EXPECT_EQ(levels.woolLevel, 6);
  EXPECT_EQ(levels.woolSackValue, 60.0f);

  SetResearch(research->commonResearchesDict, {Research(RESEARCH_TYPE::WoolValue, 10.0f, 1)});
  // Prestige ignores the stored 6 and writes 1 back. Research still in the dictionary keeps
  // applying, so level 1's value of 1 becomes 1.1.
  levels.ResetState(true);
  EXPECT_EQ(levels.woolLevel, 1);
  EXPECT_EQ(DatabaseManager::ReadInt("WoolLevel", 0), 1);
  EXPECT_EQ(levels.woolSackValue, 1.0f * (10.0f * 0.01f + 1.0f));
}

TEST_F(LevelProgressionControllerTest, AStoredLevelWithoutARowLoadsTheNearestWithAnError) {
  // Covers both ends of the table: 40 falls back to the last row, 15, and -3 to the first.
  for (const auto& [stored, loaded] : {std::pair{40, 15}, std::pair{-3, 1}}) {
    // Emptied for each pair, so the count of exactly one error belongs to this load alone.
    logged.clear();
    DatabaseManager::SetInt("WoolLevel", stored);
    LevelProgressionController& levels = Make();
    EXPECT_EQ(levels.woolLevel, loaded) << stored;
    EXPECT_EQ(levels.woolSackValue, Row(loaded)->Value);
    int errors = 0;
    for (const auto& line : logged) errors += line.type == engine::LogType::Error;
    EXPECT_EQ(errors, 1) << stored;
    EXPECT_EQ(DatabaseManager::ReadInt("WoolLevel", 0), stored) << "the stored value is left for a later table";
  }
}

TEST_F(LevelProgressionControllerTest, AboveLevelOneTheIslandOpensAfterFiveSeconds) {
  auto* island = world->AddComponent<IsoMapExpansionController>();
  // The controller finds the island through the shared game controller, so it has to be registered
  // before Make starts the wait.
  GameController::SharedInstance().isoMapExpansionController = island;
  // Each unlock sends the island's impression event once.
  const auto unlocks = [] {
    // The recorded calls add up over the whole test, so later checks expect the running total and
    // not the calls of one step.
    const auto& calls = AnalyticsController::RecordedCalls();
    return int(std::count(calls.begin(), calls.end(), "SendCustomEventWithUserData"));
  };
  Make();
  Frames().Advance(6.0, 30);
  EXPECT_EQ(unlocks(), 0) << "level 1";

  DatabaseManager::SetInt("WoolLevel", 2);
  Make();
  // The two checks bracket the five-second wait: nothing at 4.8 seconds, the unlock by 5.2.
  Frames().Advance(4.8, 30);
  EXPECT_EQ(unlocks(), 0);
  Frames().Advance(0.4, 30);
  EXPECT_EQ(unlocks(), 1);
  EXPECT_TRUE(island->isLevelUpgraded);

  island->isLevelUpgraded = true;
  // A new controller goes through the full wait again, and the total staying at 1 shows that the
  // open island is left alone.
  Make();
  Frames().Advance(6.0, 30);
  EXPECT_EQ(unlocks(), 1) << "an island already opened";
}

}  // namespace
