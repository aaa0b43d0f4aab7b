#pragma once
// The live-ops controller's channels and the values their listeners read. Tuned features
// (research prices, the factory, birds, boosts, rewards) do not ask the controller for an
// offer: they hear one of the twenty static channels and then read `currentMultiplier`,
// `simpleReward` or `HolidayBundleReward`, and they ask `IsEvent` whether an offer of their
// kind runs:
//
//   LiveOpsContoller::SheepCloneRateEvent.Subscribe(this, &Factory::SheepCloningRateChanged);
//   LiveOpsContoller::FireLiveOpsEvent(EventTypes::Clone_Rate_Event);
//
// The channels outlive scenes, so GameController::Destroy calls ResetAllChannels with the
// hub's ResetAllEvents. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "game/core/StandInCalls.h"
#include "game/online/EventTypes.h"

// Every channel, in the order the controller holds them. Declarations and ResetAllChannels
// are both made from this list, so a channel added here is reset like the others.
// clang-format off
#define LIVE_OPS_CHANNELS(X)                                                                \
  X(StrokeMultiplierEvent) X(WheelProbabilityEvent) X(SheepCloneRateEvent) X(BoostCostEvent) \
  X(SheepCloneRefillEvent) X(EagleFrequencyEvent) X(EagleMultiplierEvent) X(EagleSpeedEvent) \
  X(GoldenRewardEvent) X(CashRewardEvent) X(SpiritWoolRewardEvent) X(BoostTimeEvent)         \
  X(SpiritWoolMultiplierEvent) X(BoxRewardEvent) X(VideoRewardEvent) X(LavaGemsRewardEvent)  \
  X(CommonResearchCostEvent) X(EpicResearchCostEvent) X(PiggyBankMultiplierEvent)            \
  X(HolidayBundleEvent)
// clang-format on

class LiveOpsContoller {
 public:
  // A raise carries nothing: listeners read the controller's fields when called.
  using LiveOpsEvent = engine::Event<>;

  // Constant-initialised, so objects of any translation unit may subscribe during start-up.
#define LIVE_OPS_DECLARE_CHANNEL(channel) static inline constinit LiveOpsEvent channel;
  LIVE_OPS_CHANNELS(LIVE_OPS_DECLARE_CHANNEL)
#undef LIVE_OPS_DECLARE_CHANNEL

#define LIVE_OPS_COUNT_CHANNEL(...) +1
  static constexpr std::size_t kChannelCount = 0 LIVE_OPS_CHANNELS(LIVE_OPS_COUNT_CHANNEL);
#undef LIVE_OPS_COUNT_CHANNEL

  LiveOpsContoller() = default;

  // The stored "OfferAvailable" is true and the claimed offer's time has not run out.
  bool IsOfferAvailable() const;
  // An offer is available and the stored "EventType" names `type`.
  bool IsEvent(EventTypes type) const;

  // The channel a kind raises, or none (0, 6, 16, 17, 23, 24 have none).
  static LiveOpsEvent* ChannelFor(EventTypes kind);
  // Raises the kind's channel; a kind without one does nothing.
  static void FireLiveOpsEvent(EventTypes kind);
  // Raises the channel of the stored offer's kind, so a stored offer takes effect again.
  // An unknown stored name raises nothing.
  void RefireEvent() const;

  // Every channel loses all its listeners, so after a reload raises reach only the new game.
  static void ResetAllChannels();

  // The holiday bundle's reward, once the shop has granted the bundle. Recorded until the
  // live-ops offers arrive.
  void HolidayBundleRewardCallback() { StandInCalls::Record("LiveOpsContoller.HolidayBundleRewardCallback"); }

  // Read by the listeners. The multiplier is 1 from construction: a listener that reads it
  // before any offer is loaded must see the normal figures, not zero.
  float currentMultiplier = 1.0f;
  float simpleReward = 0.0f;
  std::string HolidayBundleReward;
  std::int32_t HolidayBundleRewardID = 0;
  std::int32_t expiryTime = 0;  // seconds left of a claimed offer
  std::string helpshiftButtonText = "Accept Offer";
  std::string jsonString;
  EventTypes action = EventTypes::none;
  std::string coverImage = "/CoverImage";
  std::string iconImage = "/IconImage";
  bool checkingOffer = true;
  bool iconImageDownloaded = false;
  bool coverDownloaded = false;
};

static_assert(LiveOpsContoller::kChannelCount == 20, "the controller holds twenty channels");
