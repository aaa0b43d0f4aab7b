// The spin wheel's rules: the first spin's prize, the weight moves and their reset, the
// scaled draw, credits from videos, the live-ops weights and the dropped spin.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/core/Random.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"
#include "game/online/LiveOpsContoller.h"
#include "tests/game/offers/SpinWheelFixture.h"

namespace {

using Rows = std::vector<std::pair<float, float>>;
using Weights = std::vector<float>;

// --- The draw, without the game --------------------------------------------------------------

// The value a draw takes after this seed (the draw's own first random value).
float DrawnValue(std::uint64_t seed) {
  // Seeding restarts the sequence, so a PickIndex call made after the same seed starts from this
  // very number. The range has to be the one the draw uses, or the index expected below would be
  // worked out from a different value.
  engine::Random::Seed(seed);
  return engine::Random::Range(0.0f, 101.0f);
}

// The draw runs up to 101 while the scaled weights end at 100, so about one draw in a hundred lies
// past every prize. Such a draw falls back to index 0, even here where index 0 has weight 0: r =
// 100.4 gives 0 and r = 63 gives 1.
TEST(SpinWheelDraw, AValueAbove100PicksTheFirstPrizeWhenTheWeightsAddUpTo100) {
  const Weights weights{0.0f, 100.0f};
  int above = 0;
  for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
    const float r = DrawnValue(seed);
    // DrawnValue has already used the first value of this seed, so the seed is set again for
    // PickIndex to draw the same one.
    engine::Random::Seed(seed);
    const int index = SpinWheelController::PickIndex(weights);
    EXPECT_EQ(index, r > 100.0f ? 0 : 1) << "seed " << seed << ", r " << r;
    above += r > 100.0f;
  }
  // Without this check the loop could pass with no draw above 100, leaving the fallback untested.
  // With 3000 seeds about 30 are expected.
  EXPECT_GT(above, 0) << "some draws above 100 were made";
}

TEST(SpinWheelDraw, WeightsAreScaledToATotalOf100) {
  // The same seed picks the same prize whatever the weights' total.
  const Weights hundred{40, 30, 20, 10};
  // The totals are 200, 10 and 1000. Scaled to 100 each list becomes 40, 30, 20, 10, so the
  // borders between prizes are the same as in the first list.
  const std::vector<Weights> scaled = {{80, 60, 40, 20}, {4, 3, 2, 1}, {400, 300, 200, 100}};
  for (std::uint64_t seed = 1; seed <= 500; ++seed) {
    engine::Random::Seed(seed);
    const int expected = SpinWheelController::PickIndex(hundred);
    for (const Weights& w : scaled) {
      engine::Random::Seed(seed);
      // The first weight is 40 percent of each list, so times 2.5 it gives the total for the
      // message: 80 x 2.5 = 200.
      EXPECT_EQ(SpinWheelController::PickIndex(w), expected) << "seed " << seed << ", total " << w[0] * 2.5f;
    }
  }
  // A damaged weight below zero counts as none.
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    // Added in as it stands, -50 would make the total 50 and double the scale of the other two.
    // Counted as 0 it leaves 60 and 40 on a total of 100, so both lists must agree for each seed.
    engine::Random::Seed(seed);
    const int expected = SpinWheelController::PickIndex(Weights{0, 60, 40});
    engine::Random::Seed(seed);
    EXPECT_EQ(SpinWheelController::PickIndex(Weights{-50, 60, 40}), expected) << "seed " << seed;
  }
  // Nothing to draw over gives the first prize.
  for (const Weights& none : {Weights{}, Weights{0, 0, 0}, Weights{-5, 0}}) EXPECT_EQ(SpinWheelController::PickIndex(none), 0);
}

