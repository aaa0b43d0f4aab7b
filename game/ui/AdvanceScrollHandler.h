#pragma once
// Classifies a vertical swipe of the first finger: a fast flick up or down (more than 50
// pixels in a frame), or, once a finger has stayed down 0.8 s, a slow drag whose direction
// follows each frame's movement (2 up, -2 down).

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"

namespace engine::ui {
class Image;
}

class AdvanceScrollHandler : public engine::Component {
 public:
  static constexpr float kFlick = 50.0f;  // pixels in one frame
  static constexpr float kSlowDragWait = 0.8f;

  bool dragged = false;
  float direction = 1.0f;
  bool cotoutineRunning = false;   // the wait before a slow drag
  bool simpleDragRunning = false;  // the slow drag
  float slowdirection = 0.0f;
  engine::Handle<engine::ui::Image> blocker;

  bool Getdrag() const { return dragged; }
  bool GetSlowDrag() const { return direction == 2.0f || direction == -2.0f; }
  bool GetSimpleDrag() const { return simpleDragRunning; }
  void ResetSimpleDrag() { simpleDragRunning = false; }
  void ResetDrag() {
    dragged = false;
    direction = 1.0f;
  }
  float GetDirection() const { return direction; }
  float SlowDirection() const { return slowdirection; }

 protected:
  void Update() override;
  // Its wait stops with it; a wait marked running would never end.
  void OnDisable() override { cotoutineRunning = false; }

 private:
  engine::Routine WaitForSlowDrag();
  engine::RoutineHandle wait_{};
};
