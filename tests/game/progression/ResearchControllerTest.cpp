// Research: prices, purchases, the per-kind channels, the building, the farm reset and the
// cloud state, on the built-in tables unless a test gives rows of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/Engine.h"
#include "game/core/DatabaseManager.h"
#include "game/offers/F2PController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/LiveOpsContoller.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/ResearchViewController.h"
#include "game/ui/GenericIsoEventHandler.h"
#include "support/ResearchModels.h"
#include "tests/game/progression/ResearchFixture.h"

namespace {

// Checks research on the launched game, from the price of a level to its effects. Each test
// launches first, gives itself the currency it needs, and either buys from the built-in tables or
// replaces them with rows of its own. A purchase is followed through the row's level, the stored
// keys, the currency left and the events raised. The building, the farm reset and the cloud state
// build on the same levels and tier. The event channels are static, so listeners subscribe with
// the lifetime token of a component.
class ResearchControllerTest : public ResearchFixture {};

// The reduction comes first, then the multiplier, and rounding up is the last step: 12.2 doubled
// is 24.4 and costs 25, where rounding first would give 26. A reduction of 25 leaves 9.15, charged
// as 10 but scanned as 9.
TEST_F(ResearchControllerTest, CommonPricesAreReducedMultipliedAndRoundedUp) {
  Launch();
  ResearchController& research = Research();
  LiveOpsContoller& liveOps = *Game().liveOpsContoller;
  struct Case {
    const char* name;
    double cost;
    float reduction;
    float multiplier;  // offered by live ops
    double charged;
    float multiplierTaken;
    double minCash;  // the cheapest-price scan: the reduction shared, no multiplier, rounded down
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {"plain", 12.2, 0, 1, 13, 1, 12},
      {"live-ops multiplier 2", 12.2, 0, 2, 25, 2, 12},
      {"reduction 25 before the multiplier", 12.2, 25, 1, 10, 1, 9},
      {"a negative reduction takes nothing off", 12.2, -5, 1, 13, 1, 12},
      {"a reduction above 100 counts as 100", 12.2, 150, 1, 0, 1, 0},
      {"multiplier 0 refused", 12.2, 0, 0, 13, 1, 12},
      {"multiplier NaN refused", 12.2, 0, nan, 13, 1, 12},
      {"multiplier -2 refused", 12.2, 0, -2, 13, 1, 12},
  };
  for (const Case& c : cases) {
    // Back to 1 before each case, so that a refused multiplier shows as 1 and not as the value an
    // earlier case left.
    research.commonResearchPriceMultiplier = 1;
    research.researchReductionFactor = c.reduction;
    liveOps.currentMultiplier = c.multiplier;
    // The log is emptied so the error count belongs to this case alone.
    logged.clear();
    // The controller takes the live-ops multiplier when this event is raised; setting
    // currentMultiplier alone changes no price.
    LiveOpsContoller::CommonResearchCostEvent.Raise();
    EXPECT_EQ(research.commonResearchPriceMultiplier, c.multiplierTaken) << c.name;
    // NaN equals nothing, not even itself, so the NaN case also lands on the branch that expects
    // one error.
    EXPECT_EQ(Errors("multiplier"), c.multiplierTaken == c.multiplier ? 0 : 1) << c.name;
    if (c.multiplierTaken != c.multiplier) {
      ASSERT_TRUE(research.commonResearchPriceMultiplier == 1) << "the old one stays";
    }
    auto model = Row(1, RESEARCH_TYPE::WoolShearingRate, 5, {c.cost});
    EXPECT_EQ(research.ChargedCommonPrice(*model), c.charged) << c.name;
    // The cheapest-price scan shares the reduction (not the multiplier), rounded down.
    test_support::SetResearch(research.commonResearchesDict, {model});
    EXPECT_EQ(research.GetMinCashToUpgrade(), c.minCash) << c.name;
  }
  // Epic prices take their own multiplier, rounded up.
  liveOps.currentMultiplier = 1.5f;
  LiveOpsContoller::EpicResearchCostEvent.Raise();
  // 15 times 1.5 is 22.5, charged as 23.
  EXPECT_EQ(research.ChargedEpicPrice(*Row(1, RESEARCH_TYPE::HoldButton, 1, {15})), 23);
}

// Buys once with too little cash and once with the exact price. The listeners write into one list,
// which fixes the order of the reports as well as their content.
TEST_F(ResearchControllerTest, ACommonPurchaseStoresPaysRaisesAndReportsInOrder) {
  Launch();
  ResearchController& research = Research();
  CurrencyController& cash = Currencies();
  // Common 2 is the tier-1 shearing research: 33.8 is charged as 34.
  ASSERT_EQ(Common(2).researchData->researchType, int(RESEARCH_TYPE::WoolShearingRate));
  std::vector<std::string> order;
  // An empty component, needed only for its lifetime token, which the subscriptions are tied to.
  struct Listener : engine::Component {};
  auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
  // Records the cash at the moment of the raise: 0 in the expected list proves that the payment is
  // made before the channel's listeners run.
  ResearchController::WoolShearingRateEvent.Subscribe(
      [&] { order.push_back("raise cash " + std::to_string(int(cash.totalCash))); }, listener->LifetimeToken());
  MissionEvents::XResearchPerTierEvent.Subscribe(
      [&](double count, int tier) { order.push_back("tier " + std::to_string(tier) + ":" + std::to_string(int(count))); },
      listener->LifetimeToken());
  MissionEvents::XResearchesEvent.Subscribe([&](double n) { order.push_back("researches " + std::to_string(int(n))); },
                                            listener->LifetimeToken());

  cash.totalCash = 33;
  EXPECT_FALSE(research.UpgradeCommonResearch(2)) << "one short of the rounded-up price";
  EXPECT_EQ(Common(2).currentUpgradeLevel, 0);
  // A refused purchase must leave no key behind, not even one holding level 0.
  EXPECT_FALSE(DatabaseManager::HasKey("CommonResearchLevelKey2"));
  EXPECT_EQ(cash.totalCash, 33);

  cash.totalCash = 34;  // exactly the charged price
  ASSERT_TRUE(research.UpgradeCommonResearch(2));
  EXPECT_EQ(Common(2).currentUpgradeLevel, 1);
  EXPECT_FLOAT_EQ(Common(2).currentUpgradefactor, 5);
  // The default of -1 tells a key that was never written from a stored value.
  EXPECT_EQ(DatabaseManager::GetInt("CommonResearchLevelKey2", -1), 1);
  EXPECT_EQ(DatabaseManager::GetInt("ResearchesDonePerTierKey1", -1), 1);
  EXPECT_EQ(research.totalResearches, 1);
  EXPECT_EQ(cash.totalCash, 0);
  // One purchase reports the counts of tiers 1, 2 and 5, though only tier 1 has changed, then the
  // total, and the channel of the research comes last.
  const std::vector<std::string> expected = {"tier 1:1", "tier 2:0", "tier 5:0", "researches 1", "raise cash 0"};
  EXPECT_EQ(order, expected);
}

// The cash is far above the listed prices, so a refusal can come only from the row itself.
TEST_F(ResearchControllerTest, MaxedAndShortRowsCannotBeBought) {
  Launch();
  ResearchController& research = Research();
  Currencies().totalCash = 1e9;
  // A row at its top, and a row whose cost list ends before its maximum.
  test_support::SetResearch(research.commonResearchesDict,
                            {Row(1, RESEARCH_TYPE::WoolShearingRate, 5, {10, 20}, 2),
                             Row(2, RESEARCH_TYPE::WoolShearingRate, 5, {10}, 1, 1, 3)});
  // Cleared before the purchases, so that the single error counted below comes from them. The
  // maxed row is refused without an error.
  logged.clear();
  for (int id : {1, 2}) {
    EXPECT_FALSE(research.UpgradeCommonResearch(id)) << id;
    EXPECT_FALSE(DatabaseManager::HasKey("CommonResearchLevelKey" + std::to_string(id))) << id;
  }
  EXPECT_EQ(Currencies().totalCash, 1e9);
  EXPECT_EQ(Errors("common research 2 has no cost for level 2"), 1) << "one error naming the row and its level";
  // With no row left to price, the scan gives 0, which here stands for no price and not for a free
  // level.
  EXPECT_EQ(research.GetMinCashToUpgrade(), 0) << "the scan skips both";
  EXPECT_FALSE(research.AnyCommonResearchOpen());

  // Epic alike.
  Currencies().goldenWool = 1000;
  test_support::SetResearch(research.epicResearchesDict, {Row(1, RESEARCH_TYPE::HoldButton, 1, {10}, 1, 10, 2)});
  EXPECT_FALSE(research.UpgradeEpicResearch(1));
  EXPECT_EQ(Currencies().goldenWool, 1000);
}

TEST_F(ResearchControllerTest, TheThirtiethCommonLevelCompletesTheResearchTutorial) {
  Launch();
  ResearchController& research = Research();
  Currencies().totalCash = 1e6;
  // Brings the count to 28 without buying, so the two purchases below are the 29th and the 30th.
  research.AddResearchCount(28);
  ASSERT_TRUE(research.UpgradeCommonResearch(1));
  EXPECT_FALSE(DatabaseManager::GetBool("ResearchTutorialCompletedKey", false)) << "the 29th";
  ASSERT_TRUE(research.UpgradeCommonResearch(1));
  EXPECT_TRUE(DatabaseManager::GetBool("ResearchTutorialCompletedKey", false)) << "the 30th";
}

// Raises the event for each type number from 0 to 29 and checks all channels each time, so a type
// that reaches a second channel fails as well as one that reaches none.
TEST_F(ResearchControllerTest, EachKindRaisesItsOwnChannel) {
  Launch();
  ResearchController& research = Research();
  // The channels in RESEARCH_TYPE order, without ResearchCostReductionMult (17).
  std::vector<engine::Event<>*> channels;
// RESEARCH_CHANNELS applies this macro to each channel name in turn, so the list follows the
// declared order. A channel added or removed there changes the size checked below and the index
// formula further down.
#define RESEARCH_LIST_CHANNEL(channel) channels.push_back(&ResearchController::channel);
  RESEARCH_CHANNELS(RESEARCH_LIST_CHANNEL)
#undef RESEARCH_LIST_CHANNEL
  ASSERT_EQ(channels.size(), 27u);
  std::vector<int> raised(channels.size(), 0);
  struct Listener : engine::Component {};
  auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
  // The index is captured by value, as each listener needs its own; the counters are captured by
  // reference.
  for (std::size_t i = 0; i < channels.size(); ++i) channels[i]->Subscribe([&raised, i] { ++raised[i]; }, listener->LifetimeToken());
  for (int type = 0; type <= 29; ++type) {
    std::fill(raised.begin(), raised.end(), 0);
    research.researchReductionFactor = 0;
    auto model = Row(1, static_cast<RESEARCH_TYPE>(type), 7, {1}, 1);
    research.RaiseResearchEvent(*model);
    // Type 17 has no channel, so the indices above it move down by one: 16 maps to 15, 18 to 16
    // and 28 to 26. Types 0 and 29 lie outside the range and must raise nothing.
    const int expected = type >= 1 && type <= 16 ? type - 1 : (type >= 18 && type <= 28 ? type - 2 : -1);
    for (int i = 0; i < int(raised.size()); ++i) EXPECT_EQ(raised[std::size_t(i)], i == expected ? 1 : 0) << "type " << type << " channel " << i;
    // Type 17 writes its factor into the price reduction instead of raising a channel, and no
    // other type may touch that value.
    EXPECT_EQ(research.researchReductionFactor, type == 17 ? 7.0f : 0.0f) << "type " << type;
  }
}

// The level is the tier less one, kept between 1 and 8: tier 3 gives 2, tiers 0 to 2 stay at 1,
// and tier 12 stops at 8.
TEST_F(ResearchControllerTest, TheBuildingGrowsWithTheUnlockedTier) {
  Launch();
  ResearchController& research = Research();
  const std::vector<std::pair<int, int>> tiers = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 4}, {9, 8}, {12, 8}};
  for (const auto& [tier, level] : tiers) {
    // Set directly, as only the calculation is wanted here; the later steps go through
    // SetLastUnlockedTier.
    research.lastUnlockedTier = tier;
    EXPECT_EQ(research.GetBuildingLevel(), level) << "tier " << tier;
  }
  research.SetLastUnlockedTier(1);
  research.CreateResearchCenter();
  engine::GameObject* first = research.researchBuilding.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform()->parent(), research.transform());
  // The x scale of -1 mirrors the building.
  EXPECT_EQ(first->transform()->localScale(), glm::vec3(-1, 1, 1));
  auto* tap = first->GetComponent<GenericIsoEventHandler>();
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(tap->objectType, IsoObject::ResearchBuilding);

  research.SetLastUnlockedTier(2);
  research.UpgradeBuilding();
  // The same object must remain when the level does not change, so an upgrade call without a new
  // level rebuilds nothing.
  EXPECT_EQ(research.researchBuilding.Get(), first) << "tier 2 keeps level 1";
  research.SetLastUnlockedTier(3);
  research.UpgradeBuilding();
  ASSERT_NE(research.researchBuilding.Get(), first);
  EXPECT_EQ(research.researchBuildingLevel, 2);
  EXPECT_EQ(research.researchBuilding->Name(), "ResearchCenterLevel2");
  // Despite its name, the key holds the unlocked tier, 3, and not the building level, which is 2.
  EXPECT_EQ(DatabaseManager::GetInt("ResearchCenterLevelKey", 0), 3);
}

