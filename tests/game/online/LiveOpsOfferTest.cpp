// Live-ops offers in a launched game: the claim of each kind, the figures each channel
// tunes and gives back, the restore at load, the inbox and the offer view.

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/DateTime.h"
#include "engine/core/Texture.h"
#include "engine/objects/Engine.h"
#include "engine/image/Png.h"
#include "engine/net/FakeBackendTransport.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/farm/DeliveryPackageController.h"
#include "game/farm/DroneIsoController.h"
#include "game/farm/FactoryController.h"
#include "game/farm/IsoController.h"
#include "game/offers/BoostsController.h"
#include "game/offers/PiggyBankController.h"
#include "game/offers/VideoAdsController.h"
#include "game/online/LiveOpsContoller.h"
#include "game/online/LiveOpsInbox.h"
#include "game/online/ServerController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/ResearchController.h"
#include "game/ui/LiveOpsViewController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"

namespace fs = std::filesystem;

namespace {

// Fixture for offer tests in a launched game. It gives the test a data folder of its own and a
// fake device that keeps the web addresses it was asked to open. The helpers below put an offer
// straight into the controller, so a test can claim it without passing through the validator or
// the inbox. Tests then move game time on with RunSeconds and read the result from the controllers
// or the stored preferences.
class LiveOpsOfferTest : public GameSceneFixture {
 protected:
  // The data folder has to be set before LaunchGame, as the inbox folders the tests use are
  // expected under the test's own data. The restore test calls this and TearDown by hand between
  // its rows, so the pair must stay repeatable within one test.
  void SetUp() override {
    GameSceneFixture::SetUp();
    // The process id keeps test processes that run side by side out of each other's files.
    data = fs::temp_directory_path() / ("marrowby-liveops-offer-" + std::to_string(::getpid()));
    // A run that stopped before its TearDown may have left files under the same process id.
    fs::remove_all(data);
    engine::Paths::SetDataFolder(data);
    device = std::make_shared<engine::FakeDevice>();
    engine::Device::SetCurrent(device);
  }
  // Undoes SetUp after the base fixture has finished with the game. The server controller goes
  // before the transport is cleared, and the folder is deleted last, once the paths no longer
  // point at it.
  void TearDown() override {
    GameSceneFixture::TearDown();
    if (ServerController::HasSharedInstance()) ServerController::Destroy();
    engine::BackendTransport::SetCurrent(nullptr);
    engine::Device::SetCurrent(nullptr);
    engine::Paths::Reset();
    fs::remove_all(data);
  }

  // Dereferences without a check, so a test must have launched the game before it calls this.
  LiveOpsContoller& LiveOps() { return *Game().liveOpsContoller; }

  // Stores an offer of a kind as the image wait would, ready to be claimed.
  void Offer(EventTypes kind, std::vector<std::pair<std::string, float>> rewards, int minutes = 10) {
    // The record is filled by hand: it has no run day or closing time, and its time is not
    // trimmed. With the default of 10 minutes the offer would last 600 seconds.
    LiveOpsData record;
    record.Reward_Type = std::string(EventTypesName(kind));
    record.Time = minutes;
    record.EventId = "test";
    record.EventType = "DailyEvent";
    // Reward_Data is optional. An empty list leaves it unset, as in a message without the key,
    // rather than set to a list with no entries.
    if (!rewards.empty()) record.Reward_Data = std::move(rewards);
    // SetMessageData takes no arguments, so the record and the action must be in place before it
    // runs.
    LiveOps().jsonClass = record;
    LiveOps().action = kind;
    LiveOps().SetMessageData();
  }

