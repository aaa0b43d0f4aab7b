#include "game/online/LiveOpsContoller.h"

#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"

bool LiveOpsContoller::IsOfferAvailable() const {
  return DatabaseManager::GetBool(Constants::OfferAvailable, false) && expiryTime >= 0;
}

bool LiveOpsContoller::IsEvent(EventTypes type) const {
  if (!IsOfferAvailable()) return false;
  std::string_view name = EventTypesName(type);
  return !name.empty() && DatabaseManager::GetString(Constants::EventType, "none") == name;
}

LiveOpsContoller::LiveOpsEvent* LiveOpsContoller::ChannelFor(EventTypes kind) {
  switch (kind) {
    case EventTypes::Piggy_Bank_Event:
      return &PiggyBankMultiplierEvent;
    case EventTypes::Premium_Research_Event:
      return &EpicResearchCostEvent;
    case EventTypes::Clone_Refill_Event:
      return &SheepCloneRefillEvent;
    case EventTypes::Clone_Rate_Event:
      return &SheepCloneRateEvent;
    case EventTypes::Box_Reward_Event:
      return &BoxRewardEvent;
    case EventTypes::Stork_Reward_Event:
      return &StrokeMultiplierEvent;
    case EventTypes::Eagle_Reward_Event:
      return &EagleMultiplierEvent;
    case EventTypes::Eagle_Frequenct_Event:
      return &EagleFrequencyEvent;
    case EventTypes::Eagle_Speed_Event:
      return &EagleSpeedEvent;
    case EventTypes::Boost_Cost_Event:
      return &BoostCostEvent;
    case EventTypes::Boost_Time_Event:
      return &BoostTimeEvent;
    case EventTypes::Research_Cost_Event:
      return &CommonResearchCostEvent;
    case EventTypes::Video_Reward_Event:
      return &VideoRewardEvent;
    case EventTypes::Spirit_Wool_Reward_Event:
      return &SpiritWoolRewardEvent;
    case EventTypes::Spin_Wheel_Probability_Event:
      return &WheelProbabilityEvent;
    case EventTypes::Golden_Wool_Reward:
      return &GoldenRewardEvent;
    case EventTypes::Cash_Reward:
      return &CashRewardEvent;
    case EventTypes::Spirit_Wool_Multiplier_Event:
      return &SpiritWoolMultiplierEvent;
    case EventTypes::Lava_Gem_Reward_Event:
      return &LavaGemsRewardEvent;
    case EventTypes::Holiday_Bundle_Reward_Event:
      return &HolidayBundleEvent;
    case EventTypes::none:
    case EventTypes::Silo_Capacity_Event:
    case EventTypes::Research_Quantity_Event:
    case EventTypes::Wool_Level_Upgrade_Event:
    case EventTypes::OpenURLEvent:
    case EventTypes::NewsEvent:
      return nullptr;
  }
  return nullptr;
}

void LiveOpsContoller::FireLiveOpsEvent(EventTypes kind) {
  if (LiveOpsEvent* channel = ChannelFor(kind)) channel->Raise();
}

void LiveOpsContoller::RefireEvent() const {
  std::optional<EventTypes> kind =
      ParseEventTypes(DatabaseManager::GetString(Constants::EventType, "none"));
  if (kind) FireLiveOpsEvent(*kind);
}

void LiveOpsContoller::ResetAllChannels() {
#define LIVE_OPS_CLEAR_CHANNEL(channel) channel.Clear();
  LIVE_OPS_CHANNELS(LIVE_OPS_CLEAR_CHANNEL)
#undef LIVE_OPS_CLEAR_CHANNEL
}
