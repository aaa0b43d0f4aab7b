/*
 * Turns touches on the screen into presses on world objects. Each LateUpdate refreshes the input
 * and passes the touches inside the strip between the lower panels and the top panel to Route,
 * which keeps in tapObject the kind a touch began on. A drone is pressed as soon as a finger lands
 * on it or slides over it, other kinds when the finger lifts over an object of the same kind.
 * While touch is disabled or a view is shown nothing is pressed, but ended touches are still
 * released.
 */
#include "game/ui/IsoEventHandler.h"

#include <exception>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Layers.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/ui/GenericIsoEventHandler.h"
#include "game/ui/ViewController.h"

namespace {

bool IsEnded(const MyInput& touch) {
  return touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
}

// Every layer but "Ignore Raycast", so an object can stand in front of the buildings
// without catching their taps.
int RaycastLayers() {
  const int ignored = engine::LayerMask::NameToLayer("Ignore Raycast");
  // A negative index means there is no such layer, and then none is left out.
  return ignored >= 0 ? ~static_cast<int>(engine::LayerMask::Of(ignored)) : engine::Physics::kAllLayers;
}

float Band(int parts, int pixelHeight) {
  // The product is formed in double, so it cannot overflow an int. With a denominator of 1920, 192
  // parts of a screen 960 pixels high are 96 pixels.
  return static_cast<float>(static_cast<double>(parts) * pixelHeight / IsoEventHandler::kBandDenominator);
}

}  // namespace

void IsoEventHandler::Init() {
  if (viewController) return;
  viewController = GameController::SharedInstance().viewController.pointer();
}

void IsoEventHandler::UpdateBands(int pixelHeight) {
  // These sizes are rounded to float; IsInWorldArea works from the whole parts instead, so its
  // edges do not depend on them.
  bottomPanelSizeY = Band(kBottomPanel, pixelHeight);
  HudPanelSizeY = Band(kHudPanel, pixelHeight);
  largeHudPanelSizeY = Band(kLargeHudPanel, pixelHeight);
  TopHudPanelSizeY = Band(kTopHudPanel, pixelHeight);
}

bool IsoEventHandler::IsInWorldArea(float y, int pixelHeight, int lowerBand) {
  // y x 1920 against parts x H: exact in double for any float y and screen height.
  const double scaled = static_cast<double>(y) * kBandDenominator;
  const double height = static_cast<double>(pixelHeight);
  // The lower edge belongs to the world, the upper one does not. At height 960 and a lower band of
  // 192, y = 96 gives 184320 on both sides and is inside.
  return scaled >= lowerBand * height && scaled < kTopHudPanel * height;
}

int IsoEventHandler::LowerBand() const {
  GameController& game = GameController::SharedInstance();
  if (!game.IsTabPanelOpen()) return kBottomPanel;
  return game.IsLargeTabPanelOpen() ? kLargeHudPanel : kHudPanel;
}

bool IsoEventHandler::CameraLive() const {
  const engine::Camera* camera = worldCamera.Get();
  return camera && camera->IsActiveAndEnabled();
}

GenericIsoEventHandler* IsoEventHandler::HandlerUnder(const MyInput& touch) {
  // The hit is a member that CheckIsoTouchEnded reads after this call, so nothing of an earlier
  // touch may remain in it. Callers test CameraLive first, since the camera is used here without a
  // check.
  hit = engine::RaycastHit{};
  const engine::Ray ray = worldCamera->ScreenPointToRay(touch.position);
  if (!engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, RaycastLayers()) || !hit.gameObject)
    return nullptr;
  return hit.gameObject->GetComponent<GenericIsoEventHandler>();
}

bool IsoEventHandler::CheckBirdTap(const MyInput& touch) {
  if (!CameraLive()) return false;
  GenericIsoEventHandler* handler = HandlerUnder(touch);
  if (!handler || handler->objectType != IsoObject::Drone) return false;
  handler->OnPress(glm::vec3(0.0f));
  return true;
}

IsoObject IsoEventHandler::CheckIsoTouchBegin(const MyInput& touch) {
  if (!CameraLive()) return IsoObject::None;
  GenericIsoEventHandler* handler = HandlerUnder(touch);
  return handler ? handler->objectType : IsoObject::None;
}

