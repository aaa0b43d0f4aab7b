#include "game/ui/UIMenuSound.h"

#include "game/ui/SoundController.h"

void UIMenuSound::OnEnable() { SoundController::PlayMenuOpenSound(); }

// The close effect ignores its own failures, so a menu torn down with its scene still goes.
void UIMenuSound::OnDisable() { SoundController::PlayMenuCloseSound(); }