  fs::path data;
  std::shared_ptr<engine::FakeDevice> device;
};

// Each balance is compared after both the claim and the reset, so a reward paid a second time by
// the reset would show as a wrong total.
TEST_F(LiveOpsOfferTest, RewardClaimsPayOnceAndTheirResetRaisesNothing) {
  ASSERT_TRUE(LaunchGame());
  CurrencyController& currencies = *Game().currencyController;
  // Five per cent of this value is 50,000.05. The odd unit makes rounding up visible: rounding
  // down or to the nearest would give 50,000 instead of 50,001.
  Game().levelProgressionController->farmValue = 1'000'001;

  const double cash = currencies.TotalCash();
  Offer(EventTypes::Cash_Reward, {{"SimpleReward", 5}});
  LiveOps().PerformActionOnOfferButton();
  LiveOps().ResetOfferData();
  EXPECT_DOUBLE_EQ(currencies.TotalCash(), cash + 50'001) << "5 % of 1,000,001, rounded up";

  // One currency reward. The held function reads the balance afresh on each call, so the same row
  // serves for the figure before and after the claim.
  struct Row {
    EventTypes kind;
    float reward;
    std::function<double()> held;
    double gain;
  } rows[] = {
      {EventTypes::Spirit_Wool_Reward_Event, 3.8f, [&] { return currencies.SpiritWool(); }, 3},
      {EventTypes::Golden_Wool_Reward, 7.6f, [&] { return currencies.GoldenWool(); }, 7},
      {EventTypes::Lava_Gem_Reward_Event, 2.9f, [&] { return currencies.GoldenBiscuit(); }, 2},
  };
  // The fractions are all above a half, which tells cutting off from rounding: 3.8 pays 3 where
  // rounding would pay 4, 7.6 pays 7 and 2.9 pays 2.
  for (const Row& row : rows) {
    const double before = row.held();
    Offer(row.kind, {{"SimpleReward", row.reward}});
    LiveOps().PerformActionOnOfferButton();
    LiveOps().ResetOfferData();
    EXPECT_DOUBLE_EQ(row.held(), before + row.gain) << EventTypesName(row.kind) << ": whole units, paid once";
  }
  // Golden wool raised after the offer has ended pays nothing.
  const double wool = currencies.GoldenWool();
  LiveOpsContoller::FireLiveOpsEvent(EventTypes::Golden_Wool_Reward);
  EXPECT_DOUBLE_EQ(currencies.GoldenWool(), wool);
}

// Of the five addresses only the first and the last count as web pages. The last has its scheme in
// capitals, so the check must ignore case, and "example.com" without a scheme is refused.
TEST_F(LiveOpsOfferTest, AnOpenUrlOfferOpensOnlyWebPagesAndStoresNoMultiplier) {
  ASSERT_TRUE(LaunchGame());
  for (const char* url : {"https://example.com/offer", "javascript:alert(1)", "file:///etc/passwd", "example.com",
                          "HTTP://example.com/a"}) {
    // The device's list grows over the loop, so the test compares with the length before this
    // claim and not with a fixed number.
    const std::size_t asked = device->RequestedURLs().size();
    Offer(EventTypes::OpenURLEvent, {});
    // The address goes in after SetMessageData has run, so this works only because the claim reads
    // it from the record at that moment.
    LiveOps().jsonClass->OpenURL = url;
    LiveOps().PerformActionOnOfferButton();
    // rfind with position 0 is a test for a prefix. These two prefixes fit the addresses in this
    // list only and are no general rule for web pages.
    const bool web = std::string(url).rfind("https", 0) == 0 || std::string(url).rfind("HTTP", 0) == 0;
    EXPECT_EQ(device->RequestedURLs().size(), asked + (web ? 1 : 0)) << url;
    EXPECT_TRUE(DatabaseManager::GetBool(Constants::OfferClaimed, false)) << "the claim goes on: " << url;
    // An offer without Reward_Data has no multiplier to store, so the neutral 1 must remain.
    EXPECT_FLOAT_EQ(LiveOps().currentMultiplier, 1.0f);
    LiveOps().ResetOfferData();
  }
  EXPECT_TRUE(LoggedError("not a web page"));
}

// Checks the same round for every channel in the table: the figure is 1 while the offer is merely
// stored, takes the offer's value at the claim and returns to 1 at the reset. A new channel of
// this sort needs a row here, with a getter for the figure it tunes.
TEST_F(LiveOpsOfferTest, EachChannelTunesItsFigureAndTheResetGivesItBack) {
  ASSERT_TRUE(LaunchGame());
  GameController& game = Game();
  IsoController& world = *game.isoController;
  // One channel: the offer's kind, the multiplier it carries and a getter for the figure it should
  // change. The getters capture the controllers by reference and are called while the game is
  // still running.
  struct Row {
    EventTypes kind;
    float m;
    std::function<double()> figure;
  } rows[] = {
      {EventTypes::Piggy_Bank_Event, 3.7f, [&] { return game.piggyBankController->piggyBankMultiper; }},
      {EventTypes::Premium_Research_Event, 0.5f, [&] { return world.researchController->epicResearchPriceMultiplier; }},
      {EventTypes::Research_Cost_Event, 0.25f, [&] { return world.researchController->commonResearchPriceMultiplier; }},
      {EventTypes::Clone_Refill_Event, 2.0f, [&] { return world.factoryController->sheepCloneRefillRateMultiplier; }},
      {EventTypes::Clone_Rate_Event, 2.0f, [&] { return world.factoryController->sheepCloningRateMultiplier; }},
      {EventTypes::Box_Reward_Event, 3.0f, [&] { return game.deliveryPackageController->boxReward; }},
      {EventTypes::Stork_Reward_Event, 2.0f, [&] { return world.droneIsoController->strokeRewardEventMultiplier; }},
      {EventTypes::Eagle_Reward_Event, 2.0f, [&] { return world.droneIsoController->eagleRewardEventMultiplier; }},
      {EventTypes::Eagle_Frequenct_Event, 2.0f, [&] { return world.droneIsoController->eagleFrequencEventMultiplier; }},
      {EventTypes::Eagle_Speed_Event, 1.5f, [&] { return world.droneIsoController->eagleSpeedEventMultiplier; }},
      {EventTypes::Boost_Cost_Event, 0.5f, [&] { return game.boostsController->boostCostMultiplier; }},
      {EventTypes::Boost_Time_Event, 2.0f, [&] { return game.boostsController->boostTimeMultiplier; }},
      {EventTypes::Video_Reward_Event, 2.0f, [&] { return game.videoAdsController->videoReward; }},
      {EventTypes::Spirit_Wool_Multiplier_Event, 2.0f, [&] { return game.currencyController->SpiritWoolMultiplier; }},
  };
  for (const Row& row : rows) {
    const char* name = EventTypesName(row.kind).data();
    Offer(row.kind, {{"EventMultiplier", row.m}});
    // This also shows that the rows before it have not touched this figure.
    EXPECT_DOUBLE_EQ(row.figure(), 1.0) << name << ": nothing before the claim";
    LiveOps().PerformActionOnOfferButton();
    // The piggy bank takes whole multipliers, so 3.7 becomes 3. The other values, such as 0.5,
    // 0.25 and 1.5, are exact as floats, which lets them be compared as doubles without a
    // tolerance.
    const double expected = row.kind == EventTypes::Piggy_Bank_Event ? 3.0 : double(row.m);
    EXPECT_DOUBLE_EQ(row.figure(), expected) << name;
    LiveOps().ResetOfferData();
    EXPECT_DOUBLE_EQ(row.figure(), 1.0) << name << ": back at 1";
  }
}

// The odds are stored as one text, joined by commas in the order of the reward list and without
// their names. Whole numbers appear without decimals: 10, 20.5, 30 and 39.5 give
// "10,20.5,30,39.5".
TEST_F(LiveOpsOfferTest, AClaimedWheelOfferStoresItsOddsAndItsResetClearsThem) {
  ASSERT_TRUE(LaunchGame());
  Offer(EventTypes::Spin_Wheel_Probability_Event, {{"2x", 10}, {"3x", 20.5f}, {"4x", 30}, {"8x", 39.5f}});
  LiveOps().PerformActionOnOfferButton();
  EXPECT_EQ(DatabaseManager::GetString(Constants::Probability, ""), "10,20.5,30,39.5");
  LiveOps().ResetOfferData();
  // The fallback "x" differs from the expected text, so a key that was removed instead of
  // overwritten would fail here.
  EXPECT_EQ(DatabaseManager::GetString(Constants::Probability, "x"), "");
}

// Follows a one-minute offer through its life: 60 seconds that stand still until the claim, then
// one second off for each second of game time, and an end that resets the offer without a call
// from the test.
TEST_F(LiveOpsOfferTest, AClaimCountsDownAndEndsTheOffer) {
  ASSERT_TRUE(LaunchGame());
  Offer(EventTypes::Boost_Cost_Event, {{"EventMultiplier", 0.5f}}, 1);
  RunSeconds(3);
  EXPECT_EQ(LiveOps().expiryTime, 60) << "an unclaimed offer does not count down";
  LiveOps().PerformActionOnOfferButton();
  // The extra 0.2 seconds put the check clearly after the tenth tick and before the eleventh.
  RunSeconds(10.2);
  EXPECT_EQ(LiveOps().expiryTime, 50);
  // The remaining time is stored while it runs, which is what lets a later launch pick the offer
  // up again.
  EXPECT_EQ(DatabaseManager::GetInt(Constants::ExpiryTime, 0), 50);
  // With the 10.2 seconds above this makes 62.2 seconds since the claim, past the 60 the offer
  // lasts.
  RunSeconds(52);
  EXPECT_FALSE(LiveOps().IsOfferAvailable());
  EXPECT_EQ(DatabaseManager::GetString(Constants::EventType, ""), "none");
  EXPECT_FLOAT_EQ(Game().boostsController->boostCostMultiplier, 1.0f);
  EXPECT_FALSE(LiveOps().HasRecord());
}

// Three messages wait in the folder: a is cut off in the middle, b is sound and c repeats b's id.
// One call to Poll deals with at most one message and moves its files to "done" or "rejected".
// While an offer is starting or on, Poll leaves the folder as it is.
TEST_F(LiveOpsOfferTest, TheInboxTakesTheOldestMessageOnlyWhileNoOfferIsOn) {
  ASSERT_TRUE(LaunchGame());
  LiveOpsInbox* inbox = engine::Engine::Instance().FindObjectOfType<LiveOpsInbox>(true);
  ASSERT_NE(inbox, nullptr);
  const fs::path folder = LiveOpsInbox::Folder("inbox");
  fs::create_directories(folder);
  // Messages carry their instants as milliseconds since the start of 1970 in UTC. The run day is
  // now and the closing time is 3,600,000 ms, or one hour, later.
  const double now =
      (engine::DateTime::UtcNow() - engine::DateTime(1970, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc)).TotalMilliseconds();
  // Counts down with each message: a is dated 100 seconds back, b 99 and c 98. Explicit times are
  // needed because files written in quick succession might otherwise share one.
  int age = 100;
  auto write = [&](const std::string& name, const std::string& body) {
    std::ofstream(folder / name) << body;
    // Each message written is younger than the one before.
    fs::last_write_time(folder / name, fs::file_time_type::clock::now() - std::chrono::seconds(age--));
  };
  // The doubled braces are fmt's way of writing a single one. The plus sign in the header is there
  // on purpose, for the check of the stored text below.
  auto offer = [&](const std::string& id) {
    return fmt::format(
        R"([{{"Reward_Type": "Boost_Time_Event", "EventId": "{}", "Time": 30, "EventType": "DailyEvent",
              "Reward_Data": {{"EventMultiplier": 2}}, "RunDay": {}, "ClosingTime": {}, "Header": "A+B"}}])",
        id, now, now + 3'600'000);
  };
  write("a.json", "[{\"Reward_Type\": ");
  write("b.json", offer("first"));
  // The pictures are written without the helper, so they do not use up an age. They belong to
  // b.json by the first part of their names.
  std::ofstream(folder / "b-icon.png", std::ios::binary) << "not a picture";
  const std::vector<std::uint8_t> png = engine::Png::Encode(engine::Texture(4, 2, {10, 20, 30, 255}));
  std::ofstream(folder / "b-cover.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  write("c.json", offer("first"));

  // The refusal uses up this call: b is not tried until the next one, even though it is already
  // waiting.
  EXPECT_FALSE(inbox->Poll()) << "the oldest is broken";
  EXPECT_TRUE(fs::exists(LiveOpsInbox::Folder("rejected") / "a.json"));
  EXPECT_TRUE(inbox->Poll());
  // The icon moves along with its message even though it could not be decoded.
  for (const char* file : {"b.json", "b-icon.png", "b-cover.png"}) EXPECT_TRUE(fs::exists(LiveOpsInbox::Folder("done") / file)) << file;
  EXPECT_TRUE(LiveOps().checkingOffer);
  EXPECT_TRUE(LiveOps().coverDownloaded);
  EXPECT_FALSE(LiveOps().iconImageDownloaded) << "the icon does not decode";
  // The text is stored as description, plus sign, header. A plus inside the header is dropped so
  // that the view can split at the single one left: with no description, "A+B" becomes "+AB".
  EXPECT_EQ(DatabaseManager::GetString(Constants::LiveOpsJsonData, ""), "+AB");
  // The message names no button text, so the record's default is stored.
  EXPECT_EQ(DatabaseManager::GetString(Constants::HelpshiftButton, ""), "Accept Offer");
  EXPECT_EQ(DatabaseManager::GetString(Constants::LiveopsIdHistory, ""), "first");

  EXPECT_FALSE(inbox->Poll()) << "an offer is starting";
  EXPECT_TRUE(fs::exists(folder / "c.json"));
  // The icon never arrives, so the offer has to wait out the time allowed for pictures, which 31
  // seconds cover.
  RunSeconds(31);
  EXPECT_TRUE(LiveOps().IsOfferAvailable()) << "shown once the image wait is over";
  // Compared with the record and not with 1800, because in a run shortly before midnight the
  // validator trims the 30 minutes.
  EXPECT_EQ(LiveOps().expiryTime, LiveOps().jsonClass->Time * 60);
  EXPECT_FALSE(inbox->Poll()) << "an offer is on";
  EXPECT_TRUE(fs::exists(folder / "c.json"));

  // With the offer gone the inbox looks at c at last. Its id is already in the history, so it is
  // refused although the message itself is sound.
  LiveOps().ResetOfferData();
  EXPECT_FALSE(inbox->Poll()) << "the same campaign is not taken twice";
  EXPECT_TRUE(fs::exists(LiveOpsInbox::Folder("rejected") / "c.json"));
  EXPECT_FALSE(LiveOps().IsOfferAvailable());
}

