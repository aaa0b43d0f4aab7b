#include "game/scenes/CameraScene.h"

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "game/farm/CameraEffectsController.h"
#include "game/farm/TouchCamera.h"
#include "game/scenes/ViewsScene.h"

namespace camera_scene {

namespace {

using engine::GameObject;

const engine::Color kSky(0.62f, 0.80f, 0.93f, 1.0f);
const engine::Color kFlash(0.97f, 0.95f, 0.82f, 1.0f);

// The farm view: from above and beyond the factory, 30 degrees down, looking west; the
// ground point at its centre and its distance from there.
const glm::vec3 kViewEuler{30.0f, -90.0f, 0.0f};
const glm::vec3 kFocus{278.76f, 0.0f, -8.0f};
// The view the farm was laid out for: 140 units from the focus at field of view 45. At 18
// the camera stands back so the focus is framed the same.
constexpr float kLayoutDistance = 140.0f;
constexpr float kLayoutFieldOfView = 45.0f;

float HalfTan(float fov) { return std::tan(fov * 0.5f * engine::Mathf::kDeg2Rad); }

float FocusDistance() {
  return kLayoutDistance * HalfTan(kLayoutFieldOfView) / HalfTan(TouchCamera::kDefaultFieldOfView);
}

engine::Camera* AddWorldCamera(GameObject* object, float fov, const engine::Color& background) {
  auto* camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = fov;
  camera->backgroundColor = background;
  camera->farClipPlane = 2000.0f;
  camera->orthographicSize = WorldOrthographicSize();
  object->AddComponent<engine::AudioListener>();
  return camera;
}

// Two seconds from high and far behind down to the world camera's first pose.
std::shared_ptr<engine::AnimationClip> LaunchClip() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = CameraEffectsController::kLaunchClip;
  clip->length = CameraEffectsController::kLaunchSeconds;
  clip->loop = false;
  const glm::vec3 end = TouchCamera::kResetLocalPosition;
  const glm::vec3 endEuler = TouchCamera::kDefaultRotationEuler;
  engine::AnimationTrack position;
  position.property = engine::AnimationTrack::Property::LocalPosition;
  position.keys = {{0.0f, end + glm::vec3(-20.0f, 45.0f, -160.0f)},
                   {1.2f, end + glm::vec3(-6.0f, 12.0f, -40.0f)},
                   {2.0f, end}};
  engine::AnimationTrack rotation;
  rotation.property = engine::AnimationTrack::Property::LocalRotation;
  rotation.keys = {{0.0f, endEuler + glm::vec3(4.0f, -6.0f, 0.0f)}, {2.0f, endEuler}};
  clip->tracks = {position, rotation};
  return clip;
}

}  // namespace

float WorldOrthographicSize() { return FocusDistance() * HalfTan(TouchCamera::kDefaultFieldOfView); }

void BuildCameras() {
  // The rig turns the camera's near-level local pose into the farm view: the camera's own
  // rotation stays the touch camera's default, its local position moves in its screen plane.
  const glm::quat view = engine::Rotation::Euler(kViewEuler);
  const glm::quat local = engine::Rotation::Euler(TouchCamera::kDefaultRotationEuler);
  const glm::quat rigRotation = view * glm::inverse(local);
  const glm::vec3 cameraAt = kFocus - (view * glm::vec3(0, 0, 1)) * FocusDistance();
  GameObject* rig = GameObject::Create(kRigName);
  rig->transform()->SetPosition(cameraAt - rigRotation * TouchCamera::kResetLocalPosition);
  rig->transform()->SetRotation(rigRotation);

  GameObject* main = GameObject::Create(kMainCameraName, rig->transform());
  main->SetTag("MainCamera");
  main->transform()->SetLocalPosition(TouchCamera::kResetLocalPosition);
  main->transform()->SetLocalRotation(local);
  AddWorldCamera(main, TouchCamera::kDefaultFieldOfView, kSky);
  auto* touch = main->AddComponent<TouchCamera>();

  GameObject* launch = GameObject::Create(kLaunchCameraName, rig->transform());
  launch->transform()->SetLocalPosition(TouchCamera::kResetLocalPosition);
  launch->transform()->SetLocalRotation(local);
  AddWorldCamera(launch, TouchCamera::kDefaultFieldOfView, kSky);
  launch->AddComponent<engine::Animation>()->AddClip(LaunchClip());
  launch->SetActive(false);

  // The flash: a wider look on a bright sky for a moment.
  GameObject* boost = GameObject::Create(kBoostCameraName, rig->transform());
  AddWorldCamera(boost, TouchCamera::kDefaultFieldOfView + 6.0f, kFlash);
  boost->SetActive(false);

  GameObject* effectsObject = GameObject::Create(kEffectsName);
  auto* effects = effectsObject->AddComponent<CameraEffectsController>();
  effects->worldMainCamera = main;
  effects->worldCameraObj = main;
  effects->uiCamera = views_scene::UICamera();
  effects->launchAnimCamera = launch;
  effects->boostAnimCamera = boost;
  effects->touchCamera = touch;
}

}  // namespace camera_scene
