/*
 * Turns the animation events of the hatching clip into sounds by comparing the event's name. A
 * name that matches none of the three is ignored, so a renamed event falls silent without an
 * error.
 */
#include "game/farm/DragonEggSound.h"

#include "game/ui/SoundController.h"

void DragonEggSound::PlayEggHatchingSound() { SoundController::PlayEggHatchingSound(); }
void DragonEggSound::PlayEggCornerHitSound() { SoundController::PlayEggToFroSound(); }
void DragonEggSound::PlayEggBottomHitSound() { SoundController::PlayEggBoingSound(); }

void DragonEggSound::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.function == "PlayEggHatchingSound")
    PlayEggHatchingSound();
  else if (event.function == "PlayEggCornerHitSound")
    PlayEggCornerHitSound();
  else if (event.function == "PlayEggBottomHitSound")
    PlayEggBottomHitSound();
}
