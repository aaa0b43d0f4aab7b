/*
 * Builds two picture rigs under the main camera, one for the farm and one for the island, and
 * registers the share popups for their pictures. Each rig pairs a camera with a hidden frame
 * canvas and hands both to its handler. The frames get a layer of their own from FrameLayer, and
 * the culling masks use it to keep frames out of the view. The popups are templates, independent
 * of the rigs, and keep their parts in MapScreenRefs. The rigs need the main camera to exist and,
 * to tell farm from island, the island's layer.
 */
#include "game/scenes/ScreenshotScene.h"

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Layers.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/IsoExpansionScreenShotHandler.h"
#include "game/online/MapScreenRefs.h"
#include "game/online/MapScreenShotHandler.h"
#include "game/online/MapScreenShotViewController.h"
#include "game/scenes/CameraScene.h"
#include "game/scenes/IslandBuildingsScene.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiBuild.h"

namespace screenshot_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

// The frame's flat key colour: everything of it is made transparent in the shared picture,
// so nothing else in the frame is drawn in it.
const Color kKeyColour(1.0f, 0.0f, 1.0f, 1.0f);
const Color kCard(1.0f, 1.0f, 1.0f, 1.0f);
const Color kDim(0.0f, 0.0f, 0.0f, 0.6f);

// Canvas units of the 740 x 960 frame.
constexpr float kKeyMargin = 24.0f;
constexpr float kCardPadding = 18.0f;
constexpr float kCaptionHeight = 120.0f;

engine::ui::Image* Flat(GameObject* object, const Color& colour) {
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetColor(colour);
  image->raycastTarget = false;
  return image;
}

// min and max are offsets from the parent's lower left and upper right corners, so an inset takes
// a positive min and a negative max. With 24 on each side, the card in a 740 x 960 frame is 692 x
// 912.
GameObject* Inset(const char* name, Transform* parent, vec2 min, vec2 max) {
  GameObject* object = Fill(name, parent);
  Rt(object)->SetOffsetMin(min);
  Rt(object)->SetOffsetMax(max);
  return object;
}

// One rig: the camera, and the frame that its handler fills and captures.
template <class Handler>
void BuildRig(const char* name, Transform* mainCamera, const engine::Camera& seen, int cullingMask) {
  // A child of the main camera, so the rig moves and turns with it. The lens values below are
  // copied once, when the rig is built.
  GameObject* rig = GameObject::Create(name, mainCamera);
  GameObject* cameraObject = GameObject::Create(std::string(name) + "Camera", rig->transform());
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = seen.fieldOfView;
  camera->nearClipPlane = seen.nearClipPlane;
  camera->farClipPlane = seen.farClipPlane;
  camera->backgroundColor = seen.backgroundColor;
  camera->orthographicSize = seen.orthographicSize;
  camera->cullingMask = cullingMask;

  GameObject* frame = GameObject::Create(std::string(name) + "Frame", rig->transform(),
                                         std::make_unique<engine::ui::RectTransform>());
  frame->SetLayer(FrameLayer());
  auto* canvas = frame->AddComponent<engine::ui::Canvas>();
  canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  canvas->captureOnly = true;
  frame->AddComponent<engine::ui::CanvasScaler>();
  Flat(Fill("KeyColour", frame->transform()), kKeyColour);
  GameObject* card = Inset("Card", frame->transform(), {kKeyMargin, kKeyMargin}, {-kKeyMargin, -kKeyMargin});
  Flat(card, kCard);
  // Leaves 18 at the sides and top and 18 + 120 = 138 at the bottom for the caption, so the
  // picture takes 656 x 756 of the card.
  GameObject* photo = Inset("Picture", card->transform(), {kCardPadding, kCardPadding + kCaptionHeight},
                            {-kCardPadding, -kCardPadding});
  auto* picture = Flat(photo, Color::White());
  GameObject* captionBox = Inset("Caption", card->transform(), {kCardPadding, kCardPadding},
                                 {-kCardPadding, 0.0f});
  // Inset stretched the box over the whole card; these anchors pin its top and bottom to the
  // card's lower edge. The upper offset has to be set again, as it now counts from that edge: 18 +
  // 120 = 138, where the picture begins.
  Rt(captionBox)->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  Rt(captionBox)->SetOffsetMax({-kCardPadding, kCardPadding + kCaptionHeight});
  engine::ui::Text* caption = Label("CaptionText", captionBox->transform(), {0, 0}, {640, kCaptionHeight}, 30, kInk, true);
  // Hidden from the start; the handler can still reach the frame through its canvas field.
  frame->SetActive(false);

  auto* handler = rig->AddComponent<Handler>();
  handler->camera = camera;
  handler->pictureWithOutFrame = picture;
  handler->canvas = frame;
  handler->descText = caption;
}

