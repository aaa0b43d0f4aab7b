#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// World (= screen pixels for an overlay canvas) bounds of a rectangle.
Rect WorldRect(RectTransform* rt) {
  auto c = rt->WorldCorners();
  return Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
}

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

}  // namespace

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, PlacesRectanglesByAnchorsPivotAndScale) {
  struct Case {
    const char* name;
    int screenW, screenH;
    float match;  // < 0: no scaler
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    Rect expected;  // screen pixels
  };
  const Case cases[] = {
      {"centred point", 740, 960, -1, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {330, 475, 100, 50}},
      {"top-left at double scale", 1480, 1920, 0.5f, {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {20, 1780, 200, 100}},
      {"stretched with insets", 1000, 1000, -1, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20, 980, 960}},
      {"stretched across", 500, 800, -1, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 30}, {0, 0}, {0, 385, 500, 30}},
      {"lower-right pivot", 740, 960, -1, {1, 0}, {1, 0}, {1, 0}, {50, 50}, {-5, 5}, {685, 5, 50, 50}},
      {"stretched, half scale", 370, 480, 0.5f, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 370, 480}},
      {"wide screen follows width", 1480, 960, 0.0f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0},
       {640, 380, 200, 200}},
      {"wide screen follows height", 1480, 960, 1.0f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0},
       {690, 430, 100, 100}},
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.screenW, c.screenH);
    auto* scaler = canvasObject->GetComponent<CanvasScaler>();
    if (c.match >= 0) {
      if (!scaler) scaler = canvasObject->AddComponent<CanvasScaler>();
      scaler->SetEnabled(true);
      scaler->matchWidthOrHeight = c.match;
    } else if (scaler) {
      scaler->SetEnabled(false);
      canvas->SetScaleFactor(1.0f);
    }
    auto* o = MakeRect(c.name, nullptr, c.anchorMin, c.sizeDelta);
    RectTransform* rt = Rt(o);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.position);
    Canvas::ForceUpdateCanvases();
    ExpectRect(WorldRect(rt), c.expected, c.name);
    Destroy(o);
    Frame();
  }
}

TEST_F(RectTransformTest, ScalerBlendsWidthAndHeightInLogSpace) {
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  struct Case {
    float match;
    float expected;
  };
  // A screen twice the reference width and as high as it.
  for (Case c : {Case{0.0f, 2.0f}, Case{0.5f, std::sqrt(2.0f)}, Case{1.0f, 1.0f}}) {
    scaler->matchWidthOrHeight = c.match;
    Screen::SetSize(1480, 960);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4) << c.match;
    EXPECT_NEAR(CanvasRect()->rect().width, 1480 / c.expected, 1e-2) << c.match;
  }
  scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 1.25f;
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.25f);
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {0, 960};  // unusable: falls back to 1
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(RectTransformTest, ResizingTheScreenMovesStretchedChildrenAndReportsTheSize) {
  auto* panel = MakeFill("Panel", nullptr);
  auto* corner = MakeRect("Corner", panel, {1, 1}, {20, 20}, {-10, -10});
  int resized = 0;
  Rt(panel)->sizeChanged.Subscribe([&] { ++resized; });
  Screen::SetSize(400, 600);
  Frame();
  EXPECT_EQ(resized, 1);
  EXPECT_EQ(Rt(panel)->size(), glm::vec2(400, 600));
  EXPECT_NEAR(Rt(corner)->position().x, 390, 1e-3);
  EXPECT_NEAR(Rt(corner)->position().y, 590, 1e-3);
  Frame();
  EXPECT_EQ(resized, 1);  // nothing changed
}

