/*
 * Builds the farm's moving and decorative parts under one named root: the wool cart, the forklift
 * fleet, snow, trees and water, with a debug panel added in development builds. The root's name
 * doubles as the guard against building twice in one world. The cart, fleet and snow controllers
 * are handed to the rest of the game through the scene's IsoRef. Forklifts are not placed here;
 * their templates are registered and the fleet controller receives the template's name. Cart and
 * forklifts meet through tags and trigger volumes: the cart's body carries the obstacle tag
 * defined by the forklifts' detector.
 */
#include "game/scenes/FarmLifeScene.h"

#include <memory>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Color.h"
#include "engine/core/Texture.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Layers.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Device.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/farm/CartController.h"
#include "game/farm/ForkLifter.h"
#include "game/farm/ForkLifterObstacleDetector.h"
#include "game/farm/ForkLiftersController.h"
#include "game/farm/ForklifterPatrolController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/SnowController.h"
#include "game/farm/TreeTap.h"
#include "game/farm/WaterFlow.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/ViewsScene.h"
#include "game/ui/DebugUIEventHandler.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/Rotate.h"

namespace farm_life_scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Transform;

using palette::kWood;
using palette::kWheel;
using palette::kWool;
const Color kForkLifterBody(0.95f, 0.70f, 0.15f, 1.0f);
const Color kMast(0.30f, 0.30f, 0.32f, 1.0f);
const Color kBox(0.78f, 0.60f, 0.38f, 1.0f);
const Color kTrunk(0.45f, 0.30f, 0.18f, 1.0f);
const Color kLeaves(0.25f, 0.55f, 0.25f, 1.0f);
const Color kWater(0.35f, 0.62f, 0.88f, 1.0f);
const Color kSnow(1.0f, 1.0f, 1.0f, 0.9f);

// A layer name the project does not define gives a negative index; the object then keeps the layer
// it had.
void OnLayer(GameObject* object, const char* layer) {
  if (const int index = engine::LayerMask::NameToLayer(layer); index >= 0) object->SetLayer(index);
}

// Four wheels of a small vehicle; each turns about its axle while its Rotate says so.
void AddWheels(Transform* parent, float halfWidth, float halfLength, float radius, std::vector<engine::Handle<Rotate>>* spinning) {
  // Both loops step by two, so side and end take just the values -1 and 1 and the four passes land
  // on the corners.
  for (int side = -1; side <= 1; side += 2)
    for (int end = -1; end <= 1; end += 2) {
      // The centre is one radius above the parent's origin, so the rim touches the ground: a
      // radius of 0.25 gives a wheel 0.5 across, centred at 0.25.
      GameObject* wheel = FarmScene::Solid("Wheel", parent, {float(side) * halfWidth, radius, float(end) * halfLength},
                                           {radius * 2.0f, 0.12f, radius * 2.0f}, kWheel, ShapeKind::Cylinder);
      // A cylinder stands along y; a quarter turn about z lays its axis along x, where the axle
      // runs.
      wheel->transform()->SetLocalRotation(engine::Rotation::Euler({0.0f, 0.0f, 90.0f}));
      // A null list means fixed wheels without a Rotate, as on the cart. The forklift passes its
      // own list and gets four handles back.
      if (spinning) {
        auto* rotate = wheel->AddComponent<Rotate>();
        rotate->rotationSpeed = 360.0f;
        // With a zero axis the wheel has a speed but no direction to turn in, until whoever holds
        // the handle sets one.
        rotate->rotationAxis = glm::vec3(0.0f);
        spinning->push_back(rotate);
      }
    }
}

// --- The wool cart ------------------------------------------------------------------------

