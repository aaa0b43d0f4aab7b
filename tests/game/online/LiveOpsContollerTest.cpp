/*
 * Checks how a live offer is recognised and how its kind is turned into a raised channel. The
 * offer's flag and its kind's name come from the preferences, while the time left is a field of
 * the controller, and both sides must agree before an event counts as on. The channels are static
 * and shared by all controllers, so listeners stay until they are cleared. One table pairs each
 * kind with its channel and drives most of the tests, so a new kind has to be added there in value
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PreferencesStore.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/online/EventTypes.h"
#include "game/online/LiveOpsContoller.h"

namespace {

using Channel = LiveOpsContoller::LiveOpsEvent;

class LiveOpsContollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    // Removes listeners that code run earlier in the same process may have left on the static
    // channels.
    LiveOpsContoller::ResetAllChannels();
  }
  void TearDown() override {
    // The listeners refer to local variables of the test that has just ended, so a later raise
    // must not reach them.
    LiveOpsContoller::ResetAllChannels();
    engine::PreferencesStore::SetCurrent(nullptr);
  }
  // Writes the two stored halves of an offer. The time left is not stored here, so a test that
  // needs it sets expiryTime on its controller.
  static void StoreOffer(bool available, const std::string& type) {
    DatabaseManager::SetBool(Constants::OfferAvailable, available);
    DatabaseManager::SetString(Constants::EventType, type);
  }
};

// One row of the expected mapping. Channels are compared by address, so the pointer must be to the
// controller's own static channel.
struct KindChannel {
  EventTypes kind;
  Channel* channel;  // null: the kind raises nothing
};

// Every kind in value order, with the channel it raises.
const std::vector<KindChannel>& Kinds() {
  using L = LiveOpsContoller;
  // 26 rows, of which 6 raise nothing, leaving 20 channels. The position of a row must equal its
  // enum value, which the names test checks, and the static table keeps the returned reference
  // valid.
  static const std::vector<KindChannel> kinds = {
      {EventTypes::none, nullptr},
      {EventTypes::Piggy_Bank_Event, &L::PiggyBankMultiplierEvent},
      {EventTypes::Premium_Research_Event, &L::EpicResearchCostEvent},
      {EventTypes::Clone_Refill_Event, &L::SheepCloneRefillEvent},
      {EventTypes::Clone_Rate_Event, &L::SheepCloneRateEvent},
      {EventTypes::Box_Reward_Event, &L::BoxRewardEvent},
      {EventTypes::Silo_Capacity_Event, nullptr},
      {EventTypes::Stork_Reward_Event, &L::StrokeMultiplierEvent},
      {EventTypes::Eagle_Reward_Event, &L::EagleMultiplierEvent},
      {EventTypes::Eagle_Frequenct_Event, &L::EagleFrequencyEvent},
      {EventTypes::Eagle_Speed_Event, &L::EagleSpeedEvent},
      {EventTypes::Boost_Cost_Event, &L::BoostCostEvent},
      {EventTypes::Boost_Time_Event, &L::BoostTimeEvent},
      {EventTypes::Research_Cost_Event, &L::CommonResearchCostEvent},
      {EventTypes::Video_Reward_Event, &L::VideoRewardEvent},
      {EventTypes::Spirit_Wool_Reward_Event, &L::SpiritWoolRewardEvent},
      {EventTypes::Research_Quantity_Event, nullptr},
      {EventTypes::Wool_Level_Upgrade_Event, nullptr},
      {EventTypes::Spin_Wheel_Probability_Event, &L::WheelProbabilityEvent},
      {EventTypes::Golden_Wool_Reward, &L::GoldenRewardEvent},
      {EventTypes::Cash_Reward, &L::CashRewardEvent},
      {EventTypes::Spirit_Wool_Multiplier_Event, &L::SpiritWoolMultiplierEvent},
      {EventTypes::Lava_Gem_Reward_Event, &L::LavaGemsRewardEvent},
      {EventTypes::OpenURLEvent, nullptr},
      {EventTypes::NewsEvent, nullptr},
      {EventTypes::Holiday_Bundle_Reward_Event, &L::HolidayBundleEvent},
  };
  return kinds;
}

// The twenty channels in the controller's order.
std::vector<Channel*> Channels() {
  std::vector<Channel*> all;
// Expands once for each entry of the controller's own list, so a channel added there is picked up
// here without an edit.
#define LIVE_OPS_TEST_CHANNEL(channel) all.push_back(&LiveOpsContoller::channel);
  LIVE_OPS_CHANNELS(LIVE_OPS_TEST_CHANNEL)
#undef LIVE_OPS_TEST_CHANNEL
  return all;
}

// The names are what the preferences hold, so changing the spelling of one would stop an offer
// that is already stored from being recognised.
TEST(EventTypesTest, NamesAreTheStoredTextsAndParseBack) {
  ASSERT_EQ(Kinds().size(), kEventTypesNames.size());
  for (std::size_t i = 0; i < Kinds().size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(Kinds()[i].kind), i);
    EXPECT_EQ(ParseEventTypes(EventTypesName(Kinds()[i].kind)), Kinds()[i].kind);
  }
  EXPECT_EQ(EventTypesName(EventTypes::Eagle_Frequenct_Event), "Eagle_Frequenct_Event");
  // The last kind has the value 25, so 26 is the first one outside the list and must give an empty
  // name, not a read past the table.
  EXPECT_EQ(EventTypesName(static_cast<EventTypes>(26)), "");
  // Parsing is exact: a trailing blank, another case or a number in place of the name gives no
  // kind, and so does the empty text.
  for (const char* bad : {"", "None", "Cash_Reward ", "cash_reward", "26"})
    EXPECT_EQ(ParseEventTypes(bad), std::nullopt) << bad;
}

TEST_F(LiveOpsContollerTest, ConstructionDefaults) {
  LiveOpsContoller c;
  EXPECT_EQ(c.currentMultiplier, 1.0f);  // the normal figures before any offer is loaded
  EXPECT_EQ(c.simpleReward, 0.0f);
  EXPECT_EQ(c.HolidayBundleReward, "");
  EXPECT_EQ(c.helpshiftButtonText, "Accept Offer");
  EXPECT_EQ(c.coverImage, "/CoverImage");
  EXPECT_EQ(c.iconImage, "/IconImage");
  EXPECT_TRUE(c.checkingOffer);
  EXPECT_EQ(c.action, EventTypes::none);
  EXPECT_FALSE(c.IsOfferAvailable());  // nothing stored
}

// Zero time left still counts as available and only a negative value ends the offer. In the last
// row the flag is true but never stored, so the answer must be false.
TEST_F(LiveOpsContollerTest, IsOfferAvailable) {
  struct Case {
    bool stored;
    bool available;
    std::int32_t expiry;
    bool expected;
  } cases[] = {
      {false, false, 0, false}, {true, false, 10, false}, {true, true, 0, true},
      {true, true, 600, true},  {true, true, -1, false},  {false, true, 10, false},
  };
  for (const Case& k : cases) {
    // A fresh store for each case, since a flag written by an earlier row would turn "not stored"
    // into "stored".
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    if (k.stored) DatabaseManager::SetBool(Constants::OfferAvailable, k.available);
    LiveOpsContoller c;
    c.expiryTime = k.expiry;
    // A missing key counts as no offer, whatever the time left.
    EXPECT_EQ(c.IsOfferAvailable(), k.expected) << k.stored << k.available << k.expiry;
  }
}

// Tries every pair of stored and asked kinds, 26 by 26, in three states: offer on, time run out
// and flag off. The kind none is no exception and matches when it is the stored one.
TEST_F(LiveOpsContollerTest, IsEventMatchesOnlyTheStoredKindWhileAnOfferIsOn) {
  LiveOpsContoller c;
  for (const KindChannel& stored : Kinds()) {
    const std::string name(EventTypesName(stored.kind));
    for (const KindChannel& asked : Kinds()) {
      // Repeated for each asked kind because the end of the previous pass switched the flag off.
      StoreOffer(true, name);
      c.expiryTime = 5;
      EXPECT_EQ(c.IsEvent(asked.kind), asked.kind == stored.kind)
          << name << " asked " << EventTypesName(asked.kind);
      c.expiryTime = -1;  // run out
      EXPECT_FALSE(c.IsEvent(asked.kind));
      // The time is made positive again so that the stored flag is the only reason left for the
      // refusal.
      c.expiryTime = 5;
      StoreOffer(false, name);
      EXPECT_FALSE(c.IsEvent(asked.kind));
    }
  }
}

TEST_F(LiveOpsContollerTest, IsEventIgnoresDamagedOrMissingKindNames) {
  LiveOpsContoller c;
  DatabaseManager::SetBool(Constants::OfferAvailable, true);
  EXPECT_TRUE(c.IsEvent(EventTypes::none));  // no stored kind reads as "none"
  EXPECT_FALSE(c.IsEvent(EventTypes::Cash_Reward));
  // A name that is stored but unreadable differs from a missing one: it matches no kind at all,
  // not even none. The text "20" is the number of Cash_Reward and must not be taken for its name.
  for (const char* bad : {"", "cash_reward", "Cash_Reward\r", "20"}) {
    DatabaseManager::SetString(Constants::EventType, bad);
    for (const KindChannel& k : Kinds()) EXPECT_FALSE(c.IsEvent(k.kind)) << bad;
  }
  EXPECT_FALSE(c.IsEvent(static_cast<EventTypes>(99)));
}

TEST_F(LiveOpsContollerTest, FireLiveOpsEventRaisesOnlyTheKindsChannel) {
  std::vector<Channel*> channels = Channels();
  ASSERT_EQ(channels.size(), 20u);
  // Sized once and never resized, so the listeners can keep a reference to it while each holds its
  // own index by value.
  std::vector<int> heard(channels.size(), 0);
  for (std::size_t i = 0; i < channels.size(); ++i)
    channels[i]->Subscribe([&heard, i] { ++heard[i]; });

  for (const KindChannel& k : Kinds()) {
    // The listeners stay subscribed for the whole test, so the counts have to start from zero for
    // each kind.
    std::fill(heard.begin(), heard.end(), 0);
    LiveOpsContoller::FireLiveOpsEvent(k.kind);
    // For the 6 silent kinds this must be null. No channel's address equals null, so the loop
    // below then expects zero everywhere.
    EXPECT_EQ(LiveOpsContoller::ChannelFor(k.kind), k.channel) << EventTypesName(k.kind);
    for (std::size_t i = 0; i < channels.size(); ++i)
      EXPECT_EQ(heard[i], channels[i] == k.channel ? 1 : 0)
          << EventTypesName(k.kind) << " channel " << i;
  }
  std::fill(heard.begin(), heard.end(), 0);
  // A value outside the enum must be ignored and not fall through to some channel.
  LiveOpsContoller::FireLiveOpsEvent(static_cast<EventTypes>(99));
  for (int h : heard) EXPECT_EQ(h, 0);
}

// Listeners read the controller's values when called, in the order they were added.
TEST_F(LiveOpsContollerTest, EachRaiseReachesItsListenersInOrderWithTheCurrentValues) {
  LiveOpsContoller c;
  for (Channel* channel : Channels()) {
    std::vector<std::string> seen;
    channel->Subscribe([&] { seen.push_back("a" + std::to_string(c.currentMultiplier)); });
    channel->Subscribe(
        [&] { seen.push_back("b" + std::to_string(c.simpleReward) + c.HolidayBundleReward); });
    // Set after both listeners were added, so a value copied at subscription would not match on
    // the first channel.
    c.currentMultiplier = 2.5f;
    c.simpleReward = 40.0f;
    c.HolidayBundleReward = "bundle";
    channel->Raise();
    // The order of the entries proves the order of the calls. Each number is printed with six
    // decimals, giving "a2.500000" and then "b40.000000bundle".
    EXPECT_EQ(seen, (std::vector<std::string>{"a" + std::to_string(2.5f),
                                              "b" + std::to_string(40.0f) + "bundle"}));
    // Both listeners refer to the list of this pass, which is destroyed before the next channel is
    // tried.
    channel->Clear();
  }
}

// Four calls lead to two raises: a missing kind and an unreadable one stay silent, and the other
// two reach one channel each. No availability flag is stored, so raising again depends on the kind
// alone and not on an offer being on.
TEST_F(LiveOpsContollerTest, RefireRaisesTheStoredKindsChannel) {
  LiveOpsContoller c;
  int epic = 0, common = 0;
  LiveOpsContoller::EpicResearchCostEvent.Subscribe([&] { ++epic; });
  LiveOpsContoller::CommonResearchCostEvent.Subscribe([&] { ++common; });
  c.RefireEvent();  // nothing stored
  DatabaseManager::SetString(Constants::EventType, "Research_Cost_Event");
  c.RefireEvent();
  DatabaseManager::SetString(Constants::EventType, "Premium_Research_Event");
  c.RefireEvent();
  DatabaseManager::SetString(Constants::EventType, "not a kind");
  c.RefireEvent();
  EXPECT_EQ(common, 1);
  EXPECT_EQ(epic, 1);
}

TEST_F(LiveOpsContollerTest, ResetAllChannelsEmptiesEveryChannel) {
  int heard = 0;
  for (Channel* channel : Channels()) {
    // Two listeners on each channel, so a reset that removed just one of them would be heard
    // below.
    channel->Subscribe([&] { ++heard; });
    channel->Subscribe([&] { ++heard; });
  }
  LiveOpsContoller::ResetAllChannels();
  for (Channel* channel : Channels()) {
    EXPECT_FALSE(channel->HasSubscribers());
    // Raising a channel without listeners has to be harmless, and the count confirms that neither
    // of the removed ones still runs.
    channel->Raise();
  }
  EXPECT_EQ(heard, 0);
}

}  // namespace
