#pragma once
// One flying bird, on a copy of the stork or eagle template. The stork flies a straight line
// slowly, the eagle fast along an S-shaped curve. A tap (through the world tap router) jolts
// it, drops its gift once and sends it off at its crash speed to the end of its line.

#include <functional>

#include <glm/vec3.hpp>

#include "engine/anim/Animation.h"
#include "engine/objects/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/CheckedRef.h"
#include "game/farm/DroneType.h"

class DroneParticleController;
class GiftController;

class DroneController : public engine::Component {
 public:
  using TargetAction = std::function<void(DroneController&)>;
  using HitCallback = std::function<void()>;

  static constexpr const char* kWingClip = "Take 001";

  void CreateWithData(DroneType droneType, const glm::vec3& spawnPoint, const glm::vec3& endPoint,
                      TargetAction onTarget, HitCallback onHit, float eagleSpeedMultiplier);
  // The tap. Only while no view is open.
  void OnPress();
  void DropGift();
  void TargetReached();
  void TappingCompleted();

  // Whether the bird still carries its gift.
  bool CarriesGift() const;

  SceneRef<GiftController> giftController{"DroneController.giftController"};
  DroneType type = DroneType::Drone;
  glm::vec3 targetPosition{0.0f};
  TargetAction targetAction;
  SceneRef<DroneParticleController> droneParticleController{"DroneController.droneParticleController"};
  HitCallback methodCallback;
  SceneRef<engine::Animation> droneAnimation{"DroneController.droneAnimation"};
  float eliteSpeed = 12.0f;
  float normalSpeedMin = 2.5f;
  float normalSpeedMax = 3.5f;
  float normalCrashSpeed = 6.0f;
  float eliteCrashSpeed = 17.0f;
  engine::Tween punchTweener;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PlayWings(float speed);
  void Face(const glm::vec3& point);
  void StopFlight();

  engine::Tween flight;
  bool crashReported = false;  // the "Stork"/"Eagle" event goes once per flight
  bool dropped = false;        // whether this flight's gift has fallen
};