// The same acceptance, with the message coming from the back end's title data. The fake transport
// answers the login and the title data but refuses both picture downloads, so the test shows that
// pictures are asked for and yet not required.
TEST_F(LiveOpsOfferTest, TheBackEndsMessageIsTakenOnceWithThePicturesItCouldFetch) {
  using engine::FakeBackendTransport;
  using engine::backend::Operation;
  // The transport and its answers are set up before the launch, so that a login made during the
  // launch already finds them.
  auto transport = std::make_shared<FakeBackendTransport>();
  engine::BackendTransport::SetCurrent(transport);
  device->SetInternetReachable(true);
  const double now =
      (engine::DateTime::UtcNow() - engine::DateTime(1970, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc)).TotalMilliseconds();
  const std::string message = fmt::format(
      R"([{{"Reward_Type": "Boost_Time_Event", "EventId": "remote", "Time": 30, "EventType": "DailyEvent",
            "Reward_Data": {{"EventMultiplier": 2}}, "RunDay": {}, "ClosingTime": {}}}])",
      now, now + 3'600'000);
  transport->AnswerAlways(Operation::LoginWithCustomID,
                          FakeBackendTransport::Reply::WithData({{"PlayFabId", "P1"}, {"SessionTicket", "t1"}}));
  // The title data holds the message under one key and the paths of its two pictures under two
  // others. Those paths are what the download calls must carry.
  transport->AnswerAlways(Operation::GetTitleData,
                          FakeBackendTransport::Reply::WithData({{"Data",
                                                                                 {{LiveOpsInbox::kTitleDataKey, message},
                                                                                  {LiveOpsInbox::kCoverContent, "LiveOpsCoverImage/1"},
                                                                                  {LiveOpsInbox::kIconContent, "LiveOpsIconImage/2"}}}}));
  transport->AnswerAlways(Operation::GetContentDownloadUrl,
                          FakeBackendTransport::Reply::WithError(engine::backend::Error::ContentNotFound, "no such content"));
  ASSERT_TRUE(LaunchGame());
  LiveOpsInbox* inbox = engine::Engine::Instance().FindObjectOfType<LiveOpsInbox>(true);
  ASSERT_NE(inbox, nullptr);
  ServerController& server = ServerController::SharedInstance();
  // Asks for the title data by hand only if the launch has not already brought it.
  if (server.TitleData().empty()) server.Create({}, {}, {}, inbox);
  // Steps in tenths of a second for at most 6 seconds, so the test goes on as soon as the answer
  // is in and still ends if it never comes.
  for (int i = 0; i < 60 && server.TitleData().empty(); ++i) RunSeconds(0.1);
  ASSERT_EQ(server.TitleData().count(LiveOpsInbox::kTitleDataKey), 1u);

  // The result is not checked: the pictures are fetched over later frames, and the offer is taken
  // only when that is over.
  inbox->Poll();
  for (int i = 0; i < 60 && inbox->Fetching(); ++i) RunSeconds(0.1);
  EXPECT_FALSE(inbox->Fetching());
  std::vector<std::string> asked;
  // Picks the download requests out of all recorded calls, in the order made: cover first, then
  // icon, one request each.
  for (const auto& call : transport->Calls())
    if (call.op == Operation::GetContentDownloadUrl) asked.push_back(call.body.value("Key", ""));
  EXPECT_EQ(asked, (std::vector<std::string>{"LiveOpsCoverImage/1", "LiveOpsIconImage/2"})) << "the published paths";
  EXPECT_TRUE(LiveOps().checkingOffer) << "accepted without its pictures";
  RunSeconds(31);
  EXPECT_TRUE(LiveOps().IsOfferAvailable());
  EXPECT_EQ(DatabaseManager::GetString(Constants::LiveopsIdHistory, ""), "remote");

  LiveOps().ResetOfferData();
  EXPECT_FALSE(inbox->Poll());
  // The title data still holds the same text after the reset. The unchanged count shows that it is
  // passed over before any picture is requested again.
  EXPECT_EQ(transport->CallCount(Operation::GetContentDownloadUrl), asked.size()) << "the same text is taken once";
  EXPECT_FALSE(LiveOps().IsOfferAvailable());
}

