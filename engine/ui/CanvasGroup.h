#pragma once
// Alpha, interactivity and raycast blocking for a whole subtree. Groups multiply down the
// hierarchy; a group that ignores its parents starts afresh.

#include "engine/objects/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  CanvasGroup() { SetUiKind(kUiCanvasGroup); }
  ~CanvasGroup() override;

  bool interactable = true;
  // False: nothing below takes pointers (they pass through to what lies beneath).
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);  // clamped to 0..1

  // Whether the groups at and above `object` let its selectables be used.
  static bool AllowsInteraction(const class GameObject* object);

 protected:
  // Enabled groups are indexed by their object, so asking about an object without any costs
  // no component search.
  void OnEnable() override;
  void OnDisable() override;

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine::ui
