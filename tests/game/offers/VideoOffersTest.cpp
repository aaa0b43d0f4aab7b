/*
 * Checks rewarded video offers from the draw of a reward to the bubble in the notification list,
 * together with the sponsor rows and the caps on videos watched. Some tests build a
 * VideoAdsController alone and fill its tables by hand; others launch the game and let seconds
 * run, with AdsTestSupport supplying the video. The controller reads its settings and stored
 * counts when it is constructed, so they must be written before that or before the launch. The
 * forced fractions and the ServerController outlive a single test, so TearDown resets both.
 */
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/core/Configs.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/offers/VideoAdsController.h"
#include "game/offers/cAdsManager.h"
#include "game/online/AnalyticsController.h"
#include "game/online/LiveOpsContoller.h"
#include "game/online/ServerController.h"
#include "game/ui/AdsNotificationModel.h"
#include "game/ui/NotificationController.h"
#include "support/AdsTestSupport.h"
#include "support/GameSceneFixture.h"

namespace {

// For cash the quantity is a percentage of the farm value; for golden wool and builder orbs it is
// the amount itself.
std::shared_ptr<RewardData> Row(float quantity, float weight) {
  auto row = std::make_shared<RewardData>();
  row->RewardQuantity = quantity;
  row->Probability = weight;
  return row;
}

// showIndex lists the counts at which the sponsor appears. The link is used only while the server
// has no addresses of its own to hand out.
std::shared_ptr<SponsorData> Sponsor(int id, std::vector<int> showIndex) {
  auto row = std::make_shared<SponsorData>();
  row->id = id;
  row->enabled = true;
  row->link = "https://sponsor" + std::to_string(id) + ".example";
  row->showIndex = std::move(showIndex);
  return row;
}

}  // namespace

class VideoOffersTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    ads.Install();
  }
  void TearDown() override {
    engine::Random::ClearForced();
    ads.Uninstall();
    ServerController::Destroy();
    GameSceneFixture::TearDown();
  }
  // The game, its ads service started, with a rewarded video loaded or none.
  void Launch(bool videoLoaded) {
    ASSERT_TRUE(LaunchGame());
    ads.Start();
    if (videoLoaded) {
      ASSERT_TRUE(ads.LoadVideo());
    }
  }
  AdsTestSupport ads;
  // Returns the first video offer in the list, or null when there is none. The raw pointer does
  // not keep the model alive, so it should be used only while the bubble is listed.
  AdsNotificationModel* ListedOffer() {
    for (const auto& m : Game().notificationController->notificationList())
      if (auto* offer = dynamic_cast<AdsNotificationModel*>(m.get())) return offer;
    return nullptr;
  }
};

