/*
 * Plays the train horn on a press, wherever it hits.
 */
#include "game/farm/TrainTap.h"

#include "game/ui/SoundController.h"

void TrainTap::OnPress(const glm::vec3&) { SoundController::PlayTrainHornSound(); }
