/*
 * Compares two ways of asking what lies under a point: the event system's TopHit, which may reuse
 * its last answer, and RaycastAll, which serves as the reference. The table test checks both the
 * object found and, through the hitWalks counter, whether the system had to look again. The second
 * test asks the same of whole frames with a pointer that does not move. Rows hide, reparent or
 * destroy scene objects, so the scene is rebuilt after each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

// The event system keeps its last hit-test answer while the pointer rests and nothing that
// decides it changed. Each case asks once at the resting point, changes one thing, and asks
// again: the answer must be the one a full walk gives, and a kept answer is used only when
// nothing changed.
class HitCacheTest : public UiFixture {
 public:
  static constexpr glm::vec2 kRest{370, 480};

  void SetUp() override {
    UiFixture::SetUp();
    Build();
  }
  // Kept apart from SetUp so the table can call it again after Restart, replacing all four
  // pointers. Back spans x 290 to 390 and Front 350 to 450, so both hold x 370, where Front wins
  // as the later sibling, while x 330 lies in Back only.
  void Build() {
    system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    back = MakeImage("Back", nullptr, {0.5f, 0.5f}, {100, 100}, {-30, 0});
    front = MakeImage("Front", nullptr, {0.5f, 0.5f}, {100, 100}, {30, 0});
    group = front->AddComponent<CanvasGroup>();
  }

  // What the frame does before its event system runs.
  static std::string Name(const RaycastResult& r) { return r.gameObject.Get() ? r.gameObject->Name() : ""; }
  std::string Cached(glm::vec2 p) {
    Canvas::ForceUpdateCanvases();
    return Name(system->TopHit(p));
  }
  // RaycastAll lists the topmost hit first, so the front entry is the answer. A miss gives the
  // same empty name as Cached.
  static std::string Walked(glm::vec2 p) {
    Canvas::ForceUpdateCanvases();
    auto hits = EventSystem::RaycastAll(p);
    return hits.empty() ? "" : Name(hits.front());
  }

  EventSystem* system = nullptr;
  GameObject* back = nullptr;
  GameObject* front = nullptr;
  CanvasGroup* group = nullptr;
};

TEST_F(HitCacheTest, GivesTheFullWalksAnswerAfterEachChange) {
  struct Case {
    const char* name;
    std::function<void(HitCacheTest&)> change;
    glm::vec2 point;
    const char* expected;
    // Whether hitWalks must rise after the change, even where the answer stays the same.
    bool walksAgain;
  };
  const Case cases[] = {
      {"pointer still", [](HitCacheTest&) {}, kRest, "Front", false},
      {"pointer moved", [](HitCacheTest&) {}, {330, 480}, "Back", true},
      {"pointer moved off everything", [](HitCacheTest&) {}, {10, 10}, "", true},
      {"a view opened under the resting pointer",
       [](HitCacheTest& t) { t.MakeImage("View", nullptr, {0.5f, 0.5f}, {300, 300}); }, kRest, "View", true},
      {"a view opened inside a hidden branch", [](HitCacheTest& t) {
         t.front->SetActive(false);
         t.MakeImage("Inner", t.front, {0.5f, 0.5f}, {300, 300});
       },
       kRest, "Back", true},
      {"a node switched off", [](HitCacheTest& t) { t.front->SetActive(false); }, kRest, "Back", true},
      {"its image disabled", [](HitCacheTest& t) { t.front->GetComponent<Image>()->SetEnabled(false); }, kRest,
       "Back", true},
      {"a canvas group made non-blocking", [](HitCacheTest& t) { t.group->blocksRaycasts = false; }, kRest, "Back",
       true},
      {"a group that ignores a non-blocking parent",
       [](HitCacheTest& t) {
         // The canvas group stops blocking for what is below it, but Front's group ignores its
         // parents, so Front stays the answer and only the walk count shows that the change was
         // noticed.
         t.canvasObject->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         t.group->ignoreParentGroups = true;
       },
       kRest, "Front", true},
      {"a raycast flag flipped", [](HitCacheTest& t) { t.front->GetComponent<Image>()->raycastTarget = false; },
       kRest, "Back", true},
      {"a raycast flag of a hidden target flipped back on",
       [](HitCacheTest& t) {
         t.front->GetComponent<Image>()->raycastTarget = false;
         (void)t.Cached(kRest);
         // The query just before left Back as the kept answer, so this flips a flag on a graphic
         // that is not the one remembered.
         t.front->GetComponent<Image>()->raycastTarget = true;
       },
       kRest, "Front", true},
      {"moved away from the pointer", [](HitCacheTest& t) { Rt(t.front)->SetAnchoredPosition({200, 0}); }, kRest,
       "Back", true},
      {"shrunk away from the pointer",
       [](HitCacheTest& t) {
         (void)t.Cached({330, 480});
         // Back is centred at x 340 and now spans 335 to 345, so the point at 330 falls outside
         // it.
         Rt(t.back)->SetSizeDelta({10, 10});
       },
       {330, 480}, "", true},
      {"sent to the back", [](HitCacheTest& t) { t.front->transform()->SetAsFirstSibling(); }, kRest, "Back", true},
      {"reparented under the other",
       [](HitCacheTest& t) { t.back->transform()->SetParent(t.front->transform(), false); }, kRest, "Back", true},
      {"clipped by a new mask",
       [](HitCacheTest& t) {
         auto* viewport = t.MakeRect("Viewport", nullptr, {0.5f, 0.5f}, {20, 20}, {-200, 0});
         // Keeping the world place leaves Front over the resting point; the viewport spans only x
         // 160 to 180, so clipping alone takes Front away.
         t.front->transform()->SetParent(viewport->transform(), true);
         viewport->AddComponent<Mask>();
       },
       kRest, "Back", true},
      {"a canvas sorted above another",
       [](HitCacheTest& t) {
         auto* top = GameObject::Create("TopCanvas", nullptr, std::make_unique<RectTransform>());
         auto* c = top->AddComponent<Canvas>();
         t.MakeImage("Popup", top, {0.5f, 0.5f}, {10, 10});
         c->sortingOrder = -1;
         (void)t.Cached(kRest);
         // Raised after a query with the popup already in place, so the change of order itself
         // must be noticed.
         c->sortingOrder = 1;
       },
       kRest, "Popup", true},
      {"the canvas rescaled",
       [](HitCacheTest& t) {
         (void)t.Cached({300, 480});
         // At half scale Back shrinks towards the screen's centre, from x 290-390 to 330-380, and
         // leaves the point at 300.
         t.canvas->SetScaleFactor(0.5f);
       },
       {300, 480}, "", true},
      {"destroyed", [](HitCacheTest& t) { engine::Destroy(t.front); t.Frame(); }, kRest,
       "Back", true},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Cached(kRest), "Front") << c.name;
    // Read after the priming query, so that query's own walk is not counted. The walk by
    // RaycastAll below must not count either, or the "pointer still" row would fail.
    const auto walks = system->hitWalks();
    c.change(*this);
    const std::string expected = Walked(c.point);
    EXPECT_EQ(expected, c.expected) << c.name;
    EXPECT_EQ(Cached(c.point), expected) << c.name;
    EXPECT_EQ(system->hitWalks() > walks, c.walksAgain) << c.name;
    Restart();
    Build();
  }
}

TEST_F(HitCacheTest, ARestingPointerWalksOnlyWhenTheUiChanges) {
  Move(kRest);
  ASSERT_TRUE(EventSystem::IsPointerOverUI());
  const auto walks = system->hitWalks();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(system->hitWalks(), walks);
  // A view opened under the resting pointer takes it at the next frame.
  auto* view = MakeImage("View", nullptr, {0.5f, 0.5f}, {300, 300});
  // The pointer gets no new input here; the frame alone must find the new view.
  Frame();
  EXPECT_EQ(system->PointerData(EventSystem::kMousePointerId)->pointerEnter.Get(), view);
  view->SetActive(false);
  Frame();
  EXPECT_EQ(system->PointerData(EventSystem::kMousePointerId)->pointerEnter.Get(), front);
}
