/*
 * Flies one bird from its spawn point to its end point and handles taps, all with tweens.
 * CreateWithData starts the flight, OnPress replaces it with a short jolt and drops the gift, and
 * TappingCompleted then starts a faster flight to the same end point. Either flight ends in
 * TargetReached, which gives the bird back through targetAction. The bird is reused, so
 * CreateWithData has to reset what belongs to a single flight.
 */
#include "game/farm/DroneController.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/math/Rotation.h"
#include "engine/objects/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/farm/DroneParticleController.h"
#include "game/farm/DroneIsoRef.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/GiftController.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/SoundController.h"
#include "game/ui/ViewController.h"

namespace {

constexpr float kEagleWingSpeed = 1.5f;
constexpr float kTapWingSpeed = 4.5f;
constexpr float kSwerve = 5.5f;
constexpr float kMaxRoll = 45.0f;

// The angle in degrees, 0 to 180. The clamp keeps a cosine rounded to just above 1 from turning
// into NaN, and a zero vector gives 0 instead of a division by zero.
float Angle(const glm::vec3& a, const glm::vec3& b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la <= 0.0f || lb <= 0.0f) return 0.0f;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

int WoolLevel() {
  GameController& gc = GameController::SharedInstance();
  return gc.levelProgressionController ? gc.levelProgressionController->woolLevel : 1;
}

}  // namespace

void DroneController::PlayWings(float speed) {
  if (engine::Animation* wings = droneAnimation.Get()) {
    wings->speed = speed;
    wings->Play(kWingClip);
  }
}

void DroneController::Face(const glm::vec3& point) {
  const glm::vec3 heading = point - transform()->position();
  // A bird already at the point has no direction to look in, so it keeps its rotation.
  if (glm::length(heading) > 1e-5f) transform()->SetRotation(engine::Rotation::LookRotation(heading));
}

void DroneController::StopFlight() {
  if (flight) flight.Kill();
  flight = engine::Tween();
}

void DroneController::CreateWithData(DroneType droneType, const glm::vec3& spawnPoint, const glm::vec3& endPoint,
                                     TargetAction onTarget, HitCallback onHit, float eagleSpeedMultiplier) {
  type = droneType;
  targetPosition = endPoint;
  targetAction = std::move(onTarget);
  methodCallback = std::move(onHit);
  crashReported = false;
  dropped = false;
  GameController& gc = GameController::SharedInstance();
  if (gc.isoController && gc.isoController->isoRef)
    if (DroneIsoRef* refs = gc.isoController->isoRef->droneIsoRef.Get())
      droneParticleController = refs->droneParticleController.Get();

  // A tween left from an earlier flight would go on moving the bird away from the spawn point set
  // below.
  StopFlight();
  if (punchTweener) punchTweener.Kill();
  punchTweener = engine::Tween();
  transform()->SetPosition(spawnPoint);
  const float distance = glm::length(endPoint - spawnPoint);
  if (type == DroneType::Drone) {
    const float speed = engine::Random::Range(normalSpeedMin, normalSpeedMax);
    PlayWings(speed / 5.0f);
    Face(endPoint);
    flight = engine::TransformTweens::Move(transform(), endPoint, distance / speed)
                 .SetTarget(this)
                 .OnComplete([this] { TargetReached(); });
  } else {
    PlayWings(kEagleWingSpeed);
    const glm::vec3 span = endPoint - spawnPoint;
    // The swerve follows the world axis along which the line is shorter, so it bends the course
    // sideways. A span of (40, 0, 0) takes z: seen from the start, the middle points lie at x
    // 13.6, z 5.5 and at x 26.4, z -5.5.
    const glm::vec3 side = std::abs(span.x) < std::abs(span.z) ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    std::vector<glm::vec3> path{spawnPoint, spawnPoint + 0.34f * span + kSwerve * side,
                                spawnPoint + 0.66f * span - kSwerve * side, endPoint};
    engine::PathOptions options;
    options.kind = engine::PathOptions::Kind::CatmullRom;
    options.resolution = 10;
    options.lookAhead = 0.01f;
    options.forward = glm::vec3(0, 0, 1);
    // A zero or negative live-ops multiplier would make the flight endless.
    const float multiplier = eagleSpeedMultiplier > 0.0f ? eagleSpeedMultiplier : 1.0f;
    flight = engine::TransformTweens::Path(transform(), std::move(path), distance / (eliteSpeed * multiplier), options)
                 .SetEase(engine::Ease::InSine)
                 .SetTarget(this)
                 .OnUpdate([this] {
                   // The angle is taken between the two positions as seen from the world origin,
                   // so it is not negative: 60 degrees gives a roll of 30, and from 90 degrees on
                   // the roll stays at 45.
                   const float roll =
                       std::clamp(Angle(transform()->position(), targetPosition) * 0.5f, -kMaxRoll, kMaxRoll);
                   glm::vec3 euler = engine::Rotation::ToEuler(transform()->localRotation());
                   euler.z = roll;
                   transform()->SetLocalRotation(engine::Rotation::Euler(euler));
                 })
                 .OnComplete([this] { TargetReached(); });
  }
  // DropGift hides the carried gift, so a reused bird gets it back here. CarriesGift and DropGift
  // go by this active flag.
  if (GiftController* gift = giftController.Get()) gift->gameObject()->SetActive(true);
}