// The restore compares the day number within the year. A start one year back on the same number
// therefore counts as the same day, while yesterday's start resets the offer and its multiplier.
TEST_F(LiveOpsOfferTest, AStoredOfferIsRestoredOnTheSameDayAndResetOnAnother) {
  struct Row {
    const char* name;
    int daysAgo;
    bool restored;
  } rows[] = {{"today", 0, true}, {"a year ago on the same day number", 365, true}, {"yesterday", 1, false}};
  for (const Row& row : rows) {
    // Each row needs a launch of its own on clean data. The first TearDown here ends the set-up
    // the framework made, and the framework's final one ends the last row's.
    TearDown();
    SetUp();
    const engine::DateTime now = engine::DateTime::Now();
    engine::DateTime started = now.AddDays(-row.daysAgo);
    // When the year before was a leap year, 365 days back lands one number too high: from day 60
    // it gives day 61, and 366 days give day 60 again.
    if (row.daysAgo == 365 && started.DayOfYear() != now.DayOfYear()) started = now.AddDays(-366);
    // These are the values a claimed offer leaves behind. They must be written before the launch,
    // since the restore happens while the game loads.
    DatabaseManager::SetBool(Constants::OfferAvailable, true);
    DatabaseManager::SetBool(Constants::OfferClaimed, true);
    DatabaseManager::SetString(Constants::EventType, "Boost_Cost_Event");
    DatabaseManager::SetInt(Constants::ExpiryTime, 300);
    DatabaseManager::SetFloat(Constants::EventMultiplier, 0.5f);
    DatabaseManager::SetTime(Constants::EventStartTime, started);
    // Five minutes match the 300 seconds stored above. The run day and closing time lie one
    // millisecond after the start of 1970, so a restore that checked the window again would fail
    // here.
    DatabaseManager::SetString(Constants::LiveOpsEventJsonData,
                               R"({"Reward_Type": "Boost_Cost_Event", "Time": 5, "EventType": "DailyEvent",
                                   "Reward_Data": {"EventMultiplier": 0.5}, "RunDay": 1, "ClosingTime": 1})");
    ASSERT_TRUE(LaunchGame()) << row.name;
    EXPECT_FALSE(LiveOps().checkingOffer) << row.name;
    EXPECT_EQ(LiveOps().IsOfferAvailable(), row.restored) << row.name;
    EXPECT_FLOAT_EQ(Game().boostsController->boostCostMultiplier, row.restored ? 0.5f : 1.0f) << row.name;
    EXPECT_EQ(LiveOps().IconShown(), row.restored) << row.name;
    // The controller reports the group of the offer, "EventMultiplier", while the stored
    // preference holds its kind, "Boost_Cost_Event".
    EXPECT_EQ(LiveOps().EventType(), row.restored ? "EventMultiplier" : "none") << row.name;
  }
}

