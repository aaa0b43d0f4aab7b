#pragma once
// The world camera for tests of features that pan or restore it: the scene's cameras are
// built, and the camera's saved view tells whether a restore or a pan reached it.

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/farm/CameraEffectsController.h"
#include "game/farm/TouchCamera.h"
#include "game/scenes/CameraScene.h"

class CameraProbe {
 public:
  CameraProbe() {
    camera_scene::BuildCameras();
    CameraEffectsController* effects = CameraEffectsController::Instance();
    touch = effects ? effects->Touch() : nullptr;
    EXPECT_NE(touch, nullptr);
  }

  // Saves a view for the next restore to consume.
  void Arm() {
    touch->restorable = true;
    touch->restoreCameraFOV = TouchCamera::kDefaultFieldOfView;
    touch->restoreCameraPosition = touch->transform()->position();
  }
  // The saved view was consumed by a restore since Arm.
  bool Restored() const { return !touch->restorable; }

  // Whether a scripted pan started since the last call; forgets it (and stops its tweens).
  bool TakePan() {
    const bool panned = touch->mode == TouchMode::ForcedPan;
    engine::Tweens::Kill(touch->transform());
    engine::Tweens::Kill(touch->GetComponent<engine::Camera>());
    touch->mode = TouchMode::None;
    touch->restorable = false;
    return panned;
  }

  TouchCamera* touch = nullptr;
};
