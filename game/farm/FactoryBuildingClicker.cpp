#include "game/farm/FactoryBuildingClicker.h"

#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/farm/FactoryController.h"
#include "game/farm/IsoController.h"
#include "game/ui/SoundController.h"

void FactoryBuildingClicker::OnPress(const glm::vec3& hitPoint) {
  (void)hitPoint;
  GameController& game = GameController::SharedInstance();
  if (!game.gameLoaded) return;
  game.SpawnSheep(false);
  // Judged after the clone, so a tap that filled the bar also sounds the refusal.
  FactoryController& factory = *game.isoController->factoryController;
  const bool atCap = !factory.unlimitedSheepBoostEnabled && !(factory.continousProductionCap > factory.continousProduction);
  if (atCap || !factory.SheepHouseHasEmptySpace()) SoundController::PlayNegativeClickSound();
  factory.sheepSpawnedFromPressing = true;
  clickTime = 0.0f;
  PunchObject();
}

void FactoryBuildingClicker::PunchObject() {
  engine::Tweens::Complete(transform());
  engine::TransformTweens::PunchScale(transform(), glm::vec3(0.05f), 0.2f, 10.0f, 1.0f);
}

void FactoryBuildingClicker::Update() {
  if (!GameController::HasSharedInstance()) return;
  GameController& game = GameController::SharedInstance();
  if (!game.gameLoaded) return;
  FactoryController* factory = game.isoController ? game.isoController->factoryController.Get() : nullptr;
  if (!factory || !factory->sheepSpawnedFromPressing) return;
  clickTime += engine::Time::DeltaTime();
  if (clickTime > kPressHoldTime) {
    factory->sheepSpawnedFromPressing = false;
    clickTime = 0.0f;
  }
}