// Both functions are static, so no game is launched. 3725 seconds are 1 hour, 2 minutes and 5
// seconds, and a negative time reads as zero.
TEST(LiveOpsViewText, TheCountdownReadsHoursMinutesAndSeconds) {
  EXPECT_EQ(LiveOpsViewController::FormatTime(3725), "01:02:05");
  EXPECT_EQ(LiveOpsViewController::FormatTime(0), "00:00:00");
  EXPECT_EQ(LiveOpsViewController::FormatTime(86399), "23:59:59");
  EXPECT_EQ(LiveOpsViewController::FormatTime(-1), "00:00:00");
  // One-shot offers are finished by their claim. The others either run on for a time or, like the
  // bundle, go on to a purchase.
  for (const char* kind : {"SimpleReward", "OpenURL", "News"}) EXPECT_TRUE(LiveOpsViewController::IsOneShot(kind));
  for (const char* kind : {"EventMultiplier", "SpinWheel", "HolidayBundle", "none"})
    EXPECT_FALSE(LiveOpsViewController::IsOneShot(kind));
}

// Opens the view three times on one lasting offer: to claim it and be led to the menu, to see that
// a second close leads nowhere, and to watch the offer run out while the view is open.
TEST_F(LiveOpsOfferTest, TheViewLeadsToTheOffersMenuOnceAndShowsTheEnd) {
  ASSERT_TRUE(LaunchGame());
  // The part before the plus sign is the description and the part after it the header.
  DatabaseManager::SetString(Constants::LiveOpsJsonData, "Half price today+Boost sale");
  Offer(EventTypes::Boost_Cost_Event, {{"EventMultiplier", 0.5f}}, 1);
  ViewController& views = *Game().viewController;
  // Creates the view, gives its transition half a second and looks for an active controller.
  // Callers must take the returned pointer anew after each opening.
  auto open = [&] {
    views.CreateView(ViewController::GetViewModel(View::LiveOpsMessageView, ViewTransition::BounceView));
    RunSeconds(0.5);
    return engine::Engine::Instance().FindObjectOfType<LiveOpsViewController>(false);
  };
  LiveOpsViewController* view = open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->HeaderText->text(), "Boost sale");
  EXPECT_EQ(view->DescriptionText->text(), "Half price today");
  EXPECT_TRUE(view->menuButton->activeSelf());

  view->PerformActionOnOfferButton();
  EXPECT_TRUE(DatabaseManager::GetBool(Constants::OfferClaimed, false));
  EXPECT_FLOAT_EQ(Game().boostsController->boostCostMultiplier, 0.5f);
  RunSeconds(1.5);
  EXPECT_TRUE(views.ViewShown(View::LiveOpsMessageView)) << "a lasting offer keeps the view open";
  // About 1.5 of the 60 seconds have gone, so the text should read 00:00:5x. Only the tens digit
  // is matched, which spares the test from depending on the exact frame.
  EXPECT_NE(view->menuTime->text().find(":00:5"), std::string::npos) << view->menuTime->text();

  view->OnPressCrossBtn();
  RunSeconds(0.5);
  TabViewController& tabs = *views.tabViewController;
  EXPECT_TRUE(tabs.IsTabPanelOpen());
  EXPECT_EQ(tabs.currentTabIndex, 1) << "the Boost tab";
  Game().CloseTabPanel();
  RunSeconds(0.5);

  view = open();
  ASSERT_NE(view, nullptr);
  view->OnPressCrossBtn();
  RunSeconds(0.5);
  EXPECT_FALSE(tabs.IsTabPanelOpen()) << "only the first close leads to the menu";

  view = open();
  ASSERT_NE(view, nullptr);
  // Longer than the whole offer, so it ends here however many seconds the steps above have used.
  RunSeconds(62);
  EXPECT_EQ(view->menuTime->text(), "Event Ended");
  EXPECT_FALSE(view->menuButton->activeSelf());
  EXPECT_FALSE(LiveOps().IconShown());
}

