/*
 * Turns clicks, holding and the unlimited-sheep event into clone requests to GameController.
 * Update gathers held time and requests a clone per holdButtonSpawnTime, a click requests its
 * clones at once, and both pass through GenerateHen, which handles sound before the request. State
 * is shared with the factory through two flags: sheepSpawnedFromHolding marks hold clones and
 * makes a click skip its own, while sheepSpawnedFromPressing stays up for a short time after a
 * click. Update and the click's cloning wait until the game is loaded.
 */
#include "game/ui/ClickerEventHandler.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/farm/ClonePressFlag.h"
#include "game/farm/FactoryController.h"
#include "game/farm/IsoController.h"
#include "game/offers/BoostModel.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/SoundController.h"

namespace {

// The instance is checked first, so SharedInstance is not asked for before there is one.
bool GameLoaded() { return GameController::HasSharedInstance() && GameController::SharedInstance().gameLoaded; }

}  // namespace

void ClickerEventHandler::Init() {
  // Can be called repeatedly: a factory already found is kept, and a failed search leaves the
  // handle empty for the next Factory call to try again.
  if (factoryController || !GameController::HasSharedInstance()) return;
  GameController& game = GameController::SharedInstance();
  if (game.isoController.Get()) factoryController = game.isoController->factoryController.Get();
}

FactoryController* ClickerEventHandler::Factory() {
  // The HUD may start before the world registry has its factory.
  if (!factoryController) Init();
  return factoryController.Get();
}

// Paired with UnRegisterEvents through OnEnable and OnDisable, so events sent while the handler is
// disabled do not reach it.
void ClickerEventHandler::RegisterEvents() {
  EventManager::UnlimitedSheepBoost.Subscribe(this, &ClickerEventHandler::ApplyUnlimitedSheepProductionBoost);
  EventManager::InterstitialReward.Subscribe(this, &ClickerEventHandler::InterstitialReward);
}

void ClickerEventHandler::UnRegisterEvents() {
  EventManager::UnlimitedSheepBoost.Unsubscribe(this, &ClickerEventHandler::ApplyUnlimitedSheepProductionBoost);
  EventManager::InterstitialReward.Unsubscribe(this, &ClickerEventHandler::InterstitialReward);
}

void ClickerEventHandler::OnDisable() {
  UnRegisterEvents();
  // No pointer up reaches a hidden button: the press ends here.
  EndPress();
  playedNegativeSound = false;
}

// --- Per frame -------------------------------------------------------------------------------

void ClickerEventHandler::Update() {
  if (!GameLoaded()) return;
  FactoryController* factory = Factory();
  if (!factory) return;
  const float dt = engine::Time::DeltaTime();
  if (pressed || unlimitedSpawning) {
    touchDownTime += dt;
    // One hold clone a frame at most, whatever the hold rate; the surplus carries over.
    if (touchDownTime >= factory->holdButtonSpawnTime) {
      factory->sheepSpawnedFromHolding = true;
      // Subtracting keeps the remainder, where a reset to zero would lower the rate. With a hold
      // time of 0.1 s, a frame of 0.25 s gives one clone and leaves 0.15 s; a next frame of 0.02 s
      // makes 0.17 s, gives another and leaves 0.07 s.
      touchDownTime -= factory->holdButtonSpawnTime;
      // While the boost runs, a clone counts as automatic even if the player is also holding the
      // button.
      GenerateHen(unlimitedSpawning);
    }
  }
  if (factory->sheepSpawnedFromPressing && ClonePressFlag::TimedBy(*this)) {
    // Each click that clones restarts clickTime, so taps 0.3 s apart keep the press flag up; it
    // falls once more than kPressHoldTime has passed since the last one.
    clickTime += dt;
    if (clickTime > kPressHoldTime) {
      factory->sheepSpawnedFromPressing = false;
      clickTime = 0.0f;
    }
  }
}

// --- Input -----------------------------------------------------------------------------------

