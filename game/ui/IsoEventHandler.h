#pragma once
// The world tap router, next to the world camera. Late in every frame it reads the touch
// adapter's slots, leaves out the touches over the HUD's bands, and casts a ray through each
// touch into the world: a short tap that begins and ends on the same kind of object presses
// that object's tap handler; a bird reacts as soon as a finger lands on it or slides over it.
//
// The bands are fractions of the camera's pixel height H, taken each frame so that they
// follow a resized window: the bottom band with the tab bar (560/1920 of H), the bottom band
// while the tab panel is open (1320/1920) or the tall shop panel is (1510/1920), and the top
// band from 1760/1920 up. A touch with y below the bottom band's top, or at or above the top
// band's lower edge, is skipped; the comparisons are made on whole fractions, so a touch on
// a band's edge falls on the same side on every screen.

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/core/CheckedRef.h"
#include "game/farm/GenericInput.h"
#include "game/ui/IsoObject.h"

class GenericIsoEventHandler;
class ViewController;

class IsoEventHandler : public engine::Component {
 public:
  // The bands, as parts of 1920 of the camera's pixel height.
  static constexpr int kBandDenominator = 1920;
  static constexpr int kBottomPanel = 560;
  static constexpr int kHudPanel = 1320;
  static constexpr int kLargeHudPanel = 1510;
  static constexpr int kTopHudPanel = 1760;
  // A touch that moved this far in total (pixels) is a drag, not a tap.
  static constexpr float kTapMovementLimit = 10.0f;

  // The first-frame set-up: takes the view stack (again, while the registry has none).
  void Init();
  // A bird under the touch: it is pressed (with a zero point) and the answer is true.
  bool CheckBirdTap(const MyInput& touch);
  // The kind of object under the touch, None when nothing with a tap handler is hit.
  IsoObject CheckIsoTouchBegin(const MyInput& touch);
  // Presses the object under an ended touch when it is of the touch's tap object's kind.
  void CheckIsoTouchEnded(const MyInput& touch);
  // Whether an element of the 2D interface is under the touch's position.
  bool IsPointerOverUIObject(const MyInput& touch) const;

  // The lower limit of the routed area, as parts of 1920 of the height: the bottom band, or
  // the open tab panel's.
  int LowerBand() const;
  // Whether a touch at screen y lies between the bands of a camera `pixelHeight` high with
  // the lower limit `lowerBand` (parts of 1920).
  static bool IsInWorldArea(float y, int pixelHeight, int lowerBand);

  SceneRef<GenericInput> genericInput{"IsoEventHandler.genericInput"};
  SceneRef<engine::ui::Canvas> canvas{"IsoEventHandler.canvas"};  // kept for the scene; not used
  SceneRef<engine::Camera> worldCamera{"IsoEventHandler.worldCamera"};
  SceneRef<ViewController> viewController{"IsoEventHandler.viewController"};
  engine::RaycastHit hit;
  // The bands in pixels for the camera's current height (for readers; the routing compares
  // the fractions themselves).
  float bottomPanelSizeY = 0.0f;
  float HudPanelSizeY = 0.0f;
  float largeHudPanelSizeY = 0.0f;
  float TopHudPanelSizeY = 0.0f;

 protected:
  void LateUpdate() override;

 private:
  // The camera is there, active and enabled.
  bool CameraLive() const;
  // Casts the ray through the touch; the handler on the object hit, or null.
  GenericIsoEventHandler* HandlerUnder(const MyInput& touch);
  void UpdateBands(int pixelHeight);
  // Ended and cancelled touches give up their tap object, even when they are not routed.
  void ReleaseEndedTouches();
  void Route(MyInput& touch);
};
