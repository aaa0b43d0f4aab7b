#pragma once
// The birds' scene objects: the feather bursts, the two bird templates, the containers of
// flying and resting birds, and the points of the flight lines (the bottom and up ones are
// kept for the scene but not flown).

#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "game/core/CheckedRef.h"

class DroneParticleController;

class DroneIsoRef : public engine::Component {
 public:
  SceneRef<DroneParticleController> droneParticleController{"DroneIsoRef.droneParticleController"};
  std::string storkTemplate;  // template path of the ordinary bird
  std::string eagleTemplate;  // template path of the elite bird
  SceneRef<engine::Transform> activeDroneContainer{"DroneIsoRef.activeDroneContainer"};
  SceneRef<engine::Transform> inActiveDroneContainer{"DroneIsoRef.inActiveDroneContainer"};
  SceneRef<engine::Transform> leftSpawnPosition{"DroneIsoRef.leftSpawnPosition"};
  SceneRef<engine::Transform> rightSpawnPosition{"DroneIsoRef.rightSpawnPosition"};
  SceneRef<engine::Transform> bottomSpawnPosition{"DroneIsoRef.bottomSpawnPosition"};
  SceneRef<engine::Transform> upSpawnPosition{"DroneIsoRef.upSpawnPosition"};
  SceneRef<engine::Transform> leftEndPosition{"DroneIsoRef.leftEndPosition"};
  SceneRef<engine::Transform> rightEndPosition{"DroneIsoRef.rightEndPosition"};
  SceneRef<engine::Transform> bottomEndPosition{"DroneIsoRef.bottomEndPosition"};
  SceneRef<engine::Transform> upEndPosition{"DroneIsoRef.upEndPosition"};
};
