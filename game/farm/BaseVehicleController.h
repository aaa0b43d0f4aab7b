#pragma once
// A road vehicle: drives along the world's forward axis from the road's start point to a stay
// point, stays, drives on to the end point and leaves the road. The road (or the tutorial's)
// steps it once per physics step through UpdateMovement; a vehicle that meets another in its
// detector stops behind it until the other moves off or disappears.

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/physics/Rigidbody.h"
#include "game/farm/VehicleState.h"

class TutorialVehicleMovementController;
class VehicleMovementController;

class BaseVehicleController : public engine::Component {
 public:
  // The wanted speed while driving, and the distance to the target below which it stops.
  static constexpr float kDriveSpeed = 3.0f;
  static constexpr float kArriveDistance = 2.1f;
  static constexpr float kStoppedSpeed = 0.005f;

  virtual void Init(int vehLvl);
  virtual void DoStayStartAction() = 0;
  virtual void DoStayEndAction() = 0;
  // Eases the speed towards the wanted one and moves the body forward by it.
  virtual void OnMove();
  // Back to the start point, heading for the first stay.
  virtual void ResetState();

  // One physics step of the state machine.
  void UpdateMovement();

  void PlayBrakeSound();
  void PlayHornSound();
  VehicleType GetSoundIndexType() const { return VehicleTypeOfLevel(vehicleLevel); }
  // A short elastic pulse of the scale (a tap).
  void PunchVehicle();

  // The detector's reports of another vehicle's collider.
  void OnVehicleEnter(engine::GameObject* other);
  void OnVehicleStay(engine::GameObject* other);
  void OnVehicleExit(engine::GameObject* other);

  void OnDisable() override;

  float accelration = 0.0f;
  glm::vec3 targetPoint{0.0f};
  float stayedAtTime = 0.0f;
  float stayTime = 1.0f;
  float vehicleSpeed = kDriveSpeed;
  int vehicleLevel = 1;
  VehicleState vehicleState = VehicleState::Heading;
  VehicleState lastVehicleState = VehicleState::Heading;
  engine::Handle<VehicleMovementController> vehicleMovementController;
  engine::Handle<TutorialVehicleMovementController> tutorialVehicleMovementController;
  engine::Handle<engine::GameObject> waitObject;
  engine::Handle<engine::Rigidbody> vehicleRigidbody;
  bool isTutorialVehicle = false;
  bool DestroyOnDisable = false;

 protected:
  // The start and end of the road the vehicle belongs to (local positions).
  glm::vec3 RoadStartPoint() const;
  glm::vec3 RoadEndPoint() const;
};