// A one-shot offer needs no reset from outside: the claim pays, closes the view, ends the offer
// and hides the icon, and no menu opens afterwards.
TEST_F(LiveOpsOfferTest, AOneShotOfferClosesTheViewAndEndsAtItsClaim) {
  ASSERT_TRUE(LaunchGame());
  // Without a plus sign the text cannot be split, and both fields of the view stay blank.
  DatabaseManager::SetString(Constants::LiveOpsJsonData, "no plus here");
  Offer(EventTypes::Cash_Reward, {{"SimpleReward", 5}});
  ViewController& views = *Game().viewController;
  views.CreateView(ViewController::GetViewModel(View::LiveOpsMessageView, ViewTransition::BounceView));
  RunSeconds(0.5);
  auto* view = engine::Engine::Instance().FindObjectOfType<LiveOpsViewController>(false);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->HeaderText->text(), "");
  EXPECT_EQ(view->DescriptionText->text(), "");
  const double cash = Game().currencyController->TotalCash();
  // Five per cent of 1000 is exactly 50, so rounding plays no part in this check.
  Game().levelProgressionController->farmValue = 1000;
  view->PerformActionOnOfferButton();
  RunSeconds(0.5);
  EXPECT_FALSE(views.ViewShown(View::LiveOpsMessageView));
  EXPECT_DOUBLE_EQ(Game().currencyController->TotalCash(), cash + 50);
  EXPECT_FALSE(LiveOps().IsOfferAvailable());
  EXPECT_FALSE(LiveOps().IconShown());
  EXPECT_FALSE(views.tabViewController->IsTabPanelOpen());
}

