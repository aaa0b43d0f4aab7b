#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/RenderFixture.h"

using namespace engine;

namespace {

class CameraTest : public RenderFixture {};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Where a ray meets the plane through `point` facing `normal`.
glm::vec3 Hit(const Ray& ray, glm::vec3 point, glm::vec3 normal) {
  float t = glm::dot(point - ray.origin, normal) / glm::dot(ray.direction, normal);
  return ray.GetPoint(t);
}

TEST_F(CameraTest, ScreenRaysThroughCentreAndCornersHitTheExpectedPoints) {
  // 200 x 100 screen, 90 degrees tall: at distance 10 the view is 40 wide and 20 tall.
  const glm::quat turnRight = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));  // forward becomes +x
  struct Case {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec2 screen;
    glm::vec3 expected;  // on the plane 10 in front
  } cases[] = {
      {{0, 0, 0}, {1, 0, 0, 0}, {100, 50}, {0, 0, 10}},
      {{0, 0, 0}, {1, 0, 0, 0}, {0, 0}, {-20, -10, 10}},
      {{0, 0, 0}, {1, 0, 0, 0}, {200, 100}, {20, 10, 10}},
      {{0, 0, 0}, {1, 0, 0, 0}, {0, 100}, {-20, 10, 10}},
      {{1, 2, 3}, {1, 0, 0, 0}, {200, 0}, {21, -8, 13}},
      {{0, 0, 0}, turnRight, {100, 50}, {10, 0, 0}},
      {{0, 0, 0}, turnRight, {200, 50}, {10, 0, -20}},  // the camera's right is world -z
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << "," << c.screen.y);
    Camera* cam = MakeCamera(c.position, c.rotation);
    Ray ray = cam->ScreenPointToRay(c.screen);
    glm::vec3 forward = cam->transform()->forward();
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The ray starts on the near plane, not at the eye.
    EXPECT_NEAR(glm::dot(ray.origin - c.position, forward), cam->nearClipPlane, 1e-4f);
    ExpectNear(Hit(ray, c.position + forward * 10.0f, forward), c.expected);
    ExpectNear(cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10.0f}), c.expected);
    ExpectNear(cam->WorldToScreenPoint(c.expected), {c.screen.x, c.screen.y, 10.0f});
    Destroy(cam->gameObject());
    Frames().RunFrame(0.02);
  }
}

TEST_F(CameraTest, WorldToScreenInFrontAndBehind) {
  Camera* cam = MakeCamera();
  struct Case {
    glm::vec3 world;
    glm::vec3 screen;
    glm::vec3 viewport;
  } cases[] = {
      {{0, 0, 10}, {100, 50, 10}, {0.5f, 0.5f, 10}},
      {{20, 10, 10}, {200, 100, 10}, {1, 1, 10}},
      {{5, 0, 5}, {150, 50, 5}, {0.75f, 0.5f, 5}},
      {{0, 0, -10}, {100, 50, -10}, {0.5f, 0.5f, -10}},
      // Behind the camera: the depth is negative and the point comes out mirrored.
      {{10, 5, -10}, {50, 25, -10}, {0.25f, 0.25f, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
  }
  // A point on the eye's own plane stays finite.
  glm::vec3 s = cam->WorldToScreenPoint({1, 0, 0});
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST_F(CameraTest, ViewportRectsPlaceTheProjectionInTheirPartOfTheScreen) {
  struct Case {
    Rect rect;
    Rect pixels;
    glm::vec2 centreOnScreen;  // where the point straight ahead lands
  } cases[] = {
      {{0, 0, 1, 1}, {0, 0, 200, 100}, {100, 50}},
      {{0.5f, 0, 0.5f, 1}, {100, 0, 100, 100}, {150, 50}},
      {{0, 0.5f, 0.25f, 0.5f}, {0, 50, 50, 50}, {25, 75}},
      {{-0.5f, 0, 1, 1}, {0, 0, 100, 100}, {50, 50}},  // clamped to the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rect.x << "," << c.rect.y << "," << c.rect.width << "," << c.rect.height);
    Camera* cam = MakeCamera();
    cam->rect = c.rect;
    EXPECT_EQ(cam->pixelRect(), c.pixels);
    EXPECT_EQ(cam->pixelWidth(), int(c.pixels.width));
    EXPECT_FLOAT_EQ(cam->aspect(), c.pixels.width / c.pixels.height);
    glm::vec3 s = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(s.x, c.centreOnScreen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.centreOnScreen.y, 1e-3f);
    // The viewport's top edge is 45 degrees up whatever its size.
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 1.0f, 10.0f}), {0, 10, 10});
    ExpectNear(cam->ScreenPointToRay(c.centreOnScreen).direction, {0, 0, 1}, 1e-4f);
    Destroy(cam->gameObject());
    Frames().RunFrame(0.02);
  }
  // A rect off the screen has no pixels but keeps sizes that can divide.
  Camera* off = MakeCamera();
  off->rect = {1.2f, 0, 0.5f, 1};
  EXPECT_TRUE(off->pixelRect().Empty());
  EXPECT_EQ(off->pixelWidth(), 1);
  EXPECT_TRUE(std::isfinite(off->ScreenPointToRay({10, 10}).direction.x));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* other = MakeCamera({}, {1, 0, 0, 0}, "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera();
  Camera* second = MakeCamera();
  EXPECT_EQ(Camera::main(), first);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  other->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), other);
  Destroy(other->gameObject());
  Frames().RunFrame(0.02);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AllCamerasComeInDepthOrder) {
  Camera* a = MakeCamera();
  Camera* b = MakeCamera();
  Camera* c = MakeCamera();
  a->depth = 2;
  b->depth = -1;
  c->depth = 2;  // equal depths keep the order they were enabled in
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b, a, c}));
}

TEST_F(CameraTest, OddSettingsKeepTheProjectionFinite) {
  Camera* cam = MakeCamera();
  for (float fov : {0.0f, -10.0f, 180.0f, 500.0f}) {
    cam->fieldOfView = fov;
    cam->nearClipPlane = -1.0f;
    glm::vec3 s = cam->WorldToScreenPoint({1, 1, 10});
    Ray r = cam->ScreenPointToRay({30, 70});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y)) << fov;
    EXPECT_TRUE(std::isfinite(r.origin.x) && std::isfinite(r.direction.y)) << fov;
  }
}

}  // namespace
