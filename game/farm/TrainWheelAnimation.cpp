/*
 * Turns a wheel by the current speed of the train controller, which it finds through the shared
 * game controller.
 */
#include "game/farm/TrainWheelAnimation.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/TrainController.h"

void TrainWheelAnimation::Start() {
  // A controller that was set beforehand is kept.
  if (trainController || !GameController::HasSharedInstance()) return;
  if (IsoController* world = GameController::SharedInstance().isoController.Get())
    if (IsoRef* refs = world->isoRef.Get()) trainController = refs->trainController.pointer();
}

void TrainWheelAnimation::Update() {
  TrainController* train = trainController.Get();
  if (!train || !train->isTrainInScene) return;
  // At speed 3 and factor 120, a frame of 0.02 seconds turns the wheel by 7.2 degrees.
  const float degrees = engine::Time::DeltaTime() * train->currentSpeed * wheelSpeedfactor;
  transform()->SetLocalRotation(transform()->localRotation() *
                                glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)));
}