// The bundle is announced once, when the message is accepted, and not again at the claim. The
// claim leads to a purchase request with the product's id, which goes out only after a delay.
TEST_F(LiveOpsOfferTest, AHolidayBundleIsOfferedAtAcceptanceAndAskedForFromTheView) {
  ASSERT_TRUE(LaunchGame());
  int offered = 0;
  LiveOpsContoller::HolidayBundleEvent.Subscribe([&] { ++offered; });
  std::vector<std::string> asked;
  // The handler writes to a local list by reference, so the event is cleared at the end of the
  // test, before that list goes away.
  EventManager::BuyProductByID.Subscribe([&](const std::string& id) { asked.push_back(id); });

  LiveOpsData record;
  record.Reward_Type = "Holiday_Bundle_Reward_Event";
  record.Time = 10;
  record.ProductID = "com.ardenvale.holidaybundle";
  record.Reward_Data = {{"cash", 1.0f}, {"goldenwool", 1.0f}, {"spiritwool", 1.0f}, {"goldenbiscuit", 1.0f}};
  LiveOps().jsonClass = record;
  LiveOps().jsonString = "{}";
  LiveOps().checkingOffer = false;
  // Starts acceptance directly on the record set above. checkingOffer is put to false first, as a
  // true value means that another offer is starting.
  LiveOps().EventInitializer();
  EXPECT_EQ(offered, 1) << "raised at acceptance";
  EXPECT_EQ(LiveOps().HolidayBundleReward, "com.ardenvale.holidaybundle");
  // With both pictures marked as there, the image wait ends early, and 1.5 seconds are enough
  // instead of 31.
  LiveOps().coverDownloaded = LiveOps().iconImageDownloaded = true;
  RunSeconds(1.5);
  ASSERT_TRUE(LiveOps().IsOfferAvailable());

  ViewController& views = *Game().viewController;
  views.CreateView(ViewController::GetViewModel(View::LiveOpsMessageView, ViewTransition::BounceView));
  RunSeconds(0.5);
  auto* view = engine::Engine::Instance().FindObjectOfType<LiveOpsViewController>(false);
  ASSERT_NE(view, nullptr);
  view->PerformActionOnOfferButton();
  EXPECT_EQ(offered, 1) << "the claim raises nothing";
  EXPECT_FLOAT_EQ(LiveOps().currentMultiplier, 1.0f);
  // Right after the click nothing has been requested yet. The request must show up only in the
  // check after the view has closed, and exactly once.
  EXPECT_TRUE(asked.empty());
  RunSeconds(1.0);
  EXPECT_FALSE(views.ViewShown(View::LiveOpsMessageView));
  EXPECT_EQ(asked, std::vector<std::string>{"com.ardenvale.holidaybundle"});
  EventManager::BuyProductByID.Clear();
}

}  // namespace
