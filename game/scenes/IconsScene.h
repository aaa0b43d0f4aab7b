#pragma once
// The sprite catalogue of the game scene: the currency icons, the burst ring, the level
// badges of houses, wool levels and vehicles and the reward icons, found by name.

#include <string>

#include "game/core/MissionType.h"

class UIIconsData;

namespace icons_scene {

inline constexpr int kHouseLevels = 18;    // rows of "HOUSE UPGRADES"
inline constexpr int kWoolLevels = 15;     // "Icons/WoolLevel1" .. "Icons/WoolLevel15"
inline constexpr int kVehicleLevels = 14;  // rows of "[VEHICLE UPGRADES]"
inline constexpr int kMissionIconCount = 15;  // one per MissionType

// The sprites' names.
inline constexpr const char* kCash = "Icons/Cash";
inline constexpr const char* kGoldenWool = "Icons/GoldenWool";
inline constexpr const char* kSpiritWool = "Icons/SpiritWool";
inline constexpr const char* kOrbBuilder = "Icons/OrbBuilder";
inline constexpr const char* kBiscuit = "Icons/Biscuit";
inline constexpr const char* kRing = "Icons/Ring";
inline constexpr const char* kRewardSpin = "Icons/RewardSpin";
inline constexpr const char* kRewardF2PGatcha = "Icons/RewardF2PGatcha";
inline constexpr const char* kRewardSiloPermit = "Icons/RewardSiloPermit";
// The tutorial hand: open (pointing) and pressing.
inline constexpr const char* kHandOpen = "Icons/HandOpen";
inline constexpr const char* kHandPress = "Icons/HandPress";
std::string HouseLevelName(int level);    // "Icons/HouseLevel" + level, from 1
std::string WoolLevelName(int level);     // "Icons/WoolLevel" + level, from 1
std::string VehicleLevelName(int level);  // "Icons/VehicleLevel" + level, from 1
std::string MissionIconName(MissionType type);  // "MissionIcons/" + the type's name

// The object "UIIconsData" with the catalogue, every field of the lists this game has so far
// filled; makes the sprites known first.
UIIconsData* BuildIcons();

}  // namespace icons_scene
