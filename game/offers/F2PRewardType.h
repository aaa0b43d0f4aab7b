#pragma once
// What a card of the card gacha gives: a discount on one kind of product, or nothing.
// Stored as its integer value ("rewardClaimType").

#include <cstdint>
#include <string>

enum class F2PRewardType : std::int32_t {
  None = 0,
  SiloPermit = 1,
  PiggyBank = 2,
  InApps = 3,
  UnLucky = 4,
};

// The member's name (analytics); the number for a value without one.
inline std::string ToString(F2PRewardType type) {
  switch (type) {
    case F2PRewardType::None: return "None";
    case F2PRewardType::SiloPermit: return "SiloPermit";
    case F2PRewardType::PiggyBank: return "PiggyBank";
    case F2PRewardType::InApps: return "InApps";
    case F2PRewardType::UnLucky: return "UnLucky";
  }
  return std::to_string(std::int32_t(type));
}

// A discount card: neither nothing nor the unlucky card.
inline bool IsDiscount(F2PRewardType type) { return type != F2PRewardType::None && type != F2PRewardType::UnLucky; }
