#pragma once
// Moves the HUD's four bars out of view at load and slides them in when the game starts or
// the player comes back from the island. Each bar's rest position is where the scene put it
// (taken on first use); hidden, a bar lies a fixed offset away from it. Slides aim at those
// positions, never at "so many units from here", so an interrupted slide or a repeated trip
// cannot make the bars drift. In tutorial mode the clicker bar stays down when the others
// slide in (the tutorial brings the clone button in itself).

#include <functional>

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

class UIAnimateHUD : public engine::Component {
 public:
  static constexpr float kTopOffset = 106.0f;      // up
  static constexpr float kBottomOffset = 265.0f;   // down
  static constexpr float kClickerOffset = 371.0f;  // down
  static constexpr float kLeftOffset = 200.0f;     // left

  // Slides the bars in; nothing when they are shown already.
  void SlideHUD();
  // Puts the bars out of view at once; nothing when they are hidden already.
  void HideHUD();
  // Brings the clicker bar to its place (0.5 s, out-back): for the tutorial, whose slide-in
  // left it down, once the player may clone.
  void SlideClickerBarIn();

  engine::Handle<engine::Transform> topBar;
  engine::Handle<engine::Transform> bottomBar;
  engine::Handle<engine::Transform> clickerBar;
  engine::Handle<engine::Transform> leftIcons;
  bool isHUDShown = true;
  // Runs when the slide-in ends (the left icons' move); the HUD panel sets it.
  std::function<void()> onSlideCompleted;

 private:
  struct Bar {
    engine::Handle<engine::Transform> transform;
    glm::vec3 rest{0.0f};
    bool known = false;
  };
  // Takes each bar's rest position the first time it is seen (the scene's placement).
  void TakeRestPositions();
  static void Take(Bar& bar, const engine::Handle<engine::Transform>& transform);

  Bar top_, bottom_, clicker_, left_;
};
