#pragma once
// The scene component on which plain controllers run their timed routines, so that the
// routines live exactly as long as the game scene.

#include "engine/objects/Component.h"

class RoutineRunner : public engine::Component {};