// The parser gives back an optional that is empty when the text is refused as a whole, so no
// partly read list can reach the draw. The second argument is the number of prizes the text has to
// match.
TEST(SpinWheelDraw, TheLiveOpsTextIsOneNonNegativeNumberPerPrize) {
  struct Case {
    const char* text;
    bool parses;
  };
  // Spaces around a number and single zeros are accepted. A trailing comma is refused although
  // four numbers come before it, and "1,5,2,3,93" shows that a decimal comma just splits the
  // number and makes five entries.
  const Case cases[] = {
      {"10,20,30,40", true}, {" 10, 20 ,30,40", true}, {"1.5,2,3,93.5", true}, {"0,0,0,100", true},
      {"10,20,30", false},   {"10,20,30,40,50", false}, {"10,20,30,40,", false}, {"10,-5,30,40", false},
      {"10;20;30;40", false}, {"1,5,2,3,93", false}, {"NaN,1,2,3", false},     {"Infinity,1,2,3", false},
      {"a,b,c,d", false},    {"", false},
  };
  for (const Case& c : cases) {
    const auto weights = SpinWheelController::ParseProbabilities(c.text, 4);
    EXPECT_EQ(weights.has_value(), c.parses) << '"' << c.text << '"';
  }
  EXPECT_EQ(*SpinWheelController::ParseProbabilities("1.5,2,3,93.5", 4), (Weights{1.5f, 2, 3, 93.5f}));
}

// --- In the game ------------------------------------------------------------------------------

class SpinWheelControllerTest : public SpinWheelFixture {};

TEST_F(SpinWheelControllerTest, TheShippedTableLoadsItsWeightsAtLaunch) {
  Launch();
  // Inside a fixture's test the plain name Weights finds the fixture's method, so the vector alias
  // of this file has to be written with the leading colons.
  EXPECT_EQ(Weights(), (::Weights{45, 30, 17, 8}));
  // No spin has been made yet, so 2 is the value the controller starts with and not a drawn prize.
  EXPECT_EQ(Spin().generatedReward, 2.0f);
}

// The first spin gives the 4 wherever it stands in the table. When its weight is above 6 it loses
// 6 and each of the other three gains 2, which keeps the total: 45, 30, 17, 8 becomes 47, 32, 11,
// 10. At 6 or less nothing moves, as the prize would be left with no weight.
TEST_F(SpinWheelControllerTest, TheFirstSpinGivesFourAndMovesTheWeights) {
  struct Case {
    const char* name;
    Rows rows;
    ::Weights after;
    // False for the rows whose 4 weighs 6 or less. Their stored factors must then stay 0, while
    // the prize is still flagged as shown.
    bool moved;
  };
  const Case cases[] = {
      {"shipped", {{2, 45}, {3, 30}, {4, 17}, {8, 8}}, {47, 32, 11, 10}, true},
      {"even", {{2, 40}, {3, 30}, {4, 20}, {8, 10}}, {42, 32, 14, 12}, true},
      {"four first", {{4, 40}, {3, 30}, {2, 20}, {8, 10}}, {34, 32, 22, 12}, true},
      {"just above 6", {{2, 45}, {3, 30}, {4, 6.5f}, {8, 18.5f}}, {47, 32, 0.5f, 20.5f}, true},
      {"weight 6", {{2, 45}, {3, 30}, {4, 6}, {8, 19}}, {45, 30, 6, 19}, false},
      {"weight 2", {{2, 45}, {3, 30}, {4, 2}, {8, 23}}, {45, 30, 2, 23}, false},
  };
  Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a cleared table, so the moves and flags of the row before do not add up
    // with this one's.
    SetTable(c.rows);
    Spin().lifetimeSpinCount = 1;  // the spin being drawn is the first ever
    EXPECT_EQ(Spin().GetSpinReward(), 4.0f);
    EXPECT_EQ(Weights(), c.after);
    // Each case has one row with reward 4, so the search cannot run off the end and the index is
    // valid for the flags below.
    const auto four = std::find_if(c.rows.begin(), c.rows.end(), [](auto& row) { return row.first == 4; });
    const std::size_t index = std::size_t(four - c.rows.begin());
    std::vector<bool> shown(c.rows.size(), false);
    shown[index] = true;
    EXPECT_EQ(Shown(), shown) << "only the prize that came up is flagged";
    if (!c.moved) {
      EXPECT_EQ(Factors(), std::vector<int>(c.rows.size(), 0));
    }
  }
}

