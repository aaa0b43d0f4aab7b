/*
 * Update lays the items out when the content's x has changed, lets ChooseItem pick the current one
 * from those distances and the scroll velocity, then eases the content to minus index times
 * spacing. Start must have measured the spacing first, and it leaves the strip idle without two
 * items and a centre marker. ScrollToItem and the drag handlers only set state for Update to read.
 * Nothing is announced to listeners; currentItemNum holds the result.
 */
#include "game/ui/ScrollRectSnapStaticTrophyCabnet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using engine::ui::RectTransform;

float ScrollRectSnapStaticTrophyCabnet::ItemScale(float d, float fromCenter) {
  // Written as a negation so that NaN is caught along with 0 and negative spacings; Start lets a
  // spacing of 0 through.
  if (!(fromCenter > 0.0f)) return 1.0f;
  // At d = fromCenter the scale is 0.45; at twice that it would be -0.1, so the item gets 0. The
  // cut-off falls near 1.27 times fromCenter.
  const float s = 1.0f - 0.55f * (d / fromCenter);
  return s < 0.3f ? 0.0f : s;
}

int ScrollRectSnapStaticTrophyCabnet::ChooseItem(float velocity, const std::vector<float>& fromCenter,
                                                 const std::vector<float>& fromLeft,
                                                 const std::vector<float>& fromRight) {
  // The three lists must have the same length: this check also stands for the side lists, whose
  // smallest element is read below.
  if (fromCenter.empty()) return 0;
  if (velocity == 0.0f) {
    int nearest = 0;
    for (int i = 1; i < int(fromCenter.size()); ++i)
      if (fromCenter[std::size_t(i)] <= fromCenter[std::size_t(nearest)]) nearest = i;
    return nearest;
  }
  const std::vector<float>& edge = velocity > 0.0f ? fromLeft : fromRight;
  // With left distances 80, 20, 120 and 220 the smallest is 20, so lead is 120 and item 2 is
  // taken. The last of equally good matches wins.
  const float lead = *std::min_element(edge.begin(), edge.end()) + kLeadDistance;
  int best = 0;
  for (int i = 1; i < int(edge.size()); ++i)
    if (std::fabs(edge[std::size_t(i)] - lead) <= std::fabs(edge[std::size_t(best)] - lead)) best = i;
  return best;
}

RectTransform* ScrollRectSnapStaticTrophyCabnet::Content() const {
  engine::ui::ScrollRect* scroll = scrollRect.Get();
  return scroll ? scroll->content() : nullptr;
}

float ScrollRectSnapStaticTrophyCabnet::LocalX(const engine::Component* of) const {
  return transform()->InverseTransformPoint(of->transform()->position()).x;
}

void ScrollRectSnapStaticTrophyCabnet::ScrollToItem(int index) {
  const RectTransform* items = Content();
  const int count = items ? int(items->ChildCount()) : 0;
  // An empty or missing strip gives target 0, as the max keeps clamp's bounds in order.
  targetItemNum = std::clamp(index, 0, std::max(count - 1, 0));
  forceScroll = true;
}

void ScrollRectSnapStaticTrophyCabnet::EndDrag() {
  isDragging = false;
  interactableUpdate = true;
}

void ScrollRectSnapStaticTrophyCabnet::OnBeginDrag(engine::ui::PointerEventData&) { StartDrag(); }
void ScrollRectSnapStaticTrophyCabnet::OnEndDrag(engine::ui::PointerEventData&) { EndDrag(); }

void ScrollRectSnapStaticTrophyCabnet::Awake() {
  // A reference already set is kept. This runs before Start, which reaches the items through
  // scrollRect.
  if (!scrollRect) scrollRect = GetComponent<engine::ui::ScrollRect>();
}

