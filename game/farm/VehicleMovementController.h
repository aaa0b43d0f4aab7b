#pragma once
// The road-vehicle lane, placed in the scene. Stand-in until road vehicles arrive: only the
// depot's stay point is live.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

class VehicleMovementController : public engine::Component {
 public:
  void Initialize();
  // Moves the depot stay point on the road to the depot's current level.
  void UpdateStayPoint();

  engine::Handle<engine::Transform> shippingStayPoint;
};
