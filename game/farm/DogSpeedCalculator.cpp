#include "game/farm/DogSpeedCalculator.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/objects/Transform.h"

void DogSpeedCalculator::Start() { lastFramePosition = transform()->position(); }

void DogSpeedCalculator::Update() { Measure(engine::Time::DeltaTime()); }

void DogSpeedCalculator::Measure(float deltaTime) {
  currentFramePosition = transform()->position();
  distance = glm::distance(lastFramePosition, currentFramePosition);
  lastFramePosition = currentFramePosition;
  // A frame of no time (a pause, a zero time scale) says nothing of the speed.
  if (deltaTime > 0.0f) currentSpeed = distance / deltaTime;
}
