/*
 * Generates a class of static events from one macro list, so that a row is the single place where
 * an event is described. Inside the class the list is expanded twice, once into a handler type, an
 * event object and a raise function per row, and once into a count; the reset in the source file
 * expands it a third time. A raise function passes its parameters straight to the event, so
 * control runs from the raiser through the handlers and back within one call, with nothing queued.
 * A row's arguments must repeat its parameters in the same order, because they are matched by
 * position.
 */
#pragma once
// The game's static hub of named events. Producers of a change raise an event through its
// Do... operation; the HUD, notification bubbles, views and controllers hear it:
//
//   EventManager::UpdateFactoryBar.Subscribe(this, &HudPanelViewController::OnBar);
//   EventManager::UpdateFactoryBar.Unsubscribe(this, &HudPanelViewController::OnBar);
//   EventManager::DoUpdateFactoryBar(0.5f);
//
// Every event is an engine::Event: handlers run synchronously in subscription order, a
// raise calls the list it read at its start, a throwing handler stops the later ones and
// reaches the raiser, and raising an event nobody hears costs one read and a test.
// The hub outlives scenes, so GameController::Destroy calls ResetAllEvents before a reload.

#include <cstddef>
#include <string>

#include "engine/core/Event.h"
#include "game/core/AdPlacement.h"
#include "game/core/RandomPackEvent.h"
#include "game/core/RewardType.h"
#include "game/core/StarterPackEvent.h"

// Records of other subsystems; the hub only hands the caller's reference on.
class BoostModel;
// A declaration is enough here because the event carries a reference and the hub reads no member.
// A handler that uses the fields has to include the full definition itself. Types that rows pass
// by value, such as StarterPackEvent, come in through their headers instead, since a by-value
// parameter needs the complete type wherever the raise function is defined.
struct SponsorData;
// Travels as a non-const reference, so the handlers of one raise share the raiser's object, and a
// change made by an earlier handler is visible to the later ones. The raiser has to keep the
// object alive until the raise returns, and a handler that stores the reference depends on the
// owner's lifetime after that.
class NotificationModel;
// Two rows carry this type alone, one for a completed mission and one for the current mission's
// update. Their handler types are therefore two names for the same engine::Event<MissionModel&>,
// and the compiler cannot tell a handler subscribed to the wrong one of the two. The same holds
// for other rows with equal parameters, such as UpdateTotalCash and UpdateCashPerSecond, which
// both carry one double.
class MissionModel;

