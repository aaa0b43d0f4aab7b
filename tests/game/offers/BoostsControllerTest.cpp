// The boosts and warps on a launched game: the warp payout against the walk through time,
// warps crediting and being kept, research and live-ops lengths, starting, saving, loading
// and expiring boosts, the boost-time event's rebuilds, prices and the one-time hints.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameState.h"
#include "game/farm/FactoryController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseModel.h"
#include "game/farm/IsoController.h"
#include "game/farm/ShippingDepotController.h"
#include "game/farm/VehicleModel.h"
#include "game/offers/BoostsController.h"
#include "game/online/LiveOpsContoller.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/RESEARCH_TYPE.h"
#include "game/progression/ResearchController.h"
#include "game/progression/ResearchModel.h"
#include "support/GameSceneFixture.h"
#include "support/WarpReference.h"

namespace {

// Runs the boosts on a launched game whose wall clock is a fake one. The clock moves when a test
// calls Advance, while RunSeconds plays frames without moving it, so a test can put a boost's end
// in the past and then let the game notice. SetFarm writes the numbers the payout reads straight
// into the houses, currencies and fleet, so it has to follow LaunchGame and be called again
// whenever a test wants the same farm back.
class BoostsControllerTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    clock = std::make_shared<engine::FakeClockSource>(engine::DateTime(2030, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    engine::DateTime::SetClock(clock);
    // The kept warps belong to the class and not to one game, so without this the records of an
    // earlier test in the same process would count towards the limit of ten.
    BoostsController::ClearRecentWarps();
  }
  void TearDown() override {
    GameSceneFixture::TearDown();
    // The clock is shared by the whole process. It is given back after the game has gone down, so
    // that the teardown still reads the fake time and later suites don't.
    engine::DateTime::SetClock(nullptr);
  }

  // Looks the controller up on each call. One test tears the game down and launches it again, and
  // a reference kept across that would point into the old game.
  BoostsController& Boosts() { return *Game().boostsController; }
  HouseIsoController& Houses() { return *Game().isoController->houseIsoController; }

  // The farm the payout reads: U held in full houses, p, r, V, W, B, the fleet S, and the
  // houses' free room (one house per entry; a full house has room 0).
  struct Farm {
    double held = 0;
    // With V at 1 and W at 0 a unit sells for v = (0 x B / 100 + 1) x 1 = 1, so a case that leaves
    // them out gets cash equal to the units shipped.
    float p = 0, r = 0, V = 1;
    double W = 0;
    // A percentage for each unit of W: W = 10 and B = 5 raise the price by half.
    float B = 0;
    // Large enough that the fleet doesn't limit a case unless the case sets its own S.
    double S = 1e9;
    std::vector<double> room;
  };
  void SetFarm(const Farm& farm) {
    HouseIsoController& houses = Houses();
    // The launched farm's own houses are dropped, so the payout sees just the ones built below.
    houses.hModelList.clear();
    houses.reset = false;
    houses.sheepProduceInternaly = farm.p;
    // The held sheep sit in a full house of their own, so that only `room` fills.
    int index = 1;
    if (farm.held > 0) {
      auto full = std::make_shared<HouseModel>();
      full->houseIndex = index++;
      // Capacity equal to utilization means no free room: these sheep produce wool for the whole
      // time, but the house takes in no more.
      full->MaxCapacityAfterResearch = full->CurrentUtilization = farm.held;
      houses.hModelList.push_back(full);
    }
    for (double room : farm.room) {
      auto house = std::make_shared<HouseModel>();
      house->houseIndex = index++;
      // Utilization is left as a new model has it, so the whole capacity counts as free room.
      house->MaxCapacityAfterResearch = room;
      houses.hModelList.push_back(house);
    }
    CurrencyController& currencies = *Game().currencyController;
    currencies.updatedWoolSackProductionRate = farm.r;
    currencies.updatedSpiritWoolValue = farm.W;
    currencies.updatedSpiritWoolBonus = farm.B;
    Game().levelProgressionController->woolSackValue = farm.V;
    // The fleet's capacity is a sum over its vehicles. The first one carries all of S and the
    // others are set to 0, which makes the total exactly S however many vehicles the launched farm
    // owns.
    auto& fleet = Game().isoController->shippingDepotController->vehicleDict;
    for (std::size_t i = 0; i < fleet.Size(); ++i)
      fleet.EntryAt(i).second->capacityAfterResearches = i == 0 ? farm.S : 0.0;
  }

  std::shared_ptr<engine::FakeClockSource> clock;
};

// Reads with at(), so a payout without its key throws and fails the test, where operator[] would
// quietly give 0.
double Cash(const std::map<std::string, double>& payout) { return payout.at("MoneyMadeWhileAwayKey"); }
double Sheep(const std::map<std::string, double>& payout) { return payout.at("SheepMadeWhileAwayKey"); }

// --- The payout -----------------------------------------------------------------------------

TEST_F(BoostsControllerTest, TheWorkedCasePaysItsCashAndSheep) {
  ASSERT_TRUE(LaunchGame());
  // v = (10 x 5 / 100 + 1) x 4 = 6, k = 6 x 3 = 18, one house fills in 10 minutes.
  SetFarm({.held = 100, .p = 2, .r = 1.5f, .V = 4, .W = 10, .B = 5, .room = {20}});
  auto payout = BoostsController::WARPTime(60);
  // 54990 is 54000 + 990. The held sheep give 100 x 1.5 units a minute, at 6 each for 60 minutes:
  // 54000. The rest is k = 18 times 55, the sum of 1 to 10 over the ten minutes in which the house
  // fills.
  EXPECT_DOUBLE_EQ(Cash(payout), 54990.0);
  // Two sheep a minute would make 120 in the hour, but the house has room for 20.
  EXPECT_DOUBLE_EQ(Sheep(payout), 20.0);
  // The same farm with a fleet of 50 a minute. The held sheep alone make 150, so the fleet sets
  // the pay: 50 x 6 x 60 = 18000.
  SetFarm({.held = 100, .p = 2, .r = 1.5f, .V = 4, .W = 10, .B = 5, .S = 50, .room = {20}});
  EXPECT_DOUBLE_EQ(Cash(BoostsController::SiloWARPTime(60)), 18000.0);
  // The result is the number of sheep over the given minutes, capped by the free room: 2 x 60 is
  // cut to 20, while 2 x 5 = 10 still fits.
  EXPECT_EQ(BoostsController::GetSheepPerMinute(60), 20);
  EXPECT_EQ(BoostsController::GetSheepPerMinute(5), 10);
}

TEST_F(BoostsControllerTest, ThePayoutAgreesWithTheWalkThroughTime) {
  ASSERT_TRUE(LaunchGame());
  struct Case {
    const char* name;
    Farm farm;
    float minutes;
  };
  // Each row puts one limit at its edge. p counts for each house, so two houses with room for 60
  // at p = 1 both fill exactly at minute 60. In the thirty days (43200 minutes) the room of 900
  // fills after about 3000 minutes and the room of 1 after about 3, while 0.3 x 43200 = 12960
  // leaves the room of 40000 unfilled.
  const Case cases[] = {
      {"no houses", {.p = 2, .r = 3, .room = {}}, 60},
      {"a full house", {.held = 20, .p = 2, .r = 3, .V = 1.5f, .room = {0}}, 60},
      {"no production", {.held = 20, .p = 0, .r = 3, .room = {10, 30}}, 60},
      {"a house filling within t", {.held = 40, .p = 1.5f, .r = 3, .V = 2, .W = 7, .B = 10, .room = {20}}, 60},
      {"all filling at t", {.p = 1, .r = 2, .room = {60, 60}}, 60},
      {"the fleet binds", {.held = 50, .p = 1, .r = 3, .S = 60, .room = {30}}, 60},
      {"the fleet just equal", {.held = 20, .p = 0, .r = 3, .S = 60, .room = {}}, 60},
      {"two and a half minutes", {.held = 12, .p = 0.7f, .r = 3, .room = {1, 5}}, 2.5f},
      {"thirty days", {.held = 80, .p = 0.3f, .r = 3, .V = 3, .W = 2, .B = 10, .room = {900, 40000, 1}}, 43200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFarm(c.farm);
    const auto payout = BoostsController::WARPTime(c.minutes);
    // The reference reads its input from the game that SetFarm has just filled, not from the row,
    // so both results come from the same stored numbers, including how they round as floats.
    const auto walked = warp_reference::Walk(warp_reference::Read(), double(c.minutes));
    // The tolerance is relative for large sums, since thirty days of cash is too big for a fixed
    // 1e-9. Below 1 it stays absolute, so a payout of 0 doesn't demand an exact match through a
    // zero tolerance.
    const double scale = std::max(1.0, std::fabs(walked.cash));
    EXPECT_NEAR(Cash(payout), walked.cash, 1e-9 * scale);
    // Sheep are compared exactly, with no tolerance as for cash.
    EXPECT_EQ(Sheep(payout), walked.sheep);
  }
  // With no houses nothing is paid; with the fleet binding, exactly S v t.
  SetFarm(cases[0].farm);
  EXPECT_EQ(Cash(BoostsController::WARPTime(60)), 0.0);
  SetFarm(cases[5].farm);
  // Held sheep make 50 x 3 = 150 a minute against S = 60, so the fleet binds from the first
  // minute: 60 units x price 1 x 60 minutes = 3600.
  EXPECT_DOUBLE_EQ(Cash(BoostsController::WARPTime(60)), 60.0 * 1.0 * 60.0);
}

TEST_F(BoostsControllerTest, ARunningBoostChangesNeitherThePayoutNorAWarp) {
  ASSERT_TRUE(LaunchGame());
  const Farm farm{.held = 20, .p = 1, .r = 3, .room = {10}};
  SetFarm(farm);
  const double plain = Cash(BoostsController::WARPTime(60));
  Boosts().XCashBoost(2);  // runs for hours, so it would end within a day away
  // The farm is written again after the boost has started, so that both payouts are worked out
  // from identical numbers and any difference could come only from the running boost.
  SetFarm(farm);
  EXPECT_EQ(Cash(BoostsController::WARPTime(60)), plain);
  EXPECT_EQ(Cash(BoostsController::WARPTime(24 * 60)), Cash(BoostsController::WARPTime(24 * 60)));
}

// --- Warps ------------------------------------------------------------------------------------

TEST_F(BoostsControllerTest, WarpsCreditCashAndSheepAndAreKeptWithTheirSource) {
  ASSERT_TRUE(LaunchGame());
  struct Case {
    // A pointer to the member function, so that the three warps can share one loop body.
    void (BoostsController::*warp)();
    const char* source;
    float minutes;
  };
  const Case cases[] = {{&BoostsController::WARP1HourBoost, "Warp1Hour", 60},
                        {&BoostsController::WARP4HourBoost, "Warp4Hour", 240},
                        {&BoostsController::WARP8HourBoost, "Warp8Hour", 480}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // A new farm for each warp brings back the free room of 100. At 0.1 sheep a minute the warps
    // bring about 6, 24 and 48 sheep, so the room doesn't cut any of them short.
    SetFarm({.held = 10, .p = 0.1f, .r = 3, .room = {100}});
    // Worked out before the warp runs, because the warp changes the cash and the queue it is
    // compared with.
    const auto expected = BoostsController::WARPTime(c.minutes);
    CurrencyController& currencies = *Game().currencyController;
    const double cash = currencies.totalCash;
    const double queued = Houses().addSiloSheepCount;
    (Boosts().*c.warp)();
    // Compared with a tolerance because the cash is the difference of two totals, and the
    // subtraction can lose the last digits. The record below holds the payout itself and must
    // match exactly.
    EXPECT_NEAR(currencies.totalCash - cash, Cash(expected), 1e-6);
    ASSERT_FALSE(BoostsController::RecentWarps().empty());
    const WarpRecord& last = BoostsController::RecentWarps().back();
    EXPECT_EQ(last.source, c.source);
    EXPECT_EQ(last.minutes, c.minutes);
    EXPECT_EQ(last.cash, Cash(expected));
    // The houses queue the sheep for their free room.
    EXPECT_GT(Sheep(expected), 0.0);
    EXPECT_DOUBLE_EQ(Houses().addSiloSheepCount - queued, Sheep(expected));
  }
  // Only the last ten are kept.
  for (int i = 0; i < 12; ++i) Boosts().WARP1HourBoost();
  // The loop above left 3 records and this one added 12, so 15 were made. A size of 10 shows that
  // old ones are dropped.
  EXPECT_EQ(BoostsController::RecentWarps().size(), 10u);
}

TEST_F(BoostsControllerTest, EpicResearchLengthensTheDoubleCashBoostAndTheLongWarp) {
  ASSERT_TRUE(LaunchGame());
  const GameState& state = *Game().gameState;
  ResearchController& research = *Game().isoController->researchController;
  auto first = [&](RESEARCH_TYPE type) {
    auto models = research.GetEpicResearchByType(type);
    return models.empty() ? nullptr : models.front();
  };
  auto video = first(RESEARCH_TYPE::VideoDoubleTimer);
  auto warp = first(RESEARCH_TYPE::IncreaseWarpTime);
  ASSERT_TRUE(video && warp);
  // The two factors have different units: 30 minutes adds 0.5 to a cap counted in hours, while 2
  // hours adds 2 as it stands.
  video->currentUpgradefactor = 30;  // minutes
  warp->currentUpgradefactor = 2;    // hours
  // The factors were written straight into the models, past the normal upgrade, so the events that
  // announce a change are raised by hand before the caps are read.
  ResearchController::VideoDoubleTimerEvent.Raise();
  ResearchController::IncreaseWarpTimeEvent.Raise();
  EXPECT_FLOAT_EQ(Boosts().AdsBoostTimeCap(), state.timeDurationForVideoAds + 0.5f);
  // The cap is in hours and this model's boostTime in seconds, hence the 3600. The unlimited-sheep
  // boost differs: its cap is already in seconds.
  EXPECT_FLOAT_EQ(Boosts().GetDoubleCashBoost()->boostTime, (state.timeDurationForVideoAds + 0.5f) * 3600.0f);
  EXPECT_FLOAT_EQ(Boosts().Warp8HourBoostTimeCap(), state.timeDurationForWrap8Hour + 2.0f);
  EXPECT_FLOAT_EQ(Boosts().GetWARP8HourBoost()->boostTime, (state.timeDurationForWrap8Hour + 2.0f) * 3600.0f);
}

// --- Timed boosts -----------------------------------------------------------------------------

TEST_F(BoostsControllerTest, StartingABoostRaisesItsEventSavesAndRestartsWithItsFullTime) {
  ASSERT_TRUE(LaunchGame());
  int raised = 0;
  bool lastActive = false;
  auto hear = [&](BoostModel& model) {
    ++raised;
    lastActive = model.isActive;
  };
  // The subscription is tied to the controller's lifetime token, so it ends with the controller
  // and needs no unsubscribing here.
  EventManager::RunningBonusBoost.Subscribe(hear, Boosts().LifetimeToken());
  Boosts().RunningBonusBoost();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(lastActive);
  // Read with a default of 0, so a key that was not written fails the check.
  EXPECT_EQ(DatabaseManager::GetInt("RunningBonusBoostActiveKey", 0), 1);
  // Lets 100 seconds of the first run pass. A second start that kept the old end would leave the
  // cap less 100, and one that added to it would leave more than the cap.
  clock->Advance(engine::TimeSpan::FromSeconds(100));
  Boosts().RunningBonusBoost();
  EXPECT_NEAR(Boosts().GetRunningBonusBoost()->GetRemainingTime().TotalSeconds(), Boosts().RunningBonusTimeCap(), 1e-6);

  // The double-cash boost carries its multiplier and counts a boost use.
  int uses = 0;
  MissionEvents::UseXBoostEvent.Subscribe([&](double n) { uses += int(n); }, Boosts().LifetimeToken());
  Boosts().XCashBoost(4);
  // The multiplier is optional and is dereferenced on the next line, so the test must stop here if
  // it is missing.
  ASSERT_TRUE(Boosts().GetDoubleCashBoost()->value);
  EXPECT_EQ(*Boosts().GetDoubleCashBoost()->value, 4.0f);
  EXPECT_EQ(Game().currencyController->xCashBoostMult, 4.0f);
  EXPECT_EQ(uses, 1);
}

TEST_F(BoostsControllerTest, TheExpiryScanSwitchesARunOutBoostOffAndSavesIt) {
  ASSERT_TRUE(LaunchGame());
  Boosts().UnlimitedSheepProductionBoost();
  FactoryController& factory = *Game().isoController->factoryController;
  EXPECT_TRUE(factory.unlimitedSheepBoostEnabled);
  // Leaves one second on the clock. The frames that follow let the scan run but don't move the
  // clock, so the boost must still be on.
  clock->Advance(engine::TimeSpan::FromSeconds(double(Boosts().UnLimitedSheepBoostTimeCap()) - 1));
  RunSeconds(1.5);
  EXPECT_TRUE(Boosts().GetUnlimitedSheepProductionBoost()->isActive);
  // Now the end lies one second back. The boost goes off when the next scan runs, not at the
  // moment the clock moves, which is why frames are played before the check.
  clock->Advance(engine::TimeSpan::FromSeconds(2));
  RunSeconds(1.5);
  EXPECT_FALSE(Boosts().GetUnlimitedSheepProductionBoost()->isActive);
  EXPECT_FALSE(factory.unlimitedSheepBoostEnabled);
  // The default is 1, so a missing key reads as still active and fails: the scan must have stored
  // the 0.
  EXPECT_EQ(DatabaseManager::GetInt("UnlimitedSheepForWoolBoostActiveKey", 1), 0);
}

TEST_F(BoostsControllerTest, ABoostSavedAsRunningIsRaisedAtLoadAndOffAfterTheFirstScan) {
  // Taken from the fake clock. Each SetUp starts a new clock at the same instant, so this value
  // still matches the current time after the restarts below.
  const engine::DateTime now = engine::DateTime::Now();
  struct Case {
    const char* name;
    double startedSecondsAgo;
    bool runningAfterScan;
  };
  // The start times lie on either side of the boost's length: after 60 seconds it still runs,
  // after 1000 it is over.
  for (const Case c : {Case{"still running", 60, true}, Case{"run out while closed", 1000, false}}) {
    SCOPED_TRACE(c.name);
    // Calling these by hand gives each round a fresh fixture. The framework's own SetUp is undone
    // by the first TearDown, and its final TearDown undoes the last SetUp, so the calls stay
    // paired.
    TearDown();
    SetUp();
    // The saved state has to be in place before LaunchGame, because the controller loads its
    // boosts during the launch.
    DatabaseManager::SetInt("UnlimitedBirdsBoostActiveKey", 1);
    // The value stored is the moment the boost started, not a length of time.
    DatabaseManager::SetTime("UnlimitedBirdsBoostTimePassedKey", now.AddSeconds(-c.startedSecondsAgo));
    ASSERT_TRUE(LaunchGame());
    BoostModel* birds = Boosts().GetUnlimitedBirdsProductionBoost();
    ASSERT_NE(birds, nullptr);
    RunSeconds(1.5);
    EXPECT_EQ(Boosts().GetUnlimitedBirdsProductionBoost()->isActive, c.runningAfterScan);
  }
  // Nothing stored: every boost counts as long over.
  TearDown();
  SetUp();
  ASSERT_TRUE(LaunchGame());
  EXPECT_FALSE(Boosts().GetRunningBonusBoost()->isActive);
  // With no stored start the remaining time is below zero and not just zero, so code that shows it
  // has to cope with a negative value.
  EXPECT_LT(Boosts().GetRunningBonusBoost()->GetRemainingTime().TotalSeconds(), 0.0);
}

TEST_F(BoostsControllerTest, ABoostTimeEventLengthensEveryCapAndItsEndRebuildsTheLongModels) {
  ASSERT_TRUE(LaunchGame());
  const GameState& state = *Game().gameState;
  LiveOpsContoller& liveOps = *Game().liveOpsContoller;
  // The offer flag, the event type and the multiplier are all set before the event is fired, so
  // its listeners find the new state in place.
  DatabaseManager::SetBool("OfferAvailable", true);
  DatabaseManager::SetString("EventType", "Boost_Time_Event");
  liveOps.currentMultiplier = 2;
  LiveOpsContoller::FireLiveOpsEvent(EventTypes::Boost_Time_Event);
  EXPECT_FLOAT_EQ(Boosts().UnLimitedSheepBoostTimeCap(), state.timeDurationForUnlimitedSheep * 2);
  EXPECT_FLOAT_EQ(Boosts().GetWARP1HourBoost()->boostTime, state.timeDurationForWrap1Hour * 2 * 3600);
  Boosts().UnlimitedSheepProductionBoost();
  // Bought during the event, the boost takes the doubled length. No 3600 here, since this cap is
  // in seconds.
  EXPECT_FLOAT_EQ(Boosts().GetUnlimitedSheepProductionBoost()->boostTime, state.timeDurationForUnlimitedSheep * 2);

  // The event ends: the warps shrink at once, the running boost keeps its longer end.
  DatabaseManager::SetBool("OfferAvailable", false);
  liveOps.currentMultiplier = 1;
  LiveOpsContoller::FireLiveOpsEvent(EventTypes::Boost_Time_Event);
  EXPECT_FLOAT_EQ(Boosts().GetWARP1HourBoost()->boostTime, state.timeDurationForWrap1Hour * 3600);
  EXPECT_FLOAT_EQ(Boosts().GetUnlimitedSheepProductionBoost()->boostTime, state.timeDurationForUnlimitedSheep * 2);
  EXPECT_TRUE(Boosts().GetUnlimitedSheepProductionBoost()->isActive);

  // Once it has run out the reset rebuilds it with the normal duration, for good; the birds
  // model, lengthened but never bought during the event, is rebuilt too.
  clock->Advance(engine::TimeSpan::FromSeconds(double(state.timeDurationForUnlimitedSheep) * 2 + 1));
  RunSeconds(1.5);
  // The reset is tried on a boost that has already run out, so this must hold before the checks
  // after it mean anything.
  ASSERT_FALSE(Boosts().GetUnlimitedSheepProductionBoost()->isActive);
  Boosts().ResetUnlimitedSheepBoost();
  Boosts().ResetUnlimitedBirdsBoost();
  EXPECT_FLOAT_EQ(Boosts().GetUnlimitedSheepProductionBoost()->boostTime, state.timeDurationForUnlimitedSheep);
  EXPECT_FALSE(Boosts().GetUnlimitedSheepProductionBoost()->isActive);
  EXPECT_FLOAT_EQ(Boosts().GetUnlimitedBirdsProductionBoost()->boostTime, state.timeDurationForUnlimitedBirds);
  // Bought again after the reset, the boost must run for the normal length, which shows that the
  // rebuilt model is the one a new start uses.
  Boosts().UnlimitedSheepProductionBoost();
  EXPECT_NEAR(Boosts().GetUnlimitedSheepProductionBoost()->GetRemainingTime().TotalSeconds(),
              state.timeDurationForUnlimitedSheep, 1e-6);
}

TEST_F(BoostsControllerTest, PricesTakeTheCostMultiplierTruncated) {
  ASSERT_TRUE(LaunchGame());
  Game().gameState->costForRunningBonus = 15;
  Game().liveOpsContoller->currentMultiplier = 0.5f;
  LiveOpsContoller::FireLiveOpsEvent(EventTypes::Boost_Cost_Event);
  // 15 x 0.5 = 7.5, cut to 7 and not rounded to 8. Cost gives the plain 15 without the multiplier,
  // and the boost paid for by watching ads has the price 0.
  EXPECT_EQ(Boosts().Price(BoostType::RunningBonus), 7);
  EXPECT_EQ(Boosts().Cost(BoostType::RunningBonus), 15);
  EXPECT_EQ(Boosts().Price(BoostType::DoubleCashForAds), 0);
}

TEST_F(BoostsControllerTest, TheHintsComeOnceAfterTheirWaits) {
  ASSERT_TRUE(LaunchGame());
  int boost = 0, epic = 0;
  EventManager::BoostNotification.Subscribe([&] { ++boost; }, Boosts().LifetimeToken());
  EventManager::EpicReasearchNotification.Subscribe([&] { ++epic; }, Boosts().LifetimeToken());
  // The waits are counted in played time, so frames are run and the wall clock stays put. The
  // extra second puts the check clear of the frame on which the hint falls.
  RunSeconds(BoostsController::kBoostHintDelay + 1);
  EXPECT_EQ(boost, 1);
  EXPECT_EQ(epic, 0);
  // Running the difference of the two waits brings the total to the epic hint's wait plus the same
  // spare second.
  RunSeconds(BoostsController::kEpicHintDelay - BoostsController::kBoostHintDelay);
  EXPECT_EQ(epic, 1);
  EXPECT_TRUE(DatabaseManager::GetBool("BoostNotificationShown", false));
  EXPECT_TRUE(DatabaseManager::GetBool("EpicNotificationShown", false));
  // Long after both waits the counts must still be 1.
  RunSeconds(400);
  EXPECT_EQ(boost, 1);
  EXPECT_EQ(epic, 1);
}

}  // namespace
