/*
 * Derives a mission's progress fraction and formats its record as culture-aware log text.
 */
#include "game/progression/MissionModel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Culture.h"

void MissionModel::UpdatePercentage() {
  // A target of 0 gives 0 instead of dividing by it. Progress of 150 towards 100 gives 1.5, which
  // is then clamped to 1.
  const double ratio = Data.TargetValue > 0 ? CurrentValue / Data.TargetValue : 0.0;
  PercentageAchived = static_cast<float>(std::clamp(ratio, 0.0, 1.0));
}

std::string MissionModel::ToString() const {
  const auto culture = engine::Culture::Current();
  return fmt::format("MissionModel[CurrentValue={0},PercentageAchived={1},Accomplished={2}], Data={3}",
                     culture->ToString(CurrentValue), culture->ToString(static_cast<double>(PercentageAchived)),
                     Accomplished ? "True" : "False", Data.ToString());
}
