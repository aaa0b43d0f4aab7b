// The research centre's and the prestige monument's level models, built from solids and a
// few meshes of their own (gable roofs, the monument's arch), in one colour each.
//
// The research centre grows from a small lab barn into a campus: a satellite dish, a
// greenhouse, an observatory dome, a second greenhouse, a tower, a mast with solar panels
// and finally a second tower and a golden orb on the dome. Its main roof's ridge stays
// just under the height where the research warning sign hangs over the origin at each
// level. The front (door) faces -z; the rows' rotation of 270 degrees turns it to the
// east towards the farm's camera, and the mirroring scale the feature sets only swaps the
// left and right sides.
//
// The monument grows from a bare plinth: a stone sheep, its pedestal, two pillars, an arch,
// a golden fleece with a crest on the arch, a spire, a wider step with corner obelisks and a
// golden star, as its pictures by level show.

#include "game/scenes/ProgressionBuildingsScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/math/Rotation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shape.h"
#include "game/progression/PrestigeMonumentController.h"
#include "game/progression/ResearchIsoRef.h"
#include "game/scenes/FarmScene.h"
#include "game/scenes/ModelParts.h"

namespace progression_buildings {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Transform;
using namespace model_parts;

// Research centre colours.
const Color kConcrete(0.70f, 0.70f, 0.68f, 1.0f);
const Color kLabWall(0.92f, 0.91f, 0.86f, 1.0f);
const Color kLabRoof(0.22f, 0.50f, 0.62f, 1.0f);
const Color kTrim(0.34f, 0.37f, 0.44f, 1.0f);
const Color kDoor(0.30f, 0.34f, 0.42f, 1.0f);
const Color kWindow(0.55f, 0.80f, 0.92f, 1.0f);
const Color kGlass(0.70f, 0.90f, 0.90f, 1.0f);
const Color kFrame(0.96f, 0.96f, 0.96f, 1.0f);
const Color kPlants(0.36f, 0.66f, 0.28f, 1.0f);
const Color kMetal(0.80f, 0.82f, 0.86f, 1.0f);
const Color kDark(0.20f, 0.22f, 0.26f, 1.0f);
const Color kTower(0.78f, 0.74f, 0.68f, 1.0f);
const Color kBeacon(0.90f, 0.15f, 0.12f, 1.0f);
const Color kSolar(0.16f, 0.24f, 0.48f, 1.0f);
const Color kGold(0.96f, 0.78f, 0.26f, 1.0f);

// Monument colours.
const Color kStone(0.55f, 0.52f, 0.47f, 1.0f);
const Color kStoneLight(0.71f, 0.67f, 0.63f, 1.0f);
const Color kMarble(0.90f, 0.89f, 0.85f, 1.0f);
const Color kStatue(0.84f, 0.82f, 0.77f, 1.0f);
const Color kStatueDark(0.55f, 0.52f, 0.47f, 1.0f);
const Color kGoldDark(0.85f, 0.60f, 0.12f, 1.0f);

// --- Research centre -----------------------------------------------------------------------

constexpr float kFoundation = 0.2f;

// The height of the main roof's ridge: 0.4 below the level's warning sign.
float RidgeHeight(int level) { return 3.0f + 0.4f * static_cast<float>(level - 1); }

// A row of windows along the front wall (facing -z), leaving the door's place free.
void Windows(Transform* model, float width, float depth, float sill, int count) {
  const float spacing = width / static_cast<float>(count + 1);
  for (int k = 0; k < count; ++k) {
    const float x = -width * 0.5f + spacing * static_cast<float>(k + 1);
    if (std::fabs(x) < 0.9f) continue;
    Box("Window", model, {x, sill, -(depth * 0.5f + 0.03f)}, {0.7f, 0.7f, 0.06f}, kWindow);
  }
}

// A glass house with white ribs and rows of plants, its ridge along z, centred on `base`.
void Greenhouse(const char* name, Transform* model, const glm::vec3& base, float width, float depth, float height) {
  Walls(name, model, base, {width, height, depth}, kGlass);
  // The box is scaled; the ribs and the roof go on an unscaled sibling frame instead.
  GameObject* frame = FarmScene::Empty("Frame", model, base);
  Transform* f = frame->transform();
  MeshPart("GlassRoof", f, GableRoof(depth, width, width * 0.35f, height, true), kGlass);
  const int ribs = 2 + static_cast<int>(depth / 1.2f);
  for (int k = 0; k <= ribs; ++k) {
    const float z = -depth * 0.5f + depth * static_cast<float>(k) / static_cast<float>(ribs);
    Box("Rib", f, {-width * 0.5f, 0.0f, z}, {0.08f, height + 0.02f, 0.08f}, kFrame);
    Box("Rib", f, {width * 0.5f, 0.0f, z}, {0.08f, height + 0.02f, 0.08f}, kFrame);
  }
  Box("RidgeBeam", f, {0.0f, height + width * 0.35f - 0.04f, 0.0f}, {0.1f, 0.1f, depth + 0.05f}, kFrame);
  Box("Plants", f, {0.0f, 0.0f, 0.0f}, {width + 0.04f, 0.45f, depth * 0.8f}, kPlants);
}

// The observatory: a round drum with a dome and a slot, a telescope looking out.
void Observatory(Transform* model, const glm::vec3& base, float diameter, float height) {
  Post("Drum", model, base, diameter, height, kLabWall);
  Post("DrumBand", model, base + glm::vec3(0.0f, height - 0.25f, 0.0f), diameter + 0.1f, 0.25f, kTrim);
  Ball("Dome", model, base + glm::vec3(0.0f, height, 0.0f), glm::vec3(diameter * 0.96f), kMetal);
  GameObject* slot = Box("DomeSlot", model, base + glm::vec3(0.0f, height, 0.0f),
                         {0.35f, diameter * 0.5f, diameter * 0.5f}, kDark);
  slot->transform()->SetLocalRotation(engine::Rotation::Euler(-40.0f, 0.0f, 0.0f));
  GameObject* scope = FarmScene::Solid("Telescope", model, base + glm::vec3(0.0f, height + diameter * 0.3f, -diameter * 0.3f),
                                       {0.25f, diameter * 0.3f, 0.25f}, kDark, ShapeKind::Cylinder);
  scope->transform()->SetLocalRotation(engine::Rotation::Euler(-50.0f, 0.0f, 0.0f));
}

// A round tower with a pointed cap; returns the height of the cap's tip.
float Tower(const char* name, Transform* model, const glm::vec3& base, float diameter, float height) {
  Post(name, model, base, diameter, height, kTower);
  Post("TowerBand", model, base + glm::vec3(0.0f, height * 0.6f, 0.0f), diameter + 0.08f, 0.2f, kTrim);
  Box("TowerWindow", model, base + glm::vec3(0.0f, height * 0.72f, -diameter * 0.5f), {0.35f, 0.6f, 0.06f}, kWindow);
  Cap("TowerCap", model, base + glm::vec3(0.0f, height, 0.0f), diameter + 0.3f, 1.1f, kLabRoof);
  return base.y + height + 1.1f;
}

void BuildResearchCenterLevel(GameObject& root, int level) {
  Transform* model = root.transform();
  const float step = static_cast<float>(level - 1);
  const float w = 4.6f + 0.4f * step, d = 4.6f + 0.45f * step;
  const float rise = 0.9f + 0.1f * step;
  const float ridge = RidgeHeight(level);
  const float wall = ridge - kFoundation - rise;

  auto foundation = std::make_shared<engine::Mesh>(engine::Mesh::Box({w + 1.0f, kFoundation, d + 1.0f}));
  for (glm::vec3& v : foundation->MutableVertices()) v.y += kFoundation * 0.5f;
  root.AddComponent<engine::Shape>(std::move(foundation), kConcrete);

  // The lab barn: walls, a trim band, the gable roof, the door and its windows.
  Walls("Lab", model, {0.0f, kFoundation, 0.0f}, {w, wall, d}, kLabWall);
  Walls("Trim", model, {0.0f, kFoundation + wall - 0.25f, 0.0f}, {w + 0.06f, 0.2f, d + 0.06f}, kTrim);
  MeshPart("Roof", model, GableRoof(w + 0.4f, d + 0.6f, rise, kFoundation + wall), kLabRoof);
  Box("Door", model, {0.0f, kFoundation, -d * 0.5f - 0.05f}, {1.1f, 1.5f, 0.1f}, kDoor);
  Box("DoorCanopy", model, {0.0f, kFoundation + 1.6f, -d * 0.5f - 0.35f}, {1.6f, 0.12f, 0.7f}, kLabRoof);
  // Windows on the front only: the back faces away from the farm's camera, and small boxes
  // behind the roof would be sorted over its far slope.
  const int windows = 2 + level / 2;
  Windows(model, w, d, kFoundation + std::max(0.5f, wall - 1.2f), windows);
  if (wall > 3.0f) Windows(model, w, d, kFoundation + 0.6f, windows);  // an upper floor's

  // A thin antenna off the ridge's middle, a metre above it.
  const glm::vec3 antenna{w * 0.3f, ridge - 0.15f, 0.0f};
  Post("Antenna", model, antenna, 0.08f, 1.05f, kMetal);
  Ball("AntennaTip", model, antenna + glm::vec3(0.0f, 1.1f, 0.0f), glm::vec3(0.22f), kBeacon);

  if (level >= 2) {  // a satellite dish on a post beside the back corner
    const glm::vec3 post{w * 0.5f + 0.3f, 0.0f, d * 0.5f + 0.2f};
    Post("DishPost", model, post, 0.2f, 1.8f + 0.1f * step, kTrim);
    GameObject* dish = Ball("Dish", model, post + glm::vec3(0.0f, 1.9f + 0.1f * step, 0.0f), {1.3f, 0.35f, 1.3f}, kMetal);
    dish->transform()->SetLocalRotation(engine::Rotation::Euler(-35.0f, 0.0f, 20.0f));
  }
  if (level >= 3) {  // a greenhouse along the +x side
    const float gw = 1.8f + 0.15f * step;
    Greenhouse("Greenhouse", model, {w * 0.5f + gw * 0.5f + 0.1f, kFoundation, -d * 0.1f}, gw, d * 0.7f,
               1.3f + 0.1f * step);
  }
  if (level >= 4) {  // an observatory against the -x side
    const float diameter = 2.2f + 0.2f * (step - 3.0f);
    Observatory(model, {-w * 0.5f - diameter * 0.5f + 0.5f, 0.0f, -d * 0.15f}, diameter, 2.0f + 0.3f * (step - 3.0f));
  }
  if (level >= 5) {  // a second greenhouse behind the lab
    const float gd = 1.6f + 0.15f * step;
    Greenhouse("BackGreenhouse", model, {-w * 0.15f, kFoundation, d * 0.5f + gd * 0.5f + 0.1f}, w * 0.5f, gd,
               1.2f + 0.08f * step);
  }
  float towerTop = 0.0f;
  const glm::vec3 towerBase{w * 0.5f + 0.2f, 0.0f, -d * 0.5f - 0.2f};
  if (level >= 6) towerTop = Tower("Tower", model, towerBase, 1.5f, 5.6f + 1.2f * (step - 5.0f));
  if (level >= 7) {  // a mast with a beacon on the tower, and solar panels behind the lab
    Post("Mast", model, {towerBase.x, towerTop - 0.2f, towerBase.z}, 0.1f, 1.2f, kMetal);
    Ball("Beacon", model, {towerBase.x, towerTop + 1.05f, towerBase.z}, glm::vec3(0.35f), kBeacon);
    for (int k = 0; k < 3; ++k) {
      const glm::vec3 at{w * 0.5f - 0.8f - 1.3f * static_cast<float>(k), 0.0f, d * 0.5f + 1.6f};
      Post("PanelStand", model, at, 0.1f, 0.7f, kTrim);
      GameObject* panel = Box("SolarPanel", model, at + glm::vec3(0.0f, 0.6f, 0.0f), {1.1f, 0.06f, 0.9f}, kSolar);
      panel->transform()->SetLocalRotation(engine::Rotation::Euler(30.0f, 0.0f, 0.0f));
    }
  }
  if (level >= 8) {  // a second tower at the far corner and a golden orb on the dome
    Tower("SecondTower", model, {-w * 0.5f - 0.2f, 0.0f, d * 0.5f + 0.2f}, 1.3f, 6.0f);
    const float diameter = 2.2f + 0.2f * (step - 3.0f);
    const float height = 2.0f + 0.3f * (step - 3.0f);
    const glm::vec3 dome{-w * 0.5f - diameter * 0.5f + 0.5f, height + diameter * 0.48f, -d * 0.15f};
    Post("OrbStand", model, dome - glm::vec3(0.0f, 0.05f, 0.0f), 0.15f, 0.5f, kGold);
    Ball("Orb", model, dome + glm::vec3(0.0f, 0.75f, 0.0f), glm::vec3(0.7f), kGold);
  }
}

// --- Monument ------------------------------------------------------------------------------

// A stone sheep standing on `base`, its length along x, head to +x.
void Statue(Transform* model, float base, bool golden) {
  const Color fleece = golden ? kGold : kStatue;
  const Color dark = golden ? kGoldDark : kStatueDark;
  GameObject* sheep = FarmScene::Empty("Statue", model, {0.0f, base, 0.0f});
  Transform* s = sheep->transform();
  for (float x : {-0.45f, 0.45f})
    for (float z : {-0.3f, 0.3f}) Box("Leg", s, {x, 0.0f, z}, {0.2f, 0.55f, 0.2f}, dark);
  Ball("Fleece", s, {0.0f, 0.95f, 0.0f}, {1.7f, 0.95f, 1.05f}, fleece);
  Ball("FleeceTop", s, {-0.2f, 1.3f, 0.0f}, {1.0f, 0.6f, 0.8f}, fleece);
  Ball("FleeceBack", s, {-0.65f, 1.05f, 0.0f}, {0.7f, 0.7f, 0.8f}, fleece);
  Ball("Head", s, {0.95f, 1.25f, 0.0f}, {0.55f, 0.5f, 0.45f}, dark);
  for (float z : {-0.22f, 0.22f}) Ball("Ear", s, {0.85f, 1.45f, z}, {0.25f, 0.12f, 0.18f}, dark);
}

void BuildMonumentLevel(GameObject& root, int level) {
  // The parts are laid out with the arch across x; a frame turned a quarter round about y
  // sets the arch's face (and the sheep's side) towards +x, the farm camera's side.
  Transform* model = FarmScene::Empty("Monument", root.transform())->transform();
  model->SetLocalRotation(engine::Rotation::Euler(0.0f, -90.0f, 0.0f));
  // Level 0: the bare plinth, two stone steps.
  auto plinth = std::make_shared<engine::Mesh>();
  AddConvex(*plinth,
            {{-2.7f, 0.0f, -2.7f}, {2.7f, 0.0f, -2.7f}, {2.7f, 0.0f, 2.7f}, {-2.7f, 0.0f, 2.7f},
             {-2.7f, 0.5f, -2.7f}, {2.7f, 0.5f, -2.7f}, {2.7f, 0.5f, 2.7f}, {-2.7f, 0.5f, 2.7f}},
            {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}});
  root.AddComponent<engine::Shape>(std::move(plinth), kStone);
  Box("UpperStep", model, {0.0f, 0.5f, 0.0f}, {4.4f, 0.5f, 4.4f}, kStoneLight);
  constexpr float kTop = 1.0f;
  if (level == 0) return;