void ClickerEventHandler::HenButtonClicked() {
  // Sent ahead of the load check, so clicks made during loading are counted too.
  AnalyticsController::SendClicksAnalytics();
  if (!GameLoaded()) return;
  FactoryController* factory = Factory();
  if (!factory) return;
  // A click that finds the hold flag set adds no clones and just clears the flag below.
  if (!factory->sheepSpawnedFromHolding) {
    // A multiplier of zero or less still gives one clone.
    const int clones = std::max(cloneMultiplier, 1);
    for (int i = 0; i < clones; ++i) GenerateHen(false);
    clickTime = 0.0f;
    ClonePressFlag::Set(*factory, *this);
  }
  factory->sheepSpawnedFromHolding = false;
}

void ClickerEventHandler::OnPointerDown(engine::ui::PointerEventData&) {
  if (GameLoaded()) pressed = true;
}

// Unlike OnPointerExit, this also re-arms the refusal sound: sliding off the button ends the
// holding, but the finger may still be down.
void ClickerEventHandler::OnPointerUp(engine::ui::PointerEventData&) {
  if (!GameLoaded()) return;
  EndPress();
  playedNegativeSound = false;
}

void ClickerEventHandler::OnPointerExit(engine::ui::PointerEventData&) { EndPress(); }

void ClickerEventHandler::OnPointerEnter(engine::ui::PointerEventData&) {}

// Dropping the held time makes the next hold wait a full interval for its first clone. The handle
// is read directly because Factory() could start a search just to clear a flag.
void ClickerEventHandler::EndPress() {
  pressed = false;
  touchDownTime = 0.0f;
  if (FactoryController* factory = factoryController.Get()) factory->sheepSpawnedFromHolding = false;
}

// --- Clones ----------------------------------------------------------------------------------

void ClickerEventHandler::GenerateHen(bool autoSpawning) {
  if (!Factory()) return;
  PlayClickerSounds();
  GameController::SharedInstance().SpawnSheep(autoSpawning);
}

void ClickerEventHandler::CloneMultiplier() {
  // Starts at 1, so a multiplier of 3 gives two clones and a multiplier of 1 gives none.
  for (int i = 1; i < cloneMultiplier; ++i) GenerateHen(false);
}

void ClickerEventHandler::PlayClickerSounds() {
  FactoryController* factory = Factory();
  if (!factory) return;
  // Judged before the clone it accompanies.
  const bool accepted = factory->CanSpawnSheep() && factory->SheepHouseHasEmptySpace();
  if (factory->GetActiveSheepCount() == 0 && accepted) SoundController::PlaySheepSound(glm::vec3(0.0f));
  if (accepted) {
    PlayBgAnimation();
  } else if (!playedNegativeSound) {
    playedNegativeSound = true;
    SoundController::PlayNegativeClickSound();
  }
}

void ClickerEventHandler::PlayBgAnimation() {
  if (engine::ui::Image* image = bgImage.Get()) engine::Tweens::Complete(image);
  CreateBgAnimation();
}

void ClickerEventHandler::CreateBgAnimation() {
  engine::ui::Image* icon = sheepIcon.Get();
  if (!icon) return;
  // Finishing the earlier punch restores the rest scale. A punch begun in the middle of another
  // would take the swollen scale as its base, and quick taps would leave the icon the wrong size.
  engine::Tweens::Complete(icon->transform());
  engine::TransformTweens::PunchScale(icon->transform(), glm::vec3(0.1f), 0.2f, 10.0f, 1.0f);
}

// --- Events ----------------------------------------------------------------------------------

void ClickerEventHandler::ApplyUnlimitedSheepProductionBoost(BoostModel& model) {
  unlimitedSpawning = model.isActive;
  if (model.isActive) {
    // Takes the click's path, so the boost clones at once instead of waiting for the first
    // interval; the click is reported to analytics as well.
    HenButtonClicked();
    return;
  }
  // The boost's hold clones set the hold flag; unless the player holds the button, nothing
  // else would clear it and the bar would never drain again.
  if (!pressed) {
    touchDownTime = 0.0f;
    if (FactoryController* factory = Factory()) factory->sheepSpawnedFromHolding = false;
  }
}

// The multiplier stays in force until another event replaces it.
void ClickerEventHandler::InterstitialReward(int multiplier) { cloneMultiplier = multiplier; }
