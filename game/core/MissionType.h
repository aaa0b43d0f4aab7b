/*
 * Gives each kind of mission goal a fixed 32-bit number and turns that number back into a name for
 * text such as MissionData's log line. The numbers are stored in tables, so a new kind takes the
 * next free one and needs its own case in ToString.
 */
#pragma once
// What a mission counts. Tables hold these as numbers from 1; never renumber them.

#include <cstdint>
#include <string>

enum class MissionType : std::int32_t {
  ProduceXSheep = 1,
  XResearches = 2,
  EarnXCashPerSecond = 3,
  FarmXSheepCapacity = 4,
  ReachXWoolLevel = 5,
  GetXDrones = 6,
  XRuningSheeps = 7,
  UseXBoost = 8,
  XShippingCapacity = 9,
  XResearchPerTier = 10,
  XEpicResearches = 11,
  XAmountInBank = 12,
  XLifetimeEarnings = 13,
  XSpiritWools = 14,
  XWoolSackValue = 15,
};

// The member's name; the number for a value without one.
inline std::string ToString(MissionType type) {
  // There is no default case, so compilers that warn about unhandled enum members can point at a
  // missing one.
  switch (type) {
    case MissionType::ProduceXSheep:
      return "ProduceXSheep";
    case MissionType::XResearches:
      return "XResearches";
    case MissionType::EarnXCashPerSecond:
      return "EarnXCashPerSecond";
    case MissionType::FarmXSheepCapacity:
      return "FarmXSheepCapacity";
    case MissionType::ReachXWoolLevel:
      return "ReachXWoolLevel";
    case MissionType::GetXDrones:
      return "GetXDrones";
    case MissionType::XRuningSheeps:
      return "XRuningSheeps";
    case MissionType::UseXBoost:
      return "UseXBoost";
    case MissionType::XShippingCapacity:
      return "XShippingCapacity";
    case MissionType::XResearchPerTier:
      return "XResearchPerTier";
    case MissionType::XEpicResearches:
      return "XEpicResearches";
    case MissionType::XAmountInBank:
      return "XAmountInBank";
    case MissionType::XLifetimeEarnings:
      return "XLifetimeEarnings";
    case MissionType::XSpiritWools:
      return "XSpiritWools";
    case MissionType::XWoolSackValue:
      return "XWoolSackValue";
  }
  // A default-built MissionData holds MissionType(0), which matches no case and therefore prints
  // as "0".
  return std::to_string(std::int32_t(type));
}