// Puts levels, a tier and a larger building in place first, so that each of them has something to
// lose in the reset.
TEST_F(ResearchControllerTest, TheFarmResetClearsCommonResearchAndKeepsEpic) {
  Launch();
  ResearchController& research = Research();
  Currencies().totalCash = 1e6;
  Currencies().goldenWool = 100;
  ASSERT_TRUE(research.UpgradeCommonResearch(1));
  ASSERT_TRUE(research.UpgradeCommonResearch(2));
  ASSERT_TRUE(research.UpgradeEpicResearch(9));  // the research grant: 5 % off common prices
  research.SetLastUnlockedTier(3);
  research.CreateResearchCenter();
  // Taken before the reset, so the last check shows that the one epic level still counts against
  // the same cap.
  const float cap = research.totalEpicResearchesCap;

  research.ResetState();
  for (const auto& [id, model] : research.commonResearchesDict) EXPECT_EQ(model->currentUpgradeLevel, 0) << id;
  // The per-tier count is stored as 0; a removed key would give the default of -1.
  EXPECT_EQ(DatabaseManager::GetInt("ResearchesDonePerTierKey1", -1), 0);
  EXPECT_EQ(research.totalResearches, 0);
  EXPECT_EQ(research.lastUnlockedTier, 1);
  EXPECT_EQ(research.researchBuildingLevel, 1);
  EXPECT_EQ(Epic(9).currentUpgradeLevel, 1);
  // The reduction comes from the epic research that is kept, so it has to be in force after the
  // reset too.
  EXPECT_FLOAT_EQ(research.researchReductionFactor, 5);
  EXPECT_FLOAT_EQ(research.EpicResearchesLeft(), cap - 1);
}