CartController* BuildCart(Transform* parent) {
  GameObject* root = FarmScene::Empty("Cart", parent);
  auto* cart = root->AddComponent<CartController>();
  // The two end points hang from the cart's root and not from the moving body; as its children
  // they would travel along with it and could not be reached.
  cart->startPoint = FarmScene::Empty("CartStartPoint", root->transform(), kCartStartPoint)->transform();
  cart->endPoint = FarmScene::Empty("CartEndPoint", root->transform(), kCartEndPoint)->transform();

  GameObject* body = FarmScene::Empty("CartBody", root->transform(), kCartStartPoint);
  // It drives along -x: turned so its length runs along the way.
  body->transform()->SetLocalRotation(engine::Rotation::Euler({0.0f, -90.0f, 0.0f}));
  FarmScene::Solid("Bed", body->transform(), {0.0f, 0.9f, 0.0f}, {1.6f, 0.5f, 2.6f}, kWood);
  // The shaft marks the front, since local +z points along -x after the turn. It runs from z 1.2
  // to 2.6 and so overlaps the end of the bed, at 1.3, by a little.
  FarmScene::Solid("Shaft", body->transform(), {0.0f, 0.8f, 1.9f}, {0.2f, 0.15f, 1.4f}, kWood);
  AddWheels(body->transform(), 0.9f, 0.8f, 0.5f, nullptr);
  GameObject* load = FarmScene::Empty("Load", body->transform());
  // The bales sit at z -0.8, 0 and 0.8, and being 0.7 long leave gaps of 0.1. Their undersides,
  // 1.5 - 0.35, meet the top of the bed, 0.9 + 0.25, at 1.15.
  for (int i = 0; i < 3; ++i)
    FarmScene::Solid(("Bale" + std::to_string(i + 1)).c_str(), load->transform(), {0.0f, 1.5f, (float(i) - 1.0f) * 0.8f},
                     {1.2f, 0.7f, 0.7f}, kWool);
  load->SetActive(false);
  // Forklifts wait for the cart where their routes cross its way.
  auto* trigger = body->AddComponent<engine::BoxCollider>();
  // A trigger reports overlaps without pushing, so the cart is noticed but does not shove a
  // forklift.
  trigger->isTrigger = true;
  trigger->size = {1.8f, 1.6f, 3.0f};
  trigger->center = {0.0f, 0.9f, 0.0f};
  // The tag comes from the detector's own constant, which keeps both sides in step if it is
  // changed.
  body->SetTag(ForkLifterObstacleDetector::kObstacleTag);
  OnLayer(body, "Ignore Raycast");

  cart->cart = body->transform();
  // In spite of its name, the field holds the bales; the load starts hidden and is shown through
  // it.
  cart->diamonds = load;
  return cart;
}

// --- The forklifts ------------------------------------------------------------------------

void BuildForkLifterTemplate(GameObject& root, const engine::Handle<Transform>& shippingSide) {
  root.SetTag(ForkLifterObstacleDetector::kForkLifterTag);
  OnLayer(&root, "Ignore Raycast");
  auto* forklifter = root.AddComponent<ForkLifter>();
  auto* patrol = root.AddComponent<ForklifterPatrolController>();
  // The two components refer to each other, so both links have to be set before either one runs.
  patrol->forkLifter = forklifter;
  forklifter->forklifterPatrolController = patrol;
  forklifter->boxObject = kForkLifterBoxTemplate;

  FarmScene::Solid("Body", root.transform(), {0.0f, 0.6f, -0.2f}, {1.0f, 0.7f, 1.4f}, kForkLifterBody);
  FarmScene::Solid("Cab", root.transform(), {0.0f, 1.3f, -0.4f}, {0.9f, 0.7f, 0.8f}, kForkLifterBody);
  FarmScene::Solid("Mast", root.transform(), {0.0f, 1.1f, 0.6f}, {0.9f, 1.8f, 0.1f}, kMast);
  // In spite of its name, wheelRotationSpeed is a list of the wheels' Rotate handles and not a
  // number.
  AddWheels(root.transform(), 0.5f, 0.5f, 0.25f, &forklifter->wheelRotationSpeed);
  auto* body = root.AddComponent<engine::BoxCollider>();
  body->size = {1.0f, 1.6f, 1.8f};
  body->center = {0.0f, 0.8f, 0.0f};
  auto* rigidbody = root.AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity: the forklift is moved by its scripts, not by forces, yet still
  // takes part in trigger contacts as a body.
  rigidbody->isKinematic = true;
  rigidbody->useGravity = false;

  // The forks carry the boxes in front of the mast.
  GameObject* boxes = FarmScene::Empty("Boxes", root.transform(), {0.0f, 0.3f, 1.0f});
  forklifter->boxesContainer = boxes->transform();

  // What is just ahead: the trigger volume.
  GameObject* ahead = FarmScene::Empty("ObstacleTrigger", root.transform(), {0.0f, 0.8f, 1.8f});
  OnLayer(ahead, "Ignore Raycast");
  auto* trigger = ahead->AddComponent<engine::BoxCollider>();
  trigger->isTrigger = true;
  // Centred at z 1.8, the volume covers 1.2 to 2.4. The forklift's own box ends at 0.9, so it
  // stays clear of its own trigger; keep that gap when resizing either one.
  trigger->size = {1.0f, 1.0f, 1.2f};
  auto* detector = ahead->AddComponent<ForkLifterObstacleDetector>();
  detector->forklifter = forklifter;

  // The route: the fleet fills the first five from the houses; the sixth is the fleet's
  // turning point at the shipping side.
  forklifter->wayPoints.assign(std::size_t(ForkLifter::kMinWaypoints - 1), engine::Handle<Transform>());
  // Must follow the assign, which replaces the whole list; the shipping point then lands at index
  // kMinWaypoints - 1, behind the empty handles.
  forklifter->wayPoints.push_back(shippingSide);
}

