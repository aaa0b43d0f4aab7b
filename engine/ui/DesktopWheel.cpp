/*
 * Sends a wheel turn either to the UI as scrolling or to the camera as a pinch, depending on what
 * the topmost hit under the pointer handles.
 */
#include "engine/ui/DesktopWheel.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

bool IsOverScrollView(glm::vec2 screen) {
  Canvas::ForceUpdateCanvases();
  auto hits = EventSystem::RaycastAll(screen);
  // Hits come topmost first; a graphic without a scroll handler lying over a scroll view therefore
  // makes the wheel a pinch.
  return !hits.empty() && EventSystem::GetEventHandler<IScrollHandler>(hits.front().gameObject.Get()) != nullptr;
}

void InjectDesktopWheel(float notches, glm::vec2 screen) {
  if (!std::isfinite(notches) || notches == 0.0f) return;
  if (IsOverScrollView(screen))
    Input::InjectWheel(notches, screen);
  else
    Input::InjectPinch(notches, screen);
}

}  // namespace engine::ui
