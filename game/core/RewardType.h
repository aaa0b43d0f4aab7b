#pragma once
// What a reward pays out in: ads, surveys, packages, gifts and offers all share it.

#include <cstdint>
#include <string>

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

// The member's name; the number for a value without one (tables may hold any number).
inline std::string ToString(RewardType type) {
  switch (type) {
    case RewardType::Cash: return "Cash";
    case RewardType::GoldenWool: return "GoldenWool";
    case RewardType::SpiritWool: return "SpiritWool";
    case RewardType::Spin: return "Spin";
    case RewardType::F2PGatcha: return "F2PGatcha";
    case RewardType::GoldenBiscuit: return "GoldenBiscuit";
    case RewardType::SiloPermit: return "SiloPermit";
    case RewardType::builderOrbs: return "builderOrbs";
  }
  return std::to_string(std::int32_t(type));
}