ForkLiftersController* BuildForkLifters(Transform* parent) {
  // At the world's origin: the generated waypoints and the forklifts share its space.
  GameObject* root = FarmScene::Empty("ForkLifters", parent);
  // The shipping point is created before the templates are registered because their builder keeps
  // a handle to it, and each forklift made later ends its route there.
  RegisterForkLifterTemplates(FarmScene::Empty("ShippingSidePoint", root->transform(), kForkLifterShippingSide)->transform());
  auto* fleet = root->AddComponent<ForkLiftersController>();
  fleet->forklifterObject = kForkLifterTemplate;
  fleet->forkliftersContainer = FarmScene::Empty("ForkLiftersContainer", root->transform())->transform();
  fleet->forkliftersSpawnPoint = FarmScene::Empty("ForkLiftersSpawnPoint", root->transform(), {230.0f, 0.0f, -18.0f})->transform();
  return fleet;
}

// --- Snow, trees and water ----------------------------------------------------------------

SnowController* BuildSnow(Transform* parent) {
  GameObject* snow = FarmScene::Empty(kSnowName, parent, {290.0f, 30.0f, 0.0f});
  auto* controller = snow->AddComponent<SnowController>();
  // The particles get a child of their own, so they can be switched off while the controller's
  // object stays active and able to switch them on.
  GameObject* particles = FarmScene::Empty("SnowParticles", snow->transform());
  auto* system = particles->AddComponent<engine::ParticleSystem>();
  system->loop = true;
  system->playOnAwake = false;
  system->rateOverTime = 60.0f;
  system->startLifetime = 8.0f;
  system->startSpeed = 6.0f;
  system->startSize = 0.35f;
  system->gravity = 1.0f;
  system->startColor = kSnow;
  // Sixty particles a second, each living 8 seconds, settle at about 480 alive, so the cap of 600
  // does not thin the snow. Raise it along with the rate or the lifetime.
  system->maxParticles = 600;
  particles->SetActive(false);
  return controller;
}

// Keep the list and kTreeCount in step: a smaller count does not compile, and a larger one leaves
// the extra trees without a place of their own.
const glm::vec3 kTreePositions[kTreeCount] = {
    {240.0f, 0.0f, 28.0f},  {262.0f, 0.0f, 30.0f},  {300.0f, 0.0f, 27.0f},  {255.0f, 0.0f, 52.0f},
    {290.0f, 0.0f, 54.0f},  {340.0f, 0.0f, 50.0f},  {240.0f, 0.0f, -38.0f}, {270.0f, 0.0f, -40.0f},
    {300.0f, 0.0f, -38.0f}, {335.0f, 0.0f, -40.0f}};