void IsoEventHandler::CheckIsoTouchEnded(const MyInput& touch) {
  // A release over an interface element presses nothing, even when the touch began on a world
  // object.
  if (!CameraLive() || IsPointerOverUIObject(touch)) return;
  // A touch that has moved as far as the limit counts as a drag, not a tap.
  if (glm::length(touch.totalMovement) >= kTapMovementLimit) return;
  GenericIsoEventHandler* handler = HandlerUnder(touch);
  // Kinds are compared, not objects: a tap begun on one house and ended on another
  // presses the second.
  if (handler && handler->objectType == touch.tapObject && handler->objectType != IsoObject::Drone)
    handler->OnPress(hit.point);
}

bool IsoEventHandler::IsPointerOverUIObject(const MyInput& touch) const {
  return !engine::ui::EventSystem::RaycastAll(touch.position).empty();
}

void IsoEventHandler::ReleaseEndedTouches() {
  GenericInput* input = genericInput.Get();
  if (!input) return;
  for (int i = 0; i < input->touchCount; ++i) {
    MyInput& touch = input->touches[static_cast<std::size_t>(i)];
    // Only ended touches forget their kind; a finger still down keeps it and can press once
    // routing resumes. A Drone kind left behind would make Route ignore the next Began on that
    // entry.
    if (IsEnded(touch)) touch.tapObject = IsoObject::None;
  }
}

void IsoEventHandler::Route(MyInput& touch) {
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      // This touch has already pressed a drone, so a repeated Began must not press again.
      if (touch.tapObject == IsoObject::Drone) return;
      // CheckBirdTap presses the drone itself, while CheckIsoTouchBegin only reports the kind for
      // the comparison on release.
      touch.tapObject = CheckBirdTap(touch) ? IsoObject::Drone : CheckIsoTouchBegin(touch);
      return;
    case engine::TouchPhase::Moved:
      // A finger sliding over a bird taps it once.
      if (touch.tapObject != IsoObject::Drone && CheckBirdTap(touch)) touch.tapObject = IsoObject::Drone;
      return;
    case engine::TouchPhase::Ended:
      CheckIsoTouchEnded(touch);
      // Cleared after the check, which compares against it.
      touch.tapObject = IsoObject::None;
      return;
    case engine::TouchPhase::Canceled:
      touch.tapObject = IsoObject::None;
      return;
    case engine::TouchPhase::Stationary:
      return;
  }
}

void IsoEventHandler::LateUpdate() {
  GenericInput* input = genericInput.Get();
  if (!input) return;
  // Done even while touch is disabled, so that ReleaseEndedTouches sees the current phases.
  input->Refresh();
  GameController& game = GameController::SharedInstance();
  if (!game.gameLoaded || !game.IsISOTouchEnabled()) {
    ReleaseEndedTouches();
    return;
  }
  try {
    Init();
    if (input->touchCount == 0) return;
    if (viewController->AnyViewShown()) {
      ReleaseEndedTouches();
      return;
    }
    // Without a camera a height of 1 keeps the band sums going; CameraLive then refuses every tap.
    const int pixelHeight = worldCamera ? worldCamera->pixelHeight() : 1;
    UpdateBands(pixelHeight);
    const int lowerBand = LowerBand();
    for (int i = 0; i < input->touchCount; ++i) {
      MyInput& touch = input->touches[static_cast<std::size_t>(i)];
      // The desktop wheel's pinch belongs to the camera.
      if (touch.synthetic) continue;
      if (!IsInWorldArea(touch.position.y, pixelHeight, lowerBand)) {
        // A touch that ends outside the strip is dropped without a press. One still down keeps its
        // kind and may come back.
        if (IsEnded(touch)) touch.tapObject = IsoObject::None;
        continue;
      }
      Route(touch);
    }
  } catch (const std::exception& e) {
    // The exception ends the loop for this frame, so touches not yet reached are not routed;
    // releasing the ended ones keeps their kinds from carrying over.
    ReleaseEndedTouches();
    engine::Log::Error(std::string("Exception in Class : IsoEventHandler ") + e.what());
  } catch (...) {
    ReleaseEndedTouches();
    engine::Log::Error("Exception in Class : IsoEventHandler (an exception of an unknown type)");
  }
}