// Checks the rule over many cycles: a prize is flagged when it comes up, and the spin that flags
// the last one clears the flags and factors and restores the table's weights. The weights add up
// to 100 and the count is set to 2 so that the first-spin rule stays out of it.
TEST_F(SpinWheelControllerTest, EveryPrizeOfEightComesUpAndTheMovesAreUndoneOnceAllHave) {
  Launch();
  SetTable({{2, 20}, {3, 20}, {4, 15}, {5, 15}, {6, 10}, {7, 10}, {8, 5}, {9, 5}});
  Spin().lifetimeSpinCount = 2;
  // A fixed seed makes the 3000 spins the same on each run, so the counts checked at the end do
  // not vary.
  engine::Random::Seed(19);
  std::vector<int> hits(8, 0);
  int resets = 0;
  for (int spin = 0; spin < 3000; ++spin) {
    const float prize = Spin().GetSpinReward();
    // The rewards run from 2 to 9 in table order, so the reward less 2 is the prize's index.
    ++hits[std::size_t(prize) - 2];
    const auto shown = Shown();
    // Every spin flags its prize, unless it completed the set and everything was undone.
    if (std::none_of(shown.begin(), shown.end(), [](bool s) { return s; })) {
      ++resets;
      EXPECT_EQ(Factors(), std::vector<int>(8, 0));
      EXPECT_EQ(Weights(), (::Weights{20, 20, 15, 15, 10, 10, 5, 5}));
    }
    for (float w : Weights()) EXPECT_GT(w, 0.0f) << "no prize leaves the draw";
  }
  for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_GT(hits[i], 0) << "prize " << i + 2 << " never came up";
  // More than ten completed sets show that the reset leaves a state from which the next set can be
  // completed too.
  EXPECT_GT(resets, 10);
}

// The table loaded at launch holds 45, 30, 17, 8, so finding 47, 32, 11, 10 after the second
// launch means the stored moves were applied to it again.
TEST_F(SpinWheelControllerTest, TheMovesSurviveARelaunch) {
  Launch();
  Spin().lifetimeSpinCount = 1;
  Spin().GetSpinReward();
  Game().Destroy();
  Launch();
  EXPECT_EQ(Weights(), (::Weights{47, 32, 11, 10}));
}

TEST_F(SpinWheelControllerTest, OnlyVideosPlacedOnTheWheelGiveCredits) {
  struct Case {
    AdPlacement placement;
    double amount;
    int credits;
  };
  const Case cases[] = {
      {AdPlacement::AdsOnSpin, 1.0, 1},       {AdPlacement::AdsOnSpin, 2.9, 2},
      {AdPlacement::AdsOnBoost, 1.0, 0},      {AdPlacement::AdsOnWelcomeBack, 1.0, 0},
      {AdPlacement::AdsOnF2PGatcha, 1.0, 0},
  };
  Launch();
  for (const Case& c : cases) {
    Spin().spinCount = 0;
    // The credit goes through the event a finished video raises, so the controller's own
    // subscription and its check of the placement are both covered. The amount is cut to whole
    // credits: 2.9 gives 2.
    EventManager::DoGiveRewardOnVideo(c.placement, RewardType::Spin, c.amount);
    EXPECT_EQ(Spin().spinCount, c.credits) << ToString(c.placement) << " " << c.amount;
  }
  // Saved with the game.
  Spin().spinCount = 3;
  Spin().lifetimeSpinCount = 5;
  // Both keys are read back with a default of 0, so the values 3 and 5 can only come from what was
  // saved.
  Game().SaveState();
  EXPECT_EQ(DatabaseManager::GetInt("SpinWheelCountKey", 0), 3);
  EXPECT_EQ(DatabaseManager::GetInt("LifeTimeSpinsCountKey", 0), 5);
}

