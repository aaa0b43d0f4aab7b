// The shearing centres of the game scene: the houses object (it receives HouseIsoController
// when the world is built) with the houses' reference holder, the four anchors where the
// houses stand, a building template per level and a warning sign over each house.
//
// Every piece is drawn: a container's own shape is a low pad (the yard, the lane between the
// yards, the building's body), so nothing in the scene is an invisible placeholder.

#include <memory>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/math/Rotation.h"
#include "engine/objects/Layers.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shape.h"
#include "game/core/Constants.h"
#include "game/farm/HouseIsoRef.h"
#include "game/farm/IsoRef.h"
#include "game/scenes/FarmScene.h"

namespace {

constexpr int kHouseLevels = 18;
constexpr float kSignHeight = 12.0f;  // above the tallest building

// A box of `size` standing on y = `base` (its bottom there), centred on x and z.
std::shared_ptr<engine::Mesh> StandingBox(const glm::vec3& size, float base = 0.0f) {
  auto mesh = std::make_shared<engine::Mesh>(engine::Mesh::Box(size));
  for (glm::vec3& v : mesh->MutableVertices()) v.y += size.y * 0.5f + base;
  return mesh;
}

void AddMeshShape(engine::GameObject* object, std::shared_ptr<engine::Mesh> mesh, engine::Color color) {
  object->AddComponent<engine::Shape>(std::move(mesh), color);
}

// Wood for the first levels, brick for the middle ones, stone for the top ones.
engine::Color WallColor(int level) {
  if (level <= 6) return {0.62f, 0.42f, 0.24f};
  if (level <= 12) return {0.66f, 0.27f, 0.2f};
  return {0.55f, 0.58f, 0.63f};
}

// One level's building: it grows with the level, and higher tiers add a wing and a tower.
void BuildHouseLevel(engine::GameObject& root, int level) {
  const float step = static_cast<float>(level - 1);
  const glm::vec3 body{5.0f + 0.35f * step, 2.4f + 0.3f * step, 4.0f + 0.3f * step};
  AddMeshShape(&root, StandingBox(body), WallColor(level));

  // A ridge roof: a box turned 45 degrees about the building's long axis.
  const float ridge = body.z * 0.5f;
  engine::GameObject* roof = FarmScene::Solid("Roof", root.transform(), {0.0f, body.y, 0.0f},
                                              {body.x + 0.4f, ridge, ridge}, {0.45f, 0.16f, 0.12f});
  roof->transform()->SetLocalRotation(engine::Rotation::Euler(45.0f, 0.0f, 0.0f));

  FarmScene::Solid("Door", root.transform(), {0.0f, 0.9f, -body.z * 0.5f - 0.05f}, {1.2f, 1.8f, 0.1f},
                   {0.3f, 0.2f, 0.12f});
  if (level >= 7) {
    const glm::vec3 wing{body.x * 0.45f, body.y * 0.7f, body.z * 0.8f};
    engine::GameObject* annex = FarmScene::Empty("Wing", root.transform(), {body.x * 0.5f + wing.x * 0.5f, 0.0f, 0.0f});
    AddMeshShape(annex, StandingBox(wing), WallColor(level));
  }
  if (level >= 13) {
    const float tower = 1.0f + 0.1f * (step - 12.0f);
    // The cylinder is 2 high around its centre: this one stands on the ground, 1.3 bodies high.
    FarmScene::Solid("Tower", root.transform(), {-body.x * 0.5f - tower * 0.6f, body.y * 0.65f, 0.0f},
                     {tower, body.y * 0.65f, tower}, {0.8f, 0.8f, 0.78f}, engine::ShapeKind::Cylinder);
  }
}

std::string TemplatePath(int level) { return fmt::format("Houses/HouseLevel{}", level); }

std::string* TemplateField(HouseIsoRef& refs, int level) {
  std::string* fields[kHouseLevels] = {
      &refs.houseLevel1,  &refs.houseLevel2,  &refs.houseLevel3,  &refs.houseLevel4,  &refs.houseLevel5,
      &refs.houseLevel6,  &refs.houseLevel7,  &refs.houseLevel8,  &refs.houseLevel9,  &refs.houseLevel10,
      &refs.houseLevel11, &refs.houseLevel12, &refs.houseLevel13, &refs.houseLevel14, &refs.houseLevel15,
      &refs.houseLevel16, &refs.houseLevel17, &refs.houseLevel18};
  return fields[level - 1];
}

// Taps find the buildings on the layer named "World"; it is named here when no other part
// of the scene has named it yet.
void EnsureWorldLayer() {
  if (engine::LayerMask::NameToLayer("World") >= 0) return;
  for (int layer = 8; layer < engine::LayerMask::kLayerCount; ++layer)
    if (engine::LayerMask::LayerToName(layer).empty()) {
      engine::LayerMask::SetLayerName(layer, "World");
      return;
    }
}

}  // namespace

void BuildHouses(FarmScene& scene) {
  EnsureWorldLayer();

  engine::GameObject* houses = FarmScene::Empty("Houses", scene.world);
  // A gravel path from house 1 to house 4, in the houses object's own space.
  const glm::vec3 first = houses->transform()->InverseTransformPoint(Constants::HousePositionWorld.front());
  const glm::vec3 last = houses->transform()->InverseTransformPoint(Constants::HousePositionWorld.back());
  const glm::vec3 along = glm::normalize(last - first);
  const glm::vec3 across{-along.z, 0.0f, along.x};  // keeps the box's handedness, so its faces stay outward
  auto path = std::make_shared<engine::Mesh>(engine::Mesh::Box({glm::length(last - first), 0.03f, 3.0f}));
  for (glm::vec3& v : path->MutableVertices())
    v = (first + last) * 0.5f + v.x * along + glm::vec3(0.0f, v.y + 0.015f, 0.0f) + v.z * across;
  AddMeshShape(houses, path, {0.7f, 0.66f, 0.55f});

  auto* refs = houses->AddComponent<HouseIsoRef>();
  SceneRef<engine::GameObject>* anchors[] = {&refs->house1, &refs->house2, &refs->house3, &refs->house4};
  SceneRef<engine::GameObject>* signs[] = {&refs->house1Warning, &refs->house2Warning, &refs->house3Warning,
                                           &refs->house4Warning};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 world = Constants::HousePositionWorld[static_cast<std::size_t>(i)];
    engine::GameObject* anchor = FarmScene::Empty(fmt::format("House{}Anchor", i + 1).c_str(), houses->transform());
    anchor->transform()->SetPosition(world);
    AddMeshShape(anchor, StandingBox({12.0f, 0.06f, 11.0f}, 0.04f), {0.52f, 0.62f, 0.3f});  // the yard
    *anchors[i] = anchor;

    engine::GameObject* sign = FarmScene::Solid(fmt::format("House{}Warning", i + 1).c_str(), houses->transform(),
                                                glm::vec3(0.0f), {1.6f, 1.6f, 0.2f}, engine::Color::Yellow());
    sign->transform()->SetPosition(world + glm::vec3(0.0f, kSignHeight, 0.0f));
    FarmScene::Solid("Mark", sign->transform(), {0.0f, 0.1f, -0.6f}, {0.2f, 0.55f, 0.2f}, engine::Color::Red());
    *signs[i] = sign;
  }

  for (int level = 1; level <= kHouseLevels; ++level) {
    const std::string path = TemplatePath(level);
    engine::Templates::Register(path, [level](engine::GameObject& root) { BuildHouseLevel(root, level); });
    *TemplateField(*refs, level) = path;
  }

  scene.isoRef->houses = houses->transform();
  scene.isoRef->houseIsoRef = refs;
}
