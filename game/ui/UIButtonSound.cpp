#include "game/ui/UIButtonSound.h"

#include "game/online/AnalyticsController.h"
#include "game/ui/SoundController.h"

void UIButtonSound::OnPointerUp() {
  AnalyticsController::SendClicksAnalytics();
  if (buttonInteractable && !buttonInteractable())
    SoundController::PlayNegativeClickSound();
  else
    SoundController::PlayNormalClickSound();
}