class SpinWheelLiveOpsTest : public SpinWheelFixture {
 protected:
  // Stores the offer's state, type and weights before raising the event, since the event carries
  // only its type and the weights have to be found in the database.
  void StartWheelOffer(const std::string& weights) {
    DatabaseManager::SetBool(Constants::OfferAvailable, true);
    DatabaseManager::SetString(Constants::EventType, "Spin_Wheel_Probability_Event");
    DatabaseManager::SetString("Probability", weights);
    LiveOpsContoller::FireLiveOpsEvent(EventTypes::Spin_Wheel_Probability_Event);
  }
};

TEST_F(SpinWheelLiveOpsTest, TheOffersWeightsReplaceTheTableAndAreNotMoved) {
  Launch();
  StartWheelOffer("10,20,30,40");
  EXPECT_EQ(Weights(), (::Weights{10, 20, 30, 40}));
  // The first-spin rule still holds under an offer, so the 4 comes up. Its weight of 30 would
  // allow a move, yet weights, factors and flags all stay as they were.
  Spin().lifetimeSpinCount = 1;
  EXPECT_EQ(Spin().GetSpinReward(), 4.0f);
  EXPECT_EQ(Weights(), (::Weights{10, 20, 30, 40}));
  EXPECT_EQ(Factors(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));

  // When the offer ends, its raise brings the table back with no moves.
  DatabaseManager::SetBool(Constants::OfferAvailable, false);
  LiveOpsContoller::FireLiveOpsEvent(EventTypes::Spin_Wheel_Probability_Event);
  EXPECT_EQ(Weights(), (::Weights{45, 30, 17, 8}));
}

TEST_F(SpinWheelLiveOpsTest, ABadTextKeepsTheTableWeightsAndIsLogged) {
  for (const char* text : {"10,20,30", "10,-20,30,40", "ten,20,30,40", ""}) {
    SCOPED_TRACE(text);
    Launch();
    // Cleared after the launch, so the error looked for below has to come from this row's text.
    logged.clear();
    StartWheelOffer(text);
    EXPECT_EQ(Weights(), (::Weights{45, 30, 17, 8}));
    EXPECT_TRUE(LoggedError("live-ops spin wheel weights"));
    // Each text gets a fresh game, so the table's weights are checked from a new start and not as
    // left by the row before.
    Game().Destroy();
  }
}

// A missing credit and a missing view are handled differently: without a credit the wish to spin
// is kept, without a visible view it is dropped. In both cases neither the credits nor the
// lifetime count may change.
TEST_F(SpinWheelControllerTest, AWantedSpinWaitsForACreditAndNeedsAViewOnScreen) {
  Launch();
  Spin().autoSpin = true;
  RunSeconds(0.2);
  EXPECT_TRUE(Spin().autoSpin) << "no credit yet";
  EXPECT_EQ(Spin().lifetimeSpinCount, 0);

  // Without a view, and with a view that is registered but not shown, the spin is dropped
  // and the credit stays.
  Spin().spinCount = 1;
  RunSeconds(0.2);
  EXPECT_FALSE(Spin().autoSpin);
  EXPECT_EQ(Spin().spinCount, 1);
  SpinWheelView* view = OpenWheel();
  ASSERT_NE(view, nullptr);
  Tabs().CloseAllTabs();
  RunSeconds(0.5);
  // These two checks set up the case: the controller still holds the view while its object is
  // inactive, so a test for a null view alone would let the spin through.
  ASSERT_FALSE(view->gameObject()->activeInHierarchy());
  ASSERT_EQ(Spin().spinWheelView.Get(), view);
  Spin().SpinOnly();
  RunSeconds(0.2);
  EXPECT_FALSE(Spin().autoSpin);
  EXPECT_EQ(Spin().spinCount, 1);
  EXPECT_EQ(Spin().lifetimeSpinCount, 0);
}

}  // namespace
