// The world camera: bounds by field of view, drags with their elastic edge and glide, the HUD
// bands, pinches, scripted pans, follows and restores, and the camera effects.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/Constants.h"
#include "game/core/GameController.h"
#include "game/farm/CameraEffectsController.h"
#include "game/farm/GenericInput.h"
#include "game/farm/TouchCamera.h"
#include "game/scenes/CameraScene.h"
#include "game/scenes/FarmScene.h"
#include "game/scenes/InputScene.h"
#include "game/ui/IsoEventHandler.h"
#include "game/ui/TabViewController.h"
#include "tests/game/ui/ViewsFixture.h"

namespace {

// Drives the world camera with injected fingers and scripted moves, frame by frame, and checks its
// position, field of view and touch mode. SetUp builds the cameras and the input, lets the camera
// settle and records its first position, from which the bounds are measured. Drags and pinches go
// through engine input and take effect when a frame runs, while pans, follows and restores are
// asked of the GameController. The effects tests go through CameraEffectsController, which
// switches the world camera off while another camera shows and then brings it back.
constexpr double kDt = 1.0 / 30.0;

class TouchCameraTest : public ViewsFixture {
 protected:
  // The order matters: the cameras must exist before the effects controller is asked for its touch
  // camera, and the game must count as loaded with touch enabled before the first frame. The first
  // position is read last, once the camera reports that it is initialised.
  void SetUp() override {
    ViewsFixture::SetUp();
    camera_scene::BuildCameras();
    input_scene::BuildInput();
    effects = CameraEffectsController::Instance();
    ASSERT_NE(effects, nullptr);
    touch = effects->Touch();
    ASSERT_NE(touch, nullptr);
    Game().gameLoaded = true;
    Game().EnableCameraTouch();
    Frame();  // the camera's set-up
    Frames().Advance(1.0, 30);  // and its turn to the default angle
    ASSERT_TRUE(touch->Initialized());
    x0 = touch->initialPos.x;
    y0 = touch->initialPos.y;
  }
  // Injected fingers are global state. The test with six fingers ends with all of them still down,
  // and without this reset they would carry over.
  void TearDown() override {
    engine::Input::Reset();
    ViewsFixture::TearDown();
  }

  GameController& Game() { return GameController::SharedInstance(); }
  engine::Camera& Cam() { return *touch->GetComponent<engine::Camera>(); }
  // Bounds and drags are checked in local coordinates, pans and follows in world coordinates.
  glm::vec3 Local() { return touch->transform()->localPosition(); }
  glm::vec3 World() { return touch->transform()->position(); }

  void Finger(int id, engine::TouchAction action, glm::vec2 at) { engine::Input::InjectTouch(id, action, at); }
  // One finger: down, `steps` moves of `step` pixels a frame, then up where it is.
  void Drag(glm::vec2 from, glm::vec2 step, int steps) {
    // Each injected action gets a frame of its own, so the camera sees the press, every move and
    // the release separately. The last frame handles the release, and any glide goes on from the
    // frame after it.
    Finger(1, engine::TouchAction::Down, from);
    Frame();
    glm::vec2 at = from;
    for (int i = 0; i < steps; ++i) {
      at += step;
      Finger(1, engine::TouchAction::Move, at);
      Frame();
    }
    Finger(1, engine::TouchAction::Up, at);
    Frame();
  }

