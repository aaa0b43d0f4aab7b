#pragma once
// The trophy cabinet's strip of wool pictures: a horizontal scroll view that snaps to its
// items and shrinks them by their distance from the centre marker. The content's children
// are the items, side by side and evenly spaced (at least two).
//
// Next and Previous are named against their moves: the panel's arrows are wired by name.

#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

class ScrollRectSnapStaticTrophyCabnet : public engine::Component,
                                         public engine::ui::IBeginDragHandler,
                                         public engine::ui::IEndDragHandler {
 public:
  static constexpr float kSnapSpeed = 6.0f;
  // While moving, the item taken is one item spacing (100 units) past the one nearest the
  // edge it moves away from.
  static constexpr float kLeadDistance = 100.0f;

  engine::Handle<engine::ui::RectTransform> center, left, right;
  engine::Handle<engine::ui::ScrollRect> scrollRect;
  bool isDragging = false;
  bool forceScroll = false;
  int currentItemNum = 1;
  int targetItemNum = 1;
  std::vector<float> distance, distanceFromLeft, distanceFromRight;
  int roomItemLength = 0;
  int roomItemDistance = 0;
  int distanceFromCenter = 0;
  bool interactableUpdate = false;

  void Next() { ScrollToItem(currentItemNum - 1); }
  void Previous() { ScrollToItem(currentItemNum + 1); }
  void ScrollToItem(int index);
  void StartDrag() { isDragging = true; }
  void EndDrag();
  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;

  // An item's scale at distance d from the centre, fromCenter the spacing of centre and
  // second item: 1 - 0.55 d / fromCenter, none below 0.3.
  static float ItemScale(float d, float fromCenter);
  // The item moved onto: by the left distances while the velocity is positive, by the right
  // ones while negative (the item kLeadDistance past the nearest), else the nearest the
  // centre (the last of equals).
  static int ChooseItem(float velocity, const std::vector<float>& fromCenter, const std::vector<float>& fromLeft,
                        const std::vector<float>& fromRight);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;

 private:
  engine::ui::RectTransform* Content() const;
  float LocalX(const engine::Component* of) const;
  // Works out the items' distances from the markers and their scales.
  void LayOut(engine::ui::RectTransform& items);
  bool started_ = false;
  bool laidOut_ = false;
  float laidOutAt_ = 0.0f;  // the content's x when the items were last laid out
};
