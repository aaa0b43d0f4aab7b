#pragma once
// The tutorial's vehicle runner, placed in the scene. Stand-in until the tutorial arrives.

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class TutorialVehicleMovementController : public engine::Component {
 public:
};