TEST_F(RectTransformTest, KeepsTheTransformInStepBothWays) {
  auto* parent = MakeRect("Parent", nullptr, {0, 0}, {200, 100}, {150, 100});
  auto* child = MakeRect("Child", parent, {0, 0}, {10, 10}, {5, 5});
  RectTransform* rt = Rt(child);
  // The parent's lower-left corner is at (50, 50): the child's anchor point.
  EXPECT_NEAR(rt->position().x, 55, 1e-4);
  EXPECT_NEAR(rt->position().y, 55, 1e-4);

  // A local position written from outside (a tween of the transform) is read back.
  rt->SetLocalPosition({-80, -40, 0});
  EXPECT_NEAR(rt->anchoredPosition().x, 20, 1e-4);
  EXPECT_NEAR(rt->anchoredPosition().y, 10, 1e-4);

  // Moved under another parent keeping its world place: the anchored position follows.
  auto* other = MakeRect("Other", nullptr, {1, 1}, {100, 100}, {-50, -50});
  glm::vec3 world = rt->position();
  rt->SetParent(other->transform(), true);
  EXPECT_NEAR(rt->position().x, world.x, 1e-3);
  EXPECT_NEAR(rt->anchoredPosition().x, world.x - 640, 1e-3);  // other's lower-left is at (640, 860)

  // Moved without keeping the world place: the anchored position stays.
  rt->SetAnchoredPosition({1, 2});
  rt->SetParent(parent->transform(), false);
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(1, 2));
  EXPECT_NEAR(rt->position().x, 51, 1e-4);
  EXPECT_NEAR(rt->position().y, 52, 1e-4);

  // Growing the parent from its centre moves a child anchored to its corner.
  Rt(parent)->SetSizeDelta({300, 100});
  EXPECT_NEAR(rt->position().x, 1, 1e-3);
}

TEST_F(RectTransformTest, TheFramePlacesWhatChangedBehindItsBack) {
  auto* parent = MakeRect("Parent", nullptr, {0, 0}, {200, 100}, {150, 100});  // lower-left at (50, 50)
  auto* other = MakeRect("Other", nullptr, {1, 1}, {100, 100}, {-50, -50});    // lower-left at (640, 860)
  auto* child = MakeRect("Child", parent, {0, 0}, {10, 10}, {5, 5});
  Frame();
  Frame();  // settled: nothing is left to place
  // Given a new parent without keeping its world place and read through the plain transform
  // only (which places nothing): the frame applies the new parent.
  child->transform()->SetParent(other->transform(), false);
  Frame();
  EXPECT_NEAR(child->transform()->position().x, 645, 1e-3);
  EXPECT_NEAR(child->transform()->position().y, 865, 1e-3);
  // Moved while hidden (the frame skips it), then shown: placed by the next frame.
  child->SetActive(false);
  Frame();
  child->transform()->SetParent(parent->transform(), false);
  Frame();
  child->SetActive(true);
  Frame();
  EXPECT_NEAR(child->transform()->position().x, 55, 1e-3);
  EXPECT_NEAR(child->transform()->position().y, 55, 1e-3);
}

TEST_F(RectTransformTest, RotatesAboutThePivotAndReportsWorldCorners) {
  auto* o = MakeRect("Bar", nullptr, {0.5f, 0.5f}, {100, 20});
  Rt(o)->SetPivot({0, 0.5f});
  Rt(o)->SetZRotation(90);
  EXPECT_NEAR(Rt(o)->zRotation(), 90, 1e-3);
  auto c = Rt(o)->WorldCorners();
  // Pointing up from the screen's centre.
  EXPECT_NEAR(c[0].x, 380, 1e-3);
  EXPECT_NEAR(c[0].y, 480, 1e-3);
  EXPECT_NEAR(c[2].x, 360, 1e-3);
  EXPECT_NEAR(c[2].y, 580, 1e-3);
}

