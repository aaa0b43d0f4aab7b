#pragma once
// The forklifts, placed in the scene. Stand-in until they arrive.

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class ForkLiftersController : public engine::Component {
 public:
};
