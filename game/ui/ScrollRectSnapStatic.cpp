/*
 * Start measures the item spacing once and places the content for the starting item; without two
 * items and a centre marker, Update does nothing. Each frame Update refreshes the distances and
 * looks if something moved, picks the current item by the scroll velocity, then eases the content
 * towards the item to settle on. The drag handlers and ScrollToItem move nothing themselves: they
 * set flags that the next Update acts on, and listeners hear of the result through OnItemChanged.
 */
#include "game/ui/ScrollRectSnapStatic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using engine::ui::RectTransform;

engine::ui::ScrollRect* ScrollRectSnapStatic::Scroll() const {
  engine::ui::ScrollRect* scroll = scroll_.Get();
  // A failed lookup is not remembered, so the next call searches again.
  if (!scroll && (scroll = GetComponent<engine::ui::ScrollRect>())) scroll_ = scroll;
  return scroll;
}

RectTransform* ScrollRectSnapStatic::Content() const {
  if (RectTransform* set = content.Get()) return set;
  if (auto* scroll = Scroll()) return scroll->content();
  return nullptr;
}

int ScrollRectSnapStatic::GetChildCount() const {
  const RectTransform* items = Content();
  return items ? static_cast<int>(items->ChildCount()) : 0;
}

float ScrollRectSnapStatic::LocalX(const engine::Component* of) const {
  return transform()->InverseTransformPoint(of->transform()->position()).x;
}

// A carousel at rest writes the same figures every frame; writing them again would only
// make its items' placements be worked out anew.
void ScrollRectSnapStatic::SetScale(engine::Transform& item, float scale) {
  if (item.localScale() != glm::vec3(scale)) item.SetLocalScale(glm::vec3(scale));
}

float ScrollRectSnapStatic::PlainScale(float d, float fromCenter) {
  // c is 1 at the centre and 0 at fromCenter, giving scales 1.3 and 0.75. At twice fromCenter the
  // sum is 0.2, under the 0.3 cut-off, so the item vanishes. fromCenter must not be 0.
  const float c = 1.0f - d / fromCenter;
  const float s = 0.75f + 0.55f * c;
  return s < 0.3f ? 0.0f : s;
}

void ScrollRectSnapStatic::ScrollToItem(int index) {
  // The inner max keeps the upper bound at 0 for an empty list, since clamp needs its bounds in
  // order.
  targetItemNum = std::clamp(index, 0, std::max(GetChildCount() - 1, 0));
  forceScroll = true;
}

void ScrollRectSnapStatic::EndDrag() {
  isDragging = false;
  interactableUpdate = true;
}

void ScrollRectSnapStatic::OnBeginDrag(engine::ui::PointerEventData& eventData) {
  (void)eventData;
  StartDrag();
}

void ScrollRectSnapStatic::OnEndDrag(engine::ui::PointerEventData& eventData) {
  (void)eventData;
  EndDrag();
}

void ScrollRectSnapStatic::Start() {
  RectTransform* items = Content();
  roomItemLength = GetChildCount();
  if (!items || roomItemLength < 2 || !center) return;  // nothing to snap between
  // Both lengths are taken before the content is moved below, and are cut to whole units. With a
  // spacing of 300 and currentItemNum 1, the content then starts at x = -300.
  roomItemDistance = static_cast<int>(std::fabs(LocalX(items->GetChild(1)) - LocalX(items->GetChild(0))));
  distanceFromCenter = static_cast<int>(std::fabs(LocalX(center.Get()) - LocalX(items->GetChild(1))));
  distance.assign(std::size_t(roomItemLength), 0.0f);
  shrinks_.assign(std::size_t(roomItemLength), engine::Tween());
  distanceFromLeft = distance;
  distanceFromRight = distance;
  const glm::vec3 p = items->localPosition();
  items->SetLocalPosition({-float(roomItemDistance) * float(currentItemNum), p.y, 0.0f});
  // LayOut and PlainScale divide by this distance, so a list where it came out as 0 stays switched
  // off.
  started_ = distanceFromCenter > 0;
}