TEST_F(RectTransformTest, ACameraCanvasFillsTheViewAtItsPlaneDistance) {
  auto* camObject = ViewThroughCamera()->gameObject();
  Canvas::ForceUpdateCanvases();

  auto* centre = MakeRect("Centre", nullptr, {0.5f, 0.5f}, {10, 10});
  auto* top = MakeRect("Top", nullptr, {0.5f, 1}, {10, 10});
  EXPECT_NEAR(Rt(centre)->position().x, 0, 1e-4);
  EXPECT_NEAR(Rt(centre)->position().y, 8, 1e-4);
  EXPECT_NEAR(Rt(centre)->position().z, 0, 1e-4);
  // The view's height at 10 units with a 60-degree field of view.
  float worldHeight = 2 * 10 * std::tan(glm::radians(30.0f));
  EXPECT_NEAR(Rt(top)->position().y, 8 + worldHeight / 2, 1e-3);
  glm::vec2 screen = canvas->WorldToScreen(Rt(top)->position());
  EXPECT_NEAR(screen.x, 370, 1e-2);
  EXPECT_NEAR(screen.y, 960, 1e-2);

  // Without its camera it is an overlay again.
  camObject->SetActive(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(Rt(centre)->position().x, 370, 1e-3);
}

// The frame leaves a canvas whose camera, screen and rectangle stood still; each of them
// changing must still move it.
TEST_F(RectTransformTest, ACameraCanvasFollowsEachChangeItIsPlacedFrom) {
  auto* cam = ViewThroughCamera();
  auto* camObject = cam->gameObject();
  auto* top = MakeRect("Top", nullptr, {0.5f, 1}, {10, 10});
  auto* root = canvas->rectTransform();
  auto topY = [&] {
    Canvas::ForceUpdateCanvases();
    return Rt(top)->position().y;
  };
  const float halfHeight = 10 * std::tan(glm::radians(30.0f));
  EXPECT_NEAR(topY(), 8 + halfHeight, 1e-3);
  EXPECT_NEAR(topY(), 8 + halfHeight, 1e-3);  // a frame with nothing changed

  camObject->transform()->SetPosition({0, 3, -10});
  EXPECT_NEAR(topY(), 3 + halfHeight, 1e-3) << "the camera moved";
  cam->fieldOfView = 90.0f;
  EXPECT_NEAR(topY(), 3 + 10.0f, 1e-3) << "the field of view changed";
  root->SetLocalPosition({50, 50, 50});
  EXPECT_NEAR(topY(), 3 + 10.0f, 1e-3) << "the rectangle was moved from outside";
  root->SetLocalScale(glm::vec3(2.0f));
  EXPECT_NEAR(topY(), 3 + 10.0f, 1e-3) << "the rectangle was scaled from outside";
  root->SetPivot({0.5f, 0.0f});
  EXPECT_NEAR(topY(), 3 + 10.0f, 1e-3) << "the pivot changed";
  EXPECT_NEAR(root->position().y, 3 - 10.0f, 1e-3) << "a bottom pivot stands at the view's bottom edge";
  // A 10-unit element spans 10 pixels of a 90-degree view 20 units high at the plane.
  EXPECT_NEAR(WorldRect(Rt(top)).height, 10 * 20.0f / 960, 1e-4);
  Screen::SetSize(740, 480);
  EXPECT_NEAR(topY(), 3 + 10.0f, 1e-3);
  EXPECT_NEAR(WorldRect(Rt(top)).height, 10 * 20.0f / 480, 1e-4) << "the screen changed";
}

TEST_F(RectTransformTest, IgnoresValuesThatAreNotNumbers) {
  auto* o = MakeRect("Box", nullptr, {0.5f, 0.5f}, {10, 10}, {3, 4});
  float nan = std::nanf("");
  Rt(o)->SetAnchoredPosition({nan, 1});
  Rt(o)->SetSizeDelta({nan, nan});
  Rt(o)->SetAnchors({nan, 0}, {1, 1});
  EXPECT_EQ(Rt(o)->anchoredPosition(), glm::vec2(3, 4));
  EXPECT_EQ(Rt(o)->size(), glm::vec2(10, 10));
}
