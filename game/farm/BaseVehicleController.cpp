/*
 * Runs a vehicle along its road as a small state machine: Heading to the stay point, Staying,
 * Heading again to the end point, then Ended. UpdateMovement makes the transitions and OnMove
 * supplies the motion, easing accelration, which is really the current speed, towards
 * vehicleSpeed. Both legs share the Heading state, and lastVehicleState tells them apart. The
 * OnVehicle reports can switch to Waiting between steps. Init must run first to find the roads,
 * and the first leg's targetPoint has to be set separately, since Init and ResetState leave it
 * alone.
 */
#include "game/farm/BaseVehicleController.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/objects/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/TutorialVehicleMovementController.h"
#include "game/farm/VehicleMovementController.h"
#include "game/farm/VehicleTapSound.h"
#include "game/ui/SoundController.h"

namespace {

// An empty handle gives the origin, the same answer the road lookups below give when there is no
// road.
glm::vec3 LocalPositionOf(const engine::Handle<engine::Transform>& point) {
  return point ? point->localPosition() : glm::vec3(0.0f);
}

}  // namespace

// Without a shared GameController or its world, the road handles keep what they held before.
void BaseVehicleController::Init(int vehLvl) {
  if (GameController::HasSharedInstance()) {
    if (IsoController* world = GameController::SharedInstance().isoController.Get()) {
      // The registry's roads once it has taken them, else the scene's.
      vehicleMovementController = world->vehicleMovementController.pointer();
      tutorialVehicleMovementController = world->tutorialVehicleMovementController.pointer();
      if (IsoRef* refs = world->isoRef.Get()) {
        if (!vehicleMovementController) vehicleMovementController = refs->vehicleMovementController.pointer();
        if (!tutorialVehicleMovementController)
          tutorialVehicleMovementController = refs->tutorialVehicleMovementController.pointer();
      }
    }
  }
  vehicleLevel = vehLvl;
  vehicleState = VehicleState::Heading;
  vehicleSpeed = kDriveSpeed;
  for (VehicleTapSound* tap : gameObject()->GetComponentsInChildren<VehicleTapSound>(true)) tap->vehicleController = this;
  vehicleRigidbody = GetComponent<engine::Rigidbody>();
}

glm::vec3 BaseVehicleController::RoadStartPoint() const {
  if (isTutorialVehicle) {
    TutorialVehicleMovementController* road = tutorialVehicleMovementController.Get();
    return road ? LocalPositionOf(road->startPoint) : glm::vec3(0.0f);
  }
  VehicleMovementController* road = vehicleMovementController.Get();
  return road ? LocalPositionOf(road->startPoint) : glm::vec3(0.0f);
}

glm::vec3 BaseVehicleController::RoadEndPoint() const {
  if (isTutorialVehicle) {
    TutorialVehicleMovementController* road = tutorialVehicleMovementController.Get();
    return road ? LocalPositionOf(road->endPoint) : glm::vec3(0.0f);
  }
  VehicleMovementController* road = vehicleMovementController.Get();
  return road ? LocalPositionOf(road->endPoint) : glm::vec3(0.0f);
}

void BaseVehicleController::OnMove() {
  const float step = engine::Time::DeltaTime();
  // Lerp covers a fraction of the remaining gap: with a 0.02 s step the factor is 0.06, so from
  // rest towards 3 the speed goes 0.18, then 0.349. Braking from 3 takes about 104 such steps to
  // fall to kStoppedSpeed, because the easing never quite reaches 0.
  accelration = engine::Mathf::Lerp(accelration, vehicleSpeed, step * 3.0f);
  const glm::vec3 to = transform()->position() + glm::vec3(0.0f, 0.0f, 1.0f) * accelration * step;
  if (engine::Rigidbody* body = vehicleRigidbody.Get())
    body->MovePosition(to);
  else
    transform()->SetPosition(to);
}

// lastVehicleState must go back to Heading too, or the next stop would count as the end of the
// road instead of the stay.
void BaseVehicleController::ResetState() {
  vehicleSpeed = kDriveSpeed;
  transform()->SetLocalPosition(RoadStartPoint());
  vehicleState = VehicleState::Heading;
  lastVehicleState = VehicleState::Heading;
  stayedAtTime = 0.0f;
  stayTime = 1.0f;
}