void ScrollRectSnapStaticTrophyCabnet::Start() {
  RectTransform* items = Content();
  roomItemLength = items ? int(items->ChildCount()) : 0;
  if (!items || roomItemLength < 2 || !center) return;  // nothing to snap between
  distance.assign(std::size_t(roomItemLength), 0.0f);
  distanceFromLeft = distance;
  distanceFromRight = distance;
  // Measured before the content is moved below. Cutting to whole units makes each resting place a
  // whole multiple: with spacing 100, item 3 rests at x = -300.
  roomItemDistance = int(std::fabs(LocalX(items->GetChild(1)) - LocalX(items->GetChild(0))));
  distanceFromCenter = int(std::fabs(LocalX(center.Get()) - LocalX(items->GetChild(1))));
  const glm::vec3 p = items->localPosition();
  items->SetLocalPosition({-float(roomItemDistance) * float(currentItemNum), p.y, p.z});
  started_ = true;
}

void ScrollRectSnapStaticTrophyCabnet::Update() {
  RectTransform* items = Content();
  // The distance lists keep their size from Start, so after a child is added or removed the strip
  // stands still instead of reading past their ends.
  if (!started_ || !items || int(items->ChildCount()) != roomItemLength) return;
  // The distances are measured in the strip's own space: while the content stays put, they
  // and the items' scales stand as the last frame left them.
  const float contentX = items->localPosition().x;
  // The flag is needed besides the position: laidOutAt_ starts at 0, which could equal the
  // content's real x before any layout. LayOut must come before ChooseItem, which reads the
  // distances it fills.
  if (!laidOut_ || contentX != laidOutAt_) {
    LayOut(*items);
    laidOut_ = true;
    laidOutAt_ = contentX;
  }
  const engine::ui::ScrollRect* scroll = scrollRect.Get();
  currentItemNum = ChooseItem(scroll ? scroll->velocity().x : 0.0f, distance, distanceFromLeft, distanceFromRight);
  int settleOn = currentItemNum;
  // A requested item overrides the goal until it becomes the current one; only then does the
  // velocity's choice decide again.
  if (forceScroll) {
    if (currentItemNum == targetItemNum)
      forceScroll = false;
    else
      settleOn = targetItemNum;
  }
  if (!isDragging) {
    const glm::vec3 p = items->localPosition();
    const float goal = -float(settleOn) * float(roomItemDistance);
    // From x = -100 towards -200, a frame of 1/60 second gives t = 0.1 and x = -110. The cap at 1
    // stops a long frame from overshooting.
    const float t = std::min(kSnapSpeed * engine::Time::DeltaTime(), 1.0f);
    // Within a hundredth of a unit it stands on the item: the easing would creep on for ever.
    const float x = std::fabs(goal - p.x) < 0.01f ? goal : p.x + (goal - p.x) * t;
    const glm::vec3 snapped{x, p.y, p.z};
    // Once x equals the goal nothing is written, so the next frame finds the content unmoved and
    // skips LayOut.
    if (snapped != p) items->SetLocalPosition(snapped);
  }
  interactableUpdate = false;
}

void ScrollRectSnapStaticTrophyCabnet::LayOut(RectTransform& items) {
  const float centerX = LocalX(center.Get());
  // Without a side marker the centre stands in, so ChooseItem still has distances for either
  // direction.
  const float leftX = left ? LocalX(left.Get()) : centerX;
  const float rightX = right ? LocalX(right.Get()) : centerX;
  for (int i = 0; i < roomItemLength; ++i) {
    engine::Transform* item = items.GetChild(std::size_t(i));
    const float x = LocalX(item);
    distance[std::size_t(i)] = std::fabs(centerX - x);
    distanceFromLeft[std::size_t(i)] = std::fabs(leftX - x);
    distanceFromRight[std::size_t(i)] = std::fabs(rightX - x);
    const glm::vec3 scale(ItemScale(distance[std::size_t(i)], float(distanceFromCenter)));
    if (item->localScale() != scale) item->SetLocalScale(scale);
  }
}

// Forces a layout on the next Update even if the content's x is the same as before the strip was
// disabled.
void ScrollRectSnapStaticTrophyCabnet::OnEnable() { laidOut_ = false; }
