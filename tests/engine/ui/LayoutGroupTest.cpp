/*
 * Checks where layout groups put their children, by measuring world corners from the group's
 * upper-left corner and comparing them with boxes worked out by hand. A table row builds a group
 * with its children, lets its setup add the layout component, forces a canvas update and then
 * measures. The last test is about timing: a rebuild must come before drawing, and must stop once
 * the group is disabled.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/CanvasDraw.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A child's rectangle relative to its group's upper-left corner, y downwards.
struct Box {
  float x, y, w, h;
};

}  // namespace

class LayoutGroupTest : public UiFixture {
 public:
  // A group of `size` at the screen's centre with children of the given sizes.
  GameObject* Group(glm::vec2 size, std::vector<glm::vec2> children) {
    auto* g = MakeRect("Group", nullptr, {0.5f, 0.5f}, size);
    // Sibling order is the order of the sizes given, so child i matches entry i of a row's
    // expected boxes.
    for (std::size_t i = 0; i < children.size(); ++i) MakeRect("C" + std::to_string(i), g, {0.5f, 0.5f}, children[i]);
    return g;
  }
  // Corners 0, 1 and 2 are lower-left, upper-left and upper-right. World y grows upwards, so y is
  // the group's top minus the child's: 530 - 525 gives 5.
  static Box BoxOf(GameObject* group, std::size_t i) {
    auto c = Rt(group->transform()->GetChild(i)->gameObject())->WorldCorners();
    auto g = Rt(group)->WorldCorners();
    return {c[1].x - g[1].x, g[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
  }
};

TEST_F(LayoutGroupTest, PlacesChildren) {
  struct Case {
    const char* name;
    glm::vec2 size;
    std::vector<glm::vec2> children;
    std::function<void(GameObject*)> setup;
    std::vector<Box> expected;
  };
  const Case cases[] = {
      {"row from the upper left", {300, 100}, {{50, 40}, {50, 40}, {50, 40}},
       [](GameObject* g) {
         auto* h = g->AddComponent<HorizontalLayoutGroup>();
         // The first value is the left inset and the third the top one. The children start at 10,
         // then 10 + 50 + 5 = 65, then 120.
         h->padding = {10, 0, 5, 0};
         h->spacing = 5;
       },
       {{10, 5, 50, 40}, {65, 5, 50, 40}, {120, 5, 50, 40}}},
      {"row in the middle", {300, 100}, {{50, 40}, {50, 40}, {50, 40}},
       [](GameObject* g) {
         auto* h = g->AddComponent<HorizontalLayoutGroup>();
         h->padding = {10, 0, 5, 0};
         h->spacing = 5;
         // The row is 3 * 50 + 2 * 5 = 160 wide in the 290 left by the padding, so it starts at 10
         // + 130 / 2 = 75. Downwards it is 5 + (95 - 40) / 2 = 32.5.
         h->childAlignment = TextAnchor::MiddleCenter;
       },
       {{75, 32.5f, 50, 40}, {130, 32.5f, 50, 40}, {185, 32.5f, 50, 40}}},
      {"row sharing the width", {300, 100}, {{50, 40}, {50, 40}, {50, 40}},
       [](GameObject* g) {
         auto* h = g->AddComponent<HorizontalLayoutGroup>();
         h->padding = {10, 10, 0, 0};
         h->childControlWidth = true;
         // The 300 less 20 of padding is shared equally, 280 / 3 for each child. Height is not
         // controlled, so it stays 40.
         h->childForceExpandWidth = true;
       },
       {{10, 0, 280.0f / 3, 40}, {10 + 280.0f / 3, 0, 280.0f / 3, 40}, {10 + 560.0f / 3, 0, 280.0f / 3, 40}}},
      {"row of preferred widths", {300, 100}, {{50, 40}, {50, 40}},
       [](GameObject* g) {
         auto* h = g->AddComponent<HorizontalLayoutGroup>();
         h->childControlWidth = true;
         h->childControlHeight = true;
         g->transform()->GetChild(0)->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 80;
         auto* flexible = g->transform()->GetChild(1)->gameObject()->AddComponent<LayoutElement>();
         // The second child takes what the first one's preferred 80 leaves, 220. The first has no
         // preferred height, so under height control it becomes 0 high.
         flexible->flexibleWidth = 1;
         flexible->preferredHeight = 30;
       },
       {{0, 0, 80, 0}, {80, 0, 220, 30}}},
      {"column with spacing", {100, 300}, {{80, 20}, {80, 30}, {80, 40}},
       [](GameObject* g) { g->AddComponent<VerticalLayoutGroup>()->spacing = 10; },
       {{0, 0, 80, 20}, {0, 30, 80, 30}, {0, 70, 80, 40}}},
      {"column reversed and centred", {100, 300}, {{80, 20}, {80, 30}},
       [](GameObject* g) {
         auto* v = g->AddComponent<VerticalLayoutGroup>();
         // The last child goes on top: C1 at 0, then C0 below its 30. Centring gives x = (100 -
         // 80) / 2 = 10.
         v->reverseArrangement = true;
         v->childAlignment = TextAnchor::UpperCenter;
       },
       {{10, 30, 80, 20}, {10, 0, 80, 30}}},
      {"grid filling rows", {330, 200}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
       [](GameObject* g) {
         auto* grid = g->AddComponent<GridLayoutGroup>();
         grid->cellSize = {100, 50};
         // Three cells and two gaps need 320 of the 330, so the fourth child starts a new row at
         // 50 + 10 = 60. The cell size replaces the children's 1 x 1.
         grid->spacing = {10, 10};
       },
       {{0, 0, 100, 50}, {110, 0, 100, 50}, {220, 0, 100, 50}, {0, 60, 100, 50}, {110, 60, 100, 50}}},
      {"grid of two columns from the upper right", {330, 200}, {{1, 1}, {1, 1}, {1, 1}},
       [](GameObject* g) {
         auto* grid = g->AddComponent<GridLayoutGroup>();
         grid->cellSize = {100, 50};
         grid->constraint = GridConstraint::FixedColumnCount;
         grid->constraintCount = 2;
         // Filling runs leftwards, so child 0 takes x 100 and child 1 x 0. The two columns still
         // stand at the group's left edge.
         grid->startCorner = GridCorner::UpperRight;
       },
       {{100, 0, 100, 50}, {0, 0, 100, 50}, {100, 50, 100, 50}}},
      {"grid centred", {330, 200}, {{1, 1}, {1, 1}},
       [](GameObject* g) {
         auto* grid = g->AddComponent<GridLayoutGroup>();
         grid->cellSize = {100, 50};
         // The 200 x 50 block is centred as a whole: (330 - 200) / 2 = 65 and (200 - 50) / 2 = 75.
         grid->childAlignment = TextAnchor::MiddleCenter;
       },
       {{65, 75, 100, 50}, {165, 75, 100, 50}}},
  };
  for (const Case& c : cases) {
    GameObject* g = Group(c.size, c.children);
    // Runs once the children exist, as one setup fetches them to add layout elements.
    c.setup(g);
    Canvas::ForceUpdateCanvases();
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      Box b = BoxOf(g, i), e = c.expected[i];
      EXPECT_NEAR(b.x, e.x, 1e-3) << c.name << " child " << i;
      EXPECT_NEAR(b.y, e.y, 1e-3) << c.name << " child " << i;
      EXPECT_NEAR(b.w, e.w, 1e-3) << c.name << " child " << i;
      EXPECT_NEAR(b.h, e.h, 1e-3) << c.name << " child " << i;
    }
    Restart();
  }
}

TEST_F(LayoutGroupTest, RebuildsBeforeDrawingAndOnlyWhileEnabled) {
  GameObject* g = Group({300, 100}, {{50, 40}});
  auto* row = g->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 10;
  DrawList list;
  AppendCanvasDrawCommands(list);
  // Added after a first draw has settled the row. The next draw must place it without a frame or
  // forced update between, at 50 + 10 = 60.
  MakeRect("Late", g, {0.5f, 0.5f}, {50, 40});
  AppendCanvasDrawCommands(list);
  EXPECT_NEAR(BoxOf(g, 1).x, 60, 1e-3);

  row->SetEnabled(false);
  // An enabled row would move the child back beside the first one; this position must survive the
  // frame.
  Rt(g->transform()->GetChild(1)->gameObject())->SetAnchoredPosition({200, -20});
  Frame();
  EXPECT_EQ(Rt(g->transform()->GetChild(1)->gameObject())->anchoredPosition(), glm::vec2(200, -20));
}
