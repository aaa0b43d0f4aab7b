/*
 * Turns a tap on the building into one clone request and a punch animation. OnPress raises the
 * factory's pressing flag, which stops the bar from draining, and Update lowers it once the hold
 * time has run out.
 */
#include "game/farm/FactoryBuildingClicker.h"

#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/farm/ClonePressFlag.h"
#include "game/farm/FactoryController.h"
#include "game/farm/IsoController.h"
#include "game/ui/SoundController.h"

namespace {

// Null until the game exists and is loaded, so presses and frames during loading do nothing.
FactoryController* LoadedFactory() {
  if (!GameController::HasSharedInstance()) return nullptr;
  GameController& game = GameController::SharedInstance();
  if (!game.gameLoaded || !game.isoController.Get()) return nullptr;
  return game.isoController->factoryController.Get();
}

}  // namespace

void FactoryBuildingClicker::OnPress(const glm::vec3& hitPoint) {
  (void)hitPoint;
  FactoryController* factory = LoadedFactory();
  if (!factory) return;
  GameController::SharedInstance().SpawnSheep(false);
  // Judged after the clone, so a tap that filled the bar also sounds the refusal.
  const bool atCap =
      !factory->unlimitedSheepBoostEnabled && !(factory->continousProductionCap > factory->continousProduction);
  if (atCap || !factory->SheepHouseHasEmptySpace()) SoundController::PlayNegativeClickSound();
  ClonePressFlag::Set(*factory, *this);
  // Each tap restarts the hold: a second tap 0.2 s after the first keeps the bar from draining
  // until about 0.45 s.
  clickTime = 0.0f;
  PunchObject();
}

void FactoryBuildingClicker::PunchObject() {
  // A punch still running is finished first, so the new one starts from the resting scale and
  // quick taps do not add up.
  engine::Tweens::Complete(transform());
  engine::TransformTweens::PunchScale(transform(), glm::vec3(0.05f), 0.2f, 10.0f, 1.0f);
}

void FactoryBuildingClicker::Update() {
  FactoryController* factory = LoadedFactory();
  // Only the input that set the flag last times it out.
  if (!factory || !factory->sheepSpawnedFromPressing || !ClonePressFlag::TimedBy(*this)) return;
  clickTime += engine::Time::DeltaTime();
  if (clickTime > kPressHoldTime) {
    factory->sheepSpawnedFromPressing = false;
    clickTime = 0.0f;
  }
}
