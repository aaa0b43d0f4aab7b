// The island's building models, built from solids in one colour each and a few prisms of
// their own (gable roofs). Every level keeps what the level before had and adds to it on a
// base that widens a little each level, so a building never shrinks as it is raised:
//
// - the castle gains a curtain wall with a gate, corner towers, a keep, battlements with a
//   turret on the keep, and banners on every tower;
// - the temple gains its steps, a ring of columns, the roof, a dome and a golden finial
//   with two braziers;
// - the balloon gains a basket on its landing deck, the envelope, coloured stripes, a
//   second, smaller balloon, and pennants with a golden crown;
// - the sheep statue gains a pedestal, grows, takes golden trims and finally turns golden;
// - the dragon-egg nest gains twigs, eggs, rocks and a glowing egg, and a hatchling.
//
// Level 0 is the same for all five: the plot marked by a flat stone outline and a stake
// with a ribbon at each corner.

#include "game/scenes/IslandBuildingsScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Layers.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shape.h"
#include "game/scenes/FarmScene.h"
#include "game/scenes/ModelParts.h"

namespace island_buildings {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Transform;
using namespace model_parts;

constexpr float kPi = 3.14159265f;

// Shared colours.
const Color kStone(0.62f, 0.60f, 0.56f, 1.0f);
const Color kStoneLight(0.76f, 0.73f, 0.68f, 1.0f);
const Color kStoneDark(0.45f, 0.43f, 0.40f, 1.0f);
const Color kMarble(0.91f, 0.90f, 0.86f, 1.0f);
const Color kWood(0.62f, 0.42f, 0.24f, 1.0f);
const Color kWoodDark(0.42f, 0.28f, 0.16f, 1.0f);
const Color kRibbon(0.90f, 0.24f, 0.18f, 1.0f);
const Color kGrass(0.45f, 0.66f, 0.30f, 1.0f);
const Color kGold(0.96f, 0.78f, 0.26f, 1.0f);
const Color kGoldDark(0.85f, 0.60f, 0.12f, 1.0f);
const Color kDark(0.22f, 0.20f, 0.22f, 1.0f);
const Color kRope(0.80f, 0.70f, 0.52f, 1.0f);

// Castle colours.
const Color kCastleWall(0.78f, 0.74f, 0.66f, 1.0f);
const Color kCastleRoof(0.28f, 0.38f, 0.66f, 1.0f);
const Color kBanner(0.86f, 0.18f, 0.20f, 1.0f);
const Color kGate(0.40f, 0.26f, 0.16f, 1.0f);

// Temple colours.
const Color kTempleRoof(0.70f, 0.36f, 0.26f, 1.0f);
const Color kDome(0.36f, 0.62f, 0.66f, 1.0f);
const Color kFlame(1.00f, 0.62f, 0.16f, 1.0f);

// Balloon colours.
const Color kEnvelope(0.92f, 0.30f, 0.26f, 1.0f);
const Color kStripe(0.98f, 0.86f, 0.30f, 1.0f);
const Color kSecondEnvelope(0.30f, 0.56f, 0.88f, 1.0f);
const Color kSecondStripe(0.96f, 0.96f, 0.96f, 1.0f);
const Color kBasket(0.74f, 0.54f, 0.30f, 1.0f);
const Color kSandbag(0.80f, 0.72f, 0.54f, 1.0f);

// Statue colours.
const Color kStatue(0.84f, 0.82f, 0.77f, 1.0f);
const Color kStatueDark(0.55f, 0.52f, 0.47f, 1.0f);
const Color kHedge(0.30f, 0.52f, 0.26f, 1.0f);

// Nest colours.
const Color kTwig(0.52f, 0.36f, 0.20f, 1.0f);
const Color kTwigLight(0.66f, 0.48f, 0.28f, 1.0f);
const Color kMound(0.46f, 0.38f, 0.28f, 1.0f);
const Color kEggRed(0.86f, 0.36f, 0.30f, 1.0f);
const Color kEggBlue(0.36f, 0.62f, 0.86f, 1.0f);
const Color kEggPurple(0.62f, 0.40f, 0.80f, 1.0f);
const Color kEggGlow(0.98f, 0.84f, 0.40f, 1.0f);
const Color kSpot(0.96f, 0.94f, 0.86f, 1.0f);
const Color kDragon(0.36f, 0.70f, 0.36f, 1.0f);
const Color kDragonBelly(0.86f, 0.86f, 0.56f, 1.0f);
const Color kDragonWing(0.26f, 0.52f, 0.30f, 1.0f);

// A flat ground slab of `width` x `depth` and `height`, its base on y = 0.
void Ground(Transform* model, float width, float depth, float height, Color color) {
  Box("Ground", model, {0.0f, 0.0f, 0.0f}, {width, height, depth}, color);
}

// Four walls of a square ring, `side` wide outside, standing on `base`.
void Ring(const char* name, Transform* model, float base, float side, float thickness, float height, Color color) {
  const float h = side * 0.5f - thickness * 0.5f;
  Box(name, model, {0.0f, base, -h}, {side, height, thickness}, color);
  Box(name, model, {0.0f, base, h}, {side, height, thickness}, color);
  Box(name, model, {-h, base, 0.0f}, {thickness, height, side - 2.0f * thickness}, color);
  Box(name, model, {h, base, 0.0f}, {thickness, height, side - 2.0f * thickness}, color);
}

// A pole with a flag on it standing on `base`; returns the pole's top.
float Banner(Transform* model, const glm::vec3& base, float height, Color color) {
  Post("BannerPole", model, base, 0.07f, height, kWoodDark);
  Box("Banner", model, base + glm::vec3(0.28f, height - 0.5f, 0.0f), {0.5f, 0.36f, 0.04f}, color);
  return base.y + height;
}

// --- Level 0: the marked plot --------------------------------------------------------------

void BuildPlot(Transform* model) {
  constexpr float kSide = 6.0f, kBorder = 0.35f, kStakeHeight = 0.9f;
  Ring("PlotStone", model, 0.0f, kSide, kBorder, 0.12f, kStone);
  const float c = kSide * 0.5f - kBorder * 0.5f;
  for (float x : {-c, c})
    for (float z : {-c, c}) {
      Post("Stake", model, {x, 0.0f, z}, 0.14f, kStakeHeight, kWood);
      Box("StakeRibbon", model, {x, kStakeHeight - 0.3f, z}, {0.18f, 0.14f, 0.18f}, kRibbon);
    }
}

// --- Castle --------------------------------------------------------------------------------

void BuildCastle(Transform* model, int level) {
  const float step = static_cast<float>(level - 1);
  const float side = 6.4f + 0.4f * step;  // the ground's width
  constexpr float kFloor = 0.2f;
  Ground(model, side, side, kFloor, kStoneDark);

  // The curtain wall with a gate in its front (-z), rising with the level.
  const float wallSide = side - 1.0f;
  const float wall = 1.4f + 0.2f * step;
  Ring("Wall", model, kFloor, wallSide, 0.4f, wall, kCastleWall);
  Box("Gate", model, {0.0f, kFloor, -wallSide * 0.5f - 0.03f}, {1.1f, std::min(wall - 0.2f, 1.4f), 0.1f}, kGate);
  const float corner = wallSide * 0.5f - 0.2f;
  const std::array<glm::vec3, 4> corners = {glm::vec3(-corner, kFloor, -corner), glm::vec3(corner, kFloor, -corner),
                                            glm::vec3(-corner, kFloor, corner), glm::vec3(corner, kFloor, corner)};
  if (level < 2) return;

  // Round towers at the corners with pointed caps.
  const float tower = wall + 1.2f;
  for (const glm::vec3& at : corners) {
    Post("Tower", model, at, 1.2f, tower, kCastleWall);
    Cap("TowerCap", model, at + glm::vec3(0.0f, tower, 0.0f), 1.5f, 1.2f, kCastleRoof);
  }
  if (level < 3) return;

  // The keep in the middle, with windows towards the gate.
  constexpr float kKeepWidth = 2.6f, kKeepHeight = 3.6f;
  Box("Keep", model, {0.0f, kFloor, 0.3f}, {kKeepWidth, kKeepHeight, kKeepWidth}, kStoneLight);
  for (float x : {-0.6f, 0.6f})
    Box("KeepWindow", model, {x, kFloor + kKeepHeight - 1.2f, 0.3f - kKeepWidth * 0.5f - 0.03f}, {0.35f, 0.6f, 0.06f},
        kDark);
  if (level < 4) return;

  // Battlements on the wall and the keep, and a turret on the keep.
  const float half = wallSide * 0.5f;
  for (int k = 0; k < 5; ++k) {
    const float along = -half + 0.6f + (wallSide - 1.2f) * static_cast<float>(k) / 4.0f;
    for (float across : {-half + 0.2f, half - 0.2f}) {
      Box("Merlon", model, {along, kFloor + wall, across}, {0.35f, 0.35f, 0.42f}, kCastleWall);
      Box("Merlon", model, {across, kFloor + wall, along}, {0.42f, 0.35f, 0.35f}, kCastleWall);
    }
  }
  const float keepTop = kFloor + kKeepHeight;
  for (float x : {-1.1f, 0.0f, 1.1f})
    for (float z : {-0.8f, 1.4f}) Box("KeepMerlon", model, {x, keepTop, z}, {0.4f, 0.4f, 0.4f}, kStoneLight);
  Post("Turret", model, {0.0f, keepTop, 0.3f}, 1.2f, 1.5f, kStoneLight);
  Cap("TurretCap", model, {0.0f, keepTop + 1.5f, 0.3f}, 1.5f, 1.4f, kCastleRoof);
  if (level < 5) return;

  // Banners on the towers and over the turret, a golden ring round the turret's cap.
  for (const glm::vec3& at : corners) Banner(model, at + glm::vec3(0.0f, tower + 1.0f, 0.0f), 1.2f, kBanner);
  Banner(model, {0.0f, keepTop + 2.7f, 0.3f}, 1.3f, kGold);
  Post("TurretBand", model, {0.0f, keepTop + 1.3f, 0.3f}, 1.3f, 0.2f, kGold);
}

// --- Temple --------------------------------------------------------------------------------

void BuildTemple(Transform* model, int level) {
  const float step = static_cast<float>(level - 1);
  const float width = 6.0f + 0.4f * step, depth = 5.0f + 0.4f * step;
  constexpr float kStep = 0.35f;

  // The steps: two from the start, a third, wider one at the top level.
  float floor = 0.0f;
  if (level >= 5) {
    Box("WideStep", model, {0.0f, 0.0f, 0.0f}, {width + 0.8f, 0.2f, depth + 0.8f}, kStone);
    floor = 0.2f;
  }
  Box("Step", model, {0.0f, floor, 0.0f}, {width, kStep, depth}, kStone);
  Box("Step", model, {0.0f, floor + kStep, 0.0f}, {width - 0.8f, kStep, depth - 0.8f}, kStoneLight);
  floor += 2.0f * kStep;
  if (level < 2) return;

  // A ring of columns round the inner floor.
  const float cw = width - 1.6f, cd = depth - 1.6f;
  constexpr float kColumn = 2.8f;
  Box("Cella", model, {0.0f, floor, 0.0f}, {cw - 1.4f, kColumn - 0.3f, cd - 1.4f}, kMarble);
  for (int k = 0; k < 4; ++k) {
    const float x = -cw * 0.5f + 0.3f + (cw - 0.6f) * static_cast<float>(k) / 3.0f;
    for (float z : {-cd * 0.5f + 0.3f, cd * 0.5f - 0.3f}) {
      Post("Column", model, {x, floor, z}, 0.45f, kColumn, kMarble);
      Box("ColumnCap", model, {x, floor + kColumn - 0.15f, z}, {0.6f, 0.15f, 0.6f}, kStoneLight);
    }
  }
  const float top = floor + kColumn;
  if (level < 3) return;

  // The entablature and the gable roof, its ridge across the front.
  constexpr float kBeam = 0.35f, kRise = 1.1f;
  Box("Entablature", model, {0.0f, top, 0.0f}, {cw + 0.2f, kBeam, cd + 0.2f}, kStoneLight);
  GameObject* roof = FarmScene::Empty("Roof", model);
  roof->AddComponent<engine::Shape>(GableRoof(cw + 0.5f, cd + 0.5f, kRise, top + kBeam), kTempleRoof);
  const float ridge = top + kBeam + kRise;
  if (level < 4) return;

  // A drum and a dome on the ridge.
  const float drumBase = ridge - 0.5f;
  Post("Drum", model, {0.0f, drumBase, 0.0f}, 1.8f, 0.9f, kMarble);
  Ball("Dome", model, {0.0f, drumBase + 0.9f, 0.0f}, glm::vec3(1.8f), kDome);
  const float domeTop = drumBase + 0.9f + 0.9f;
  if (level < 5) return;

  // A golden finial, a golden band under the roof, braziers burning at the front corners.
  Post("FinialStem", model, {0.0f, domeTop - 0.05f, 0.0f}, 0.12f, 0.5f, kGold);
  Ball("Finial", model, {0.0f, domeTop + 0.6f, 0.0f}, glm::vec3(0.32f), kGold);
  Box("GoldBand", model, {0.0f, top + kBeam - 0.12f, 0.0f}, {cw + 0.3f, 0.12f, cd + 0.3f}, kGold);
  for (float x : {-width * 0.5f + 0.2f, width * 0.5f - 0.2f}) {
    const glm::vec3 at{x, 0.2f, -depth * 0.5f - 0.1f};
    Post("Brazier", model, at, 0.2f, 1.0f, kStoneDark);
    Post("BrazierBowl", model, at + glm::vec3(0.0f, 1.0f, 0.0f), 0.5f, 0.2f, kGoldDark);
    Cap("BrazierFlame", model, at + glm::vec3(0.0f, 1.2f, 0.0f), 0.35f, 0.45f, kFlame);
  }
}

// --- Balloon -------------------------------------------------------------------------------

// A balloon whose basket stands on `base`, scaled by `k`, in its two colours; `stripes`
// paints upright bands round the envelope. Returns the envelope's top.
float Balloon(Transform* model, const glm::vec3& base, float k, bool envelope, bool stripes, Color main, Color stripe) {
  Box("Basket", model, base, glm::vec3(1.2f, 0.9f, 1.2f) * k, kBasket);
  Box("BasketRim", model, base + glm::vec3(0.0f, 0.9f * k, 0.0f), glm::vec3(1.3f, 0.12f, 1.3f) * k, kWoodDark);
  if (!envelope) return base.y + 1.02f * k;
  const float bottom = base.y + 1.9f * k;  // the envelope's mouth, over the burner
  for (float x : {-0.5f, 0.5f})
    for (float z : {-0.5f, 0.5f}) Post("Rope", model, base + glm::vec3(x, 0.9f, z) * k, 0.04f * k, 1.25f * k, kRope);
  Box("Burner", model, base + glm::vec3(0.0f, 1.2f * k, 0.0f), glm::vec3(0.4f, 0.3f, 0.4f) * k, kDark);
  Post("Skirt", model, base + glm::vec3(0.0f, 1.4f * k, 0.0f), 1.3f * k, 0.9f * k, main);
  const glm::vec3 size = glm::vec3(3.4f, 4.0f, 3.4f) * k;
  const glm::vec3 centre = {base.x, bottom + size.y * 0.5f - 0.3f * k, base.z};
  Ball("Envelope", model, centre, size, main);
  if (stripes) {
    for (float angle : {0.0f, 60.0f, 120.0f}) {
      GameObject* band = Ball("Stripe", model, centre, {size.x * 1.03f, size.y * 1.01f, 0.45f * k}, stripe);
      band->transform()->SetLocalRotation(engine::Rotation::Euler({0.0f, angle, 0.0f}));
    }
    Post("Band", model, centre - glm::vec3(0.0f, 0.15f * k, 0.0f), size.x * 1.02f, 0.3f * k, stripe);
  }
  return centre.y + size.y * 0.5f;
}

void BuildBalloon(Transform* model, int level) {
  const float step = static_cast<float>(level - 1);
  const float deck = 4.2f + 0.3f * step;
  constexpr float kDeck = 0.25f;
  Post("Deck", model, {0.0f, 0.0f, 0.0f}, deck, kDeck, kWood);
  for (float angle : {45.0f, 135.0f, 225.0f, 315.0f}) {
    const float a = angle * kPi / 180.0f, r = deck * 0.5f - 0.25f;
    Post("MooringPost", model, {r * std::cos(a), kDeck, r * std::sin(a)}, 0.16f, 0.7f, kWoodDark);
  }
  // The second balloon (from level 4) moves the first a little off the middle.
  const glm::vec3 main{level >= 4 ? -0.9f : 0.0f, kDeck, 0.0f};
  const float top = Balloon(model, main, 1.0f + 0.04f * step, level >= 2, level >= 3, kEnvelope, kStripe);
  Box("Sandbag", model, main + glm::vec3(0.9f, 0.0f, -0.4f), {0.45f, 0.35f, 0.35f}, kSandbag);
  Box("Sandbag", model, main + glm::vec3(0.9f, 0.0f, 0.2f), {0.45f, 0.35f, 0.35f}, kSandbag);
  if (level < 4) return;

  // A second, smaller balloon on the deck beside the first.
  const glm::vec3 second{deck * 0.5f - 0.5f, kDeck, 0.5f};
  const float secondTop = Balloon(model, second, 0.62f + 0.04f * (step - 3.0f), true, level >= 5, kSecondEnvelope,
                                  kSecondStripe);
  if (level < 5) return;

  // Pennants on the mooring posts, a golden crown on the big envelope, the second's flag.
  for (float angle : {45.0f, 315.0f}) {
    const float a = angle * kPi / 180.0f, r = deck * 0.5f - 0.25f;
    Banner(model, {r * std::cos(a), kDeck + 0.7f, r * std::sin(a)}, 0.9f, kStripe);
  }
  Post("Crown", model, {main.x, top - 0.15f, main.z}, 0.9f, 0.35f, kGold);
  Ball("CrownJewel", model, {main.x, top + 0.35f, main.z}, glm::vec3(0.3f), kGold);
  Banner(model, {second.x, secondTop - 0.1f, second.z}, 0.8f, kBanner);
}

// --- Statue --------------------------------------------------------------------------------

// A sheep standing on `base`, its length along x, head to +x, `k` times the unit size.
void Sheep(Transform* model, const glm::vec3& base, float k, Color fleece, Color dark, Color horns) {
  GameObject* sheep = FarmScene::Empty("Sheep", model, base);
  Transform* s = sheep->transform();
  s->SetLocalScale(glm::vec3(k));
  for (float x : {-0.45f, 0.45f})
    for (float z : {-0.3f, 0.3f}) Box("Leg", s, {x, 0.0f, z}, {0.2f, 0.55f, 0.2f}, dark);
  Ball("Fleece", s, {0.0f, 0.95f, 0.0f}, {1.7f, 0.95f, 1.05f}, fleece);
  Ball("FleeceTop", s, {-0.2f, 1.3f, 0.0f}, {1.0f, 0.6f, 0.8f}, fleece);
  Ball("FleeceBack", s, {-0.65f, 1.05f, 0.0f}, {0.7f, 0.7f, 0.8f}, fleece);
  Ball("Head", s, {0.95f, 1.25f, 0.0f}, {0.55f, 0.5f, 0.45f}, dark);
  for (float z : {-0.22f, 0.22f}) Ball("Horn", s, {0.82f, 1.45f, z}, {0.28f, 0.2f, 0.2f}, horns);
}

void BuildStatue(Transform* model, int level) {
  const float step = static_cast<float>(level - 1);
  const float slab = 3.0f + 0.6f * step;
  Ground(model, slab, slab * 0.85f, 0.3f, kStone);
  float top = 0.3f;
  if (level >= 2) {  // the pedestal, taller and wider as the statue grows
    const float w = 2.2f + 0.3f * (step - 1.0f), h = 0.9f + 0.2f * (step - 1.0f);
    if (level >= 3) {  // a step under the pedestal of the grown statue
      Box("PedestalStep", model, {0.0f, top, 0.0f}, {w + 0.6f, 0.25f, w * 0.72f + 0.6f}, kStoneLight);
      top += 0.25f;
    }
    Box("Pedestal", model, {0.0f, top, 0.0f}, {w, h, w * 0.72f}, kMarble);
    Box("PedestalCap", model, {0.0f, top + h, 0.0f}, {w + 0.3f, 0.2f, w * 0.72f + 0.3f}, level >= 4 ? kGold : kStoneLight);
    top += h + 0.2f;
  }
  const float size = level >= 3 ? 1.3f + 0.2f * (step - 2.0f) : 1.0f;
  const bool golden = level >= 5;
  Sheep(model, {0.0f, top, 0.0f}, size, golden ? kGold : kStatue, golden ? kGoldDark : kStatueDark,
        level >= 4 ? kGold : kStatueDark);
  if (level >= 4) {  // golden trims: a bell on the sheep's collar and a lamp at each corner
    Ball("Bell", model, {0.95f * size, top + 0.85f * size, 0.0f}, glm::vec3(0.25f * size), kGoldDark);
    const float c = slab * 0.5f - 0.25f, d = slab * 0.85f * 0.5f - 0.25f;
    for (float x : {-c, c})
      for (float z : {-d, d}) {
        Post("LampPost", model, {x, 0.3f, z}, 0.12f, 1.2f, kStoneDark);
        Ball("Lamp", model, {x, 1.6f, z}, glm::vec3(0.3f), kGold);
      }
  }
  if (level >= 5) {  // hedges at the slab's sides and a golden star over the statue
    for (float z : {-slab * 0.85f * 0.5f + 0.25f, slab * 0.85f * 0.5f - 0.25f})
      Box("Hedge", model, {0.0f, 0.3f, z}, {slab * 0.6f, 0.6f, 0.4f}, kHedge);
    const glm::vec3 star{0.0f, top + 1.7f * size + 0.6f, 0.0f};
    Ball("StarCore", model, star, glm::vec3(0.4f), kGold);
    for (float angle : {0.0f, 45.0f, 90.0f, 135.0f}) {
      GameObject* ray = FarmScene::Solid("StarRay", model, star, {0.95f, 0.14f, 0.14f}, kGold);
      ray->transform()->SetLocalRotation(engine::Rotation::Euler({0.0f, 0.0f, angle}));
    }
  }
}

// --- Nest ----------------------------------------------------------------------------------

// A ring of `count` twigs lying round the middle at `radius`, on `height`, tilted inwards.
void Twigs(Transform* model, int count, float radius, float height, float length, Color color, float turn) {
  for (int k = 0; k < count; ++k) {
    const float angle = turn + 360.0f * static_cast<float>(k) / static_cast<float>(count);
    const float a = angle * kPi / 180.0f;
    GameObject* twig = FarmScene::Solid("Twig", model, {radius * std::cos(a), height, radius * std::sin(a)},
                                        {length, 0.16f, 0.16f}, color);
    // Along the ring's tangent, tipped a little.
    twig->transform()->SetLocalRotation(engine::Rotation::Euler({0.0f, -angle + 90.0f, 12.0f}));
  }
}

// An upright egg whose bottom is at `base`.
void Egg(Transform* model, const glm::vec3& base, float height, Color shell) {
  Ball("Egg", model, base + glm::vec3(0.0f, height * 0.5f, 0.0f), {height * 0.72f, height, height * 0.72f}, shell);
  Ball("EggSpot", model, base + glm::vec3(0.0f, height * 0.62f, -height * 0.3f), glm::vec3(0.18f, 0.18f, 0.1f) * height, kSpot);
}

// A baby dragon sitting with its head to +x, its base at `base`.
void Hatchling(Transform* model, const glm::vec3& base) {
  GameObject* dragon = FarmScene::Empty("Hatchling", model, base);
  Transform* d = dragon->transform();
  Ball("Body", d, {0.0f, 0.55f, 0.0f}, {1.0f, 1.1f, 0.9f}, kDragon);
  Ball("Belly", d, {0.28f, 0.5f, 0.0f}, {0.55f, 0.8f, 0.65f}, kDragonBelly);
  Ball("Head", d, {0.35f, 1.35f, 0.0f}, {0.75f, 0.6f, 0.6f}, kDragon);
  Ball("Snout", d, {0.72f, 1.28f, 0.0f}, {0.4f, 0.3f, 0.35f}, kDragon);
  for (float z : {-0.18f, 0.18f}) {
    Cap("Horn", d, {0.2f, 1.58f, z}, 0.12f, 0.3f, kDragonBelly);
    Ball("Eye", d, {0.6f, 1.45f, z * 1.2f}, glm::vec3(0.12f), kDark);
  }
  for (float z : {-0.5f, 0.5f}) {
    GameObject* wing = FarmScene::Solid("Wing", d, {-0.2f, 0.95f, z}, {0.7f, 0.5f, 0.06f}, kDragonWing);
    wing->transform()->SetLocalRotation(engine::Rotation::Euler({z > 0.0f ? 25.0f : -25.0f, 0.0f, 20.0f}));
  }
  GameObject* tail = FarmScene::Solid("Tail", d, {-0.65f, 0.25f, 0.2f}, {0.8f, 0.2f, 0.22f}, kDragon);
  tail->transform()->SetLocalRotation(engine::Rotation::Euler({0.0f, 30.0f, -10.0f}));
}

void BuildNest(Transform* model, int level) {
  const float step = static_cast<float>(level - 1);
  const float mound = 3.6f + 0.5f * step;
  constexpr float kMoundHeight = 0.3f;
  Post("Mound", model, {0.0f, 0.0f, 0.0f}, mound, kMoundHeight, kMound);
  // Twigs: one ring to start, a second, higher ring from level 2.
  const float ring = 1.2f + 0.2f * step;
  Twigs(model, 10, ring, kMoundHeight + 0.1f, 1.0f + 0.05f * step, kTwig, 0.0f);
  if (level < 2) return;
  Post("NestBowl", model, {0.0f, kMoundHeight, 0.0f}, ring * 2.0f, 0.25f, kTwigLight);
  Twigs(model, 12, ring + 0.15f, kMoundHeight + 0.35f, 1.0f + 0.05f * step, kTwigLight, 15.0f);
  const float bed = kMoundHeight + 0.25f;
  Egg(model, {0.0f, bed, 0.0f}, 1.0f, kEggRed);
  if (level < 3) return;

  // Two more eggs and a third ring of twigs as the nest deepens.
  Egg(model, {-0.55f, bed, 0.5f}, 0.9f, kEggBlue);
  Egg(model, {0.5f, bed, 0.55f}, 0.9f, kEggPurple);
  Twigs(model, 14, ring + 0.3f, kMoundHeight + 0.6f, 1.05f + 0.05f * step, kTwig, 7.0f);
  if (level < 4) return;

  // Rocks round the mound and a large glowing egg at the back.
  for (int k = 0; k < 6; ++k) {
    const float a = (30.0f + 60.0f * static_cast<float>(k)) * kPi / 180.0f, r = mound * 0.5f - 0.15f;
    Ball("Rock", model, {r * std::cos(a), 0.225f, r * std::sin(a)}, {0.6f, 0.45f, 0.5f}, kStone);
  }
  Egg(model, {-0.4f, bed, -0.45f}, 1.35f, kEggGlow);
  if (level < 5) return;

  // The hatchling in front of the eggs, beside the broken shell it came out of.
  Hatchling(model, {0.35f, bed, -0.55f});
  Ball("Shell", model, {1.05f, bed + 0.15f, -0.2f}, {0.6f, 0.35f, 0.6f}, kSpot);
  Cap("ShellPoint", model, {1.05f, bed + 0.3f, -0.2f}, 0.4f, 0.35f, kSpot);
}

void BuildLevel(GameObject& root, BaseBuildingType type, int level) {
  Transform* model = FarmScene::Empty(ToString(type).c_str(), root.transform())->transform();
  if (level <= 0) return BuildPlot(model);
  switch (type) {
    case BaseBuildingType::Castle:
      return BuildCastle(model, level);
    case BaseBuildingType::Temple:
      return BuildTemple(model, level);
    case BaseBuildingType::Balloon:
      return BuildBalloon(model, level);
    case BaseBuildingType::Statue:
      return BuildStatue(model, level);
    case BaseBuildingType::Nest:
      return BuildNest(model, level);
  }
  BuildPlot(model);
}

constexpr std::array<BaseBuildingType, 5> kTypes = {BaseBuildingType::Castle, BaseBuildingType::Temple,
                                                    BaseBuildingType::Balloon, BaseBuildingType::Statue,
                                                    BaseBuildingType::Nest};

}  // namespace