  // The sheep, raised on a marble pedestal from level 2, golden from level 5.
  float statueBase = kTop;
  if (level >= 2) {
    Box("Pedestal", model, {0.0f, kTop, 0.0f}, {2.2f, 1.0f, 1.6f}, kMarble);
    Box("PedestalCap", model, {0.0f, kTop + 1.0f, 0.0f}, {2.5f, 0.2f, 1.9f}, kStoneLight);
    statueBase = kTop + 1.2f;
  }
  Statue(model, statueBase, level >= 5);

  constexpr float kPillarX = 2.0f, kPillarHeight = 3.6f;
  const float pillarTop = kTop + kPillarHeight;
  if (level >= 3) {
    for (float x : {-kPillarX, kPillarX}) {
      Box("PillarBase", model, {x, kTop, 0.0f}, {0.9f, 0.25f, 0.9f}, kStone);
      Post("Pillar", model, {x, kTop + 0.25f, 0.0f}, 0.6f, kPillarHeight - 0.5f, kMarble);
      Box("PillarCap", model, {x, pillarTop - 0.25f, 0.0f}, {0.9f, 0.25f, 0.9f}, kStone);
    }
  }
  constexpr float kArchOuter = kPillarX + 0.45f, kArchInner = kPillarX - 0.45f;
  if (level >= 4) {
    MeshPart("Arch", model, HalfRing({0.0f, pillarTop, 0.0f}, kArchInner, kArchOuter, 0.8f, 12), kMarble);
    Box("Keystone", model, {0.0f, pillarTop + kArchInner - 0.1f, 0.0f}, {0.5f, 0.7f, 0.9f}, kStone);
  }
  const float archTop = pillarTop + kArchOuter;
  float crestTop = archTop;
  if (level >= 5) {  // a golden crest on the arch, with the golden fleece
    Box("Crest", model, {0.0f, archTop - 0.05f, 0.0f}, {0.9f, 0.45f, 0.9f}, kGold);
    crestTop = archTop + 0.4f;
  }
  float spireTop = crestTop;
  if (level >= 6) {
    Cap("Spire", model, {0.0f, crestTop, 0.0f}, 0.7f, 1.6f, kStoneLight);
    spireTop = crestTop + 1.6f;
  }
  if (level >= 7) {  // a wider step with an obelisk at each corner
    Box("WideStep", model, {0.0f, 0.0f, 0.0f}, {6.4f, 0.25f, 6.4f}, kStone);
    for (float x : {-2.95f, 2.95f})
      for (float z : {-2.95f, 2.95f}) {
        Box("ObeliskBase", model, {x, 0.0f, z}, {0.55f, 0.45f, 0.55f}, kStone);
        Box("Obelisk", model, {x, 0.45f, z}, {0.32f, 2.0f, 0.32f}, kMarble);
        Cap("ObeliskTip", model, {x, 2.45f, z}, 0.42f, 0.4f, kGold);
      }
  }
  if (level >= 8) {  // a golden star over the spire
    const glm::vec3 star{0.0f, spireTop + 0.45f, 0.0f};
    Ball("StarCore", model, star, glm::vec3(0.45f), kGold);
    for (float angle : {0.0f, 45.0f, 90.0f, 135.0f}) {
      GameObject* ray = FarmScene::Solid("StarRay", model, star, {1.1f, 0.16f, 0.16f}, kGold);
      ray->transform()->SetLocalRotation(engine::Rotation::Euler(0.0f, 0.0f, angle));
    }
  }
}

}  // namespace

void BuildResearchCenterModels(ResearchIsoRef& refs) {
  std::array<std::string*, kResearchCenterLevels> fields = {
      &refs.ResearchCenterLevel1, &refs.ResearchCenterLevel2, &refs.ResearchCenterLevel3, &refs.ResearchCenterLevel4,
      &refs.ResearchCenterLevel5, &refs.ResearchCenterLevel6, &refs.ResearchCenterLevel7, &refs.ResearchCenterLevel8};
  for (int level = 1; level <= kResearchCenterLevels; ++level) {
    std::string path = "ResearchCenter/Level" + std::to_string(level);
    engine::Templates::Register(path, [level](GameObject& root) { BuildResearchCenterLevel(root, level); });
    *fields[static_cast<std::size_t>(level - 1)] = std::move(path);
  }
}

void BuildMonumentModels(PrestigeMonumentController& monument) {
  monument.buildingTemplates.clear();
  for (int level = 0; level < kMonumentLevels; ++level) {
    std::string path = "PrestigeMonument/Level" + std::to_string(level);
    engine::Templates::Register(path, [level](GameObject& root) { BuildMonumentLevel(root, level); });
    monument.buildingTemplates.push_back(std::move(path));
  }
}

}  // namespace progression_buildings
