/*
 * Moves the world camera from two sources: fingers, handled every frame in Update, and scripted
 * moves run by tweens and coroutines. A touch frame goes from TakeTouches through ZoomCamera and
 * MoveCamera into short histories, which give the glide its speed on release; AdjustCameraBounds
 * then draws the camera back inside its limits. Scripted moves shut the touch path with
 * enableTouch or basePanning, and their end callbacks open it again. The limits come from
 * initialPos, the view's offsets and the field of view, and change only when CalculateBounderies
 * runs.
 */
#include "game/farm/TouchCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/ui/IsoEventHandler.h"
#include "game/ui/ViewController.h"

namespace {

using engine::Mathf;

float Band(int parts, float height) {
  return static_cast<float>(parts) * height / static_cast<float>(IsoEventHandler::kBandDenominator);
}

bool IsFinished(engine::TouchPhase phase) {
  return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

}  // namespace

void TouchCamera::Awake() { mainCamera = GetComponent<engine::Camera>(); }

// Tween callbacks capture this object and the camera, so they must not outlive it.
void TouchCamera::OnDestroy() { KillCameraTweens(false); }

engine::Camera* TouchCamera::Cam() const { return mainCamera.Get(); }

float TouchCamera::FieldOfView() const {
  const engine::Camera* camera = Cam();
  return camera ? camera->fieldOfView : kDefaultFieldOfView;
}

void TouchCamera::SetFieldOfView(float fov) {
  if (engine::Camera* camera = Cam()) camera->fieldOfView = fov;
}

// --- Set-up and views -------------------------------------------------------------------

void TouchCamera::Init() {
  if (initialized_) return;
  initialized_ = true;
  cameraDefaultRotation = engine::Rotation::Euler(kDefaultRotationEuler);
  GameController& game = GameController::SharedInstance();
  viewController = game.viewController.Get();
  if (!mainCamera) mainCamera = GetComponent<engine::Camera>();
  // The input is built after the cameras, so it is found here when the scene left it unset.
  if (!genericInput.Get()) genericInput = engine::Engine::Instance().FindObjectOfType<GenericInput>();
  // The position and field of view must be set before SwitchIsoCameraView, which computes the
  // limits from both.
  initialPos = transform()->localPosition();
  SetFieldOfView(kDefaultFieldOfView);
  SwitchIsoCameraView(cameraView);
  mode = TouchMode::None;
  touchTimePassed.clear();
  touchTotalMovement.clear();
  touchVelocity = glm::vec3(0.0f);
  inertiaMovement = glm::vec3(0.0f);
  // The bands are the world tap router's, so a finger that cannot tap the world cannot drag
  // it either.
  UpdateBands();
  cameraOriginalPosition = transform()->position();
  // Follows the view ray down to the ground plane y = 0: from a height of 50 with forward.y at
  // -0.5 the point lies 100 units along. A level or upward view never meets the ground ahead, and
  // dividing by a tiny y would throw the point far away, so a point 100 units ahead stands in.
  const glm::vec3 forward = transform()->forward();
  viewAnchor = forward.y < -1e-4f ? cameraOriginalPosition + forward * (-cameraOriginalPosition.y / forward.y)
                                  : cameraOriginalPosition + forward * 100.0f;
  enableTouch = true;
}

void TouchCamera::UpdateBands() {
  const float h = Cam() ? static_cast<float>(Cam()->pixelHeight()) : 0.0f;
  bottomPanelSizeY = Band(IsoEventHandler::kBottomPanel, h);
  HudPanelSizeY = Band(IsoEventHandler::kHudPanel, h);
  largeHudPanelSizeY = Band(IsoEventHandler::kLargeHudPanel, h);
  topHudPanelSizeY = Band(IsoEventHandler::kTopHudPanel, h);
}

// Sets the offsets and zoom range of a view, then recomputes the limits from them. The mine view
// also turns the camera back to its default rotation; the base view leaves the rotation as it is.
void TouchCamera::SwitchIsoCameraView(CameraIsoView baseView) {
  cameraView = baseView;
  if (baseView == CameraIsoView::MineView) {
    horizontalBoundOffset = {14.3f, 10.0f};
    verticalBoundOffset = {4.0f, 3.0f};
    zoomRange = {9.0f, 20.0f};
    RotateCamera(cameraDefaultRotation, kFarmRotationDuration);
  } else {
    horizontalBoundOffset = {-2.0f, 28.0f};
    verticalBoundOffset = {-15.0f, 14.0f};
    zoomRange = {16.0f, 23.0f};
  }
  CalculateBounderies();
}

void TouchCamera::CalculateBounderies() {
  const float f = FieldOfView();
  // A narrower field of view shows less, so the camera may travel further. In the mine view at 18
  // the x range is 14.3 below to 10 above initialPos; at 9 the factor is 2 and it becomes 28.6
  // below to 20 above. The first offset is subtracted, so a negative one moves the lower limit up.
  const float k = kDefaultFieldOfView / f;
  minX = initialPos.x - horizontalBoundOffset.x * k;
  maxX = initialPos.x + horizontalBoundOffset.y * k;
  minY = initialPos.y - verticalBoundOffset.x * k;
  maxY = initialPos.y + verticalBoundOffset.y * k;
  // Equal limits pin the depth, so no drag can move the camera along its view.
  minZ = maxZ = initialPos.z;
  elasticFactor = kElasticFactor;
}

void TouchCamera::ResetCamera() {
  if (!Cam()) return;
  transform()->SetLocalPosition(kResetLocalPosition);
  SetFieldOfView(kDefaultFieldOfView);
}

// --- The frame --------------------------------------------------------------------------

void TouchCamera::Update() {
  GameController& game = GameController::SharedInstance();
  if (!game.gameLoaded) return;
  Init();
  const float dt = engine::Time::DeltaTime();

  // Must come before the touch checks: following switches enableTouch off, and the return below
  // would stop it.
  if (followObject) FollowObject();

  GenericInput* input = genericInput.Get();
  ViewController* views = viewController.Get();
  // Returning here also suspends the glide and the pull back to the limits, so neither disturbs a
  // scripted move.
  if (!input || (views && views->AnyViewShown()) || !enableTouch || !game.IsCameraTouchEnabled() || basePanning)
    return;

  TakeTouches();
  const float f = FieldOfView();
  if (touchCount > 0) {
    if (touchCount >= 2) ZoomCamera();
    mode = TouchMode::Drag;
    glm::vec2 sum(0.0f);
    for (const MyInput& touch : touches) sum += touch.deltaPosition;
    // Averaging lets opposite finger movements cancel, so an even pinch zooms without dragging.
    // Movements of 10 and 20 pixels give 15, and a field of view of 9 halves that to 7.5.
    const glm::vec2 average = sum / static_cast<float>(touchCount);
    deltaAllTouches = glm::vec3(average * (f / kDefaultFieldOfView), 0.0f);
    MoveCamera(deltaAllTouches);
    AddTimeDelta();
    AddMovementDelta(deltaAllTouches);
    // The speed is taken when every usable touch has ended; lifting one of two fingers continues
    // the drag.
    if (std::all_of(touches.begin(), touches.end(), [](const MyInput& t) { return IsFinished(t.phase); })) {
      // A release with no time behind it has no speed.
      const float time = GetTimeDelta();
      touchVelocity = time > 0.0f ? GetMovementDelta() / time : glm::vec3(0.0f);
      touchTimePassed.clear();
      touchTotalMovement.clear();
    }
  } else if (mode == TouchMode::Drag) {
    if (std::abs(touchVelocity.x) > kInertiaStop || std::abs(touchVelocity.y) > kInertiaStop) {
      // Each frame moves the camera by exactly the speed it loses. At 60 frames per second the
      // fraction is 0.1, so a speed of 75 moves it 7.5 and leaves 67.5. The glide's total length
      // therefore depends on the release speed and hardly on the frame rate.
      const float fraction = Mathf::Clamp01(6.0f * dt);
      inertiaMovement = touchVelocity;
      inertiaMovement.x = Mathf::MoveTowards(touchVelocity.x, 0.0f, std::abs(touchVelocity.x) * fraction);
      inertiaMovement.y = Mathf::MoveTowards(touchVelocity.y, 0.0f, std::abs(touchVelocity.y) * fraction);
      inertiaMovement.z = Mathf::MoveTowards(touchVelocity.z, 0.0f, std::abs(touchVelocity.z) * fraction);
      MoveCamera(touchVelocity - inertiaMovement);
      touchVelocity = inertiaMovement;
    } else {
      touchVelocity = glm::vec3(0.0f);
      mode = TouchMode::None;
    }
  }
  AdjustCameraBounds();
}

void TouchCamera::TakeTouches() {
  touches.clear();
  GenericInput* input = genericInput.Get();
  if (!input) {
    touchCount = 0;
    return;
  }
  input->Refresh();
  UpdateBands();  // a resized window moves them
  int lowerBand = IsoEventHandler::kBottomPanel;
  ViewController* views = viewController.Get();
  if (views && views->tabViewController.Get()) {
    GameController& game = GameController::SharedInstance();
    if (game.IsTabPanelOpen())
      lowerBand = game.IsLargeTabPanelOpen() ? IsoEventHandler::kLargeHudPanel : IsoEventHandler::kHudPanel;
  }
  // The router's own test, so a touch on a band's edge falls on the same side for both.
  const int pixelHeight = Cam() ? Cam()->pixelHeight() : 0;
  // The reported count is clamped so that the index stays within the fixed touch array.
  const int count = std::clamp(input->touchCount, 0, GenericInput::kMaxTouches);
  for (int i = 0; i < count; ++i) {
    const MyInput& touch = input->touches[static_cast<std::size_t>(i)];
    // The test is made afresh each frame, so a finger that slides onto a band drops out of the
    // list.
    if (IsoEventHandler::IsInWorldArea(touch.position.y, pixelHeight, lowerBand)) touches.push_back(touch);
  }
  touchCount = static_cast<int>(touches.size());
}

void TouchCamera::MoveCamera(const glm::vec3& delta) {
  engine::Camera* camera = Cam();
  if (!camera) return;
  engine::Transform* t = transform();
  // World units per pixel: an orthographic size of 5 on 1000 pixels gives 0.01, so a 50 pixel drag
  // moves 0.5 units. The result is subtracted below because the camera must move against the
  // finger for the world to follow it.
  const float s = 2.0f * camera->orthographicSize / static_cast<float>(camera->pixelHeight());
  // The drag in the camera's own axes, expressed where its local position lives (the rig).
  const glm::vec3 v = t->localRotation() * (delta * s);
  glm::vec3 p = t->localPosition() - v;
  // The overshoot allowed past each limit: 4 units at the default field of view, 8 at half of it.
  // AdjustCameraBounds takes it back once the fingers are gone.
  const float e = elasticFactor * kDefaultFieldOfView / FieldOfView();
  // std::clamp needs lo <= hi, which the island's inverted y bounds need not give.
  p.x = std::min(std::max(p.x, minX - e), maxX + e);
  p.y = std::min(std::max(p.y, minY - e), maxY + e);
  p.z = std::min(std::max(p.z, minZ), maxZ);
  t->SetLocalPosition(p);
}

void TouchCamera::ZoomCamera() {
  if (touches.size() < 2) return;
  glm::vec2 now(0.0f), before(0.0f);
  // The differences of neighbours add up to first minus last, so with three or more fingers the
  // middle ones cancel out and the outer two in the list set the zoom.
  for (std::size_t i = 0; i + 1 < touches.size(); ++i) {
    now += touches[i].position - touches[i + 1].position;
    before += touches[i].lastPosition - touches[i + 1].lastPosition;
  }
  const float lengthNow = glm::length(now), lengthBefore = glm::length(before);
  // Fingers on one point give no ratio: that frame does not zoom.
  if (lengthNow <= 0.0f || lengthBefore <= 0.0f) return;
  const float f = FieldOfView();
  // Spreading the fingers from 100 to 200 pixels halves the target, from 18 to 9. The step is
  // limited to 20 per second, so a frame of 0.02 s gets only as far as 17.6.
  const float target = f * lengthBefore / lengthNow;
  float fov = Mathf::MoveTowards(f, target, 20.0f * engine::Time::DeltaTime());
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  fov = std::clamp(fov, zoomRange.x, std::max(zoomRange.x, zoomRange.y));
  SetFieldOfView(fov);
  // Run again with the same view because the limits depend on the field of view just set.
  SwitchIsoCameraView(cameraView);
}

void TouchCamera::AdjustCameraBounds() {
  // A finger on the screen may hold the camera in the elastic margin, and a scripted target may
  // lie outside the limits, so neither is corrected.
  if (touchCount != 0 || mode == TouchMode::ForcedPan) return;
  const float fraction = 3.0f * engine::Time::DeltaTime();
  glm::vec3 p = transform()->localPosition();
  if (p.x < minX)
    p.x = Mathf::Lerp(p.x, minX, fraction);
  else if (p.x > maxX)
    p.x = Mathf::Lerp(p.x, maxX, fraction);
  if (p.y < minY)
    p.y = Mathf::Lerp(p.y, minY, fraction);
  else if (p.y > maxY)
    p.y = Mathf::Lerp(p.y, maxY, fraction);
  transform()->SetLocalPosition(p);
}

void TouchCamera::FollowObject() {
  engine::Transform* target = followObject.Get();
  if (!target) return;
  const float dt = engine::Time::DeltaTime();
  const glm::vec3 at = target->position() - viewAnchor;
  // Shifts the camera by the target's ground offset from viewAnchor: a target 10 units along x
  // from the anchor puts the camera 10 along x from its original place. The height stays the
  // original one, whatever the target's.
  const glm::vec3 goal(cameraOriginalPosition.x + at.x, cameraOriginalPosition.y, cameraOriginalPosition.z + at.z);
  transform()->SetPosition(Mathf::Lerp(transform()->position(), goal, Mathf::Clamp01(5.0f * dt)));
  SetFieldOfView(Mathf::Lerp(FieldOfView(), followObjectFOV, dt));
}

// --- Histories --------------------------------------------------------------------------

void TouchCamera::AddTimeDelta() {
  // Newest first, with the oldest dropped beyond five entries. Update adds to both histories in
  // the same frame, so the summed time and movement cover the same frames.
  touchTimePassed.push_front(engine::Time::DeltaTime());
  while (touchTimePassed.size() > kHistoryLength) touchTimePassed.pop_back();
}

void TouchCamera::AddMovementDelta(const glm::vec3& delta) {
  touchTotalMovement.push_front(delta);
  while (touchTotalMovement.size() > kHistoryLength) touchTotalMovement.pop_back();
}

glm::vec3 TouchCamera::GetMovementDelta() const {
  glm::vec3 sum(0.0f);
  for (const glm::vec3& d : touchTotalMovement) sum += d;
  // Scales the release speed: five frames of 10 pixels in 0.1 s make 50 * 0.15 / 0.1 = 75.
  return sum * 0.15f;
}

float TouchCamera::GetTimeDelta() const {
  float sum = 0.0f;
  for (float t : touchTimePassed) sum += t;
  return sum;
}

// --- Scripted moves ---------------------------------------------------------------------

void TouchCamera::KillCameraTweens(bool complete) {
  // Moves and rotations are registered on the transform and field-of-view tweens on the camera, so
  // both targets have to be killed.
  engine::Tweens::Kill(transform(), complete);
  if (engine::Camera* camera = Cam()) engine::Tweens::Kill(camera, complete);
}

glm::vec3 TouchCamera::PanTargetFor(const glm::vec3& p, float fov) const {
  // Where the first view shows its anchor, plus the stand-off that keeps p in view at that
  // field of view, along the camera's own right and forward on the ground.
  glm::vec3 right = transform()->right(), forward = transform()->forward();
  // Flattened to the ground so the stand-off does not change the height. A camera looking straight
  // down leaves no forward part, and normalizing a zero vector would give invalid numbers, hence
  // the fixed axes.
  right.y = forward.y = 0.0f;
  right = glm::length(right) > 0.0f ? glm::normalize(right) : glm::vec3(1, 0, 0);
  forward = glm::length(forward) > 0.0f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
  const float f = fov > 0.0f ? fov : kDefaultFieldOfView;
  const glm::vec3 at = p - viewAnchor;
  glm::vec3 target(at.x + cameraOriginalPosition.x, cameraOriginalPosition.y, at.z + cameraOriginalPosition.z);
  // The stand-off grows as the view narrows: at 18 it is about 3.5 to the right and 5.5 back, at 9
  // about 7 and 11.
  target += right * (35.174374f / f * 1.8f) - forward * (66.0987f / f * 1.5f);
  return target;
}

void TouchCamera::PanToPosition(const glm::vec3& position, float fov) {
  engine::Camera* camera = Cam();
  if (!camera) return;
  enableTouch = false;
  KillCameraTweens(true);
  followObject = nullptr;
  // Only the first of several scripted moves stores the view, so RestoreCamera returns to where
  // the player was and not to the previous stop.
  if (!restorable) {
    restoreCameraFOV = camera->fieldOfView;
    restoreCameraPosition = transform()->position();
  }
  restorable = true;
  mode = TouchMode::ForcedPan;
  const glm::vec3 target = PanTargetFor(position, fov);
  // Constant speed instead of constant time: 30 units take 2 s, and the field of view changes over
  // the same time.
  const float duration = glm::length(target - transform()->position()) / kPanSpeed;
  engine::Tweens::To<float>([camera] { return camera->fieldOfView; }, [camera](const float& v) { camera->fieldOfView = v; },
                            fov, duration, engine::TweenTarget(camera));
  engine::TransformTweens::Move(transform(), target, duration).OnComplete([this] { PanEnded(); });
}

void TouchCamera::PanEnded() {
  // The mode stays ForcedPan, so the camera rests at its target even outside the limits until a
  // touch or RestoreCamera changes the mode.
  enableTouch = true;
  // The island's tour brings the camera back to the island after its pan to a new building.
  if (GameController::HasSharedInstance())
    if (IsoMapExpansionController* island = GameController::SharedInstance().isoMapExpansionController.Get())
      island->CameraPanEnded();
}

void TouchCamera::FollowObject(engine::Transform* flwObj, float fov) {
  engine::Camera* camera = Cam();
  if (!camera) return;
  KillCameraTweens(true);
  if (!restorable) {
    restoreCameraFOV = camera->fieldOfView;
    restoreCameraPosition = transform()->position();
  }
  restorable = true;
  enableTouch = false;
  // Nothing moves yet; Update takes a step towards the target each frame from here on.
  followObject = flwObj;
  mode = TouchMode::ForcedPan;
  followObjectFOV = fov;
}

// Drops the target and nothing more: touches stay off and the mode stays ForcedPan until a call
// such as RestoreCamera ends them.
void TouchCamera::StopFollowing() { followObject = nullptr; }

// Call StopFollowing first when an object is followed: the target is not cleared here, and Update
// would keep pulling the camera towards it.
void TouchCamera::RestoreCamera() {
  engine::Camera* camera = Cam();
  if (!camera || !restorable || restoreCameraFOV == 0.0f) return;
  enableTouch = false;
  // Cleared at the start, so a second call during the flight does nothing.
  restorable = false;
  KillCameraTweens(false);
  engine::Tweens::To<float>([camera] { return camera->fieldOfView; }, [camera](const float& v) { camera->fieldOfView = v; },
                            restoreCameraFOV, kRestoreDuration, engine::TweenTarget(camera));
  engine::TransformTweens::Move(transform(), restoreCameraPosition, kRestoreDuration).OnComplete([this] {
    enableTouch = true;
    mode = TouchMode::None;
  });
}

void TouchCamera::PanCameraToBaseBuilding(engine::Transform* target, float fov) {
  FreeCam();
  CameraAnimation(target, fov);
}

void TouchCamera::CameraAnimation(engine::Transform* targetPoint, float fov) {
  // Leaves before basePanning is set, since without a sequence no callback would clear it and
  // touches would stay blocked.
  if (!targetPoint) return;
  basePanning = true;
  SetFieldOfView(fov);
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.Append(engine::TransformTweens::LocalMove(transform(), targetPoint->localPosition(), 1.0f));
  // Joined to the move, so both run together for the same second.
  sequence.Join(engine::TransformTweens::LocalRotate(transform(), engine::Rotation::ToEuler(targetPoint->localRotation()), 1.0f));
  sequence.SetTarget(transform());
  sequence.OnComplete([this] { SwitchToCameraView(); });
}

void TouchCamera::SwitchToCameraView() {
  // Repeats the base view's values from SwitchIsoCameraView; a change to one set belongs in the
  // other too.
  cameraView = CameraIsoView::BaseView;
  horizontalBoundOffset = {-2.0f, 28.0f};
  verticalBoundOffset = {-15.0f, 14.0f};
  zoomRange = {16.0f, 23.0f};
  CalculateBounderies();
  basePanning = false;
}

void TouchCamera::PanToBuild(float xPosition) {
  engine::TransformTweens::LocalMoveX(transform(), xPosition, 1.0f).OnComplete([this] { PanEnded(); });
}

void TouchCamera::RotateCamera(const glm::quat& axis, float duration) { StartCoroutine(RotateRoutine(axis, duration)); }

// The rotation is taken by value because the coroutine runs on after the caller's reference may be
// gone.
engine::Routine TouchCamera::RotateRoutine(glm::quat axis, float duration) {
  const glm::quat from = transform()->localRotation();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    transform()->SetLocalRotation(engine::Rotation::Slerp(from, axis, elapsed / duration));
    elapsed += engine::Time::DeltaTime();
    co_await engine::NextFrame();
  }
  // The loop stops before the ratio is known to reach 1, so this sets the exact end; a duration of
  // 0 comes straight here.
  transform()->SetLocalRotation(axis);
}

void TouchCamera::PanToBaseBuildingPosition(const glm::vec3& target, float fov) {
  StartCoroutine(BasePositionRoutine(target, fov));
}

engine::Routine TouchCamera::BasePositionRoutine(glm::vec3 target, float fov) {
  SetFieldOfView(fov);
  basePanning = true;
  while (std::abs(glm::length(transform()->localPosition()) - glm::length(target)) > 0.1f) {
    transform()->SetLocalPosition(
        Mathf::MoveTowards(transform()->localPosition(), target, 40.0f * engine::Time::DeltaTime()));
    co_await engine::NextFrame();
  }
  // Touches open again and the target is set exactly before the switch to the base view, whose
  // limits use the field of view set at the start.
  basePanning = false;
  transform()->SetLocalPosition(target);
  SwitchIsoCameraView(CameraIsoView::BaseView);
}

void TouchCamera::FreeCam() {
  // Only the offsets widen here; the limits that MoveCamera uses stay until CalculateBounderies
  // runs.
  horizontalBoundOffset = {-30.0f, 250.0f};
  verticalBoundOffset = {-150.0f, 140.0f};
}
