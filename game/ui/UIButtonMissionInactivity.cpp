/*
 * Compares the mission noted at the last press with the current one to decide whether the button
 * may hop again.
 */
#include "game/ui/UIButtonMissionInactivity.h"

#include "game/core/GameController.h"
#include "game/progression/MissionController.h"
#include "game/progression/MissionModel.h"

void UIButtonMissionInactivity::OnPointerDown(engine::ui::PointerEventData& eventData) {
  UIButtonInactivity::OnPointerDown(eventData);
  missionId = CurrentMissionId();
}

bool UIButtonMissionInactivity::CanPlayAnimation() {
  if (clickCount == 0) return true;
  const int current = CurrentMissionId();
  if (current == missionId) return false;
  // Pressed on mission 7, the button rests until the id differs, say 8 or the 0 of a finished
  // chain; the cleared count then lets later checks pass without comparing.
  missionId = current;
  clickCount = 0;
  return true;
}

int UIButtonMissionInactivity::CurrentMissionId() const {
  if (!GameController::HasSharedInstance()) return 0;
  const MissionController* missions = GameController::SharedInstance().missionController.Get();
  const auto mission = missions ? missions->GetCurrentMission() : nullptr;
  return mission ? mission->Data.Id : 0;
}
