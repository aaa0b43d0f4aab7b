/*
 * Checks which element a pointer hits, given sibling order, canvas order, masks, canvas groups and
 * the switches on single graphics. Most checks go through TopAt, which asks both RaycastAll and
 * the event system's TopHit and requires the same result from them. The table applies one setup
 * per row to a fresh pair of overlapping images; the later tests cover the full list of hits and
 * the mix of a camera canvas, an overlay and a nested canvas.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

class UiRaycastTest : public UiFixture {
 protected:
  // Returns the topmost object's name, or an empty string for a miss. Canvases are updated first
  // so that both queries see the current layout.
  std::string TopAt(glm::vec2 p) {
    Canvas::ForceUpdateCanvases();
    auto hits = EventSystem::RaycastAll(p);
    // The event system's own hit test (a walk from the top that stops at the first hit) agrees.
    EventSystem* system = EventSystem::current();
    // Lets a test ask before any frame has run, when there may be no event system yet.
    if (!system) system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    const RaycastResult top = system->TopHit(p);
    EXPECT_EQ(top.gameObject.Get(), hits.empty() ? nullptr : hits.front().gameObject.Get());
    // Graphic and canvas are compared as well, since a matching object alone would not show that
    // the whole result agrees.
    EXPECT_EQ(top.graphic, hits.empty() ? nullptr : hits.front().graphic);
    EXPECT_EQ(top.canvas, hits.empty() ? nullptr : hits.front().canvas);
    return hits.empty() ? "" : hits.front().gameObject->Name();
  }
};

TEST_F(UiRaycastTest, FindsTheTopmostTarget) {
  // Two 100 x 100 images overlapping round the screen's centre (370, 480), "Back" then "Front".
  struct Case {
    const char* name;
    std::function<void(UiRaycastTest&, GameObject* back, GameObject* front)> setup;
    // Back spans x 290 to 390 and Front 350 to 450: x 370 lies in both, 330 in Back only and 400
    // in Front only.
    glm::vec2 point;
    const char* expected;
  };
  const Case cases[] = {
      {"the later sibling is on top", [](UiRaycastTest&, GameObject*, GameObject*) {}, {370, 480}, "Front"},
      {"only the back one reaches here", [](UiRaycastTest&, GameObject*, GameObject*) {}, {330, 480}, "Back"},
      {"nothing outside both", [](UiRaycastTest&, GameObject*, GameObject*) {}, {10, 10}, ""},
      {"raycast target off lets it through",
       [](UiRaycastTest&, GameObject*, GameObject* front) { front->GetComponent<Image>()->raycastTarget = false; },
       {370, 480}, "Back"},
      {"a disabled image takes nothing",
       [](UiRaycastTest&, GameObject*, GameObject* front) { front->GetComponent<Image>()->SetEnabled(false); },
       {370, 480}, "Back"},
      {"an inactive object takes nothing", [](UiRaycastTest&, GameObject*, GameObject* front) { front->SetActive(false); },
       {370, 480}, "Back"},
      {"a group that does not block hides its subtree",
       [](UiRaycastTest&, GameObject*, GameObject* front) { front->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       {370, 480}, "Back"},
      {"a group above a blocking group that ignores it",
       [](UiRaycastTest& t, GameObject*, GameObject* front) {
         t.canvasObject->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         auto* g = front->AddComponent<CanvasGroup>();
         // Without this, the non-blocking group on the canvas would apply to Front too, and
         // nothing would be hit.
         g->ignoreParentGroups = true;
       },
       {370, 480}, "Front"},
      {"moved first among siblings it goes under",
       [](UiRaycastTest&, GameObject*, GameObject* front) { front->transform()->SetAsFirstSibling(); }, {370, 480}, "Back"},
      {"a text is a target too",
       [](UiRaycastTest& t, GameObject*, GameObject* front) {
         // Centred on Front, it spans x 390 to 410. The point at 400 is therefore in both, and the
         // child wins over its parent.
         auto* label = t.MakeRect("Label", front, {0.5f, 0.5f}, {20, 20});
         label->AddComponent<Text>()->SetText("x");
       },
       {400, 480}, "Label"},
      {"a higher canvas is on top whatever its place",
       [](UiRaycastTest& t, GameObject*, GameObject*) {
         auto* top = GameObject::Create("TopCanvas", nullptr, std::make_unique<RectTransform>());
         top->AddComponent<Canvas>()->sortingOrder = 5;
         t.MakeImage("Popup", top, {0.5f, 0.5f}, {10, 10});
         t.canvas->sortingOrder = 1;
         // Puts the popup's canvas first among its siblings, so only its sorting order, 5 against
         // 1, can bring it to the top.
         top->transform()->SetAsFirstSibling();
       },
       {370, 480}, "Popup"},
      {"a masked child is hit only inside the mask",
       [](UiRaycastTest& t, GameObject* back, GameObject* front) {
         front->SetActive(false);
         back->AddComponent<Mask>();
         t.MakeImage("Row", back, {0.5f, 0.5f}, {300, 20});
       },
       {500, 480}, ""},
      {"and inside it, the child is on top",
       [](UiRaycastTest& t, GameObject* back, GameObject* front) {
         front->SetActive(false);
         back->AddComponent<Mask>();
         // The point at x 340 is the centre of both Back and Row, well inside the mask, so the
         // child is hit before the masking parent.
         t.MakeImage("Row", back, {0.5f, 0.5f}, {300, 20});
       },
       {340, 480}, "Row"},
      {"a mask hides its graphic but still takes pointers",
       [](UiRaycastTest&, GameObject* back, GameObject* front) {
         front->SetActive(false);
         back->AddComponent<Mask>()->showMaskGraphic = false;
       },
       {340, 480}, "Back"},
  };
  for (const Case& c : cases) {
    // Created before Front, which makes Front the later sibling and so the upper one until a setup
    // changes that.
    auto* back = MakeImage("Back", nullptr, {0.5f, 0.5f}, {100, 100}, {-30, 0});
    auto* front = MakeImage("Front", nullptr, {0.5f, 0.5f}, {100, 100}, {30, 0});
    c.setup(*this, back, front);
    EXPECT_EQ(TopAt(c.point), c.expected) << c.name;
    // Drops what the setup changed, including settings on the shared canvas such as its sorting
    // order, before the next row.
    Restart();
  }
}

TEST_F(UiRaycastTest, ListsEveryTargetTopmostFirst) {
  auto* panel = MakeImage("Panel", nullptr, {0.5f, 0.5f}, {200, 200});
  MakeImage("Icon", panel, {0.5f, 0.5f}, {50, 50});
  Canvas::ForceUpdateCanvases();
  auto hits = EventSystem::RaycastAll({370, 480});
  // Stops here on a wrong count, as the lines below index both entries.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->Name(), "Icon");
  EXPECT_EQ(hits[1].gameObject->Name(), "Panel");
  // Depth grows towards the top: the child has a greater depth than the panel it lies on.
  EXPECT_GT(hits[0].depth, hits[1].depth);
}

TEST_F(UiRaycastTest, HitsElementsOfACameraCanvasThroughItsCamera) {
  ViewThroughCamera();
  MakeImage("View", nullptr, {0.5f, 0.5f}, {100, 100});
  EXPECT_EQ(TopAt({370, 480}), "View");
  // The view reaches from y 430 to 530 on the screen, so 560 is above it.
  EXPECT_EQ(TopAt({370, 560}), "");
  // A nested canvas sorting on its own goes over the overlay's other elements.
  auto* overlay = GameObject::Create("Overlay", nullptr, std::make_unique<RectTransform>());
  overlay->AddComponent<Canvas>();
  auto* panel = MakeImage("Panel", overlay, {0.5f, 0.5f}, {300, 300});
  auto* nested = MakeRect("Nested", panel, {0.5f, 0.5f}, {50, 50});
  auto* nestedCanvas = nested->AddComponent<Canvas>();
  // Takes the nested canvas out of tree order. Sorted by the tree, Cover would lie over Badge,
  // being a later sibling of Nested.
  nestedCanvas->overrideSorting = true;
  nestedCanvas->sortingOrder = 3;
  MakeImage("Badge", nested, {0.5f, 0.5f}, {20, 20});
  MakeImage("Cover", panel, {0.5f, 0.5f}, {200, 200});  // drawn after the nested canvas in the tree
  EXPECT_EQ(TopAt({370, 480}), "Badge");
  // Badge spans y 470 to 490, so this point misses it and falls to Cover. View lies under both
  // points too, so these answers also show the overlay coming before the camera canvas.
  EXPECT_EQ(TopAt({370, 500}), "Cover");
}
