#pragma once
// The birds' templates and points, placed in the scene. Stand-in until the birds arrive.

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class DroneIsoRef : public engine::Component {
 public:
};
