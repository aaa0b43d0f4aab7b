#pragma once
// Where an armed card-gacha offer was raised.

#include <cstdint>
#include <string>

enum class F2PTriggerPoint : std::int32_t {
  None = 0,
  GameLaunch = 1,
  Prestige = 2,
  PiggyBank = 3,
  PremiumResearch = 4,
  MarketClick = 5,
  Silo = 6,
};

// The member's name (analytics); the number for a value without one.
inline std::string ToString(F2PTriggerPoint point) {
  switch (point) {
    case F2PTriggerPoint::None: return "None";
    case F2PTriggerPoint::GameLaunch: return "GameLaunch";
    case F2PTriggerPoint::Prestige: return "Prestige";
    case F2PTriggerPoint::PiggyBank: return "PiggyBank";
    case F2PTriggerPoint::PremiumResearch: return "PremiumResearch";
    case F2PTriggerPoint::MarketClick: return "MarketClick";
    case F2PTriggerPoint::Silo: return "Silo";
  }
  return std::to_string(std::int32_t(point));
}
