#pragma once
// What a reward pays out in: ads, surveys, packages, gifts and offers all share it.

#include <cstdint>

// Saves and data tables hold these as numbers; never renumber them.
enum class RewardType : std::int32_t {
  Cash = 0,
  GoldenWool = 1,
  SpiritWool = 2,
  Spin = 3,
  F2PGatcha = 4,
  GoldenBiscuit = 5,
  SiloPermit = 6,
  builderOrbs = 7,
};
