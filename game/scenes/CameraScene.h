#pragma once
// The game scene's cameras: the world camera under its rig (tagged "MainCamera", with the
// touch camera), the launch camera with its two-second shot, the boost flash camera, and the
// effects holder that switches between them; the UI camera is the views' own.

namespace engine {
class GameObject;
}

namespace camera_scene {

// The rig's name and the cameras' names.
inline constexpr const char* kRigName = "CameraRig";
inline constexpr const char* kMainCameraName = "Main Camera";
inline constexpr const char* kLaunchCameraName = "LaunchCamera";
inline constexpr const char* kBoostCameraName = "BoostCamera";
inline constexpr const char* kEffectsName = "CameraEffects";

// Half the height (world units) the world camera sees at its focus at field of view 18, so
// that a drag keeps the ground under the finger there.
float WorldOrthographicSize();

// Makes every camera object and the CameraEffectsController holding them. The first view
// frames the farm as seen from beyond the factory, looking west along the lanes.
void BuildCameras();

}  // namespace camera_scene
