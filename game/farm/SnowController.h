#pragma once
// Snowfall that comes and goes: when the back end has switched snow on ("SnowDisabledKey"
// true; the key's name says the opposite of what it means), periods without snow and
// periods of snowfall follow each other, each of a random length from the "[SNOW]" row. The
// period in progress outlives a restart: its remaining time and whether snow was falling are
// stored at the pause and resumed at the next launch. The particle object is the
// controller's first child, inactive until snow is switched on.

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"

class SnowController : public engine::Component {
 public:
  // Once, from the game load: starts the cycle when snow is switched on.
  void Initialize();
  // Whether the back end has switched snow on.
  static bool IsSnowEnabled();
  // Reads back the stored period (starting the snow at once when it was falling); the
  // seconds until the first change.
  float ResumeSnow();
  void StartSnowParticle();
  void EndSnowParticle();
  bool IsSnowing() const;
  // A random length, in seconds, of a period without snow and of a snowfall.
  static float GetSnowParticleDelay();
  static float GetSnowParticleLife();
  // "RemainingTimeForKey" followed by this object's name.
  std::string RemainingTimeKey() const;

  engine::Handle<engine::Transform> snowParticleObj;
  engine::Handle<engine::ParticleSystem> snowParticle;
  float delay = 0.0f;
  float timeLeft = 0.0f;
  float lastTimeSnowStateChanged = 0.0f;

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine UpdateSnowState(float waitTime);
};