void BaseVehicleController::UpdateMovement() {
  // Resumes without an exit report when the vehicle ahead was destroyed or deactivated.
  if (vehicleState == VehicleState::Waiting) {
    engine::GameObject* other = waitObject.Get();
    if (!other || !other->activeInHierarchy()) {
      vehicleSpeed = kDriveSpeed;
      vehicleState = VehicleState::Heading;
    }
  }
  const float now = float(engine::Time::GameTime());
  switch (vehicleState) {
    case VehicleState::Heading:
    case VehicleState::Waiting:
      OnMove();
      // The speed test makes arrival fire once per leg, since it zeroes vehicleSpeed. The vehicle
      // then rolls on while the easing dies down, and the brakes are heard only on the first leg.
      if (vehicleSpeed > 0.0f && glm::distance(transform()->localPosition(), targetPoint) < kArriveDistance) {
        vehicleSpeed = 0.0f;
        if (lastVehicleState == VehicleState::Heading) PlayBrakeSound();
      }
      // Tested after OnMove, so a vehicle pulling away from 0 has already gained speed and is not
      // taken for stopped. Waiting is excluded because standing behind another vehicle is no
      // arrival.
      if (accelration <= kStoppedSpeed && vehicleState != VehicleState::Waiting) {
        if (lastVehicleState == VehicleState::Heading) {
          vehicleState = VehicleState::Staying;
          stayedAtTime = now;
          DoStayStartAction();
        } else {
          vehicleState = VehicleState::Ended;
        }
        lastVehicleState = vehicleState;
      }
      break;
    case VehicleState::Staying:
      // lastVehicleState stays at Staying here, which is what turns the next stop into Ended.
      // DoStayEndAction runs last, so an override can still change the target, state or speed.
      if (now - stayedAtTime > stayTime) {
        targetPoint = RoadEndPoint();
        vehicleState = VehicleState::Heading;
        vehicleSpeed = kDriveSpeed;
        DoStayEndAction();
      }
      break;
    // Reached on the step after the final stop, as the state is set inside this same switch.
    case VehicleState::Ended:
      if (isTutorialVehicle) {
        if (TutorialVehicleMovementController* road = tutorialVehicleMovementController.Get())
          road->RemoveVehicleFromScene(*this);
      } else if (VehicleMovementController* road = vehicleMovementController.Get()) {
        road->RemoveVehicleFromScene(*this);
      }
      break;
    case VehicleState::Waypoint: break;
  }
}

void BaseVehicleController::PlayBrakeSound() {
  SoundController::PlayVehicleBrakeSound(transform()->position(), int(GetSoundIndexType()));
}

void BaseVehicleController::PlayHornSound() {
  SoundController::PlayVehicleHornSound(transform()->position(), int(GetSoundIndexType()));
}

void BaseVehicleController::PunchVehicle() {
  engine::Transform* t = transform();
  // Finishing a running pulse and restoring the scale keeps quick repeated taps from adding up.
  // The handle covers a transform destroyed before the tween completes.
  engine::Tweens::Complete(t);
  t->SetLocalScale(glm::vec3(1.0f));
  engine::TransformTweens::PunchScale(t, glm::vec3(0.1f), 0.25f, 10.0f, 1.0f).OnComplete([handle = engine::Handle<engine::Transform>(t)] {
    if (engine::Transform* done = handle.Get()) done->SetLocalScale(glm::vec3(1.0f));
  });
}

void BaseVehicleController::OnVehicleEnter(engine::GameObject* other) {
  waitObject = other;
  vehicleSpeed = 0.0f;
  vehicleState = VehicleState::Waiting;
  PlayBrakeSound();
  Invoke([this] { PlayHornSound(); }, 1.0f);
}

// Repeats the stop without the sounds, so a vehicle still in the detector keeps holding this one
// after another has left.
void BaseVehicleController::OnVehicleStay(engine::GameObject* other) {
  waitObject = other;
  vehicleSpeed = 0.0f;
  vehicleState = VehicleState::Waiting;
}

// waitObject may keep its old value, as it is read only while Waiting.
void BaseVehicleController::OnVehicleExit(engine::GameObject*) {
  vehicleSpeed = kDriveSpeed;
  vehicleState = VehicleState::Heading;
}

void BaseVehicleController::OnDisable() {
  if (DestroyOnDisable) engine::Destroy(gameObject(), 0.1f);
}
