#pragma once
// The construction effect on an island building while it is raised: a hammer that strikes
// once at each of its positions in turn, god rays that rise at the third stroke, and dust
// clouds. After the last stroke the rays fade, the hammer goes, the clouds stop, the build
// sound plays and the effect removes itself three seconds later.
//
// The building that raises the level creates the effect and calls Init.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Sequence.h"

class BuildingAnimationController : public engine::Component {
 public:
  static constexpr int kGodRaysAtStroke = 3;
  static constexpr float kStrokeDelay = 0.05f;
  static constexpr float kGodRaysFadeIn = 0.5f;
  static constexpr float kGodRaysFadeOut = 2.5f;
  static constexpr float kRemoveAfter = 3.0f;

  // --- Scene settings -------------------------------------------------------------------
  // Where the hammer strikes, in order (local placement and rotation under the effect).
  std::vector<engine::Handle<engine::Transform>> hammerPositions;
  engine::Handle<engine::GameObject> godRays;
  engine::Handle<engine::Transform> hammerContainer;
  engine::Handle<engine::Transform> hammerObject;
  engine::Handle<engine::Renderer> godRaySprite;
  engine::Handle<engine::ParticleSystem> cloudParticles;

  // --- State ----------------------------------------------------------------------------
  glm::vec3 hammerDownAngle{0.0f, 0.0f, -50.0f};
  glm::vec3 hammerUpAngle{0.0f, 0.0f, -20.0f};
  engine::Sequence seq;
  int count = 0;
  bool ended = false;

  // Count 0, the two angles, the first position and the construction sound.
  void Init();
  // The next position and its stroke, or the end once every position has had one.
  void SetHammerPosition();
  // One stroke: down, up, down and back; then the next position.
  void PlayHammerAnimation();
  // The rays fade out, the hammer is hidden, the clouds stop, the build sound plays and the
  // effect object is destroyed three seconds later.
  void EndBuildingAnimation();

 protected:
  void OnDestroy() override;

 private:
  void FadeGodRays(float alpha, float seconds);
};
