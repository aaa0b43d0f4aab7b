#pragma once
// Where a rewarded video was asked for, so the reward reaches the right screen.

#include <cstdint>

enum class AdPlacement : std::int32_t {
  AdsOnBoost = 0,
  AdsOnNotification = 1,
  AdsOnSpin = 2,
  AdsOnF2PGatcha = 3,
  AdsOnWelcomeBack = 4,
};