// The share view of either picture: the framed picture, what sharing pays, the share
// button and a cross.
template <class View>
void BuildShareView(GameObject& root, const char* shareButton, const char* closeButton) {
  // Flat turns raycasts off, and the dim sheet turns them on again so that presses don't reach
  // what lies under the popup.
  Flat(Fill("Dim", root.transform()), kDim)->raycastTarget = true;
  auto* view = root.AddComponent<View>();
  auto* refs = root.AddComponent<MapScreenRefs>();
  view->refs = refs;
  const vec2 panelSize{640.0f, 900.0f};
  GameObject* panel = MakePanel(root, panelSize);
  Transform* p = panel->transform();

  // 555 x 720 is three quarters of the 740 x 960 frame, so a picture of the whole frame fills it
  // without bars.
  engine::ui::Image* picture = Flat(Element("ScreenShot", p, {0, 40}, {555, 720}), Color::White());
  picture->preserveAspect = true;
  refs->screenShot = picture;
  refs->description = Label("Description", p, {0, 415}, {560, 50}, 26, kInk, true);
  refs->buttonDescription = Label("ShareReward", p, {0, -320}, {560, 44}, 24, kInk);

  MadeButton share = MakeButton(shareButton, p, {0, -392}, {300, 76}, kGreen);
  // The cast makes the pointer's type match the class the method is named from, so that Subscribe
  // accepts the pair for either View.
  share.button->onClick.Subscribe(static_cast<MapScreenShotViewController*>(view), &MapScreenShotViewController::ShareScreen);
  refs->buttonText = share.label;

  GameObject* close = Element(closeButton, p, {panelSize.x / 2 - 30, panelSize.y / 2 - 30}, {60, 60});
  auto* closeImage = SlicedImage(close, "Views/Button", kRed);
  auto* closeButtonComponent = close->AddComponent<engine::ui::Button>();
  closeButtonComponent->SetTargetGraphic(closeImage);
  closeButtonComponent->onClick.Subscribe(static_cast<MapScreenShotViewController*>(view),
                                          &MapScreenShotViewController::OnPressCrossBtn);
  FittedPicture("Cross", close->transform(), {0, 0}, {40, 40}, "Views/Cross");
  AddClickSounds(root);
}

}  // namespace

int FrameLayer() {
  // A layer that already has the name is returned at once. Repeated calls, such as the one in each
  // BuildRig, therefore agree on one layer.
  if (const int named = engine::LayerMask::NameToLayer(MapScreenShotHandler::kFrameLayerName); named >= 0) return named;
  // Layers below 8 are left alone. The first one without a name is taken, and naming it claims it,
  // so that a later search for an unnamed layer passes it by.
  for (int layer = 8; layer < engine::LayerMask::kLayerCount; ++layer)
    if (engine::LayerMask::LayerToName(layer).empty()) {
      engine::LayerMask::SetLayerName(layer, MapScreenShotHandler::kFrameLayerName);
      return layer;
    }
  engine::Log::Error("No free layer is left for the picture frames; they share the default layer");
  return 0;
}

void RegisterScreenshotViews() {
  engine::Templates::Register("NotificationViews/MapScreenShotView", [](GameObject& root) {
    BuildShareView<MapScreenShotViewController>(root, "MapScreenShotShareButton", "MapScreenShotCloseButton");
  });
  engine::Templates::Register("NotificationViews/IsoExpansionScreenShotView", [](GameObject& root) {
    BuildShareView<IsoExpansionScreenShotViewController>(root, "IsoExpansionScreenShotShareButton",
                                                         "IsoExpansionScreenShotCloseButton");
  });
}

void BuildScreenshotRigs() {
  GameObject* main = GameObject::Find(camera_scene::kMainCameraName);
  const engine::Camera* seen = main ? main->GetComponent<engine::Camera>() : nullptr;
  if (!seen) {
    engine::Log::Error("no main camera: the farm and island pictures have no rig");
    return;
  }
  const int frameBit = int(engine::LayerMask::Of(FrameLayer()));
  const int island = island_buildings::IslandLayer();
  // A negative number means that the island has no layer, and its bit becomes 0. Building the rigs
  // too early would therefore leave the island in the farm picture.
  const int islandBit = island >= 0 ? int(engine::LayerMask::Of(island)) : 0;
  // With the frame on layer 8 and the island on 9, the farm camera sees all layers but those two,
  // and the island camera sees only 9. With no island layer, both see everything but the frame.
  BuildRig<MapScreenShotHandler>("MapScreenShot", main->transform(), *seen, ~(islandBit | frameBit));
  BuildRig<IsoExpansionScreenShotHandler>("IsoExpansionScreenShot", main->transform(), *seen,
                                          islandBit ? islandBit : ~frameBit);
}

}  // namespace screenshot_scene
