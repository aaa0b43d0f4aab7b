#pragma once
// Kinds of live-ops offer. The stored "EventType" holds the kind's name, so the names are
// part of the saved state and keep their original spelling.

#include <array>
#include <optional>
#include <string_view>

// X(name), in value order from 0.
// clang-format off
#define LIVE_OPS_EVENT_TYPES(X)                                                            \
  X(none) X(Piggy_Bank_Event) X(Premium_Research_Event) X(Clone_Refill_Event)             \
  X(Clone_Rate_Event) X(Box_Reward_Event) X(Silo_Capacity_Event) X(Stork_Reward_Event)    \
  X(Eagle_Reward_Event) X(Eagle_Frequenct_Event) X(Eagle_Speed_Event) X(Boost_Cost_Event) \
  X(Boost_Time_Event) X(Research_Cost_Event) X(Video_Reward_Event)                        \
  X(Spirit_Wool_Reward_Event) X(Research_Quantity_Event) X(Wool_Level_Upgrade_Event)      \
  X(Spin_Wheel_Probability_Event) X(Golden_Wool_Reward) X(Cash_Reward)                    \
  X(Spirit_Wool_Multiplier_Event) X(Lava_Gem_Reward_Event) X(OpenURLEvent) X(NewsEvent)   \
  X(Holiday_Bundle_Reward_Event)
// clang-format on

enum class EventTypes {
#define LIVE_OPS_EVENT_TYPE_ENUM(name) name,
  LIVE_OPS_EVENT_TYPES(LIVE_OPS_EVENT_TYPE_ENUM)
#undef LIVE_OPS_EVENT_TYPE_ENUM
};

inline constexpr std::array<std::string_view, 26> kEventTypesNames = {
#define LIVE_OPS_EVENT_TYPE_NAME(name) #name,
    LIVE_OPS_EVENT_TYPES(LIVE_OPS_EVENT_TYPE_NAME)
#undef LIVE_OPS_EVENT_TYPE_NAME
};

// The stored name of a kind; empty for a value outside the list.
constexpr std::string_view EventTypesName(EventTypes type) {
  auto index = static_cast<std::size_t>(type);
  return index < kEventTypesNames.size() ? kEventTypesNames[index] : std::string_view{};
}

// The kind a stored name stands for; none of them for an unknown or damaged text.
constexpr std::optional<EventTypes> ParseEventTypes(std::string_view name) {
  for (std::size_t i = 0; i < kEventTypesNames.size(); ++i)
    if (kEventTypesNames[i] == name) return static_cast<EventTypes>(i);
  return std::nullopt;
}