std::string IslandBuildingTemplatePath(BaseBuildingType type, int level) {
  if (level < 0 || level > kMaxLevel) {
    engine::Log::Errorf("Island building {} has no model for level {}; showing level {}", ToString(type), level,
                        std::clamp(level, 0, kMaxLevel));
    level = std::clamp(level, 0, kMaxLevel);
  }
  return "IslandBuildings/" + ToString(type) + "/Level" + std::to_string(level);
}

int IslandLayer() {
  if (const int named = engine::LayerMask::NameToLayer("Island"); named >= 0) return named;
  for (int layer = 8; layer < engine::LayerMask::kLayerCount; ++layer)
    if (engine::LayerMask::LayerToName(layer).empty()) {
      engine::LayerMask::SetLayerName(layer, "Island");
      return layer;
    }
  engine::Log::Error("No free layer is left for the island; it is drawn with the farm");
  return -1;
}

namespace {
void PutOnLayer(GameObject& object, int layer) {
  object.SetLayer(layer);
  for (Transform* child : object.transform()->Children()) PutOnLayer(*child->gameObject(), layer);
}
}  // namespace

void PutOnIslandLayer(GameObject& object) {
  if (const int layer = IslandLayer(); layer >= 0) PutOnLayer(object, layer);
}

void RegisterIslandBuildingModels() {
  for (BaseBuildingType type : kTypes) {
    for (int level = 0; level <= kMaxLevel; ++level) {
      std::string path = IslandBuildingTemplatePath(type, level);
      if (engine::Templates::Exists(path)) continue;
      engine::Templates::Register(std::move(path), [type, level](GameObject& root) {
        BuildLevel(root, type, level);
        PutOnIslandLayer(root);
      });
    }
  }
}

}  // namespace island_buildings
