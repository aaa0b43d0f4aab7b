#pragma once
// The pointing hand of tutorials: it moves from tap point to tap point and taps each with
// an expanding ring, or taps in place at one point. The tap points are marker objects whose
// local positions the hand and ring take.

#include <memory>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

class UIHandController : public engine::Component {
 public:
  // 0 the open hand, 1 the pressing hand.
  std::vector<std::shared_ptr<const engine::ui::Sprite>> handSprites;
  engine::Handle<engine::ui::Image> bigHand;
  engine::Handle<engine::GameObject> ringObject;
  engine::Handle<engine::ui::Image> ring;
  std::vector<engine::Handle<engine::Transform>> handPositions;
  int posIndex = 0;
  engine::Sequence seq;

  void StartHandAnimation();
  // Taps in place at tap point `index`; the hand does not move.
  void PlayHandAnimation(int index);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowHand(int sprite);
  void MakeRing();
  glm::vec3 TapPoint(int index) const;
  int TapPointCount() const { return static_cast<int>(handPositions.size()); }
};
