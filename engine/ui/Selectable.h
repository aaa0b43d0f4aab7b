#pragma once
// The base of buttons, toggles and sliders: interactable or not, and a colour tint on a target
// graphic for its state (normal, highlighted under the pointer, pressed, selected, disabled).
// A canvas group above that is not interactable disables it too.

#include "engine/core/Color.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint };

struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.0f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Its own flag and every canvas group above it.
  bool IsInteractable() const;

  // The graphic it tints; by default a graphic on its own object.
  Graphic* targetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* graphic);

  SelectionState currentSelectionState() const;
  // Makes it the event system's selection.
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Follows changes of groups and colours made since the last event.
  void LateUpdate() override;
  void ApplyState();

  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;

 private:
  bool interactable_ = true;
  Handle<Graphic> target_;
  bool targetChosen_ = false;
};

}  // namespace engine::ui
