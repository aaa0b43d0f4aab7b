#include <gtest/gtest.h>

#include "engine/ui/DesktopWheel.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {
constexpr glm::vec2 kCentre{370, 480};
}

// A 300 x 300 view at the centre over a 1000-high content anchored to its top.
class ScrollRectTest : public UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    auto* view = MakeImage("View", nullptr, {0.5f, 0.5f}, {300, 300});
    view->AddComponent<Mask>();
    auto* c = MakeRect("Content", view, {0, 1}, {0, 1000});
    content = Rt(c);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->horizontal = false;
  }
  float Y() const { return content->anchoredPosition().y; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, StretchesPastItsEdgeAndSpringsBack) {
  Down(kCentre);
  Move(kCentre - glm::vec2(0, 20));
  Move(kCentre - glm::vec2(0, 120));  // 100 px down past the top
  EXPECT_LT(Y(), 0);
  EXPECT_GT(Y(), -100);  // it gives less than the pointer moves
  Up(kCentre - glm::vec2(0, 120));
  Frames(60);
  EXPECT_NEAR(Y(), 0, 0.5);
  EXPECT_EQ(scroll->velocity(), glm::vec2(0, 0));
}

TEST_F(ScrollRectTest, GlidesOnAfterAFlingAndSlowsDown) {
  int changes = 0;
  scroll->onValueChanged.Subscribe([&](glm::vec2) { ++changes; });
  Down(kCentre);
  Move(kCentre + glm::vec2(0, 20));
  for (int i = 1; i <= 4; ++i) Move(kCentre + glm::vec2(0, 20 + 30 * i));
  float released = Y();
  EXPECT_NEAR(released, 120, 1e-3);  // followed the pointer from where the drag began
  Up(kCentre + glm::vec2(0, 140));
  EXPECT_GT(scroll->velocity().y, 0);
  float glide = Y();
  EXPECT_GT(glide, released);  // already on the frame of the release
  Frames(120);
  EXPECT_EQ(scroll->velocity(), glm::vec2(0, 0));
  EXPECT_GT(Y(), glide);
  EXPECT_LE(Y(), 700 + 0.5f);
  EXPECT_GT(changes, 5);
}

TEST_F(ScrollRectTest, NormalisedPositionsRunFromBottomToTop) {
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(Y(), 700, 1e-3);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(Y(), 350, 1e-3);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-5);
  // Content no larger than the view cannot scroll.
  content->SetSizeDelta({0, 200});
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, TheDesktopWheelScrollsItAndPinchesElsewhere) {
  scroll->movementType = MovementType::Clamped;
  Frame();
  InjectDesktopWheel(-2, kCentre);  // turned towards the player: further down the list
  Frame();
  EXPECT_NEAR(Y(), 2 * scroll->scrollSensitivity, 1e-3);
  EXPECT_EQ(Input::touchCount(), 0);
  InjectDesktopWheel(10, kCentre);  // far up: held at the top
  Frame();
  EXPECT_NEAR(Y(), 0, 1e-3);

  InjectDesktopWheel(1, {20, 20});  // outside: a pinch of synthetic touches
  Frame();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_TRUE(Input::GetTouch(0).synthetic);
  EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0));
  Frames(3);
  EXPECT_NEAR(Y(), 0, 1e-3);
}
