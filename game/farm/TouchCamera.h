#pragma once
// The world camera's controller: one finger drags it within elastic bounds and lets it glide
// on release, two or more pinch its field of view, and scripted moves pan it to a building,
// follow an object, fly it to the base island and restore the view afterwards.
//
// The camera hangs under a rig whose rotation sets the farm's viewing angle, so its own
// local position moves in its screen plane: x right, y up, z (fixed) along the view.

#include <deque>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Routine.h"
#include "game/core/CheckedRef.h"
#include "game/farm/GenericInput.h"
#include "game/farm/MyInput.h"

namespace engine {
class Camera;
}
class ViewController;

enum class TouchMode { None = 0, Drag = 1, PinchZoom = 2, ForcedPan = 3 };
enum class CameraIsoView { MineView = 0, BaseView = 1 };

class TouchCamera : public engine::Component {
 public:
  static constexpr float kDefaultFieldOfView = 18.0f;
  static constexpr float kElasticFactor = 4.0f;
  static inline const glm::vec3 kDefaultRotationEuler{-1.5f, 362.496f, -1.731f};
  static inline const glm::vec3 kResetLocalPosition{-4.879f, -1.4785f, 157.5097f};
  static constexpr int kHistoryLength = 5;
  static constexpr float kPanSpeed = 15.0f;         // world units per second
  static constexpr float kRestoreDuration = 0.3f;
  static constexpr float kFarmRotationDuration = 0.6f;
  static constexpr float kInertiaStop = 0.001f;

  // First-frame set-up once the game is loaded; later calls return at once.
  void Init();
  void SwitchIsoCameraView(CameraIsoView baseView);
  void CalculateBounderies();
  void ResetCamera();

  void MoveCamera(const glm::vec3& delta);
  void ZoomCamera();
  void AdjustCameraBounds();
  void FollowObject();  // one frame of following

  void AddTimeDelta();
  void AddMovementDelta(const glm::vec3& delta);
  glm::vec3 GetMovementDelta() const;
  float GetTimeDelta() const;

  void PanToPosition(const glm::vec3& position, float fov);
  void FollowObject(engine::Transform* flwObj, float fov);
  void StopFollowing();
  void RestoreCamera();
  void PanCameraToBaseBuilding(engine::Transform* target, float fov);
  void CameraAnimation(engine::Transform* targetPoint, float fov);
  void SwitchToCameraView();
  // Moves the camera's local x to a building of the island in 1 s.
  void PanToBuild(float xPosition);
  // The end of a scripted pan: touches on again, and the island told.
  void PanEnded();
  void RotateCamera(const glm::quat& axis, float duration);
  void PanToBaseBuildingPosition(const glm::vec3& target, float fov);
  void FreeCam();
  // Where a scripted pan to the world position at that field of view takes the camera.
  glm::vec3 PanTargetFor(const glm::vec3& position, float fov) const;

  // The field of view of the camera (the default when there is none).
  float FieldOfView() const;
  // The touches the last frame kept for the camera after the HUD bands.
  const std::vector<MyInput>& UsableTouches() const { return touches; }
  bool Initialized() const { return initialized_; }

  SceneRef<GenericInput> genericInput{"TouchCamera.genericInput"};

  float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
  float elasticFactor = kElasticFactor;
  glm::vec2 horizontalBoundOffset{0.0f};
  glm::vec2 verticalBoundOffset{0.0f};
  glm::vec2 zoomRange{0.0f};
  glm::vec3 deltaAllTouches{0.0f};
  glm::vec3 initialPos{0.0f};
  TouchMode mode = TouchMode::None;
  std::deque<float> touchTimePassed;
  std::deque<glm::vec3> touchTotalMovement;
  glm::vec3 touchVelocity{0.0f};
  glm::vec3 inertiaMovement{0.0f};
  engine::Handle<ViewController> viewController;
  engine::Handle<engine::Camera> mainCamera;
  // The HUD bands in pixels (the world tap router's, taken each frame): touches below the
  // bottom line in use, or at or above the top one, leave the camera alone.
  float bottomPanelSizeY = 0, HudPanelSizeY = 0, largeHudPanelSizeY = 0, topHudPanelSizeY = 0;
  glm::vec3 cameraOriginalPosition{0.0f};
  bool enableTouch = false;
  CameraIsoView cameraView = CameraIsoView::MineView;
  glm::quat cameraDefaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Handle<engine::Transform> followObject;
  float followObjectFOV = kDefaultFieldOfView;
  std::vector<MyInput> touches;
  int touchCount = 0;
  float restoreCameraFOV = 0.0f;
  glm::vec3 restoreCameraPosition{0.0f};
  bool restorable = false;
  bool basePanning = false;
  // The ground point the camera's first view is centred on: scripted pans and follows place
  // a target where the first view places it (plus a stand-off for the target's field of view).
  glm::vec3 viewAnchor{0.0f};

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Camera* Cam() const;
  void SetFieldOfView(float fov);
  void UpdateBands();
  // Drops the touches over the HUD bands; fills `touches`.
  void TakeTouches();
  void KillCameraTweens(bool complete);
  engine::Routine RotateRoutine(glm::quat axis, float duration);
  engine::Routine BasePositionRoutine(glm::vec3 target, float fov);

  bool initialized_ = false;
};
