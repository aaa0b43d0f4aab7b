/*
 * Sets up everything the tutorial needs on top of an existing farm and HUD: an overlay with a dog,
 * a speech bubble and a pointing hand, a separate flock, a vehicle road and two hatchery warnings.
 * BuildTutorial runs the steps and connects each result to the object that others look it up from,
 * either the ViewController or the scene's isoRef. Sheep, vehicles and warnings are registered as
 * templates, while the overlay, the containers and the road points are created at once. Most
 * overlay pieces start hidden, so building them changes little on screen.
 */
#include "game/scenes/TutorialScene.h"

#include <array>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/farm/FlockingController.h"
#include "game/farm/HatcheryEmptyWarningView.h"
#include "game/farm/HatcheryFillWarningView.h"
#include "game/farm/IsoRef.h"
#include "game/farm/PathRef.h"
#include "game/farm/TutorialFlockingController.h"
#include "game/farm/TutorialSheepController.h"
#include "game/farm/TutorialVehicleController.h"
#include "game/farm/TutorialVehicleMovementController.h"
#include "game/scenes/FarmScene.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/ClickerTutorialViewController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/UIAnimateHUD.h"
#include "game/ui/UIButtonSound.h"
#include "game/ui/ViewController.h"

namespace tutorial_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;

constexpr const char* kDogSprite = "Tutorial/Dog";
constexpr const char* kBubbleSprite = "Tutorial/Bubble";
constexpr const char* kNextSprite = "Tutorial/Next";
constexpr const char* kHatcherySprite = "Tutorial/Hatchery";

// The HUD's top-level elements the tutorial hides: everything but the clicker bar, the
// bubble column and the parts whose own features switch them on and off.
constexpr std::array<const char*, 8> kHiddenHudElements = {"TopBar",       "LeftIcons", "BottomBar", "Tabs",
                                                           "OfferAnchor",  "PowerUpsAnchor", "Packs",
                                                           "F2PTimerAnchor"};

// The overlay's layout (HUD canvas units, from its middle): the container of the dog and the
// bubble sits so that the dog's rise (to -187, or -55 beside a large bubble) ends on screen
// and its drop (-530) leaves it below the bottom edge.
constexpr glm::vec2 kContainerAt{0.0f, -113.0f};
constexpr glm::vec2 kContainerSize{740.0f, 400.0f};
constexpr glm::vec2 kDogAt{-285.0f, 0.0f};
constexpr glm::vec2 kDogSize{170.0f, 170.0f};
constexpr float kBubbleHeight = 150.0f;
constexpr float kBubbleX = 45.0f;
constexpr glm::vec2 kHandAt{12.0f, -350.0f};  // its finger tip on the clone button
constexpr glm::vec2 kHandSize{90.0f, 90.0f};

// Shows a sprite that ignores pointer events. The dog and the hand may therefore lie over HUD
// controls without swallowing presses, which matters for the hand because it is placed on the
// clone button.
engine::ui::Image* Picture(const char* name, Transform* parent, glm::vec2 at, glm::vec2 size, const char* sprite) {
  GameObject* object = Element(name, parent, at, size);
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->raycastTarget = false;
  return image;
}

// --- The overlay ------------------------------------------------------------------------------

