// The recording ads network that game tests drive: calls recorded, answers fired by the test
// to ad objects still held.

#include "engine/ads/RecordingAdsNetwork.h"

#include <gtest/gtest.h>

namespace {

using engine::ads::AdKind;
using engine::ads::RecordingAdsNetwork;

// Walks one rewarded ad from creation to close. The fake answers nothing by itself, so each
// callback is heard only when the test fires it, and the order of the Fire calls is the order
// heard.
TEST(RecordingAdsNetworkTest, RecordsCallsAndFiresAnswersToLiveAdObjects) {
  auto network = std::make_shared<RecordingAdsNetwork>();
  int started = 0;
  network->Start([&] { ++started; });
  // Start alone must not call back; the count moves only at FireStarted.
  EXPECT_EQ(started, 0);
  network->FireStarted();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(network->IsStarted());

  auto ad = network->CreateAd(AdKind::Rewarded, "video-unit");
  std::vector<std::string> heard;
  ad->onLoaded.Subscribe([&] { heard.push_back("loaded"); });
  ad->onOpened.Subscribe([&] { heard.push_back("opened"); });
  ad->onUserEarnedReward.Subscribe([&](engine::ads::Reward r) { heard.push_back("rewarded " + r.type); });
  ad->onClosed.Subscribe([&] { heard.push_back("closed"); });
  EXPECT_FALSE(ad->Show());  // nothing loaded
  ad->Load();
  ad->Load();  // ignored while loading
  // The result tells whether an ad object took the answer, here the one waiting since Load.
  EXPECT_TRUE(network->FireLoaded(AdKind::Rewarded));
  ASSERT_TRUE(ad->Show());
  EXPECT_TRUE(network->IsShowing());
  network->FireOpened(AdKind::Rewarded);
  network->FireEarnedReward(AdKind::Rewarded);
  network->FireClosed(AdKind::Rewarded);
  EXPECT_FALSE(network->IsShowing());
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opened", "rewarded Reward", "closed"}));
  // Four entries for six calls: the Show before loading and the second Load leave no trace, so
  // only requests that were accepted are listed.
  EXPECT_EQ(network->calls, (std::vector<std::string>{"start", "create rewarded video-unit", "load rewarded video-unit",
                                                      "show rewarded video-unit"}));
  // Nothing for another kind, nothing for a dropped object.
  EXPECT_FALSE(network->FireLoaded(AdKind::Interstitial));
  // This drops the test's own pointer, the object the network would have answered.
  ad.reset();
  EXPECT_FALSE(network->FireLoaded(AdKind::Rewarded));
}

TEST(RecordingAdsNetworkTest, ARefusedShowLeavesTheAdvertLoaded) {
  auto network = std::make_shared<RecordingAdsNetwork>();
  // The switch affects Show alone; loading below goes on as usual.
  network->showSucceeds = false;
  auto ad = network->CreateAd(AdKind::Interstitial, "unit");
  ad->Load();
  network->FireLoaded(AdKind::Interstitial);
  EXPECT_FALSE(ad->Show());
  // A refusal does not use up the advert, so it is still loaded and nothing counts as showing.
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_FALSE(network->IsShowing());
}

}  // namespace
