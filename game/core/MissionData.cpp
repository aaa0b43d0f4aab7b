/*
 * Formats a mission as one log line; the leading :: on ToString reaches the free enum overloads,
 * which the member function of that name would otherwise hide.
 */
#include "game/core/MissionData.h"

#include <fmt/format.h>

#include "engine/core/Culture.h"

std::string MissionData::ToString() const {
  const auto culture = engine::Culture::Current();
  return fmt::format(
      "MissionData[Id={0},TargetValue={1},Passive={2},Description={3},RewardType={4},"
      "RewardQuantity={5},Type={6}]",
      culture->ToString(Id), culture->ToString(TargetValue), Passive ? "True" : "False", Description,
      ::ToString(RewardType), culture->ToString(RewardQuantity), ::ToString(Type));
}
