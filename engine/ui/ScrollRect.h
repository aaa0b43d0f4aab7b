#pragma once
// A scroll view: content moved inside a viewport (clip it with a Mask on the viewport) by
// dragging and the wheel, on the axes allowed. Past the content's edges it stretches
// elastically and springs back, or is clamped; released, it glides on and decelerates.
// Normalised positions run 0..1 (0 left or bottom, 1 right or top). Its drag begin and end
// reach every other handler on its object as well.

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring takes, about
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  float scrollSensitivity = 40.0f;  // content pixels per wheel notch

  // Raised in the frame's late step whenever the content or the bounds moved.
  Event<glm::vec2> onValueChanged;

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* content);
  // The viewport; its own rectangle when none is set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);

  glm::vec2 velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {0.0f, 0.0f}; }
  bool isDragging() const { return dragging_; }

  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 v);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);

  // The content's bounds and the view's, in the viewport's space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  // The inertia and spring step (the frame's late step runs it).
  void Step(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(float value, int axis);
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetContentAnchoredPosition(glm::vec2 position);
  void UpdatePrevData();

  Handle<RectTransform> content_;
  Handle<RectTransform> viewport_;
  mutable RectTransform* ownRect_ = nullptr;
  mutable bool ownRectFound_ = false;
  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  bool scrolling_ = false;
  glm::vec2 pointerStartLocalCursor_{0.0f};
  glm::vec2 contentStartPosition_{0.0f};
  glm::vec2 prevPosition_{0.0f};
  Rect prevContentBounds_, prevViewBounds_;
  bool hasPrev_ = false;
};

}  // namespace engine::ui
