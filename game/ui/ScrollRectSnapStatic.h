#pragma once
// A horizontal list that snaps to its items and scales them by their distance from the
// centre marker. The content's children are the items, side by side and evenly spaced (at
// least two). Distances are measured in the scroll view's own units (canvas pixels), so the
// canvas's scale does not change the look.
//
// The names of Next and Previous are swapped against their moves on purpose: scenes wire
// the arrows by these names.

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

class ScrollRectSnapStatic;
class ScrollRectSnapEngineEvent : public engine::Event<ScrollRectSnapStatic*> {};

class ScrollRectSnapStatic : public engine::Component,
                             public engine::ui::IBeginDragHandler,
                             public engine::ui::IEndDragHandler {
 public:
  static constexpr float kSnapSpeed = 6.0f;

  engine::Handle<engine::ui::RectTransform> center, left, right;
  // The items' parent; unset, the content of the scroll rect on this object.
  engine::Handle<engine::ui::RectTransform> content;
  ScrollRectSnapEngineEvent OnItemChanged;
  bool isDragonScroll = false;

  int currentItemNum = 1;
  int targetItemNum = 1;
  bool forceScroll = false;
  bool isDragging = false;
  bool interactableUpdate = false;

  std::vector<float> distance, distanceFromLeft, distanceFromRight;
  int roomItemLength = 0;
  int roomItemDistance = 0;
  int distanceFromCenter = 0;

  void Next() { ScrollToItem(currentItemNum - 1); }
  void Previous() { ScrollToItem(currentItemNum + 1); }
  void ScrollToItem(int index);
  int GetChildCount() const;
  void StartDrag() { isDragging = true; }
  void EndDrag();
  void UpdateButtionInteractable() { OnItemChanged.Raise(this); }
  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;

  // The scale an item at distance d from the centre marker gets in the plain look.
  static float PlainScale(float d, float fromCenter);

 protected:
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The scroll rect on this object, kept once found.
  engine::ui::ScrollRect* Scroll() const;
  mutable engine::Handle<engine::ui::ScrollRect> scroll_;
  engine::ui::RectTransform* Content() const;
  // Works out the items' distances from the markers, and their scale and height.
  void LayOut(engine::ui::RectTransform& items);
  // The placement stamps of the list, the markers and the items (see
  // Transform::CurrentPlacementStamp): the same list at the start of two frames means
  // nothing moved in between.
  void Placements(engine::ui::RectTransform& items, std::vector<std::uint64_t>& out) const;
  std::vector<std::uint64_t> placedStamps_, stampsNow_;
  // Sets an item's scale unless it already has it.
  static void SetScale(engine::Transform& item, float scale);
  float LocalX(const engine::Component* of) const;
  bool started_ = false;
  // Each item's shrink while it is out of the dog look's range. Nothing else tweens the
  // items, so the list's own handles say what is running without a search of every tween.
  std::vector<engine::Tween> shrinks_;
};
