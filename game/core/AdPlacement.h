#pragma once
// Where a rewarded video was asked for, so the reward reaches the right screen.

#include <cstdint>
#include <string>

enum class AdPlacement : std::int32_t {
  AdsOnBoost = 0,
  AdsOnNotification = 1,
  AdsOnSpin = 2,
  AdsOnF2PGatcha = 3,
  AdsOnWelcomeBack = 4,
};

// The member's name; the number for a value without one.
inline std::string ToString(AdPlacement placement) {
  switch (placement) {
    case AdPlacement::AdsOnBoost: return "AdsOnBoost";
    case AdPlacement::AdsOnNotification: return "AdsOnNotification";
    case AdPlacement::AdsOnSpin: return "AdsOnSpin";
    case AdPlacement::AdsOnF2PGatcha: return "AdsOnF2PGatcha";
    case AdPlacement::AdsOnWelcomeBack: return "AdsOnWelcomeBack";
  }
  return std::to_string(std::int32_t(placement));
}