ClickerTutorialViewController* BuildOverlay(ViewController& views) {
  // The HUD controller is used without a null check, so it must be set in the ViewController
  // before the tutorial is built.
  HudPanelViewController* hud = views.hudPanelViewController.Get();
  Transform* hudRoot = hud->transform();
  // The overlay stretches over the whole HUD and gets no image here, so the buttons under it can
  // still be pressed.
  GameObject* overlay = Fill(kOverlayName, hudRoot);
  auto* controller = overlay->AddComponent<ClickerTutorialViewController>();
  Transform* o = overlay->transform();

  GameObject* container = Element("DogBubbleContainer", o, kContainerAt, kContainerSize);
  controller->dogBubbleContainer = container->transform();
  Transform* c = container->transform();
  controller->dogObject = Picture("TutorialDog", c, kDogAt, kDogSize, kDogSprite)->transform();

  GameObject* bubble = Element("SpeechBubble", c, {kBubbleX, 0.0f}, {0.0f, kBubbleHeight});
  engine::ui::RectTransform* rect = Rt(bubble);
  // The anchors span the container's full width, which makes the size delta a difference and not a
  // width: the bubble is 740 plus kBubbleWidthDelta wide. The position is set again afterwards
  // because it is measured from the anchors.
  rect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  rect->SetSizeDelta({ClickerTutorialViewController::kBubbleWidthDelta, kBubbleHeight});
  rect->SetAnchoredPosition({kBubbleX, 0.0f});
  // The bubble's background lets presses through; the next button on it is the part that reacts.
  SlicedImage(bubble, kBubbleSprite, Color::White())->raycastTarget = false;
  // Zero scale hides the bubble until the controller grows it. The text and the button are its
  // children and scale with it.
  bubble->transform()->SetLocalScale(glm::vec3(0.0f));
  controller->bubbleObject = bubble->transform();
  Transform* b = bubble->transform();
  controller->speechBubbleText = Label("SpeechText", b, {-40.0f, 22.0f}, {480.0f, 100.0f}, 24, kInk, true);

  GameObject* button = Element(kBubbleButtonName, b, {225.0f, -45.0f}, {96.0f, 64.0f});
  auto* face = button->AddComponent<engine::ui::Image>();
  face->SetSprite(kNextSprite);
  face->preserveAspect = true;
  auto* press = button->AddComponent<engine::ui::Button>();
  press->SetTargetGraphic(face);
  press->onClick.Subscribe(controller, &ClickerTutorialViewController::SpeechBubbleClicked);
  button->AddComponent<UIButtonSound>();
  // Inactive at first, so a message can be shown without a way to skip it until the controller
  // switches the button on.
  button->SetActive(false);
  controller->bubbleButtonObject = button;
  // Hides the dog and the bubble in one step, whatever their own state is.
  container->SetActive(false);

  // A child of the overlay and not of the dog's container, so it can be shown while the dog and
  // bubble are hidden. It has its own inactive flag for the same reason.
  engine::ui::Image* hand = Picture("TutorialHand", o, kHandAt, kHandSize, icons_scene::kHandOpen);
  hand->gameObject()->SetActive(false);
  controller->bigHand = hand->transform();

  // The slide component is optional; without it clickerBtn keeps its default.
  if (UIAnimateHUD* slide = hud->uiAnimateHUD.Get()) controller->clickerBtn = slide->clickerBar.Get();
  // Names that the HUD does not have are skipped, so the list may hold fewer objects than
  // kHiddenHudElements. A renamed HUD element drops out silently and then stays visible during the
  // tutorial.
  for (const char* name : kHiddenHudElements)
    if (Transform* element = hudRoot->Find(name)) controller->HUDElementsToHide.emplace_back(element->gameObject());

  // The ViewController receives the overlay object itself, not the controller component on it.
  views.tutorialViewController = overlay;
  return controller;
}

// --- The flock --------------------------------------------------------------------------------

// A pivot turned as the bobbing expects (x at 270), with a solid child that stands upright
// at `offset` from the sheep's root whatever the pivot's turn.
Transform* Part(const char* name, Transform* root, const glm::vec3& localPos, const glm::vec3& offset,
                const glm::vec3& scale, Color color) {
  GameObject* pivot = FarmScene::Empty(name, root, localPos);
  pivot->transform()->SetLocalRotation(engine::Rotation::Euler({270.0f, 0.0f, 0.0f}));
  GameObject* solid = FarmScene::Solid("Shape", pivot->transform(), glm::vec3(0.0f), scale, color);
  // World position and rotation are set after parenting, which cancels the pivot's 270 degree
  // turn. The offset is turned with the root, so the head's z of 0.55 stays in front of the body
  // whichever way the sheep faces.
  solid->transform()->SetPosition(root->position() + root->rotation() * offset);
  solid->transform()->SetRotation(root->rotation());
  return pivot->transform();
}

void BuildTutorialSheep(GameObject& root) {
  Transform* r = root.transform();
  // A local position, so the sheep starts beside the factory only while its parent stands at the
  // world's origin without rotation.
  r->SetLocalPosition(FarmScene::kFactoryPosition + glm::vec3(-6.5f, 0.0f, 1.0f));
  r->SetLocalRotation(engine::Rotation::Euler({0.0f, -90.0f, 0.0f}));
  auto* sheep = root.AddComponent<TutorialSheepController>();
  // The component has to be added before this line because its localPos supplies the pivot
  // position. Body and head share that pivot point and are set apart only by their offsets.
  sheep->body = Part("Body", r, sheep->localPos, {0.0f, 0.3f, 0.0f}, {0.45f, 0.4f, 0.7f}, Color(0.98f, 0.97f, 0.92f));
  sheep->head = Part("Head", r, sheep->localPos, {0.0f, 0.65f, 0.55f}, {0.25f, 0.3f, 0.2f}, Color(0.2f, 0.18f, 0.16f));
  auto* agent = root.AddComponent<engine::NavMeshAgent>();
  agent->stoppingDistance = 0.3f;
  agent->angularSpeed = 360.0f;
  // Disabled so that navigation does not move the sheep right after it is created; the sheep
  // controller holds the reference needed to enable it.
  agent->SetEnabled(false);
  sheep->navMeshAgent = agent;
}