// Gathers the state, wipes the store, writes the state back and loads it, then compares a second
// gathering with the first.
TEST_F(ResearchControllerTest, AGatheredStateRestoresToTheSameState) {
  Launch();
  ResearchController& research = Research();
  Currencies().totalCash = 1e6;
  Currencies().goldenWool = 100;
  ASSERT_TRUE(research.UpgradeCommonResearch(3));
  ASSERT_TRUE(research.UpgradeCommonResearch(3));
  ASSERT_TRUE(research.UpgradeEpicResearch(15));
  research.SetLastUnlockedTier(2);
  ResearchController::UserState gathered = research.GetUserState();
  EXPECT_EQ(gathered["Common_Research_3"], "2");
  EXPECT_EQ(gathered["Epic_Research_15"], "1");
  EXPECT_EQ(gathered["ResearchesDonePerTier_1"], "2");
  EXPECT_EQ(gathered["LastUnlockedTier"], "2");

  // A larger downloaded table's ids come back too; the rest of the store is wiped first.
  gathered["Common_Research_40"] = "4";
  gathered["Epic_Research_21"] = "2";
  // With the store empty, the keys checked below can come only from SetServerState.
  store->DeleteAll();
  ASSERT_TRUE(ResearchController::SetServerState(gathered));
  EXPECT_EQ(DatabaseManager::GetInt("CommonResearchLevelKey40", 0), 4);
  EXPECT_EQ(DatabaseManager::GetInt("EpicResearchLevelKey21", 0), 2);
  // SetServerState is static and fills the store; the models take their levels from it in this
  // load.
  research.LoadResearches();
  // The current tables have no rows for these two ids, so they stay in the store but do not appear
  // in the gathered state.
  gathered.erase("Common_Research_40");
  gathered.erase("Epic_Research_21");
  EXPECT_EQ(research.GetUserState(), gathered);

  // A broken entry writes nothing at all.
  ResearchController::UserState broken = gathered;
  // This entry is valid by itself. The stored level must still be 2 and not 7, so one bad entry
  // has to stop the good ones as well.
  broken["Common_Research_3"] = "7";
  broken["Epic_Research_2"] = "two";
  EXPECT_FALSE(ResearchController::SetServerState(broken));
  EXPECT_EQ(DatabaseManager::GetInt("CommonResearchLevelKey3", 0), 2);
}