// Every event of the hub, in the order the hub holds them:
//   X(event, handler type, raise operation, (raise parameters), (raise arguments))
// The declarations and ResetAllEvents are both made from this one list, so an event added
// here is reset like the others.
// clang-format off
#define EVENT_MANAGER_EVENTS(X)                                                                             \
  X(UpdateFactoryBar, UpdateFactoryBarEvent, DoUpdateFactoryBar, (float value), (value))                    \
  X(UpdateSheepCount, UpdateSheepCountEvent, DoUpdateSheepCount, (double value), (value))                   \
  X(UpdateVehicle, UpdateVehicleEvent, DoUpdateVehicle, (int vehicleId), (vehicleId))                       \
  X(UpdateSilo, UpdateSiloEvent, DoUpdateSilo, (), ())                                                      \
  X(UpdateHouse, UpdateHouseEvent, DoUpdateHouse, (int houseIndex), (houseIndex))                           \
  X(UpdateCashPerSecond, UpdateCashPerSecondEvent, DoUpdateCashPerSecond, (double value), (value))          \
  X(UpdateTotalCash, UpdateTotalCashEvent, DoUpdateTotalCash, (double value), (value))                      \
  X(UpdateRunningSheepBonus, UpdateRunningSheepBonusEvent, DoUpdateRunningSheepBonus,                       \
    (int count, float bonusValue), (count, bonusValue))                                                     \
  X(UpdateGoldenWool, UpdateGoldenWoolEvent, DoUpdateGoldenWool, (double value), (value))                   \
  X(UpdateBuilderOrbs, UpdateBuilderOrbsEvent, DoUpdateBuilderOrbs,                                         \
    (double orbsPerSecond, double totalOrbs), (orbsPerSecond, totalOrbs))                                   \
  X(BuyProduct, BuyProductEvent, DoBuyProduct, (int id), (id))                                              \
  X(BuyProductByID, BuyProductByIDEvent, DoBuyProductById, (const std::string& id), (id))                   \
  X(BuySiloPermit, BuySiloPermitEvent, DoBuySiloPermit, (int id), (id))                                     \
  X(CrackPiggyBank, CrackPiggyBankEvent, DoCrackPiggyBank, (int id), (id))                                  \
  X(CrackOrbBank, CrackOrbBankEvent, DoCrackOrbBank, (int id), (id))                                        \
  X(UpdatePiggyBank, UpdatePiggyBankEvent, DoUpdatePiggyBank, (int value), (value))                         \
  X(UpdateOrbBank, UpdateOrbBankEvent, DoUpdateOrbBank, (double value), (value))                            \
  X(GiveRewardOnVideo, GiveRewardOnVideoEvent, DoGiveRewardOnVideo,                                         \
    (AdPlacement placement, RewardType rewardType, double amount), (placement, rewardType, amount))         \
  X(GiveRewardOnTapResearchSurvey, GiveRewardOnTapResearchSurveyEvent, DoGiveRewardOnTapResearchSurvey,     \
    (RewardType rewardType, double amount), (rewardType, amount))                                           \
  X(NextLevelUpgradeAvailableNotification, NextLevelUpgradeAvailableNotificationEvent,                      \
    DoFireNextLevelUpgradeAvailableNotification, (), ())                                                    \
  X(AdClosed, AdClosedEvent, DoFireAdClosedEvent, (), ())                                                   \
  X(UpdateUpradeableItems, TotalUpgradeableItemsEvent, DoUpdateUpgradeableItems,                            \
    (int totalItems), (totalItems))                                                                         \
  X(BaseBuildingUpgraded, BaseBuildingUpgradeEvent, BaseBuildingUpgradeMade, (), ())                        \
  X(UnlimitedSheepBoost, UnlimitedSheepBoostEvent, DoFireUnlimitedSheepBoostNotification,                   \
    (BoostModel& bModel), (bModel))                                                                         \
  X(UnlimitedBirdsBoost, UnlimitedBirdsBoostEvent, DoFireUnlimitedBirdsBoostNotification,                   \
    (BoostModel& bModel), (bModel))                                                                         \
  X(RunningBonusBoost, RunningBonusBoostEvent, DoFireRunningBonusBoostNotification,                         \
    (BoostModel& bModel), (bModel))                                                                         \
  X(DoubleCashBoost, DoubleCashBoostEvent, DoFireDoubleCashBoostNotification,                               \
    (BoostModel& bModel), (bModel))                                                                         \
  X(HouseWarningNotification, HouseWarningNotificationEvent, DoFireHouseWarningNotification,                \
    (bool enable, float utilizationPercentage, bool animateScale),                                          \
    (enable, utilizationPercentage, animateScale))                                                          \
  X(ShippingDepotWarningNotification, ShippingDepotWarningNotificationEvent,                                \
    DoFireShippingDepotWarningNotification,                                                                 \
    (bool enable, float utilizationPercentage), (enable, utilizationPercentage))                            \
  X(PackageDeliveryNotification, PackageDeliveryNotificationEvent, DoFirePackageDeliveryNotification,       \
    (RewardType type, double rewardQuantity), (type, rewardQuantity))                                       \
  X(PrestigeNotification, PrestigeNotificationEvent, DoFirePrestigeNotification, (), ())                    \
  X(BoostNotification, BoostNotificationEvent, DoFireBoostNotification, (), ())                             \
  X(F2PNotification, F2PNotificationEvent, DoFireF2PNotification, (), ())                                   \
  X(ViralityOnBoardingNotification, ViralityOnBoardingEvent, DoFireViralityOnBoardingNotification, (), ())  \
  X(PuzzlePieceFoundNotification, PuzzlePieceFoundEvent, DoFirePuzzlePieceFound, (), ())                    \
  X(ShareScreenShotNotification, ShareScreenShotNotificationEvent, DoFireShareScreenShotNotification,       \
    (), ())                                                                                                 \
  X(EpicReasearchNotification, EpicReasearchNotificationEvent, DoFireEpicReasearchNotification, (), ())     \
  X(StarterPackNotification, StarterPackNotificationEvent, DoFireStarterPackNotification, (), ())           \
  X(RandomPackNotification, RandomPackNotificationEvent, DoFireRandomPackNotification, (), ())              \
  X(TrophyCabnetNotificationSilver, TrophyCabnetNotificationSilverEvent,                                    \
    DoFireTrophyCabnetNotificationSilver, (), ())                                                           \
  X(TrophyCabnetNotificationBronze, TrophyCabnetNotificationBronzeEvent,                                    \
    DoFireTrophyCabnetNotificationBronze, (), ())                                                           \
  X(TrophyCabnetNotificationGold, TrophyCabnetNotificationGoldEvent,                                        \
    DoFireTrophyCabnetNotificationGold, (), ())                                                             \
  X(TrophyCabnetNotificationPlatinum, TrophyCabnetNotificationPlatinumEvent,                                \
    DoFireTrophyCabnetNotificationPlatinum, (), ())                                                         \
  X(DailyBonusNotification, DailyBonusNotificationEvent, DoFireDailyBonusNotification,                      \
    (double rewardQuantity), (rewardQuantity))                                                              \
  X(AdsNotification, AdsNotificationEvent, DoFireAdsNotificationEvent,                                      \
    (RewardType rewardType, double rewardQuantity, SponsorData& spData),                                    \
    (rewardType, rewardQuantity, spData))                                                                   \
  X(NewsNotification, NewsNotificationEvent, DoFireNewsNotificationEvent, (int newsId), (newsId))           \
  X(GPSignInNotification, GPSignInNotificationEvent, DoFireGPSignInNotificationEvent, (), ())               \
  X(ResearchNotification, ResearchNotificationEvent, DoFireResearchNotificationEvent, (), ())               \
  X(HatcheryFillNotification, HatcheryFillNotificationEvent, DoFireHatcheryFillNotificationEvent, (), ())   \
  X(HatcheryEmptyNotification, HatcheryEmptyNotificationEvent, DoFireHatcheryEmptyNotificationEvent,       \
    (), ())                                                                                                 \
  X(RemoveNotificationItem, RemoveNotificationItemEvent, DoFireRemoveNotificationItemEvent,                 \
    (NotificationModel& nModel), (nModel))                                                                  \
  X(DogKennelNotification, DogKennelNotificationEvent, DoFireDogKennelNotificationEvent, (), ())            \
  X(PermitShopNotification, PermitShopNotificationEvent, DoFirePermitShopNotificationEvent, (), ())         \
  X(MissionCompletionNotification, MissionCompletionNotificationEvent,                                      \
    DoFireMissionCompletionNotificationEvent, (MissionModel& mModel), (mModel))                             \
  X(CurrentMissionUpdateNotification, CurrentMissionUpdateNotificationEvent,                                \
    DoFireCurrentMissionUpdateNotificationEvent, (MissionModel& mModel), (mModel))                          \
  X(HouseUpdated, HouseUpdatedEvent, DoFireHouseUpdatedNewSheepPathEvent, (), ())                           \
  X(UpdateMessageCount, UpdateMessageCountEvent, DoUpdateMessageCount, (int value), (value))                \
  X(triggerStarterPack, StarterPack, DoUpdateStarterPack, (StarterPackEvent value), (value))                \
  X(triggerRandomPack, RandomPack, DoUpdateRandomPack, (RandomPackEvent value), (value))                    \
  X(BuilderOrbsDeducted, BuilderOrbsDeductionEvent, DoFireBuilderOrbsDeductionEvent, (), ())                \
  X(BuilderOrbsAdded, BuilderOrbsAdditionEvent, DoFireBuilderOrbsAdditionEvent, (), ())                     \
  X(InterstitialReward, InterstitialRewardEvent, DoInterstitialReward, (int multiplier), (multiplier))