void BuildTrees(Transform* parent) {
  GameObject* trees = FarmScene::Empty("Trees", parent);
  for (int i = 0; i < kTreeCount; ++i) {
    GameObject* tree = FarmScene::Empty(("Tree" + std::to_string(i + 1)).c_str(), trees->transform(), kTreePositions[i]);
    // Sizes run 1.00, 1.08, 1.16, 1.24 and start over, so neighbours in the list differ; the sixth
    // tree, i = 5, gets 1.08.
    const float size = 1.0f + 0.08f * float(i % 4);
    tree->transform()->SetLocalScale(glm::vec3(size));
    FarmScene::Solid("Trunk", tree->transform(), {0.0f, 1.2f, 0.0f}, {0.7f, 2.4f, 0.7f}, kTrunk, ShapeKind::Cylinder);
    FarmScene::Solid("Crown", tree->transform(), {0.0f, 3.6f, 0.0f}, {3.2f, 3.2f, 3.2f}, kLeaves, ShapeKind::Sphere);
    OnLayer(tree, "World");
    auto* box = tree->AddComponent<engine::BoxCollider>();
    // The box covers the whole tree from the ground to 5.2, where the crown ends (3.6 + 1.6). It
    // sits on the scaled object and so grows with the tree.
    box->center = {0.0f, 2.6f, 0.0f};
    box->size = {3.2f, 5.2f, 3.2f};
    tree->AddComponent<TreeTap>();
  }
}

// Ripples drawn in code: light bands across a blue square, so the scrolling shows.
std::shared_ptr<engine::Material> WaterMaterial() {
  auto texture = std::make_shared<engine::Texture>(32, 32, engine::Color32{255, 255, 255, 255});
  // Two rows in eight are tinted, and each 8 pixel column shifts the pattern by two rows: rows 0
  // and 1 in the first column, 6 and 7 in the second. Four columns shift it by a full period of 8,
  // so the texture repeats without a seam in both directions.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if ((y + (x / 8) * 2) % 8 < 2) texture->SetPixel(x, y, engine::Color32{215, 235, 255, 255});
  auto material = std::make_shared<engine::Material>(kWater, "Water");
  material->mainTexture = texture;
  material->SetTextureOffset(engine::Material::kMainTexture, glm::vec2(0.0f));
  return material;
}

void BuildWater(Transform* parent) {
  auto material = WaterMaterial();
  // Pond and stream lie slightly above zero height, so they do not flicker against a surface at
  // ground level.
  GameObject* pond = FarmScene::Solid("Pond", parent, {275.0f, 0.02f, 40.0f}, {1.6f, 1.0f, 1.0f}, Color::White(), ShapeKind::Plane);
  GameObject* stream =
      FarmScene::Solid("Stream", parent, {233.0f, 0.03f, 42.0f}, {6.6f, 1.0f, 0.35f}, Color::White(), ShapeKind::Plane);
  for (GameObject* water : {pond, stream}) {
    // Both surfaces use the one water material, which replaces the plain white that Solid gave
    // them.
    water->GetComponent<engine::Shape>()->SetSharedMaterial(material);
    water->GetComponent<engine::Shape>()->lit = false;
    water->AddComponent<WaterFlow>();
  }
  // Has to wait until the loop has added the component; the pond keeps the default speed.
  stream->GetComponent<WaterFlow>()->scrollSpeed = 0.8f;
}

// --- The debug panel ----------------------------------------------------------------------