void ScrollRectSnapStatic::LayOut(RectTransform& items) {
  const float centerX = LocalX(center.Get());
  // A missing side marker falls back to the centre, so its distances equal the centre ones.
  const float leftX = left ? LocalX(left.Get()) : centerX;
  const float rightX = right ? LocalX(right.Get()) : centerX;
  for (int i = 0; i < roomItemLength; ++i) {
    engine::Transform* item = items.GetChild(std::size_t(i));
    const float x = LocalX(item);
    distance[std::size_t(i)] = std::fabs(centerX - x);
    distanceFromLeft[std::size_t(i)] = std::fabs(leftX - x);
    distanceFromRight[std::size_t(i)] = std::fabs(rightX - x);
    const float c = 1.0f - distance[std::size_t(i)] / float(distanceFromCenter);
    if (isDragonScroll) {
      // Scale 1.43 at the centre and 1.1 at distanceFromCenter; the shrink starts a little past
      // 1.9 times that distance. The height below runs the other way: y is 20 at the centre and 90
      // at distanceFromCenter.
      const float s = 1.1f + 0.33f * c;
      if (s < 0.8f) {
        // Shrinks away; once gone, a further shrink to nothing would change nothing.
        engine::Tween& shrink = shrinks_[std::size_t(i)];
        if (item->localScale() != glm::vec3(0.0f) && !shrink.IsActive())
          shrink = engine::TransformTweens::Scale(item, 0.0f, 0.3f);
      } else {
        engine::Tween& shrink = shrinks_[std::size_t(i)];
        // A shrink still running would go on writing the scale and fight the one set here.
        if (shrink.IsActive()) shrink.Kill();
        SetScale(*item, s);
      }
      const glm::vec3 p = item->localPosition();
      const glm::vec3 raised{p.x, 90.0f - 70.0f * c, p.z};
      if (raised != p) item->SetLocalPosition(raised);
    } else {
      SetScale(*item, PlainScale(distance[std::size_t(i)], float(distanceFromCenter)));
    }
  }
}

void ScrollRectSnapStatic::Placements(RectTransform& items, std::vector<std::uint64_t>& out) const {
  out.clear();
  const engine::Transform* marks[] = {transform(), center.Get(), left.Get(), right.Get()};
  // An unset marker still takes a slot, as 0, so the same index means the same object in both
  // lists compared.
  for (const engine::Transform* mark : marks) out.push_back(mark ? mark->CurrentPlacementStamp() : 0);
  for (int i = 0; i < roomItemLength; ++i) out.push_back(items.GetChild(std::size_t(i))->CurrentPlacementStamp());
}

void ScrollRectSnapStatic::Update() {
  RectTransform* items = Content();
  // The distance and shrink lists were sized in Start, so a changed child count stops the updates
  // rather than indexing past them.
  if (!started_ || !items || GetChildCount() != roomItemLength) return;
  // A carousel at rest places its items as it did the frame before: while neither they, the
  // markers nor the list have moved since, their distances and looks stand.
  Placements(*items, stampsNow_);
  if (stampsNow_ != placedStamps_) LayOut(*items);
  placedStamps_.swap(stampsNow_);  // the frame's starting placements, for the next to compare

  // The item it is on: ahead of the move while it moves, else the nearest the centre; a
  // tie goes to the later index.
  const auto* scroll = Scroll();
  const float velocity = scroll ? scroll->velocity().x : 0.0f;
  const std::vector<float>& measure = velocity > 0.0f   ? distanceFromLeft
                                      : velocity < 0.0f ? distanceFromRight
                                                        : distance;
  int nearest = 0;
  for (int i = 1; i < roomItemLength; ++i)
    if (measure[std::size_t(i)] <= measure[std::size_t(nearest)]) nearest = i;
  currentItemNum = nearest;

  int settleOn = currentItemNum;
  // The request stays on until the target becomes the current item. Going from 1 to 3, the goal is
  // item 3 throughout, even while currentItemNum passes through 2.
  if (forceScroll) {
    if (currentItemNum == targetItemNum)
      forceScroll = false;
    else
      settleOn = targetItemNum;
  }

  if (!isDragging) {
    const glm::vec3 p = items->localPosition();
    const float goal = -float(settleOn) * float(roomItemDistance);
    // At 60 frames a second this covers a tenth of the remaining way each frame. The cap makes a
    // frame longer than a sixth of a second land on the goal instead of overshooting.
    const float t = std::min(kSnapSpeed * engine::Time::DeltaTime(), 1.0f);
    const glm::vec3 snapped{p.x + (goal - p.x) * t, p.y, p.z};
    if (snapped != p) items->SetLocalPosition(snapped);
    // Raised on every frame without a drag, whether or not the item changed.
    OnItemChanged.Raise(this);
  }
  if (interactableUpdate) {
    interactableUpdate = false;
    OnItemChanged.Raise(this);
  }
}

// An empty list matches no set of stamps, so the first Update after re-enabling lays the items out
// again.
void ScrollRectSnapStatic::OnDisable() { placedStamps_.clear(); }
