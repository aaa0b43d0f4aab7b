#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/EventRecorder.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using Events = std::vector<std::string>;

namespace {
constexpr glm::vec2 kCentre{370, 480};
}

class EventSystemTest : public UiFixture {
 public:
  Events events;

  GameObject* Recorded(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 position = {0, 0}) {
    auto* o = MakeImage(name, parent, {0.5f, 0.5f}, size, position);
    o->AddComponent<EventRecorder>(&events);
    return o;
  }

  // A 300-high scroll view at the centre, masking a 1000-high content that holds a button.
  struct ScrollScene {
    GameObject* scroll;
    RectTransform* content;
    GameObject* button;
  };
  ScrollScene MakeScrollScene() {
    auto* scroll = MakeImage("Scroll", nullptr, {0.5f, 0.5f}, {300, 300});
    scroll->AddComponent<Mask>();
    auto* contentObject = MakeRect("Content", scroll, {0, 1}, {0, 1000});
    RectTransform* content = Rt(contentObject);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto* sr = scroll->AddComponent<ScrollRect>();
    sr->SetContent(content);
    sr->horizontal = false;
    scroll->AddComponent<DragEndsRecorder>(&events);
    // The button fills the view's upper half.
    auto* button = MakeImage("Btn", contentObject, {0.5f, 1}, {300, 150}, {0, -75});
    button->AddComponent<EventRecorder>(&events);
    return {scroll, content, button};
  }
};

TEST_F(EventSystemTest, APressSendsDownThenUpThenClick) {
  Recorded("A", nullptr, {100, 100});
  Tap(kCentre);
  EXPECT_EQ(events, (Events{"A:enter", "A:down", "A:up", "A:click"}));
  events.clear();
  Move({10, 10});
  EXPECT_EQ(events, (Events{"A:exit"}));

  // Over two frames, and released after wandering off and back: still a click.
  events.clear();
  Down(kCentre);
  Move({10, 10});
  Move(kCentre + glm::vec2(20, 0));
  Up(kCentre + glm::vec2(20, 0));
  EXPECT_EQ(events, (Events{"A:enter", "A:down", "A:exit", "A:enter", "A:up", "A:click"}));

  // Released elsewhere: up, no click.
  events.clear();
  Down(kCentre);
  Up({10, 10});
  EXPECT_EQ(events, (Events{"A:down", "A:exit", "A:up"}));
  EXPECT_NE(EventSystem::current(), nullptr);  // made by the frame for the canvas
}

TEST_F(EventSystemTest, ADragBeginsPastTheThreshold) {
  auto* d = MakeImage("D", nullptr, {0.5f, 0.5f}, {200, 200});
  d->AddComponent<DragRecorder>(&events);
  Down(kCentre);
  Move(kCentre + glm::vec2(6, 0));  // under 10 px: no drag yet
  EXPECT_EQ(events, (Events{"D:enter", "D:down", "D:potential"}));
  Move(kCentre + glm::vec2(30, 0));
  Move(kCentre + glm::vec2(40, 0));
  Up(kCentre + glm::vec2(40, 0));
  // Pressed and dragged on the same object: the release still clicks it.
  EXPECT_EQ(events, (Events{"D:enter", "D:down", "D:potential", "D:begin", "D:drag", "D:drag", "D:up", "D:click", "D:end"}));
}

TEST_F(EventSystemTest, AScrollDragTakesThePressOverWithoutAClick) {
  ScrollScene s = MakeScrollScene();
  glm::vec2 onButton = kCentre + glm::vec2(0, 75);
  Down(onButton);
  Move(onButton + glm::vec2(0, 30));  // past the threshold: the scroll view takes the drag
  Move(onButton + glm::vec2(0, 50));
  EXPECT_NEAR(s.content->anchoredPosition().y, 20, 1e-3);  // moved from where the drag began
  Up(onButton + glm::vec2(0, 50));
  EXPECT_EQ(events, (Events{"Btn:enter", "Btn:down", "Scroll:begin", "Btn:up", "Scroll:end"}));

  // A smaller move than the threshold leaves the press to the button.
  events.clear();
  EventSystem::current()->pixelDragThreshold = 50;
  Down(onButton);
  Move(onButton + glm::vec2(0, 30));
  Up(onButton + glm::vec2(0, 30));
  EXPECT_EQ(events, (Events{"Btn:down", "Btn:up", "Btn:click"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointer) {
  auto* parent = Recorded("P", nullptr, {200, 200});
  Recorded("C", parent, {50, 50});
  Move(kCentre);
  EXPECT_EQ(events, (Events{"C:enter", "P:enter"}));
  events.clear();
  Move(kCentre + glm::vec2(80, 0));
  EXPECT_EQ(events, (Events{"C:exit"}));
  events.clear();
  Move({5, 5});
  EXPECT_EQ(events, (Events{"P:exit"}));
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  Move(kCentre);
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
}

TEST_F(EventSystemTest, AFingerExitsWhenItLifts) {
  Recorded("A", nullptr, {100, 100});
  Input::InjectTouch(3, TouchAction::Down, kCentre);
  Frame();
  EXPECT_TRUE(EventSystem::IsPointerOverUI(3));
  Input::InjectTouch(3, TouchAction::Up, kCentre);
  Frame();
  EXPECT_EQ(events, (Events{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
  EXPECT_FALSE(EventSystem::IsPointerOverUI(3));

  // A cancelled touch is no click; a synthetic one is not seen at all.
  events.clear();
  Input::InjectTouch(4, TouchAction::Down, kCentre);
  Frame();
  Input::InjectTouch(4, TouchAction::Cancel, kCentre);
  Input::InjectTouch(9, TouchAction::Down, kCentre, true);
  Frame();
  EXPECT_EQ(events, (Events{"A:enter", "A:down", "A:up", "A:exit"}));
}

TEST_F(EventSystemTest, AHandlerThatFailsDoesNotStopTheOthers) {
  struct Throws : Component, IPointerDownHandler {
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("broken handler"); }
  };
  auto* a = Recorded("A", nullptr, {100, 100});
  a->AddComponent<Throws>();
  Tap(kCentre);
  EXPECT_EQ(events, (Events{"A:enter", "A:down", "A:up", "A:click"}));
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.back().type, LogType::Exception);
}

TEST_F(EventSystemTest, UpComesBeforeAClickThatHidesTheButton) {
  // A sound on up and a view closed by the click: the up must arrive while the button shows.
  struct HidesOnClick : Component, IPointerClickHandler {
    void OnPointerClick(PointerEventData&) override { gameObject()->SetActive(false); }
  };
  auto* a = Recorded("A", nullptr, {100, 100});
  a->AddComponent<HidesOnClick>();
  Tap(kCentre);
  EXPECT_EQ(events, (Events{"A:enter", "A:down", "A:up", "A:click"}));
  EXPECT_FALSE(a->activeSelf());
  Tap(kCentre);  // nothing there any more
  EXPECT_EQ(events.size(), 4u);
}