  CameraEffectsController* effects = nullptr;
  TouchCamera* touch = nullptr;
  float x0 = 0, y0 = 0;
};

TEST_F(TouchCameraTest, BoundsFollowTheFieldOfViewAndTheView) {
  struct Row {
    const char* name;
    CameraIsoView view;
    float fov;
    float minX, maxX, minY, maxY;  // relative to the first position
  };
  const Row rows[] = {
      {"farm at 18", CameraIsoView::MineView, 18.0f, -14.3f, 10.0f, -4.0f, 3.0f},
      {"farm at 9: twice as wide", CameraIsoView::MineView, 9.0f, -28.6f, 20.0f, -8.0f, 6.0f},
      // The island's vertical offsets put the lower bound above the upper one.
      {"island at 18", CameraIsoView::BaseView, 18.0f, 2.0f, 28.0f, 15.0f, 14.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Set before the view is switched, because the switch works out the bounds from the current
    // field of view. They grow by 18 / field of view: at 9 the left bound goes from -14.3 to
    // -28.6.
    Cam().fieldOfView = row.fov;
    touch->SwitchIsoCameraView(row.view);
    EXPECT_NEAR(touch->minX - x0, row.minX, 1e-3f);
    EXPECT_NEAR(touch->maxX - x0, row.maxX, 1e-3f);
    EXPECT_NEAR(touch->minY - y0, row.minY, 1e-3f);
    EXPECT_NEAR(touch->maxY - y0, row.maxY, 1e-3f);
    // Both depth bounds are the starting depth, so a drag cannot move the camera along local z.
    EXPECT_EQ(touch->minZ, touch->initialPos.z);
    EXPECT_EQ(touch->maxZ, touch->initialPos.z);
  }
}

TEST_F(TouchCameraTest, ADragFollowsTheFingerWithinTheElasticEdgeAndSpringsBack) {
  // A short drag right moves the camera left by the finger's way at the focus.
  const float perPixel = 2.0f * Cam().orthographicSize / float(Cam().pixelHeight());
  Finger(1, engine::TouchAction::Down, {300, 500});
  Frame();
  Finger(1, engine::TouchAction::Move, {310, 500});
  Frame();
  // The camera moves against the finger, so the ground seems to stick to it: 10 pixels to the
  // right take x down by 10 x perPixel.
  EXPECT_NEAR(Local().x, x0 - 10.0f * perPixel, 0.05f);
  EXPECT_NEAR(Local().z, touch->initialPos.z, 1e-4f);

  // Far past the left bound: held at minX - 4 x 18 / f, with the finger still down.
  glm::vec2 at{310, 500};
  // Sixty moves of 20 pixels carry the finger 1200 pixels, far more than the bound and its elastic
  // edge allow.
  for (int i = 0; i < 60; ++i) {
    at.x += 20.0f;
    Finger(1, engine::TouchAction::Move, at);
    Frame();
  }
  // The elastic edge widens as the view zooms in: 4 units at a field of view of 18, 8 units at 9.
  const float e = 4.0f * 18.0f / Cam().fieldOfView;
  EXPECT_NEAR(Local().x, touch->minX - e, 1e-3f);
  // Released: it eases back inside.
  Finger(1, engine::TouchAction::Up, at);
  Frame();
  // Four seconds are enough for the spring to finish. The camera then rests at the bound itself,
  // not where the drag began.
  Frames().Advance(4.0, 30);
  EXPECT_GT(Local().x, touch->minX - 0.05f);
  EXPECT_LT(Local().x, touch->minX + 0.05f);
  EXPECT_EQ(touch->mode, TouchMode::None);
}

TEST_F(TouchCameraTest, AFastReleaseGlidesAndSlowsEachFrame) {
  Drag({300, 500}, {0, 12}, 4);  // up the screen, well inside the bounds
  const glm::vec3 released = Local();
  const glm::vec3 v = touch->touchVelocity;
  // With no speed at release, the slowing check below would pass without proving anything.
  ASSERT_GT(std::abs(v.y), 0.001f);
  EXPECT_EQ(touch->mode, TouchMode::Drag);
  // At 30 frames a second the factor is 1 - 6 / 30, so each frame keeps 0.8 of the speed.
  Frame();
  // One frame of glide: the velocity scaled by 1 - 6 x frame time.
  EXPECT_NEAR(touch->touchVelocity.y, v.y * (1.0f - 6.0f * float(kDt)), 1e-4f);
  EXPECT_NE(Local().y, released.y);
  Frames().Advance(5.0, 30);
  EXPECT_EQ(touch->mode, TouchMode::None);
  // Scaling by 0.8 for 150 frames would still leave a tiny remainder, so an exact zero means the
  // camera ends the glide itself.
  EXPECT_EQ(touch->touchVelocity, glm::vec3(0.0f));
}

TEST_F(TouchCameraTest, AReleaseWithNoTimeBehindItHasNoSpeed) {
  Finger(1, engine::TouchAction::Down, {300, 500});
  // A frame of no length: 40 pixels divided by zero seconds would give an infinite speed, and that
  // would spoil the position for good.
  Frames().RunFrame(0.0);
  Finger(1, engine::TouchAction::Up, {340, 500});
  Frames().RunFrame(0.0);
  EXPECT_EQ(touch->touchVelocity, glm::vec3(0.0f));
  EXPECT_TRUE(std::isfinite(Local().x));
}

TEST_F(TouchCameraTest, TouchesOverTheHudBandsLeaveTheCameraAlone) {
  // 960 pixels high: the bottom band ends at 280, or at 660 with the tab panel open and at
  // 755 with the large one; the top band starts at 880.
  enum class Panel { Closed, Open, Large };
  struct Row {
    const char* name;
    Panel panel;
    float y;
    bool moves;
  };
  const Row rows[] = {
      {"bottom band", Panel::Closed, 279.0f, false}, {"just above it", Panel::Closed, 281.0f, true},
      {"middle", Panel::Closed, 500.0f, true},       {"top band", Panel::Closed, 881.0f, false},
      {"under the panel", Panel::Open, 650.0f, false}, {"above the panel", Panel::Open, 670.0f, true},
      {"under the large panel", Panel::Large, 750.0f, false}, {"above the large panel", Panel::Large, 760.0f, true},
  };
  engine::GameObject* panel = engine::GameObject::Create("PanelContainer");
  Tabs().popPanelContainer = panel->transform();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The panel counts as open by its position, here 300 above its normal place, while the large
    // one is told apart by the shop view on the stack of opened views.
    panel->transform()->SetLocalPosition(Tabs().normalPanelPos + glm::vec3(0, row.panel == Panel::Closed ? 0 : 300, 0));
    Tabs().openedViewsStack.clear();
    if (row.panel == Panel::Large) Tabs().openedViewsStack = {HudView::ShopNewView};
    // Position, speed and mode are put back for each row, so that a glide or spring from the row
    // before cannot pass for a drag.
    touch->transform()->SetLocalPosition(touch->initialPos);
    touch->touchVelocity = glm::vec3(0.0f);
    touch->mode = TouchMode::None;
    const float before = Local().x;
    Finger(1, engine::TouchAction::Down, {300, row.y});
    Frame();
    Finger(1, engine::TouchAction::Move, {330, row.y});
    Frame();
    // Compared exactly: inside a band even the smallest movement is a failure.
    EXPECT_EQ(Local().x != before, row.moves);
    Finger(1, engine::TouchAction::Up, {330, row.y});
    // Lets the glide of a row that moved die out before the next press.
    Frames().Advance(3.0, 30);
  }
}

TEST_F(TouchCameraTest, OnlyTheFirstFiveFingersCount) {
  // Six fingers on a line, pinch-free: all move together except the sixth, which leaps.
  for (int i = 0; i < 6; ++i) Finger(10 + i, engine::TouchAction::Down, {100.0f + 100.0f * i, 500.0f});
  Frame();
  const float fovBefore = Cam().fieldOfView;
  for (int i = 0; i < 6; ++i)
    Finger(10 + i, engine::TouchAction::Move, {100.0f + 100.0f * i + (i == 5 ? 600.0f : 0.0f), 520.0f});
  Frame();
  EXPECT_EQ(touch->touchCount, 5);
  // The sixth finger leaps 600 pixels sideways. Were it counted, the average of the six would be
  // 100 instead of 0.
  EXPECT_NEAR(touch->deltaAllTouches.x, 0.0f, 1e-4f);
  // The delta is the average of the fingers, not their sum: five fingers moving 20 pixels give 20,
  // scaled by field of view / 18.
  EXPECT_NEAR(touch->deltaAllTouches.y, 20.0f * fovBefore / 18.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Cam().fieldOfView, fovBefore);  // spacing unchanged: no zoom
}

TEST_F(TouchCameraTest, PinchesZoomWithinTheRange) {
  struct Row {
    const char* name;
    float startFov;
    // From 50 to 100 the fingers go from 100 to 200 pixels apart. In the 0 to 0 row they share one
    // point, so a ratio of the two distances would divide by zero.
    float spreadFrom, spreadTo;  // half distance between the fingers
    // -1 and 101 lie outside any field of view used here and serve as marks for the direction.
    // Other values are compared as they are.
    float expected;  // < 0: lower than the start, > 100: higher
  };
  const Row rows[] = {
      {"coinciding fingers", 18.0f, 0.0f, 0.0f, 18.0f},
      {"spreading zooms in", 18.0f, 50.0f, 100.0f, -1.0f},
      {"pinching zooms out", 18.0f, 100.0f, 50.0f, 101.0f},
      {"spreading at 9 stays at 9", 9.0f, 50.0f, 100.0f, 9.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Cam().fieldOfView = row.startFov;
    const glm::vec2 mid{370, 500};
    Finger(1, engine::TouchAction::Down, mid - glm::vec2(row.spreadFrom, 0));
    Finger(2, engine::TouchAction::Down, mid + glm::vec2(row.spreadFrom, 0));
    Frame();
    Finger(1, engine::TouchAction::Move, mid - glm::vec2(row.spreadTo, 0));
    Finger(2, engine::TouchAction::Move, mid + glm::vec2(row.spreadTo, 0));
    Frame();
    const float fov = Cam().fieldOfView;
    EXPECT_TRUE(std::isfinite(fov));
    if (row.expected < 0)
      EXPECT_LT(fov, row.startFov);
    else if (row.expected > 100)
      EXPECT_GT(fov, row.startFov);
    else
      EXPECT_FLOAT_EQ(fov, row.expected);
    // The range holds in every row, and the last one starts at 9 and must not be taken lower by a
    // spread.
    EXPECT_GE(fov, touch->zoomRange.x);
    EXPECT_LE(fov, touch->zoomRange.y);
    EXPECT_TRUE(std::isfinite(Local().x) && std::isfinite(Local().y));
    // Both fingers lift where they ended, and three seconds let the camera settle before the next
    // row.
    Finger(1, engine::TouchAction::Up, mid - glm::vec2(row.spreadTo, 0));
    Finger(2, engine::TouchAction::Up, mid + glm::vec2(row.spreadTo, 0));
    Frames().Advance(3.0, 30);
  }
}

TEST_F(TouchCameraTest, APanTakesOneSecondPerFifteenUnitsAndTouchReturnsOnArrival) {
  // A building that puts the camera 30 units from where it stands, at field of view 10.
  const glm::vec3 start = World();
  // Moving the building over the ground moves the pan's target by the same amount. The test
  // therefore takes the target for the anchor, finds the shift that brings it 30 units from the
  // start, and applies that shift to the anchor. The mask keeps the building at the anchor's
  // height, and the assertion below confirms the distance.
  const glm::vec3 atAnchor = touch->PanTargetFor(touch->viewAnchor, 10.0f);
  const glm::vec3 building = touch->viewAnchor + (start + glm::vec3(30, 0, 0) - atAnchor) * glm::vec3(1, 0, 1);
  const glm::vec3 target = touch->PanTargetFor(building, 10.0f);
  ASSERT_NEAR(glm::length(target - start), 30.0f, 1e-3f);

  Game().PanCameraToPosition(building.x, building.y, building.z, 10.0f);
  EXPECT_EQ(touch->mode, TouchMode::ForcedPan);
  EXPECT_FALSE(touch->enableTouch);
  // 30 units at 15 a second take 2 seconds, so the pan is still under way at 1.9 and has arrived
  // by 2.1.
  Frames().Advance(1.9, 30);
  EXPECT_FALSE(touch->enableTouch);
  Frames().Advance(0.2, 30);
  EXPECT_TRUE(touch->enableTouch);
  EXPECT_NEAR(glm::length(World() - target), 0.0f, 1e-3f);
  EXPECT_NEAR(Cam().fieldOfView, 10.0f, 1e-4f);
  // No spring-back while the pan's view stands.
  EXPECT_EQ(touch->mode, TouchMode::ForcedPan);
}

TEST_F(TouchCameraTest, ChainedPansRestoreTheViewBeforeTheFirst) {
  const glm::vec3 start = World();
  const float startFov = Cam().fieldOfView;
  const glm::vec3 house = Constants::HousePositionWorld[1];
  const glm::vec3 depot = FarmScene::kDepotPosition;
  Game().PanCameraToPosition(house.x, house.y, house.z, 15.0f);
  Frames().Advance(0.5, 30);  // halfway
  // The second pan starts while the first is still moving. It must not save the halfway view over
  // the one already kept for the restore.
  Game().PanCameraToPosition(depot.x, depot.y, depot.z, 10.0f);
  Frames().Advance(10.0, 30);
  ASSERT_NEAR(glm::length(World() - touch->PanTargetFor(depot, 10.0f)), 0.0f, 1e-3f);

  Game().RestoreCamera();
  EXPECT_FALSE(touch->enableTouch);
  // The saved view is used up as soon as the restore starts, although touch stays off until the
  // camera is back.
  EXPECT_FALSE(touch->restorable);
  // The restore is quick whatever the distance: it must be done within 0.4 seconds, while the pan
  // out was given ten.
  Frames().Advance(0.4, 30);
  EXPECT_NEAR(glm::length(World() - start), 0.0f, 1e-3f);
  EXPECT_NEAR(Cam().fieldOfView, startFov, 1e-4f);
  EXPECT_TRUE(touch->enableTouch);
  EXPECT_EQ(touch->mode, TouchMode::None);

  // A second restore has nothing saved; in tutorial mode the registry does not restore.
  Game().RestoreCamera();
  EXPECT_TRUE(touch->enableTouch);
  Game().PanCameraToPosition(house.x, house.y, house.z, 15.0f);
  Game().IsTutorialMode = true;
  Game().RestoreCamera();
  // The saved view is still there because the call was ignored, so a restore after the tutorial
  // mode ends can use it.
  EXPECT_TRUE(touch->restorable);
}

TEST_F(TouchCameraTest, FollowingLeavesTouchOffUntilARestore) {
  engine::GameObject* sheep = engine::GameObject::Create("Sheep");
  const glm::vec3 start = World();
  // The sheep stands 20 units along -x and 10 along +z from the point the camera looks at, so
  // centring it shifts the camera by the same amounts. The camera's height stays as it was.
  sheep->transform()->SetPosition(touch->viewAnchor + glm::vec3(-20, 0, 10));
  Game().MakeCameraFollowObject(sheep->transform(), 12.0f);
  Frames().Advance(3.0, 30);
  EXPECT_NEAR(World().x, start.x - 20.0f, 0.05f);
  EXPECT_NEAR(World().z, start.z + 10.0f, 0.05f);
  EXPECT_NEAR(World().y, start.y, 1e-3f);
  // The follow also zooms, from 18 towards the 12 asked for.
  EXPECT_LT(Cam().fieldOfView, 18.0f);

  Game().StopCameraFollow();
  Frames().Advance(0.5, 30);
  // Stopping the follow leaves the camera where it is and does not give touch back. The restore
  // further down does that and returns to the view from before the follow.
  EXPECT_FALSE(touch->enableTouch);
  const glm::vec3 stopped = World();
  Finger(1, engine::TouchAction::Down, {300, 500});
  Frame();
  Finger(1, engine::TouchAction::Move, {340, 500});
  Frame();
  EXPECT_EQ(World(), stopped);  // the finger does not drag
  Finger(1, engine::TouchAction::Up, {340, 500});
  Frame();
  Game().RestoreCamera();
  Frames().Advance(0.4, 30);
  EXPECT_TRUE(touch->enableTouch);
  EXPECT_NEAR(glm::length(World() - start), 0.0f, 1e-3f);
}

TEST_F(TouchCameraTest, NoDragWhileAViewIsShownOrCameraTouchIsOff) {
  Game().DisableCameraTouch();
  const glm::vec3 before = Local();
  // The same drag is made twice, so the touch switch alone accounts for the different outcomes.
  Drag({300, 500}, {20, 0}, 3);
  EXPECT_EQ(Local(), before);
  Game().EnableCameraTouch();
  Drag({300, 500}, {20, 0}, 3);
  EXPECT_NE(Local(), before);
}

TEST_F(TouchCameraTest, TheBoostFlashShowsForItsMomentRestartingWhenAskedAgain) {
  engine::GameObject* world = effects->worldCameraObj.Get();
  engine::GameObject* boost = effects->boostAnimCamera.Get();
  effects->StartBoostAnimation();
  EXPECT_FALSE(world->activeSelf());
  EXPECT_TRUE(boost->activeSelf());
  Frames().Advance(0.4, 30);
  effects->StartBoostAnimation();  // the earlier end is cancelled
  // It is now 0.8 seconds since the first start but 0.4 since the second. The end of the first
  // flash, had it been kept, would already have brought the world camera back. By 1.1 seconds the
  // second flash is over.
  Frames().Advance(0.4, 30);
  EXPECT_TRUE(boost->activeSelf());
  Frames().Advance(0.3, 30);
  EXPECT_TRUE(world->activeSelf());
  EXPECT_FALSE(boost->activeSelf());
}

TEST_F(TouchCameraTest, TheLaunchShotPlaysTwoSecondsThenResetsTheWorldCamera) {
  // Moved and zoomed away from the defaults, so that the reset at the end has something to undo.
  touch->transform()->SetLocalPosition(touch->initialPos + glm::vec3(5, 1, 0));
  Cam().fieldOfView = 12.0f;
  engine::GameObject* world = effects->worldCameraObj.Get();
  engine::GameObject* launch = effects->launchAnimCamera.Get();
  effects->SetLaunchAnimation();
  EXPECT_FALSE(world->activeSelf());
  EXPECT_TRUE(launch->activeSelf());
  // With the world camera's object inactive there is no main camera.
  EXPECT_EQ(engine::Camera::main(), nullptr);  // nothing taps the world meanwhile
  const glm::vec3 firstPose = launch->transform()->localPosition();
  Frames().Advance(0.5, 30);
  EXPECT_EQ(launch->transform()->localPosition(), firstPose);  // held until played

  int done = 0;
  effects->PlayLaunchAnimation([&] { ++done; });
  // At 1.0 second the shot is moving and its callback has not run. At 2.1 it has ended and the
  // callback has run once.
  Frames().Advance(1.0, 30);
  EXPECT_NE(launch->transform()->localPosition(), firstPose);
  EXPECT_EQ(done, 0);
  Frames().Advance(1.1, 30);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(world->activeSelf());
  EXPECT_FALSE(launch->activeSelf());
  // The camera returns to a fixed position and a field of view of 18, not to where it stood before
  // the shot.
  EXPECT_EQ(Local(), TouchCamera::kResetLocalPosition);
  EXPECT_FLOAT_EQ(Cam().fieldOfView, 18.0f);
  // Three more seconds show that the callback does not run again.
  Frames().Advance(3.0, 30);
  EXPECT_EQ(done, 1);
}

TEST_F(TouchCameraTest, TheFirstViewShowsTheFarmAtLeastAsWellAsTheLayoutView) {
  // The view the farm was laid out under: from (400, 70, -8), 30 degrees down, looking west,
  // field of view 45.
  engine::GameObject* layoutObject = engine::GameObject::Create("LayoutCamera");
  layoutObject->transform()->SetPosition({400.0f, 70.0f, -8.0f});
  layoutObject->transform()->SetRotation(engine::Rotation::Euler({30.0f, -90.0f, 0.0f}));
  // This camera serves as a ruler: it projects the same points as the world camera, so the two
  // screen positions can be compared.
  auto* layout = layoutObject->AddComponent<engine::Camera>();
  layout->fieldOfView = 45.0f;
  touch->ResetCamera();

  std::vector<std::pair<const char*, glm::vec3>> places = {
      {"factory", FarmScene::kFactoryPosition}, {"depot", FarmScene::kDepotPosition}};
  for (const glm::vec3& house : Constants::HousePositionWorld) places.push_back({"house", house});
  const int h = Cam().pixelHeight();
  for (const auto& [name, at] : places) {
    // Three heights per place, so that the upper parts of a building are checked as well as its
    // foot.
    for (float up : {0.0f, 3.0f, 6.0f}) {
      SCOPED_TRACE(std::string(name) + " at height " + std::to_string(up));
      const glm::vec3 now = Cam().WorldToScreenPoint(at + glm::vec3(0, up, 0));
      const glm::vec3 then = layout->WorldToScreenPoint(at + glm::vec3(0, up, 0));
      // A point behind the camera still projects to some x and y, so its depth has to be positive
      // before the screen position means anything.
      ASSERT_GT(now.z, 0.0f);
      EXPECT_GT(now.x, 20.0f);
      EXPECT_LT(now.x, Cam().pixelWidth() - 20.0f);
      // Below the top band, and out of the bottom one wherever the layout view had it out.
      EXPECT_LT(now.y, IsoEventHandler::kTopHudPanel * h / float(IsoEventHandler::kBandDenominator));
      // A point that the layout view kept out of the bottom band must stay out of it. One that it
      // did not may remain there, but no lower on the screen than before.
      if (IsoEventHandler::IsInWorldArea(then.y, h, IsoEventHandler::kBottomPanel))
        EXPECT_TRUE(IsoEventHandler::IsInWorldArea(now.y, h, IsoEventHandler::kBottomPanel)) << now.y;
      else
        EXPECT_GE(now.y, then.y);
    }
  }
}

}  // namespace