// clang-format on

class EventManager {
 private:
  // Turns a raise signature such as void(int count, float bonusValue) into its event type.
  template <class Signature>
  struct EventFor;
  // Matches a function type that returns void and picks out its parameter types; the general
  // template stays undefined, so any other kind of signature stops the build. For
  // UpdateRunningSheepBonus the signature void(int count, float bonusValue) gives Args = int,
  // float and so engine::Event<int, float>. An empty list gives engine::Event<>. Parameter names
  // are no part of a function type and drop out, while references survive, so const std::string&
  // reaches the handlers as a reference and is not copied into the event's argument type.
  template <class... Args>
  struct EventFor<void(Args...)> {
    using Type = engine::Event<Args...>;
  };

 public:
  // An instance carries no data, because the events and raise functions are static; two instances
  // would reach the same events. The helper template above is private, but the handler types made
  // from it below are public, so outside code names an event's type by its alias, such as
  // UpdateSiloEvent.
  EventManager() = default;

  // For each event: its handler type, the event, and its raise operation. The events are
  // constant-initialised, so objects of any translation unit may subscribe during start-up.
#define EVENT_MANAGER_DECLARE(event, handlerType, raise, parameters, arguments) \
  using handlerType = EventFor<void parameters>::Type;                         \
  static inline constinit handlerType event;                                   \
  static void raise parameters { event.Raise arguments; }
  // For UpdateSilo the row yields the alias UpdateSiloEvent, the object UpdateSilo and the
  // function DoUpdateSilo, whose body is UpdateSilo.Raise (). The parentheses belong to the row's
  // last two entries: they keep a list such as (int count, float bonusValue) together as one macro
  // argument despite its comma, and then serve as the brackets of the declaration and the call.
  // All three names land in the class scope, so they must differ from each other and from those of
  // other rows. The inline keyword makes one shared object per event across the program, and
  // constinit stops the build if an event would need run-time construction.
  EVENT_MANAGER_EVENTS(EVENT_MANAGER_DECLARE)
#undef EVENT_MANAGER_DECLARE

#define EVENT_MANAGER_COUNT(...) +1
  static constexpr std::size_t kEventCount = 0 EVENT_MANAGER_EVENTS(EVENT_MANAGER_COUNT);
#undef EVENT_MANAGER_COUNT

  // Every event loses all its subscribers, so after a reload events reach only the new game.
  static void ResetAllEvents();
};

// The count macro turns each row into +1, so the constant is 0 +1 +1 and so on, worked out at
// compile time. Adding a row makes it 63 and stops the build until this number is changed too,
// which turns an accidental loss or doubling of a row into a compile error. Swapping one row for
// another keeps the sum at 62 and passes. The macro takes any arguments because it needs none of
// the row's contents.
static_assert(EventManager::kEventCount == 62, "the hub holds 62 events");
