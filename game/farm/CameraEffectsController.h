#pragma once
// The camera effects: the boost flash camera, the launch and level-up camera, and the reset
// of the world camera. A scene singleton holding the world camera and the effect cameras;
// the effects switch the world camera off while theirs shows.

#include <functional>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Routine.h"
#include "engine/render/Camera.h"
#include "game/farm/TouchCamera.h"

class CameraEffectsController : public engine::Component {
 public:
  static constexpr float kBoostFlashSeconds = 0.6f;
  static constexpr float kLaunchSeconds = 2.0f;
  // The launch camera's clip.
  static constexpr const char* kLaunchClip = "LaunchShot";

  // The registered instance; when none is registered, the first one in the scene.
  static CameraEffectsController* Instance();

  void StartBoostAnimation();
  void StopBoostAnimation();
  void SetLaunchAnimation();
  void PlayLaunchAnimation(std::function<void()> mcallback);
  void StopLaunchAnimation();
  void ResetCamera();

  // The world camera's controller, taken from worldMainCamera (or the camera tagged
  // "MainCamera" when the scene left it unset).
  TouchCamera* Touch();

  engine::Handle<engine::GameObject> worldMainCamera;  // carries the TouchCamera
  engine::Handle<engine::GameObject> worldCameraObj;   // switched off while an effect shows
  engine::Handle<engine::Camera> uiCamera;
  engine::Handle<engine::GameObject> launchAnimCamera;  // with the launch clip's player
  engine::Handle<engine::GameObject> boostAnimCamera;
  engine::Handle<TouchCamera> touchCamera;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void Show(engine::Handle<engine::GameObject>& object, bool shown);

  std::function<void()> callback;
  engine::RoutineHandle pendingBoostStop;
  engine::RoutineHandle pendingLaunchStop;
};
