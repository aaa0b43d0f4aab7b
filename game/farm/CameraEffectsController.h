#pragma once
// The camera effects: the boost flash, the launch camera and the reset of the world camera.
// A scene singleton. Stand-in until the touch camera arrives: the launch animation runs its
// action 2 game seconds later, and the other calls are recorded.

#include <functional>

#include "engine/objects/Component.h"
#include "engine/objects/Routine.h"

class CameraEffectsController : public engine::Component {
 public:
  // The registered instance; when none is registered, the first one in the scene.
  static CameraEffectsController* Instance();

  void SetLaunchAnimation();
  void PlayLaunchAnimation(std::function<void()> mcallback);
  void StopLaunchAnimation();
  void StartBoostAnimation();
  void ResetCamera();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::function<void()> callback;
  engine::RoutineHandle pendingStop;
};