bool DroneController::CarriesGift() const {
  const GiftController* gift = giftController.Get();
  return gift && gift->gameObject()->activeSelf();
}

void DroneController::OnPress() {
  GameController& gc = GameController::SharedInstance();
  if (ViewController* views = gc.viewController.Get(); views && views->AnyViewShown()) return;
  if (type == DroneType::EliteDrone) {
    SoundController::PlayEagleImpactSound();
    if (DroneParticleController* feathers = droneParticleController.Get())
      feathers->PlayEffectAtPosition(transform()->position());
  } else {
    SoundController::PlayStorkImpactSound();
  }
  // Finishing the running jolt starts its crash move, which the new jolt then stops.
  if (punchTweener) punchTweener.Complete();
  StopFlight();
  punchTweener = engine::TransformTweens::PunchPosition(transform(), glm::vec3(0.0f, -0.7f, 0.0f), 0.25f, 10.0f, 1.0f)
                     .SetTarget(this)
                     .OnComplete([this] { TappingCompleted(); });
  PlayWings(kTapWingSpeed);
  DropGift();
}

void DroneController::DropGift() {
  GiftController* gift = giftController.Get();
  if (!gift || !gift->gameObject()->activeSelf()) return;
  gift->gameObject()->SetActive(false);
  // The copy hangs beside the bird, not under it, so the bird can fly on without dragging the
  // falling gift along.
  engine::Transform* parent = transform()->parent();
  engine::GameObject* copy = gift->dropTemplate.empty() ? nullptr : engine::Templates::Instantiate(gift->dropTemplate, parent);
  if (!copy) copy = engine::GameObject::Create("Gift", parent);
  copy->transform()->SetPosition(gift->transform()->position());
  copy->SetActive(true);
  GiftController* falling = copy->GetComponent<GiftController>();
  if (!falling) falling = copy->AddComponent<GiftController>();
  falling->SetReward(gift->rewardType, gift->rewardQuantity, type);
  falling->DropGift();
  dropped = true;
  // Reached at most once a flight, since the hidden gift makes later calls return at the top.
  if (methodCallback) methodCallback();
}

void DroneController::TappingCompleted() {
  punchTweener = engine::Tween();
  const bool eagle = type == DroneType::EliteDrone;
  // One event per bird, at its first crash after the drop.
  if (dropped && !crashReported) {
    crashReported = true;
    if (eagle)
      AnalyticsController::SendEagleAnalytics(WoolLevel());
    else
      AnalyticsController::SendStorkAnalytics(WoolLevel());
  }
  float speed = normalCrashSpeed;
  if (eagle) {
    PlayWings(eliteCrashSpeed / eliteSpeed * kEagleWingSpeed);
    // The curve leaves the eagle turned away from its end point, while a stork has faced it since
    // the start.
    Face(targetPosition);
    speed = eliteCrashSpeed;
  } else {
    PlayWings(normalCrashSpeed * 0.5f);
  }
  StopFlight();
  // The time comes from the distance left, so the crash speed is the same wherever the bird was
  // hit: 34 units at 17 take 2 s.
  const float left = glm::length(targetPosition - transform()->position());
  flight = engine::TransformTweens::Move(transform(), targetPosition, left / speed)
               .SetTarget(this)
               .OnComplete([this] { TargetReached(); });
}

void DroneController::TargetReached() {
  // This runs as the flight's own completion, so the handle is only released. Both handles are
  // empty before targetAction runs, because that call gives the bird up for reuse.
  flight = engine::Tween();
  if (punchTweener) punchTweener.Kill();
  punchTweener = engine::Tween();
  if (targetAction) targetAction(*this);
}

void DroneController::OnDisable() {
  // A resting bird keeps no tweens: the next flight starts clean.
  StopFlight();
  if (punchTweener) punchTweener.Kill();
  punchTweener = engine::Tween();
}

// The tweens above have this bird as their target and their callbacks hold a raw pointer to it, so
// none may outlive it.
void DroneController::OnDestroy() { engine::Tweens::Kill(this); }
