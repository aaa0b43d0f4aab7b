/*
 * Checks a process-wide event hub: which raise operation reaches which event, and what happens to
 * handlers on repeated subscription, unsubscribing, exceptions and resets. A table of rows feeds
 * ExpectRaisesItsOwnEvent, which raises with values made by the Arg overloads and compares them
 * with what a handler stored through Keep. The remaining tests drive a few events by hand with
 * small hearer objects or lambdas. All of them share the hub's static events, and their handlers
 * point at locals of the running test, so the hub has to be emptied between tests.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/EventManager.h"

namespace {

// The hub is process-wide: every test starts and ends with no subscribers.
class EventManagerTest : public ::testing::Test {
 protected:
  // Resetting on both sides matters because handlers hold pointers or references to a test's
  // locals. One left behind would be called after those locals are gone, and one left by other
  // code in the same process would run during this test.
  void SetUp() override { EventManager::ResetAllEvents(); }
  void TearDown() override { EventManager::ResetAllEvents(); }
};

// Argument values for a raise, different for each position so that swapped arguments show.
template <class T>
struct Tag {};
// Quarters and halves are exact in binary, so the later comparison can use plain equality. The
// fraction also shows a value that went through an integer: position 1 gives 1.25, which would
// arrive as 1.
float Arg(Tag<float>, std::size_t at) { return 0.25f + static_cast<float>(at); }
// Two doubles in one raise differ by position: UpdateBuilderOrbs gets 1.5 and 2.5, so swapping
// them fails the comparison.
double Arg(Tag<double>, std::size_t at) { return 1.5 + static_cast<double>(at); }
int Arg(Tag<int>, std::size_t at) { return 7 + static_cast<int>(at); }
// True at position 0 and false elsewhere. HouseWarningNotification (bool, float, bool) is raised
// with true, 1.25, false, which tells its two flags apart.
bool Arg(Tag<bool>, std::size_t at) { return at == 0; }
// The string is static because a reference is returned: it has to outlive this call and stay valid
// while the handlers run.
const std::string& Arg(Tag<const std::string&>, std::size_t) {
  static const std::string id = "com.farm.pack_of_wool";
  return id;
}
// The value depends on the position: 5 when the reward type comes first, as in AdsNotification,
// and 6 when it is second, as in GiveRewardOnVideo.
RewardType Arg(Tag<RewardType>, std::size_t at) { return static_cast<RewardType>(5 + at); }
AdPlacement Arg(Tag<AdPlacement>, std::size_t) { return AdPlacement::AdsOnWelcomeBack; }
StarterPackEvent Arg(Tag<StarterPackEvent>, std::size_t) { return StarterPackEvent::StartCounter; }
RandomPackEvent Arg(Tag<RandomPackEvent>, std::size_t) { return RandomPackEvent::StartRandomCounter; }
// The records (boosts, sponsors, notifications, missions) belong to other subsystems and
// are only declared to the hub, which hands the caller's reference on untouched: an
// address standing in for one is enough to see that the very same object arrives.
template <class Record>
Record& Arg(Tag<Record&>, std::size_t) {
  // The buffer is static inside a template, so there is one for each Record type and repeated
  // calls return the same address. The comparison after the raise relies on that. No Record is
  // ever constructed here, so the reference may only be passed on and have its address taken; a
  // handler must not read or write members through it.
  alignas(std::max_align_t) static unsigned char standIn[16];
  return *reinterpret_cast<Record*>(standIn);
}

// What a handler saw: values by value, records by address.
template <class A, class V>
auto Keep(V&& value) {
  // A non-const reference is kept as a pointer, so equality means the same object. Anything else,
  // const std::string& included, is copied into its plain type and compared by content. The choice
  // has to be made at compile time: the branches return different types, and a record that is only
  // declared cannot be copied.
  if constexpr (std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>)
    return &value;
  else
    return std::decay_t<A>(value);
}

// Raising with nobody listening does nothing; a subscriber hears its own event's raise once,
// with the raise's arguments; after ResetAllEvents it is gone.
template <class... A, std::size_t... I>
void ExpectRaisesItsOwnEvent(engine::Event<A...>& event, void (*raise)(A...),
                             std::index_sequence<I...>) {
  // Both packs expand together, pairing each argument type with its position. For (AdPlacement,
  // RewardType, double) the third argument is made with position 2 and is 3.5. This first raise
  // runs before the subscription, so it passes if it simply returns.
  raise(Arg(Tag<A>{}, I)...);
  // The element types come from Keep's return type without calling it: a record becomes a pointer,
  // a const string reference a std::string. An event without arguments stores empty tuples, so
  // there only the number of entries tells anything.
  std::vector<std::tuple<decltype(Keep<A>(std::declval<A&>()))...>> seen;
  // The handler captures the local list by reference, so the subscription must be gone before this
  // function returns; the reset below sees to that.
  event.Subscribe([&](A... got) { seen.emplace_back(Keep<A>(got)...); });
  raise(Arg(Tag<A>{}, I)...);
  // An assertion that stops here, because the next line reads seen[0]. A raise wired to another
  // event leaves the list empty and fails at this point. It leaves only this helper, so the caller
  // goes on with its next row.
  ASSERT_EQ(seen.size(), 1u);
  // The expected values are made anew rather than saved, which works because Arg gives the same
  // result for the same type and position.
  EXPECT_EQ(seen[0], std::make_tuple(Keep<A>(Arg(Tag<A>{}, I))...));

  // This empties the whole hub, so the next row also starts without handlers. The raise that
  // follows must leave the count at 1.
  EventManager::ResetAllEvents();
  EXPECT_FALSE(event.HasSubscribers());
  raise(Arg(Tag<A>{}, I)...);
  EXPECT_EQ(seen.size(), 1u);
}

// The rows are checked in two stages. At compile time the handler type must be an Event with
// exactly the listed arguments and the event must have that type; at run time the helper raises
// it. The trace carries the event's name, since a failure is reported from inside the shared
// helper. A new event needs a row here, or the count at the end no longer equals kEventCount.
TEST_F(EventManagerTest, EveryEventIsRaisedByItsOwnOperationAndEmptiedByReset) {
  std::size_t rows = 0;
  // event, handler type, raise operation, handler arguments
#define EVENT_ROW(event, handlerType, raise, ...)                                          \
  static_assert(std::is_same_v<EventManager::handlerType, engine::Event<__VA_ARGS__>>);    \
  static_assert(std::is_same_v<decltype(EventManager::event), EventManager::handlerType>); \
  {                                                                                        \
    SCOPED_TRACE(#event);                                                                  \
    using Arguments = std::tuple<__VA_ARGS__>;                                             \
    ExpectRaisesItsOwnEvent(EventManager::event, &EventManager::raise,                     \
                            std::make_index_sequence<std::tuple_size_v<Arguments>>{});     \
    ++rows;                                                                                \
  }
  // clang-format off
  EVENT_ROW(UpdateFactoryBar, UpdateFactoryBarEvent, DoUpdateFactoryBar, float)
  EVENT_ROW(UpdateSheepCount, UpdateSheepCountEvent, DoUpdateSheepCount, double)
  EVENT_ROW(UpdateVehicle, UpdateVehicleEvent, DoUpdateVehicle, int)
  EVENT_ROW(UpdateSilo, UpdateSiloEvent, DoUpdateSilo)
  EVENT_ROW(UpdateHouse, UpdateHouseEvent, DoUpdateHouse, int)
  EVENT_ROW(UpdateCashPerSecond, UpdateCashPerSecondEvent, DoUpdateCashPerSecond, double)
  EVENT_ROW(UpdateTotalCash, UpdateTotalCashEvent, DoUpdateTotalCash, double)
  EVENT_ROW(UpdateRunningSheepBonus, UpdateRunningSheepBonusEvent, DoUpdateRunningSheepBonus, int, float)
  EVENT_ROW(UpdateGoldenWool, UpdateGoldenWoolEvent, DoUpdateGoldenWool, double)
  EVENT_ROW(UpdateBuilderOrbs, UpdateBuilderOrbsEvent, DoUpdateBuilderOrbs, double, double)
  EVENT_ROW(BuyProduct, BuyProductEvent, DoBuyProduct, int)
  EVENT_ROW(BuyProductByID, BuyProductByIDEvent, DoBuyProductById, const std::string&)
  EVENT_ROW(BuySiloPermit, BuySiloPermitEvent, DoBuySiloPermit, int)
  EVENT_ROW(CrackPiggyBank, CrackPiggyBankEvent, DoCrackPiggyBank, int)
  EVENT_ROW(CrackOrbBank, CrackOrbBankEvent, DoCrackOrbBank, int)
  EVENT_ROW(UpdatePiggyBank, UpdatePiggyBankEvent, DoUpdatePiggyBank, int)
  EVENT_ROW(UpdateOrbBank, UpdateOrbBankEvent, DoUpdateOrbBank, double)
  EVENT_ROW(GiveRewardOnVideo, GiveRewardOnVideoEvent, DoGiveRewardOnVideo, AdPlacement, RewardType, double)
  EVENT_ROW(GiveRewardOnTapResearchSurvey, GiveRewardOnTapResearchSurveyEvent, DoGiveRewardOnTapResearchSurvey, RewardType, double)
  EVENT_ROW(NextLevelUpgradeAvailableNotification, NextLevelUpgradeAvailableNotificationEvent, DoFireNextLevelUpgradeAvailableNotification)
  EVENT_ROW(AdClosed, AdClosedEvent, DoFireAdClosedEvent)
  EVENT_ROW(UpdateUpradeableItems, TotalUpgradeableItemsEvent, DoUpdateUpgradeableItems, int)
  EVENT_ROW(BaseBuildingUpgraded, BaseBuildingUpgradeEvent, BaseBuildingUpgradeMade)
  EVENT_ROW(UnlimitedSheepBoost, UnlimitedSheepBoostEvent, DoFireUnlimitedSheepBoostNotification, BoostModel&)
  EVENT_ROW(UnlimitedBirdsBoost, UnlimitedBirdsBoostEvent, DoFireUnlimitedBirdsBoostNotification, BoostModel&)
  EVENT_ROW(RunningBonusBoost, RunningBonusBoostEvent, DoFireRunningBonusBoostNotification, BoostModel&)
  EVENT_ROW(DoubleCashBoost, DoubleCashBoostEvent, DoFireDoubleCashBoostNotification, BoostModel&)
  EVENT_ROW(HouseWarningNotification, HouseWarningNotificationEvent, DoFireHouseWarningNotification, bool, float, bool)
  EVENT_ROW(ShippingDepotWarningNotification, ShippingDepotWarningNotificationEvent, DoFireShippingDepotWarningNotification, bool, float)
  EVENT_ROW(PackageDeliveryNotification, PackageDeliveryNotificationEvent, DoFirePackageDeliveryNotification, RewardType, double)
  EVENT_ROW(PrestigeNotification, PrestigeNotificationEvent, DoFirePrestigeNotification)
  EVENT_ROW(BoostNotification, BoostNotificationEvent, DoFireBoostNotification)
  EVENT_ROW(F2PNotification, F2PNotificationEvent, DoFireF2PNotification)
  EVENT_ROW(ViralityOnBoardingNotification, ViralityOnBoardingEvent, DoFireViralityOnBoardingNotification)
  EVENT_ROW(PuzzlePieceFoundNotification, PuzzlePieceFoundEvent, DoFirePuzzlePieceFound)
  EVENT_ROW(ShareScreenShotNotification, ShareScreenShotNotificationEvent, DoFireShareScreenShotNotification)
  EVENT_ROW(EpicReasearchNotification, EpicReasearchNotificationEvent, DoFireEpicReasearchNotification)
  EVENT_ROW(StarterPackNotification, StarterPackNotificationEvent, DoFireStarterPackNotification)
  EVENT_ROW(RandomPackNotification, RandomPackNotificationEvent, DoFireRandomPackNotification)
  EVENT_ROW(TrophyCabnetNotificationSilver, TrophyCabnetNotificationSilverEvent, DoFireTrophyCabnetNotificationSilver)
  EVENT_ROW(TrophyCabnetNotificationBronze, TrophyCabnetNotificationBronzeEvent, DoFireTrophyCabnetNotificationBronze)
  EVENT_ROW(TrophyCabnetNotificationGold, TrophyCabnetNotificationGoldEvent, DoFireTrophyCabnetNotificationGold)
  EVENT_ROW(TrophyCabnetNotificationPlatinum, TrophyCabnetNotificationPlatinumEvent, DoFireTrophyCabnetNotificationPlatinum)
  EVENT_ROW(DailyBonusNotification, DailyBonusNotificationEvent, DoFireDailyBonusNotification, double)
  EVENT_ROW(AdsNotification, AdsNotificationEvent, DoFireAdsNotificationEvent, RewardType, double, SponsorData&)
  EVENT_ROW(NewsNotification, NewsNotificationEvent, DoFireNewsNotificationEvent, int)
  EVENT_ROW(GPSignInNotification, GPSignInNotificationEvent, DoFireGPSignInNotificationEvent)
  EVENT_ROW(ResearchNotification, ResearchNotificationEvent, DoFireResearchNotificationEvent)
  EVENT_ROW(HatcheryFillNotification, HatcheryFillNotificationEvent, DoFireHatcheryFillNotificationEvent)
  EVENT_ROW(HatcheryEmptyNotification, HatcheryEmptyNotificationEvent, DoFireHatcheryEmptyNotificationEvent)
  EVENT_ROW(RemoveNotificationItem, RemoveNotificationItemEvent, DoFireRemoveNotificationItemEvent, NotificationModel&)
  EVENT_ROW(DogKennelNotification, DogKennelNotificationEvent, DoFireDogKennelNotificationEvent)
  EVENT_ROW(PermitShopNotification, PermitShopNotificationEvent, DoFirePermitShopNotificationEvent)
  EVENT_ROW(MissionCompletionNotification, MissionCompletionNotificationEvent, DoFireMissionCompletionNotificationEvent, MissionModel&)
  EVENT_ROW(CurrentMissionUpdateNotification, CurrentMissionUpdateNotificationEvent, DoFireCurrentMissionUpdateNotificationEvent, MissionModel&)
  EVENT_ROW(HouseUpdated, HouseUpdatedEvent, DoFireHouseUpdatedNewSheepPathEvent)
  EVENT_ROW(UpdateMessageCount, UpdateMessageCountEvent, DoUpdateMessageCount, int)
  EVENT_ROW(triggerStarterPack, StarterPack, DoUpdateStarterPack, StarterPackEvent)
  EVENT_ROW(triggerRandomPack, RandomPack, DoUpdateRandomPack, RandomPackEvent)
  EVENT_ROW(BuilderOrbsDeducted, BuilderOrbsDeductionEvent, DoFireBuilderOrbsDeductionEvent)
  EVENT_ROW(BuilderOrbsAdded, BuilderOrbsAdditionEvent, DoFireBuilderOrbsAdditionEvent)
  EVENT_ROW(InterstitialReward, InterstitialRewardEvent, DoInterstitialReward, int)
  // clang-format on
#undef EVENT_ROW
  // Every event of the hub has its row above.
  EXPECT_EQ(rows, EventManager::kEventCount);
}

// A hearer the way the HUD and the views are written: member functions of the object.
struct CashHud {
  // Both methods write to this one list, so it also records the order of the calls.
  std::vector<double> totals;
  void OnTotalCash(double value) { totals.push_back(value); }
  // Stored negated, so that a call arriving here instead of at OnTotalCash shows up in the list.
  void OnCashPerSecond(double value) { totals.push_back(-value); }
};

// Traced: 10 is raised with two entries and recorded twice, 20 with one entry and recorded once,
// 30 with none. The list therefore ends as 10, 10, 20.
TEST_F(EventManagerTest, AHandlerSubscribedTwiceIsCalledTwiceUntilUnsubscribed) {
  CashHud hud;
  EventManager::UpdateTotalCash.Subscribe(&hud, &CashHud::OnTotalCash);
  EventManager::UpdateTotalCash.Subscribe(&hud, &CashHud::OnTotalCash);
  EventManager::DoUpdateTotalCash(10);
  // Takes away one of the two equal entries, not both; otherwise the 20 would be missing.
  EventManager::UpdateTotalCash.Unsubscribe(&hud, &CashHud::OnTotalCash);
  // The object matches but the method does not, so nothing may be removed. If matching went by
  // object alone, the remaining entry would go and the 20 would be lost.
  EventManager::UpdateTotalCash.Unsubscribe(&hud, &CashHud::OnCashPerSecond);  // never subscribed
  EventManager::DoUpdateTotalCash(20);
  EventManager::UpdateTotalCash.Unsubscribe(&hud, &CashHud::OnTotalCash);
  EventManager::DoUpdateTotalCash(30);
  EXPECT_EQ(hud.totals, (std::vector<double>{10, 10, 20}));
  EXPECT_FALSE(EventManager::UpdateTotalCash.HasSubscribers());
}

// A house view that stops listening while the event is being delivered to it.
struct OneShotHouseView {
  std::vector<int> houses;
  void OnUpdateHouse(int houseIndex) {
    houses.push_back(houseIndex);
    // Runs while DoUpdateHouse is still delivering, so the subscriber list changes in the middle
    // of a raise. The index is stored first, which leaves proof of the one call.
    EventManager::UpdateHouse.Unsubscribe(this, &OneShotHouseView::OnUpdateHouse);
  }
};
struct HouseView {
  std::vector<int> houses;
  void OnUpdateHouse(int houseIndex) { houses.push_back(houseIndex); }
};

TEST_F(EventManagerTest, UnsubscribingDuringARaiseLeavesTheRestOfThatRaise) {
  OneShotHouseView first;
  HouseView second;
  // The order is essential: the view that removes itself has to come before the other one, or
  // there would be no later handler left to skip. The second view must still get 1 in that same
  // raise, and then 2 alone.
  EventManager::UpdateHouse.Subscribe(&first, &OneShotHouseView::OnUpdateHouse);
  EventManager::UpdateHouse.Subscribe(&second, &HouseView::OnUpdateHouse);
  EventManager::DoUpdateHouse(1);
  EventManager::DoUpdateHouse(2);
  EXPECT_EQ(first.houses, (std::vector<int>{1}));
  EXPECT_EQ(second.houses, (std::vector<int>{1, 2}));
}

TEST_F(EventManagerTest, AFailingHandlerStopsTheLaterOnesAndReachesTheRaiser) {
  std::vector<int> bought;
  EventManager::BuyProduct.Subscribe([&](int id) { bought.push_back(id); });
  // Placed between two recording handlers to split the raise: the one before has stored 3, and the
  // one after would add -3 if delivery went on past the exception.
  EventManager::BuyProduct.Subscribe([](int) { throw std::runtime_error("store unavailable"); });
  EventManager::BuyProduct.Subscribe([&](int id) { bought.push_back(-id); });
  // The exception has to come out of the raise call itself, with its type kept; the hub neither
  // swallows nor wraps it.
  EXPECT_THROW(EventManager::DoBuyProduct(3), std::runtime_error);
  EXPECT_EQ(bought, (std::vector<int>{3}));
}

TEST_F(EventManagerTest, AfterAResetPurchasesAndAdRewardsReachOnlyNewHearers) {
  // One counter serves three old handlers on different events, so a single check for 0 covers them
  // all.
  int oldGame = 0;
  EventManager::BuyProduct.Subscribe([&](int) { ++oldGame; });
  EventManager::BuyProductByID.Subscribe([&](const std::string&) { ++oldGame; });
  EventManager::GiveRewardOnVideo.Subscribe([&](AdPlacement, RewardType, double) { ++oldGame; });
  EventManager::ResetAllEvents();

  std::vector<int> products;
  std::vector<std::string> productIds;
  std::vector<double> rewards;
  // New handlers go on the same three events after the reset, which shows that a reset event can
  // be used again and is not closed for good.
  EventManager::BuyProduct.Subscribe([&](int id) { products.push_back(id); });
  EventManager::BuyProductByID.Subscribe([&](const std::string& id) { productIds.push_back(id); });
  EventManager::GiveRewardOnVideo.Subscribe(
      [&](AdPlacement, RewardType, double amount) { rewards.push_back(amount); });
  EventManager::DoBuyProduct(4);
  EventManager::DoBuyProductById("starter_pack");
  EventManager::DoGiveRewardOnVideo(AdPlacement::AdsOnSpin, RewardType::Spin, 2);

  EXPECT_EQ(oldGame, 0);
  EXPECT_EQ(products, (std::vector<int>{4}));
  EXPECT_EQ(productIds, (std::vector<std::string>{"starter_pack"}));
  EXPECT_EQ(rewards, (std::vector<double>{2}));
}

}  // namespace