TEST_F(VideoOffersTest, TheDrawPicksTheKindThenARowOfItsTable) {
  struct Case {
    const char* name;
    float roll, walk;  // fractions of the kind roll and of the weighted walk
    float multiplier;
    double farmValue;
    int woolLevel;
    RewardType kind;
    double quantity;
  };
  // The shares of cash, wool and orbs follow one another: a roll of 0.5 lands in cash, 0.75 in
  // wool and 1.0 in orbs. The walk then picks between two rows of equal weight, so 0.1 takes 10 %
  // of 1e9 = 1e8 and 0.9 takes 20 %. A multiplier of 2 changes the kind to cash but not the amount
  // here; ShowAds applies the factor later.
  const Case cases[] = {
      {"cash scaled by the farm value", 0.5f, 0.1f, 1, 1e9, 1, RewardType::Cash, 1e8},
      {"cash's second row", 0.5f, 0.9f, 1, 1e9, 1, RewardType::Cash, 2e8},
      {"cash never below 1,000,000", 0.0f, 0.1f, 1, 1000, 1, RewardType::Cash, 1e6},
      {"a bad farm value still pays the floor", 0.0f, 0.1f, 1, std::numeric_limits<double>::quiet_NaN(), 1,
       RewardType::Cash, 1e6},
      {"golden wool, unscaled", 0.75f, 0.9f, 1, 1e9, 1, RewardType::GoldenWool, 40},
      {"a multiplier forces cash", 0.75f, 0.1f, 2, 1e9, 1, RewardType::Cash, 1e8},
      {"builder orbs at the wool level's row", 1.0f, 0.5f, 1, 1e9, 2, RewardType::builderOrbs, 300},
      {"a wool level past the table takes its last row", 1.0f, 0.5f, 1, 1e9, 40, RewardType::builderOrbs, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Orb rows are chosen by wool level, so a walk fraction may be left over; it must not reach
    // the next case.
    engine::Random::ClearForced();
    VideoAdsController videos;
    videos.adsData.commonRewardPercentage = 70;
    videos.adsData.epicRewardPercentage = 30;
    videos.adsData.builderRewardPercentage = 10;
    videos.videoReward = c.multiplier;
    videos.commonDeliveryReward = {Row(10, 50), Row(20, 50)};
    videos.epicDeliveryReward = {Row(25, 50), Row(40, 50)};
    // The weights are 0 because the level, counted from 0, picks the row: level 2 gives 300, and
    // level 40 stops at the last row, 400.
    for (float q : {100, 200, 300, 400}) videos.builderDeliveryReward.push_back(Row(q, 0));
    engine::Random::ForceFractions({c.roll, c.walk});
    const VideoAdsController::Offer offer = videos.DrawReward(c.farmValue, c.woolLevel);
    EXPECT_EQ(offer.kind, c.kind);
    EXPECT_DOUBLE_EQ(offer.quantity, c.quantity);
  }
}

TEST_F(VideoOffersTest, SettingsAndStoredCountsAreReadWithSafeFallbacks) {
  // Damaged values of two sorts, text where a count belongs and a negative time, are both read as
  // 0. The stored index 2 is sound and kept.
  DatabaseManager::SetString(VideoAdsController::kLifeTimeKey, "many");
  DatabaseManager::SetFloat(VideoAdsController::kTimePassedKey, -5);
  DatabaseManager::SetInt(VideoAdsController::kUrlIndexKey, 2);
  Configs::SetVideoAdIntervalMin("1.5");
  Configs::SetVideoAdIntervalMax("bad");
  Configs::SetVideoAdMaxPerSession(7);
  VideoAdsController videos;
  EXPECT_TRUE(videos.adsData.enabled);
  EXPECT_FLOAT_EQ(videos.adsData.minimunInterval, 1.5f);
  EXPECT_FLOAT_EQ(videos.adsData.maximumInterval, 4.5f) << "a damaged setting falls back to its default";
  EXPECT_FLOAT_EQ(videos.adsData.commonRewardPercentage, 70);
  EXPECT_FLOAT_EQ(videos.adsData.epicRewardPercentage, 30);
  // Without a setting orbs have no share, which is why the launched games further down expect only
  // cash or golden wool.
  EXPECT_FLOAT_EQ(videos.adsData.builderRewardPercentage, 0);
  EXPECT_EQ(videos.adsData.maxPerSession, 7);
  EXPECT_EQ(videos.adsData.maxPerFarm, 3);
  EXPECT_EQ(videos.adsWatchedLifeTime, 0);
  EXPECT_TRUE(LoggedError("AdsWatchedLifeTime"));
  EXPECT_FLOAT_EQ(videos.timePassed, 0);
  EXPECT_EQ(videos.serverURLIndex, 2);
}

TEST_F(VideoOffersTest, SponsorsTakeTheLastMatchingRowAndTheAddressesInTurn) {
  VideoAdsController videos;
  videos.AddSponsordData(Sponsor(1, {3}));
  // Both rows list 3, so the lookup for 3 shows which wins, while 5 matches this row alone.
  videos.AddSponsordData(Sponsor(2, {3, 5}));
  ServerController& server = ServerController::SharedInstance();
  EXPECT_EQ(videos.GetSponsorForCount(3), nullptr) << "the back end's switch is off";

  server.sponsorEnabled = true;
  ASSERT_NE(videos.GetSponsorForCount(3), nullptr);
  EXPECT_EQ(videos.GetSponsorForCount(3)->id, 2) << "the last matching row wins";
  EXPECT_EQ(videos.GetSponsorForCount(4), nullptr);
  EXPECT_EQ(videos.GetSponsorForCount(5)->link, "https://sponsor2.example") << "no addresses: the row's own link";

  server.sponsorUrls = {"https://a.example", "https://b.example", "https://c.example", "https://d.example"};
  std::vector<std::string> links;
  // The lookup is not a plain query: each successful call takes the next address and moves the
  // stored index on, so the fifth call comes back to the first of four.
  for (int i = 0; i < 5; ++i) links.push_back(videos.GetSponsorForCount(3)->link);
  EXPECT_EQ(links, (std::vector<std::string>{"https://a.example", "https://b.example", "https://c.example",
                                             "https://d.example", "https://a.example"}));
  EXPECT_EQ(videos.sponsorsList[1]->link, "https://a.example") << "the address stays with the row";

  struct Case {
    int storedIndex;
    std::size_t listLength;
    const char* taken;
    int next;
  };
  // An index past the end wraps by remainder: 3 in a list of 2 gives 1, the second address, and
  // the next index wraps to 0. Likewise 9 in a list of 4 gives 1 and then 2.
  const Case cases[] = {
      {3, 2, "https://b.example", 0},  // a list shortened since the index was stored
      {9, 4, "https://b.example", 2},
      {-4, 4, "https://a.example", 1},  // a damaged negative index starts at the first
  };
  for (const Case& c : cases) {
    // Refilled for each case, because the resize below may have cut the list.
    server.sponsorUrls.assign({"https://a.example", "https://b.example", "https://c.example", "https://d.example"});
    server.sponsorUrls.resize(c.listLength);
    videos.serverURLIndex = c.storedIndex;
    EXPECT_EQ(videos.GetSponsorForCount(3)->link, c.taken) << c.storedIndex;
    EXPECT_EQ(videos.serverURLIndex, c.next) << c.storedIndex;
  }
}

TEST_F(VideoOffersTest, OffersComeAfterTheirWaitWhileAVideoIsLoaded) {
  struct Case {
    const char* name;
    int session;  // as stored before the launch's tap counts this one
    const char* interval;
    float carriedOver;
    double notBefore;  // seconds of play after the load
  };
  const Case cases[] = {
      {"the first session waits 300 s, whatever the settings", 0, "1", 0, 300},
      {"later sessions wait the drawn interval", 1, "1", 0, 60},
      {"seconds counted in the last launch shorten the wait", 1, "1", 45, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case needs a fresh store and game. The values below have to be written after SetUp and
    // before Launch, which reads them.
    TearDown();
    SetUp();
    DatabaseManager::SetInt("SessionNumber", c.session);
    DatabaseManager::SetFloat(VideoAdsController::kTimePassedKey, c.carriedOver);
    Configs::SetVideoAdIntervalMin(c.interval);
    Configs::SetVideoAdIntervalMax(c.interval);
    Launch(true);
    // The countdown started with the load, a few frames before the launch ended.
    const double counted = Game().videoAdsController->timePassed - c.carriedOver;
    // Stops 1.5 seconds before the offer is due, and the 2 seconds after that end half a second
    // past it. In the last case 45 carried seconds leave 15 of the 60.
    RunSeconds(c.notBefore - counted - 1.5);
    EXPECT_EQ(ListedOffer(), nullptr);
    EXPECT_TRUE(Game().videoAdsController->showAds);
    RunSeconds(2);
    AdsNotificationModel* offer = ListedOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(Game().videoAdsController->showAds) << "the countdown stops while the offer waits";
    EXPECT_TRUE(offer->rewardType == RewardType::Cash || offer->rewardType == RewardType::GoldenWool);
  }
}

TEST_F(VideoOffersTest, WithoutAVideoNoBubbleAndANewWait) {
  // A later session, so the one minute interval applies and not the fixed 300 seconds.
  DatabaseManager::SetInt("SessionNumber", 1);
  Configs::SetVideoAdIntervalMin("1");
  Configs::SetVideoAdIntervalMax("1");
  Launch(false);
  VideoAdsController& videos = *Game().videoAdsController;
  // The facade notes each request (the network ignores one while a load is under way).
  auto requests = [] {
    const auto& calls = AnalyticsController::RecordedCalls();
    return std::count(calls.begin(), calls.end(), "SendAdsBootupAnalytics");
  };
  const auto asked = requests();
  // Just past the 60 second wait. With no video loaded the wait starts over, so timePassed is back
  // to about a second.
  RunSeconds(61);
  EXPECT_EQ(ListedOffer(), nullptr);
  EXPECT_TRUE(videos.showAds) << "a new wait runs";
  EXPECT_LT(videos.timePassed, 5);
  EXPECT_GT(requests(), asked) << "a video is asked for";
  ASSERT_TRUE(ads.LoadVideo());
  RunSeconds(60);
  AdsNotificationModel* first = ListedOffer();
  ASSERT_NE(first, nullptr);
  videos.ShowAds();
  EXPECT_EQ(ListedOffer(), first) << "a second offer does not stack";
  EXPECT_EQ(Game().notificationController->NotificationAddedCount(NotificationType::AdsNotification), 1);

  // A live-ops video multiplier scales the offer and makes it cash.
  Game().notificationController->RemoveNotification(NotificationType::AdsNotification);
  // Setting the multiplier is not enough; the controller takes it over when the event is raised.
  Game().liveOpsContoller->currentMultiplier = 3;
  LiveOpsContoller::VideoRewardEvent.Raise();
  EXPECT_FLOAT_EQ(videos.videoReward, 3);
  // A kind fraction of 0.99 would land in golden wool, so the cash expected below is the
  // multiplier's doing.
  engine::Random::ForceFractions({0.99f, 0.0f});
  videos.ShowAds();
  ASSERT_NE(ListedOffer(), nullptr);
  EXPECT_EQ(ListedOffer()->rewardType, RewardType::Cash);
  // A farm value of 0 gives the 1,000,000 floor whichever row comes up, so the offer must be
  // 3,000,000. The factor is applied after the floor.
  EXPECT_DOUBLE_EQ(ListedOffer()->quantity, 3 * videos.DrawReward(0, 1).quantity);

  // A table with nothing to draw offers nothing and waits again.
  Game().notificationController->RemoveNotification(NotificationType::AdsNotification);
  // The multiplier is still 3 and forces cash, so emptying the cash table alone leaves nothing to
  // draw.
  for (auto& row : videos.commonDeliveryReward) row->Probability = 0;
  // Turned off by hand, so that finding it on again shows ShowAds started a new wait.
  videos.showAds = false;
  videos.ShowAds();
  EXPECT_EQ(ListedOffer(), nullptr);
  EXPECT_TRUE(LoggedError("gives no reward"));
  EXPECT_TRUE(videos.showAds);
}

TEST_F(VideoOffersTest, CapsStopTheOffersUntilAFarmResetOrARelaunch) {
  Launch(false);
  VideoAdsController& videos = *Game().videoAdsController;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(videos.showAds) << i;
    // Reports a finished video directly, which is why the launch needs none loaded.
    videos.AdsWatched();
  }
  EXPECT_FALSE(videos.showAds) << "three per farm";
  EXPECT_EQ(DatabaseManager::GetInt(VideoAdsController::kLifeTimeKey, 0), 3);
  EXPECT_EQ(DatabaseManager::GetInt(VideoAdsController::kPerFarmKey, 0), 3);
  EXPECT_EQ(videos.GetUserState(), (std::map<std::string, std::string>{{"AdsWatchedCount", "3"}}));

  // Both farm resets clear the per-farm count; the fourth video of the session is the last.
  Game().ResetState(true);
  EXPECT_EQ(videos.adsShownCountPerFarm, 0);
  EXPECT_TRUE(videos.showAds);
  videos.AdsWatched();
  EXPECT_FALSE(videos.showAds) << "four per session";
  Game().ResetState(false);
  EXPECT_EQ(videos.adsShownCountPerFarm, 0);
  EXPECT_FALSE(videos.showAds) << "the session's cap holds after a reset";
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(DatabaseManager::GetInt(VideoAdsController::kPerFarmKey, -1), 0);

  // A relaunch starts both counts again and keeps the lifetime count.
  Game().Destroy();
  ASSERT_TRUE(LaunchGame());
  EXPECT_TRUE(Game().videoAdsController->showAds);
  EXPECT_EQ(Game().videoAdsController->adsWatchedLifeTime, 4);
}