void BuildDebugPanel(IsoRef& isoRef) {
  using ui_build::Label;
  using ui_build::MakeButton;
  // Ten below the views' sorting order, so an open view covers the panel.
  engine::ui::Canvas* canvas = views_scene::MakeUICanvas(kDebugCanvasName, views_scene::kViewsSortingOrder - 10);
  GameObject* root = canvas->gameObject();
  auto* panelRoot = ui_build::Element("DebugRoot", root->transform(), {-230.0f, 60.0f}, {260.0f, 300.0f});
  GameObject* panel = ui_build::MakePanel(*panelRoot, {260.0f, 300.0f});
  auto* handler = panelRoot->AddComponent<DebugUIEventHandler>();
  handler->orbsPerSecond = Label("OrbsPerSecond", panel->transform(), {0.0f, 115.0f}, {240.0f, 34.0f}, 22, ui_build::kInk, true);
  handler->totalOrbs = Label("TotalOrbs", panel->transform(), {0.0f, 78.0f}, {240.0f, 34.0f}, 22, ui_build::kInk);
  // The expansion controller is optional here: when IsoRef has none, the handler's field is left
  // as it was.
  if (isoRef.isoMapExpansionController) handler->isoMapExpansionController = isoRef.isoMapExpansionController.Get();

  // Holding the handler's method as a member pointer lets one loop make and wire the buttons; a
  // new action needs just a new row in the table.
  struct Action {
    const char* name;
    const char* label;
    void (DebugUIEventHandler::*press)();
  };
  // A developer's panel: its labels are not translated.
  const Action actions[] = {{"DebugSwitchViewButton", "Farm / Island", &DebugUIEventHandler::SwitchIsoView},
                            {"DebugToggleHudButton", "Swap HUD", &DebugUIEventHandler::ToggleHud},
                            {"DebugBuildButton", "Build", &DebugUIEventHandler::BuildClicked}};
  // The buttons are 52 high and step down by 62, leaving gaps of 10: y is 25, -37, then -99. The
  // last one ends at -125, inside the panel's lower edge at -150, so a fourth would need a taller
  // panel.
  float y = 25.0f;
  for (const Action& action : actions) {
    ui_build::MadeButton button = MakeButton(action.name, panel->transform(), {0.0f, y}, {220.0f, 52.0f}, ui_build::kInfoBlue);
    button.label->fontSize = 22;
    button.label->SetText(action.label);
    button.button->onClick.Subscribe(handler, action.press);
    y -= 62.0f;
  }

  // The island's HUD stands in as a labelled bar until the island arrives.
  auto* island = ui_build::Element("BaseBuildingHud", root->transform(), {0.0f, 440.0f}, {740.0f, 80.0f});
  ui_build::SlicedImage(island, "Views/Panel", ui_build::kTopBar);
  Label("Title", island->transform(), {0.0f, 0.0f}, {700.0f, 60.0f}, 28, Color::White(), true)->SetText("Island");
  island->SetActive(false);
  handler->BaseBuildingHud = island;
  // Passing true includes inactive objects, so a hidden HUD is found too. If there is none yet,
  // MainHud stays unset; the HUD therefore has to be built before this runs.
  if (auto* hud = engine::Engine::Instance().FindObjectOfType<HudPanelViewController>(true)) handler->MainHud = hud->gameObject();

  // Nothing opens it: a developer shows the canvas when working on the island.
  root->SetActive(false);
}

}  // namespace

// Stores two builders under their template names; they run later, once per crate or forklift made.
// The crate's 0.34 cube is centred at 0.18, so its origin lies just under its base and the crate
// can be set down by its origin.
void RegisterForkLifterTemplates(Transform* shippingSide) {
  engine::Templates::Register(kForkLifterBoxTemplate, [](GameObject& root) {
    FarmScene::Solid("Crate", root.transform(), {0.0f, 0.18f, 0.0f}, glm::vec3(0.34f), kBox);
  });
  // Registered again with each scene: the route's last point is this scene's.
  engine::Handle<Transform> side = shippingSide;
  // The lambda keeps a copy of the handle because it outlives this call.
  engine::Templates::Register(kForkLifterTemplate, [side](GameObject& root) { BuildForkLifterTemplate(root, side); });
}

// Needs scene.world and scene.isoRef to be set, as both are used without a check. A second call on
// the same world returns before touching IsoRef, so the controllers stored by the first call
// remain.
void BuildFarmLife(FarmScene& scene) {
  if (scene.world->Find(kRootName)) return;
  IsoRef& isoRef = *scene.isoRef;
  Transform* root = FarmScene::Empty(kRootName, scene.world)->transform();
  isoRef.cartController = BuildCart(root);
  isoRef.forkLiftersController = BuildForkLifters(root);
  isoRef.snowController = BuildSnow(root);
  BuildTrees(root);
  BuildWater(root);
  TreeTap::RegisterLeavesTemplate();
  if (engine::Device::Current().IsDevelopmentBuild()) BuildDebugPanel(isoRef);
}

}  // namespace farm_life_scene
