/*
 * Computes a canvas scale from the current screen size on each update and writes it to a
 * CanvasScaler when one is found.
 */
#include "game/ui/MyCanvasScaler.h"

#include "engine/core/Screen.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/CanvasScaler.h"

// The weights add up to 1.25, so a screen equal to the reference gives 1.25 times the target. A
// 1480 x 1920 screen against 740 x 960 with target 1 gives 0.75 x 2 + 0.5 x 2 = 2.5.
float MyCanvasScaler::ScaleFor(glm::vec2 screen, glm::vec2 reference, float target) {
  if (reference.x <= 0.0f || reference.y <= 0.0f) return target;  // no reference: no rescale
  return (0.75f * (screen.y / reference.y) + 0.5f * (screen.x / reference.x)) * target;
}

void MyCanvasScaler::Update() {
  // Looked up again on later frames for as long as none is found.
  if (!canvasScaler) canvasScaler = GetComponent<engine::ui::CanvasScaler>();
  const glm::vec2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
  if (standardResolution.x > 0.0f && standardResolution.y > 0.0f) {
    width = screen.x / standardResolution.x;
    height = screen.y / standardResolution.y;
  }
  scaleFactor = ScaleFor(screen, standardResolution, targetScaleFactor);
  if (engine::ui::CanvasScaler* scaler = canvasScaler.Get()) scaler->scaleFactor = scaleFactor;
}
