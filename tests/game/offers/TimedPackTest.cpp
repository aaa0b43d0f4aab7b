/*
 * Takes the starter pack and the random pack, two offers built on TimedPack, through start,
 * countdown, reload, claim, reminders and grant. An offer's terms come from a text in Configs,
 * which must be set before the offer is created, and its state lives under DatabaseManager keys,
 * so a second pack object over the same store stands for a restart. Time moves only through
 * Advance. The fixture records the pack events as ints, where 2 is the counter and 1 the end, and
 * tests clear those lists just before the step they check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/farm/DogHouseController.h"
#include "game/offers/RandomPackController.h"
#include "game/offers/StarterPack.h"
#include "game/ui/Language.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

int Count(const std::vector<std::string>& calls, const std::string& call) {
  return int(std::count(calls.begin(), calls.end(), call));
}

// The spelling Durration belongs to the format, so keep it. The duration is in minutes and the
// cash in millions: 10 runs for 600 seconds and 5 pays 5,000,000.
const std::string kText = "Durration=10;GoldenWool=2000;CashAmount=5;DogID=1;MultiplierValue=20";

// Varies only the duration and the dog, so a different outcome can be put down to that one value.
std::string TextWith(const std::string& duration, const std::string& dog = "1") {
  return "Durration=" + duration + ";GoldenWool=2000;CashAmount=5;DogID=" + dog + ";MultiplierValue=20";
}

// The packs against an in-memory store and a clock that stands still until moved; the hub's
// pack events are counted.
class TimedPackTest : public GameSceneFixture {
 protected:
  // The handlers capture this and append to the fixture's vectors, so each key is kept for
  // TearDown.
  void SetUp() override {
    GameSceneFixture::SetUp();
    clock = std::make_shared<engine::FakeClockSource>(DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    DateTime::SetClock(clock);
    starterKey = EventManager::triggerStarterPack.Subscribe([this](StarterPackEvent e) { starterEvents.push_back(int(e)); });
    randomKey = EventManager::triggerRandomPack.Subscribe([this](RandomPackEvent e) { randomEvents.push_back(int(e)); });
    buyKey = EventManager::BuyProduct.Subscribe([this](int index) { bought.push_back(index); });
  }
  // The handlers go first, so that nothing raised during the base teardown reaches them. The fake
  // clock goes last, so the base teardown still runs on it.
  void TearDown() override {
    EventManager::triggerStarterPack.Unsubscribe(starterKey);
    EventManager::triggerRandomPack.Unsubscribe(randomKey);
    EventManager::BuyProduct.Unsubscribe(buyKey);
    GameSceneFixture::TearDown();
    DateTime::SetClock(nullptr);
  }
  // Negative seconds turn the clock back.
  void Advance(double seconds) { clock->Advance(TimeSpan::FromSeconds(seconds)); }
  static DateTime Now() { return DateTime::Now(); }
  static double MinutesAfter(const DateTime& start, std::string_view key) {
    return (DatabaseManager::GetTime(key, DateTime()) - start).TotalSeconds() / 60.0;
  }
  // The pack reminders scheduled since the last ClearSent, as "id, minutes, title, text".
  std::vector<std::string> Reminders() const {
    std::vector<std::string> sent;
    // Other reminders of the game are left out. The cast drops fractions of a minute, so one due
    // in 90 seconds reads as 1.
    for (const auto& n : notifications->Sent())
      if (n.id == 10 || n.id == 11)
        sent.push_back(std::to_string(n.id) + ", " + std::to_string(int((n.fireTime - DateTime::UtcNow()).TotalMinutes())) +
                       ", " + n.title + ", " + n.text);
    return sent;
  }
  // Builds the expected line in the format of Reminders(). The wording is looked up in Language,
  // so a changed translation does not break the tests; which selects the first or second message.
  static std::string Reminder(int id, int minutes, int which) {
    const Language* language = Language::Instance();
    const std::string n = std::to_string(which);
    return std::to_string(id) + ", " + std::to_string(minutes) + ", " +
           language->GetText("StarterPackTitleLocalNotification" + n) + ", " +
           language->GetText("StarterPackLocalNotification" + n);
  }

  std::shared_ptr<engine::FakeClockSource> clock;
  engine::EventHandlerKey starterKey{}, randomKey{}, buyKey{};
  std::vector<int> starterEvents, randomEvents, bought;
};

TEST_F(TimedPackTest, AStartStoresTheDurationItsEndAndTheTwoReminderTimes) {
  struct Case {
    std::string duration;
    int minutes, first, second;
  };
  // A duration is capped at 1440 minutes, one day, so 3000 gives the same times as 1440. The
  // reminders lie at 90 and 95 percent: 1296 and 1368 of 1440. They are stored in whole minutes,
  // so for a 10 minute offer 9.5 becomes 10, and for 1 minute both fall on the end.
  for (const Case& c : {Case{"3000", 1440, 1296, 1368}, Case{"10", 10, 9, 10}, Case{"1", 1, 1, 1}, Case{"1440", 1440, 1296, 1368}}) {
    SCOPED_TRACE(c.duration);
    Configs::SetStarterPackData(TextWith(c.duration));
    StarterPack pack;
    const DateTime start = Now();
    starterEvents.clear();
    pack.CreateStarterPack();
    EXPECT_TRUE(pack.StoredRunning());
    EXPECT_EQ(pack.SavedTime, c.minutes);
    EXPECT_EQ(DatabaseManager::GetInt(Constants::SPInitialTime, 0), c.minutes);
    // Despite its name this key holds the end of the offer, a full duration after the start.
    EXPECT_DOUBLE_EQ(MinutesAfter(start, Constants::SPStartTime), c.minutes);
    EXPECT_DOUBLE_EQ(MinutesAfter(start, Constants::SPNotification), c.first);
    EXPECT_DOUBLE_EQ(MinutesAfter(start, Constants::SPNotification1), c.second);
    EXPECT_DOUBLE_EQ(pack.starterPackTimer(), c.minutes * 60.0);
    EXPECT_EQ(starterEvents, std::vector<int>{2}) << "the counter, once";
    EXPECT_EQ(pack.GoldenWoolAmount(), 2000);
    EXPECT_EQ(pack.CashAmount(), 5);
    EXPECT_EQ(pack.MultiplierValue(), 20);
  }
}

TEST_F(TimedPackTest, TextsThatDoNotValidateEndTheOfferAtOnce) {
  // One bad entry is enough to end the offer: a missing or repeated key, a value that is no
  // number, a negative one, one too large for a 32-bit int, or a duration of zero.
  const std::vector<std::string> rejected = {
      "",
      "GoldenWool=2000;CashAmount=5;DogID=1;MultiplierValue=20",  // four entries only
      "Durration=10;GoldenWool=2k;CashAmount=5;DogID=1;MultiplierValue=20",
      "Durration=10;Bonus=1;CashAmount=5;DogID=1;MultiplierValue=20",  // no golden wool
      "Durration=10;GoldenWool=-1;CashAmount=5;DogID=1;MultiplierValue=20",
      "Durration=10;GoldenWool=99999999999;CashAmount=5;DogID=1;MultiplierValue=20",
      "Durration=10;GoldenWool=1;GoldenWool=2;CashAmount=5;DogID=1;MultiplierValue=20",  // repeated key
      TextWith("0"), TextWith("ten"), TextWith("-5"), TextWith(""),
      "GoldenWool=2000;CashAmount=5;DogID=1;MultiplierValue=20;Other=1",  // no duration
  };
  for (const std::string& text : rejected) {
    SCOPED_TRACE(text);
    // Both flags are set first, so that finding them false afterwards shows CreateStarterPack
    // cleared them.
    DatabaseManager::SetBool(Constants::IsStarterPackRunning, true);
    DatabaseManager::SetBool(Constants::IsStarterPackClaimed, true);
    Configs::SetStarterPackData(text);
    StarterPack pack;
    starterEvents.clear();
    pack.CreateStarterPack();
    EXPECT_FALSE(pack.StoredRunning());
    // The default is true, so the key must really hold false; a missing key would fail here.
    EXPECT_FALSE(DatabaseManager::GetBool(Constants::IsStarterPackClaimed, true));
    EXPECT_EQ(starterEvents, std::vector<int>{1}) << "only the end";
  }
  // Before any valid text the reward figures are placeholders.
  StarterPack fresh;
  EXPECT_EQ(fresh.GoldenWoolAmount(), TimedPack::kPlaceholder);
  // Configs still holds the last rejected text at this point, yet a new pack starts from its
  // built-in one because nothing has asked it to read.
  EXPECT_EQ(fresh.serverData, StarterPack::kCompiledText);
}

TEST_F(TimedPackTest, DogIdsOutsideThePackRangeGiveTheFifthDog) {
  // Ids 1 to 14 are kept, and 0, 15 and 20 become 5. Unlike a bad duration, a bad dog id does not
  // end the offer.
  for (auto [configured, given] : {std::pair{"20", 5}, std::pair{"15", 5}, std::pair{"0", 5}, std::pair{"14", 14},
                                   std::pair{"3", 3}, std::pair{"1", 1}}) {
    SCOPED_TRACE(configured);
    Configs::SetStarterPackData(TextWith("10", configured));
    StarterPack pack;
    pack.CreateStarterPack();
    EXPECT_EQ(pack.DogId(), given);
  }
}

TEST_F(TimedPackTest, TheTimerCountsFromTheStoredEndAndSurvivesAClockTurnedBack) {
  Configs::SetStarterPackData(kText);
  StarterPack pack;
  pack.CreateStarterPack();
  // One of the ten minutes is gone, which leaves 600 - 60 = 540 seconds.
  Advance(60);
  EXPECT_DOUBLE_EQ(pack.starterPackTimer(), 540.0);
  EXPECT_DOUBLE_EQ(pack.Timer(), 540.0);
  // A restart reads the same end.
  StarterPack reloaded;
  reloaded.Initialize();
  Advance(0.5);
  EXPECT_DOUBLE_EQ(reloaded.starterPackTimer(), 539.5);

  // Turned back an hour: the figure before the reset, then the whole duration from now.
  Advance(-3600);
  // The stored end now lies 4139.5 seconds ahead, more than the 600 the offer can last, which is
  // how a clock turned back shows. This call still returns that figure but stores a new end, so
  // the next call returns 600. Reading the timer therefore changes state, and the order of these
  // two lines matters.
  EXPECT_DOUBLE_EQ(reloaded.starterPackTimer(), 3600.0 + 539.5);
  EXPECT_DOUBLE_EQ(reloaded.starterPackTimer(), 600.0);
  EXPECT_DOUBLE_EQ(MinutesAfter(Now(), Constants::SPStartTime), 10.0);

  starterEvents.clear();
  // Lands exactly on the end. Nothing ticks in this test, so it is the timer read below that
  // clears the running flag and raises the end event.
  Advance(600);
  EXPECT_DOUBLE_EQ(reloaded.starterPackTimer(), 0.0);
  EXPECT_FALSE(reloaded.StoredRunning());
  EXPECT_EQ(starterEvents, std::vector<int>{1});
}

TEST_F(TimedPackTest, InitializeRaisesTheCounterOfARunningOfferAndEndsOneWhoseTextBroke) {
  struct Case {
    bool starter;
    bool claimed;
    std::string text;
    std::vector<int> events;
    bool running;
  };
  const std::string broken = "Durration=10;GoldenWool=lots;CashAmount=5;DogID=1;MultiplierValue=20";
  // A valid text raises the counter once, or twice when the claimed flag is set. A broken or empty
  // text raises only the end and stops the offer, whatever the claimed flag says. Both packs must
  // behave alike.
  for (const Case& c : {Case{true, false, kText, {2}, true}, Case{true, true, kText, {2, 2}, true},
                        Case{false, false, kText, {2}, true}, Case{false, true, kText, {2, 2}, true},
                        Case{true, false, broken, {1}, false}, Case{false, false, broken, {1}, false},
                        Case{true, false, "", {1}, false}, Case{false, true, "", {1}, false}}) {
    SCOPED_TRACE(testing::Message() << c.starter << c.claimed << " " << c.text);
    // Each pack names its own store keys, so one loop body can write the state of either as an
    // earlier run would have left it.
    const auto& keys = c.starter ? StarterPack::kConfig : RandomPackController::kConfig;
    DatabaseManager::SetBool(keys.runningKey, true);
    DatabaseManager::SetBool(keys.claimedKey, c.claimed);
    DatabaseManager::SetInt(keys.initialTimeKey, 10);
    // The end is 5 minutes away although the text says 10. The 300 seconds expected below show
    // that loading keeps the stored end and does not restart the duration.
    DatabaseManager::SetTime(keys.endTimeKey, Now().AddMinutes(5));
    (c.starter ? Configs::SetStarterPackData : Configs::SetRandomPackData)(c.text);
    starterEvents.clear();
    randomEvents.clear();
    std::unique_ptr<TimedPack> pack;
    if (c.starter)
      pack = std::make_unique<StarterPack>();
    else
      pack = std::make_unique<RandomPackController>();
    pack->Initialize();
    EXPECT_EQ(c.starter ? starterEvents : randomEvents, c.events);
    // Neither pack may raise the other's event.
    EXPECT_TRUE((c.starter ? randomEvents : starterEvents).empty());
    EXPECT_EQ(pack->StoredRunning(), c.running);
    if (c.running) {
      EXPECT_DOUBLE_EQ(pack->PackTimer(), 300.0);
    }
  }
  // An offer that is not running raises nothing.
  DatabaseManager::SetBool(Constants::IsStarterPackRunning, false);
  Configs::SetStarterPackData(kText);
  starterEvents.clear();
  StarterPack idle;
  idle.Initialize();
  EXPECT_TRUE(starterEvents.empty());
}

TEST_F(TimedPackTest, AClaimRequestsThePacksProduct) {
  StarterPack starter;
  RandomPackController random;
  // Neither pack has been created or initialized, so a claim does not depend on a running offer.
  // It only asks for the product, 24 for the starter pack and 26 for the random one; the reward is
  // paid by RewardCallback.
  starter.OfferClaimed();
  random.OfferClaimed();
  EXPECT_EQ(bought, (std::vector<int>{24, 26}));
  EXPECT_EQ(Count(AnalyticsController::RecordedCalls(), "SendUIStarterPackBuyAnalytics"), 1);
  EXPECT_EQ(Count(AnalyticsController::RecordedCalls(), "SendUIRandomPackBuyAnalytics"), 1);
}

TEST_F(TimedPackTest, RemindersComeAtNinetyAndNinetyFivePercentWhileTheStoredOfferRuns) {
  Configs::SetStarterPackData(kText);
  ASSERT_TRUE(LaunchGame());
  StarterPack& pack = *Game().starterPack;
  pack.CreateStarterPack();
  // Drops what the launch and the creation may have scheduled, so the list holds only the result
  // of the next call.
  notifications->ClearSent();
  pack.setNotification();
  EXPECT_EQ(Reminders(), (std::vector<std::string>{Reminder(10, 9, 1), Reminder(11, 10, 2)}));

  // Whole minutes ahead; less than one minute ahead is not scheduled.
  Advance(8 * 60 + 30);
  notifications->ClearSent();
  pack.setNotification();
  EXPECT_EQ(Reminders(), (std::vector<std::string>{Reminder(11, 1, 2)}));
  Advance(40);
  notifications->ClearSent();
  pack.setNotification();
  EXPECT_TRUE(Reminders().empty());

  // A bought offer reminds of nothing, though the memory still says it runs.
  pack.CreateStarterPack();
  pack.RewardCallback();
  // IsRunning() answers from memory and stays true after the grant, so setNotification has to go
  // by the stored flag.
  EXPECT_TRUE(pack.IsRunning());
  notifications->ClearSent();
  pack.setNotification();
  EXPECT_TRUE(Reminders().empty());

  // The random pack schedules none.
  Configs::SetRandomPackData(kText);
  // The pack is started first, so the empty list is not merely the result of an idle offer.
  Game().randomPack->CreateRandomPack();
  notifications->ClearSent();
  Game().randomPack->setNotification();
  EXPECT_TRUE(Reminders().empty());
}

TEST_F(TimedPackTest, TheGrantCreditsWoolCashAndTheDogThenEndsTheOffer) {
  // Dog 20 is out of range, so the starter pack should give dog 5. The random pack gets other
  // amounts, so a mix-up of the two texts would show.
  Configs::SetStarterPackData(TextWith("10", "20"));
  Configs::SetRandomPackData("Durration=10;GoldenWool=2500;CashAmount=7;DogID=3;MultiplierValue=20");
  ASSERT_TRUE(LaunchGame());
  CurrencyController& currencies = *Game().currencyController;
  DogHouseController& house = *Game().dogHouseController;
  for (bool starter : {true, false}) {
    SCOPED_TRACE(starter);
    // The cast gives both branches the common type TimedPack&, which the conditional needs to
    // yield a reference to the real pack.
    TimedPack& pack = starter ? static_cast<TimedPack&>(*Game().starterPack) : *Game().randomPack;
    pack.CreatePack();
    // The balances after a launch are not fixed here, so the grant is measured as a difference.
    // The dog in use is also read anew in each round, since the starter pack changes it.
    const double wool = currencies.GoldenWool();
    const double cash = currencies.TotalCash();
    const int inUse = house.selectedIndex;
    const int cancels = notifications->CancelCount();
    pack.RewardCallback();
    EXPECT_DOUBLE_EQ(currencies.GoldenWool() - wool, starter ? 2000.0 : 2500.0);
    EXPECT_DOUBLE_EQ(currencies.TotalCash() - cash, starter ? 5'000'000.0 : 7'000'000.0);
    EXPECT_FALSE(pack.StoredRunning());
    // The reminders are scheduled anew, the ended offer's among them no more.
    EXPECT_EQ(notifications->CancelCount(), cancels + 1);
    std::vector<int> ids;
    for (const auto& n : notifications->Scheduled()) ids.push_back(n.id);
    // The exact list shows that the pack's ids 10 and 11 are gone. A new reminder elsewhere in the
    // game would change it.
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 4, 5}));
    if (starter) {
      EXPECT_TRUE(house.IsDogAtIndexBeenPurchased(5));
      // selectedIndex holds a dog's order, not its id, hence the conversion.
      EXPECT_EQ(house.selectedIndex, house.IDToOrder(5));
    } else {
      // The text names dog 3, but this pack pays only wool and cash and leaves the dog in use
      // alone.
      EXPECT_FALSE(house.IsDogAtIndexBeenPurchased(3)) << "no dog from the random pack";
      EXPECT_EQ(house.selectedIndex, inUse);
    }
  }
}

TEST_F(TimedPackTest, AGrantAfterTheOfferStoppedPaysTheOfferNotThePlaceholders) {
  ASSERT_TRUE(LaunchGame());
  CurrencyController& currencies = *Game().currencyController;
  struct Case {
    std::string configured;
    double wool, cash;
  };
  // The configured text when it validates, else the built-in offer (2500 and 5 million).
  for (const Case& c : {Case{"Durration=10;GoldenWool=300;CashAmount=2;DogID=1;MultiplierValue=20", 300, 2e6},
                        Case{"Durration=10;GoldenWool=lots", 2500, 5e6}}) {
    SCOPED_TRACE(c.configured);
    Configs::SetRandomPackData(c.configured);
    RandomPackController pack;  // not running: nothing read at load
    pack.Initialize();
    const double wool = currencies.GoldenWool(), cash = currencies.TotalCash();
    // The pack still holds placeholders here, so the grant has to read the text itself before
    // paying. The second text does not validate, so the built-in amounts are paid.
    pack.RewardCallback();
    EXPECT_DOUBLE_EQ(currencies.GoldenWool() - wool, c.wool);
    EXPECT_DOUBLE_EQ(currencies.TotalCash() - cash, c.cash);
  }
}

TEST_F(TimedPackTest, ATakenDogWalksDownToTheFirstOneNotBought) {
  ASSERT_TRUE(LaunchGame());
  DogHouseController& house = *Game().dogHouseController;
  StarterPack& pack = *Game().starterPack;
  // Resets dogs 2 to 13 and then marks the given ones as bought. Dog 1 is free and left as it is.
  auto own = [&house](std::initializer_list<int> ids) {
    for (int id = 2; id <= 13; ++id) house.dogsDict.Find(id)->get()->purchased = false;
    for (int id : ids) house.dogsDict.Find(id)->get()->purchased = true;
  };
  struct Case {
    int configured;
    std::vector<int> owned;  // besides the free dog 1
    int inUseOrder;
    int given;
  };
  // The walk starts at the configured dog and goes down, skipping dogs bought or in use. With 5, 4
  // and 3 bought it gives 2. Dog 1 is never given while another is left: below 2 the walk goes on
  // at 13, so a configured 2 already bought gives 13, and a configured 1 with 13 and 12 bought
  // gives 11. Dog 5 in use but not bought counts as taken and gives 4. When every dog is owned the
  // configured one comes back, so the walk ends.
  for (const Case& c : {Case{5, {}, 1, 5}, Case{5, {5}, 1, 4}, Case{5, {5, 4, 3}, 1, 2}, Case{2, {2}, 1, 13},
                        Case{1, {}, 1, 13}, Case{1, {13, 12}, 1, 11}, Case{6, {6}, 6, 5}, Case{5, {}, 5, 4},
                        Case{4, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 1, 4}}) {
    SCOPED_TRACE(c.configured);
    own({});
    for (int id : c.owned) house.dogsDict.Find(id)->get()->purchased = true;
    house.selectedIndex = c.inUseOrder;
    // Set directly, so that no text or running offer is needed to reach the walk.
    pack.dogID = c.configured;
    EXPECT_EQ(pack.PurchasableDogId(), c.given);
  }
  // The dog in use is known by its order, which need not be its id.
  own({});
  // Dogs 5 and 7 swap orders. Comparing selectedIndex with ids instead of orders would turn both
  // answers round: 5 for the first check and 4 for the second.
  house.dogsDict.Find(5)->get()->orderID = 7;
  house.dogsDict.Find(7)->get()->orderID = 5;
  house.selectedIndex = 7;  // dog 5
  pack.dogID = 5;
  EXPECT_EQ(pack.PurchasableDogId(), 4);
  house.selectedIndex = 5;  // dog 7
  EXPECT_EQ(pack.PurchasableDogId(), 5);
}

}  // namespace