TutorialFlockingController* BuildFlock(FarmScene& scene) {
  // Registered before the flock exists, since the flock knows its sheep only by this template
  // name.
  engine::Templates::Register(kTutorialSheepTemplate, BuildTutorialSheep);
  GameObject* object = FarmScene::Empty("TutorialFlock", scene.world);
  Transform* t = object->transform();
  auto* flock = object->AddComponent<TutorialFlockingController>();
  // The same house points as the farm's flock: the tutorial's sheep end where later ones do.
  FlockingController& farm = *scene.isoRef->flockingController;
  // The references are copied once, at this moment. The farm's flock must already have its house
  // points and path, and a later change there does not reach the tutorial's flock.
  flock->house1 = farm.house1.Get();
  flock->house2 = farm.house2.Get();
  flock->house3 = farm.house3.Get();
  flock->house4 = farm.house4.Get();
  flock->house1LastPos = farm.house1LastPos.Get();
  flock->house2LastPos = farm.house2LastPos.Get();
  flock->house3LastPos = farm.house3LastPos.Get();
  flock->house4LastPos = farm.house4LastPos.Get();
  flock->pathRef = farm.pathRef.Get();
  flock->sheepTemplate = kTutorialSheepTemplate;
  flock->activeSheepContainer = FarmScene::Empty("TutorialSheep", t)->transform();
  GameObject* pool = FarmScene::Empty("TutorialSheepPool", t);
  // An inactive parent keeps everything placed in the pool hidden and idle, without touching each
  // sheep's own flag.
  pool->SetActive(false);
  flock->inActiveSheepContainer = pool->transform();
  flock->SheepMaterials = {"Sheep/White", "Sheep/Cream", "Sheep/Grey"};
  // Three weights beside three materials, adding up to 0.7 + 0.2 + 0.1 = 1. A new material needs a
  // weight of its own and the sum kept at 1.
  flock->SheepProbabilityMaterials = {0.7f, 0.2f, 0.1f};
  scene.isoRef->tutorialFlockingController = flock;
  return flock;
}

// --- The dormant tutorial vehicle -------------------------------------------------------------

void BuildTutorialVehicle(GameObject& root) {
  auto* vehicle = root.AddComponent<TutorialVehicleController>();
  Transform* r = root.transform();
  FarmScene::Solid("Cab", r, {0.0f, 1.0f, 1.6f}, {2.0f, 1.6f, 1.2f}, Color(0.85f, 0.3f, 0.25f));
  FarmScene::Solid("Bed", r, {0.0f, 0.6f, -0.4f}, {2.0f, 0.4f, 2.8f}, Color(0.45f, 0.3f, 0.2f));
  // All bales hang under one object, so a single switch shows or hides the load. It sits level
  // with the bed's middle: bale centres at -0.9, 0 and 0.9 with a depth of 0.8 leave gaps of 0.1
  // and the same margin to the bed's ends.
  GameObject* load = FarmScene::Empty("Load", r, {0.0f, 1.1f, -0.4f});
  for (int i = 0; i < 3; ++i)
    FarmScene::Solid(("Bale" + std::to_string(i)).c_str(), load->transform(), {0.0f, 0.0f, -0.9f + 0.9f * float(i)},
                     {0.8f, 0.6f, 0.8f}, Color(0.95f, 0.9f, 0.75f));
  load->SetActive(false);
  vehicle->load = load->transform();
}

