#pragma once
// The kinds of research effect; a research row's `researchType` holds one of these values.

#include <array>
#include <string>
#include <string_view>

enum class RESEARCH_TYPE : int {
  None = 0,
  CloningCapacity = 1,
  CloningRefillRate = 2,
  HoldButton = 3,
  RunningBonus = 4,
  MaxRunningBonus = 5,
  SheepHouseCapacity = 6,
  AutoSheep = 7,
  WoolShearingRate = 8,
  WoolValue = 9,
  VehicleSlot = 10,
  VehicleCapacity = 11,
  WoolShearingRateAndWoolValue = 12,
  HoverVehicleCapacity = 13,
  VideoDoubleTimer = 14,
  SheepHouseAndSiloCostReductionMult = 15,
  VehicleCostReductionMult = 16,
  ResearchCostReductionMult = 17,
  SiloQualityMult = 18,
  SiloCapacity = 19,
  FarmValueMult = 20,
  SpiritWoolMult = 21,
  BonusSupplyRewardsChance = 22,
  WoolValueMult = 23,
  LoadSharingPods = 24,
  IdleCloning = 25,
  PrestigeBoost = 26,
  IncreaseWarpTime = 27,
  OrbBoost = 28,
};

// The kind's name ("CloningCapacity"); empty for a value outside the kinds.
inline constexpr std::string_view RESEARCH_TYPEName(RESEARCH_TYPE type) {
  constexpr std::array<std::string_view, 29> names = {
      "None", "CloningCapacity", "CloningRefillRate", "HoldButton", "RunningBonus", "MaxRunningBonus",
      "SheepHouseCapacity", "AutoSheep", "WoolShearingRate", "WoolValue", "VehicleSlot", "VehicleCapacity",
      "WoolShearingRateAndWoolValue", "HoverVehicleCapacity", "VideoDoubleTimer",
      "SheepHouseAndSiloCostReductionMult", "VehicleCostReductionMult", "ResearchCostReductionMult",
      "SiloQualityMult", "SiloCapacity", "FarmValueMult", "SpiritWoolMult", "BonusSupplyRewardsChance",
      "WoolValueMult", "LoadSharingPods", "IdleCloning", "PrestigeBoost", "IncreaseWarpTime", "OrbBoost"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < int(names.size()) ? names[std::size_t(i)] : std::string_view();
}

// The picture of a research kind: "ResearchIcons/" followed by the kind's name.
inline std::string ResearchIconSpriteName(int researchType) {
  return "ResearchIcons/" + std::string(RESEARCH_TYPEName(static_cast<RESEARCH_TYPE>(researchType)));
}
