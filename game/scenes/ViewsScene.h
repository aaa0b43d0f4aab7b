#pragma once
// The views canvas of the game scene and the view templates.
//
// The canvas is drawn through its own camera ("UICamera", at (0, 8, -100) looking along +z,
// drawing no world objects), so its middle is the world point (0, 8, 0) that notification
// views fly to, and a world position on any canvas of that camera is a start position the
// views understand. Canvases of one camera draw in sort order: the views canvas sorts at
// kViewsSortingOrder; the HUD's canvases go on the same camera below it (MakeUICanvas), so
// open views and the blocker cover the HUD.

#include <string>

#include "engine/objects/GameObject.h"

class ViewController;

namespace engine {
class Camera;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace views_scene {

inline constexpr const char* kUICameraName = "UICamera";
inline constexpr float kPlaneDistance = 100.0f;
inline constexpr int kViewsSortingOrder = 100;

// The camera of the UI canvases: the scene's "UICamera", made when missing.
engine::Camera* UICamera();
// A root canvas of the UI camera, scaled from the 740 x 960 reference, at a sort order.
engine::ui::Canvas* MakeUICanvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);

// Every view template under "NotificationViews/": the message dialog, the quit prompt and the
// no-internet notice, and for every other id a titled panel with one close button (a template
// registered already, by the feature that owns it, is left alone).
void RegisterViewTemplates();

// The object "Views": the views canvas with the ViewController, the full-screen blocker
// that catches touches, and "ViewsPanel", the parent of every view. Makes the sprites known
// and registers the templates first.
engine::GameObject* BuildViews();

// Stand-ins of the HUD's components on an object "HUD" of their own, set into the view stack
// (for scenes and tests without the HUD).
void AttachHudStandIns(ViewController& controller);

// The title key of a stand-in view's template, by the template's name ("Info" when none fits).
std::string StandInTitleKey(const std::string& templateName);

}  // namespace views_scene