// Pays the first price at exactly 15 golden wool, then looks at when a refused purchase fires the
// gacha trigger.
TEST_F(ResearchControllerTest, EpicPurchasesPayGoldenWoolAndAskTheGachaWhenShort) {
  Launch();
  ResearchController& research = Research();
  CurrencyController& wool = Currencies();
  wool.goldenWool = 14;
  EXPECT_FALSE(research.UpgradeEpicResearch(15)) << "15 is its first price";
  wool.goldenWool = 15;
  ASSERT_TRUE(research.UpgradeEpicResearch(15));
  EXPECT_EQ(wool.goldenWool, 0);
  EXPECT_EQ(research.totalEpicResearches, 1);
  EXPECT_EQ(DatabaseManager::GetInt("EpicResearchLevelKey15", 0), 1);
  EXPECT_EQ(ResearchController::EpicResearchAnalyticsName(15), "Overloaded Vehicles");
  // An id without a name of its own falls back to the word Epic and its number.
  EXPECT_EQ(ResearchController::EpicResearchAnalyticsName(21), "Epic 21");

  // Armed, under its limit and with nothing affordable on the tab, a refusal fires the gacha.
  F2PController& gacha = *Game().f2Pcontroller;
  gacha.triggerReadyToFire = true;
  gacha.goldenWoolLimitForResearch = 5;
  // The research tab must be open for the refusals below; golden wool is at 0, under the limit of
  // 5.
  research.OpenHudUI(true);
  gacha.triggerReadyToFire = true;  // selecting the tab may have fired it already
  EXPECT_FALSE(research.UpgradeEpicResearch(15));
  // Firing uses the trigger up, so the cleared flag is the sign that the refusal reached the
  // gacha.
  EXPECT_FALSE(gacha.triggerReadyToFire);
  EXPECT_EQ(gacha.triggerPoint, F2PTriggerPoint::PremiumResearch);
  // 6 is still too little for the next level, so the purchase is refused again and only the limit
  // differs.
  wool.goldenWool = 6;  // above the limit: no trigger
  gacha.triggerReadyToFire = true;
  EXPECT_FALSE(research.UpgradeEpicResearch(15));
  EXPECT_TRUE(gacha.triggerReadyToFire);
}

