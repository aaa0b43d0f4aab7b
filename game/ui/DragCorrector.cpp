/*
 * Works out the drag threshold once at start and gives it to the EventSystem on the same object,
 * if there is one.
 */
#include "game/ui/DragCorrector.h"

#include "engine/core/Screen.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/EventSystem.h"

int DragCorrector::Threshold(int baseTH, int basePPI, float dpi) {
  if (basePPI <= 0) return baseTH;  // a broken scene value keeps the base threshold
  // Multiplying first keeps the precision: 401 dpi gives 6 * 401 / 210 = 11, while dividing first
  // would give 6.
  return baseTH * static_cast<int>(dpi) / basePPI;
}

void DragCorrector::Start() {
  dragTH = Threshold(baseTH, basePPI, engine::Screen::dpi());
  if (auto* events = GetComponent<engine::ui::EventSystem>()) events->pixelDragThreshold = dragTH;
}
