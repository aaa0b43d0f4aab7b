#pragma once
// The desktop's mouse wheel, as the front end hands it over: over a scroll view it scrolls
// the view; anywhere else it is a pinch of two synthetic touches (Input::InjectPinch), which
// the camera reads as a zoom and the UI ignores.

#include <glm/vec2.hpp>

namespace engine::ui {

// Whether a wheel at this screen point would reach a scroll handler.
bool IsOverScrollView(glm::vec2 screen);
// Injects the wheel's notches (positive: turned away from the player) at a screen point.
void InjectDesktopWheel(float notches, glm::vec2 screen);

}  // namespace engine::ui