// The upgrade to the top goes through 5 levels but may raise the channel just once, and the second
// round, with no level left to gain, must raise it again.
TEST_F(ResearchControllerTest, AFullUpgradeRaisesItsChannelOnceAndAFreeLevelNeedsNoGoldenWool) {
  Launch();
  ResearchController& research = Research();
  int raised = 0;
  struct Listener : engine::Component {};
  auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
  ResearchController::VehicleCapacityEvent.Subscribe([&] { ++raised; }, listener->LifetimeToken());
  for (int round = 0; round < 2; ++round) {
    // Reset for each round, so the expected 1 is per call and not a running total.
    raised = 0;
    research.FullyUpgradeEpicResearch(15);
    EXPECT_EQ(Epic(15).currentUpgradeLevel, int(Epic(15).researchData->totalUpgrades)) << round;
    EXPECT_EQ(raised, 1) << "round " << round << ": at the top already, it still raises once";
  }
  EXPECT_EQ(research.totalEpicResearches, 0) << "counted at the next load";
  EXPECT_EQ(DatabaseManager::GetInt("EpicResearchLevelKey15", 0), 5);

  // The first level costs 0 and the second 5: with an empty purse the first is granted and the
  // second refused.
  test_support::SetResearch(research.epicResearchesDict, {Row(1, RESEARCH_TYPE::HoldButton, 1, {0, 5}, 0, 10)});
  Currencies().goldenWool = 0;
  EXPECT_TRUE(research.UpgradeEpicResearch(1));
  EXPECT_FALSE(research.UpgradeEpicResearch(1));
  EXPECT_EQ(Currencies().goldenWool, 0);
}

// Counts subscribers before and after the component is destroyed, as static events outlive it and
// would go on calling a listener that was left behind.
TEST_F(ResearchControllerTest, LiveOpsPricesEndWithTheComponent) {
  Launch();
  ResearchController& research = Research();
  // This count also serves for the epic event below, so the test relies on both events having
  // equally many subscribers at the start.
  const std::size_t listeners = LiveOpsContoller::CommonResearchCostEvent.SubscriberCount();
  ASSERT_GE(listeners, 1u);
  research.SetEnabled(false);
  // The reference is not valid from here on; the checks below use only the static events.
  engine::Engine::Instance().Destroy(&research);
  RunSeconds(0.1);
  EXPECT_EQ(LiveOpsContoller::CommonResearchCostEvent.SubscriberCount(), listeners - 1);
  EXPECT_EQ(LiveOpsContoller::EpicResearchCostEvent.SubscriberCount(), listeners - 1);
}

}  // namespace