void BuildVehicleRoad(FarmScene& scene) {
  engine::Templates::Register(kTutorialVehicleTemplate, BuildTutorialVehicle);
  GameObject* object = FarmScene::Empty("TutorialVehicles", scene.world);
  Transform* t = object->transform();
  auto* road = object->AddComponent<TutorialVehicleMovementController>();
  // Every road point is an offset from the depot, so moving the depot moves the road with it.
  // Vehicles come from 40 behind it along z, and their stop at -12 lies ahead of the first
  // waypoint at -4.
  const glm::vec3 depot = FarmScene::kDepotPosition;
  road->startPoint = FarmScene::Empty("StartPoint", t, depot + glm::vec3(0.0f, 0.0f, -40.0f))->transform();
  road->shippingStayPoint = FarmScene::Empty("ShippingStayPoint", t, depot + glm::vec3(0.0f, 0.0f, -12.0f))->transform();
  // The end point lies on past the last waypoint: a vehicle stops short of its target, and it
  // must not slow down before the last waypoint has ended its run.
  road->endPoint = FarmScene::Empty("EndPoint", t, depot + glm::vec3(-40.0f, 0.0f, 13.0f))->transform();
  // In driving order: on along z, then a bend towards -x. The last turn, at (-30, 10), leaves
  // about 10.4 units to the end point at (-40, 13).
  const std::array<glm::vec3, 3> turns = {glm::vec3(0.0f, 0.0f, -4.0f), glm::vec3(-10.0f, 0.0f, 4.0f),
                                          glm::vec3(-30.0f, 0.0f, 10.0f)};
  for (std::size_t i = 0; i < turns.size(); ++i)
    road->wayPoints.emplace_back(
        FarmScene::Empty(("WayPoint" + std::to_string(i)).c_str(), t, depot + turns[i])->transform());
  road->vehiclesContainer = FarmScene::Empty("Vehicles", t)->transform();
  road->vehicleTemplate = kTutorialVehicleTemplate;
  // Published through isoRef only after all points, the container and the template name are set.
  scene.isoRef->tutorialVehicleMovementController = road;
}

// --- The hatchery pop-ups ---------------------------------------------------------------------

MadeButton OkButton(Transform* panel, glm::vec2 at) {
  MadeButton ok = MakeButton("OkButton", panel, at, {230.0f, 72.0f}, kGreen);
  ok.label->fontSize = 28;
  ok.object->AddComponent<UIButtonSound>();
  return ok;
}

engine::ui::Image* Icon(Transform* panel, glm::vec2 at) {
  return Picture("Icon", panel, at, {96.0f, 96.0f}, kHatcherySprite);
}

void BuildFillView(GameObject& root) {
  auto* view = root.AddComponent<HatcheryFillWarningView>();
  Transform* p = MakePanel(root, {600.0f, 480.0f})->transform();
  view->titleText = Label("Title", p, {0.0f, 185.0f}, {540.0f, 64.0f}, 30, kInk, true);
  view->icon = Icon(p, {0.0f, 95.0f});
  view->warningTexts.emplace_back(Label("WarningText1", p, {0.0f, -5.0f}, {540.0f, 80.0f}, 24, kInk));
  view->warningTexts.emplace_back(Label("WarningText2", p, {0.0f, -85.0f}, {540.0f, 64.0f}, 24, kInk, true));
  // Points to the same label as the first list entry, so it can be set only after the list has
  // been filled. Text written through either one shows in the same place.
  view->warningText = view->warningTexts.front().Get();
  MadeButton ok = OkButton(p, {0.0f, -180.0f});
  ok.button->onClick.Subscribe(view, &HatcheryFillWarningView::OnPressCloseBtn);
  view->btnText = ok.label;
}

void BuildEmptyView(GameObject& root) {
  auto* view = root.AddComponent<HatcheryEmptyWarningView>();
  // The shared warning panel fills in the view's icon, so the sprite can be replaced only after
  // this call. The remaining lines repeat what OkButton does, because this button comes ready-made
  // from the panel.
  MadeButton ok = BuildWarningPanel(root, *view);
  view->icon->SetSprite(kHatcherySprite);
  ok.label->fontSize = 28;
  ok.object->AddComponent<UIButtonSound>();
  ok.button->onClick.Subscribe(view, &HatcheryEmptyWarningView::OnPressCloseBtn);
}

std::string ViewPath(NotificationViewType type) { return "NotificationViews/" + std::string(NotificationViewTypeName(type)); }

}  // namespace

// Can be called by itself when only the two warnings are needed; it touches neither the farm nor
// the HUD.
void RegisterTutorialViews() {
  UseGameSprites();
  engine::Templates::Register(ViewPath(NotificationViewType::HatcheryFillNotificationView), BuildFillView);
  engine::Templates::Register(ViewPath(NotificationViewType::HatcheryEmptyNotificationView), BuildEmptyView);
}

// Needs a finished HUD and a farm whose isoRef already has its flocking controller. Registration
// comes first, and with it UseGameSprites, before the overlay asks for sprites by name. The three
// build steps after it do not use each other's results.
void BuildTutorial(FarmScene& scene, ViewController& views) {
  RegisterTutorialViews();
  BuildOverlay(views);
  BuildFlock(scene);
  BuildVehicleRoad(scene);
}

}  // namespace tutorial_scene
