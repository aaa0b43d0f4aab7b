#pragma once
// The game's base tuning values from the built-in "Files/gameState": factory, running-sheep
// bonus, houses, wool sacks, fleet, spirit wool, boosts and warps. Features copy or read
// them and apply research, boosts and levels on top; nothing writes them after loading.
// A value whose id the resource lacks stays 0. Durations: ids 25 and 31 in seconds, 26 to 29
// in hours, 33 in whole seconds.

struct GameState {
  int FactoryProductionCapacity = 0;        // 1
  float FactoryRefillRate = 0;              // 2
  float FactoryRefillRatePressing = 0;      // 3
  int HoldButtonProductionRate = 0;         // 4
  float RuningSheepBonus = 0;               // 5, read as a whole number
  float CapRuningSheepBonus = 0;            // 6, read as a whole number
  int CapHousesBuilt = 0;                   // 7
  int HouseCapacity = 0;                    // 8
  int InternalHouseProductionRate = 0;      // 9
  int InternalHouseProductionRate1 = 0;     // 10
  float WoolSackProductionRate = 0;         // 11
  float WoolSackValue = 0;                  // 12
  int VehicleCount = 0;                     // 13
  int VehicleSlots = 0;                     // 14
  int VehicleCapacity = 0;                  // 15
  int SiloCount = 0;                        // 16
  int SiloCapacity = 0;                     // 17
  int CapSiloCount = 0;                     // 18
  float SpiritWoolBonus = 0;                // 19
  int SpiritWoolCount = 0;                  // 20
  int costForUnlimitedSheep = 0;            // 21
  int costForUnlimitedBirds = 0;            // 30
  int costForRunningBonus = 0;              // 32
  int costForWarp1Hour = 0;                 // 22
  int costForWarp4Hour = 0;                 // 23
  int costForWarp8Hour = 0;                 // 24
  float timeDurationForUnlimitedSheep = 0;  // 25, read as a whole number
  float timeDurationForUnlimitedBirds = 0;  // 31, read as a whole number
  float timeDurationForVideoAds = 0;        // 26, read as a whole number
  float timeDurationForWrap1Hour = 0;       // 27, read as a whole number
  float timeDurationForWrap4Hour = 0;       // 28, read as a whole number
  float timeDurationForWrap8Hour = 0;       // 29, read as a whole number
  int timeDurationForRunningBonus = 0;      // 33
  int runningBonusMultiplyer = 0;           // 34
};
