#pragma once
// The daily gift, on the boosts object. Stand-in until it arrives.

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class DailyRewardController : public engine::Component {
 public:
};
