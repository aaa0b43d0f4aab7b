/*
 * Places the farm's ten silos in the world, each with a pad, a tap collider and five ready-made
 * level models, and returns the component that holds the references to them.
 */
#include "game/scenes/SilosScene.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Shape.h"
#include "game/core/Constants.h"
#include "game/farm/Silo.h"
#include "game/farm/SiloIsoRef.h"
#include "game/scenes/FarmScene.h"

namespace silos_scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;

const Color kPad(0.55f, 0.45f, 0.32f, 1.0f);
const Color kRoof(0.62f, 0.22f, 0.18f, 1.0f);

// Level 1 a small grey bin, level 5 a tall shining tower.
void BuildLevelModel(GameObject* silo, int level) {
  // The models share their names with the first five places, so a search by name has to start from
  // the right parent.
  GameObject* model = FarmScene::Empty(("Silo" + std::to_string(level)).c_str(), silo->transform());
  // From level 1 to level 5 the height goes from 4 to 10, the radius from 1.6 to 2.2 and the grey
  // from 0.55 to 0.91.
  const float height = 4.0f + 1.5f * float(level - 1);
  const float radius = 1.6f + 0.15f * float(level - 1);
  const float shine = 0.55f + 0.09f * float(level - 1);
  // Cylinders are 2 units tall at scale 1.
  FarmScene::Solid("Bin", model->transform(), {0.0f, height * 0.5f, 0.0f}, {radius * 2.0f, height * 0.5f, radius * 2.0f},
                   Color(shine, shine, shine * 1.05f, 1.0f), ShapeKind::Cylinder);
  FarmScene::Solid("Roof", model->transform(), {0.0f, height + 0.6f, 0.0f}, {radius * 2.2f, 1.2f, radius * 2.2f}, kRoof,
                   ShapeKind::Cone);
  model->SetActive(level == 1);
}

}  // namespace

SiloIsoRef* BuildSilos(engine::Transform* world) {
  GameObject* silos = FarmScene::Empty("Silos", world, FarmScene::kSilosPosition);
  auto* refs = silos->AddComponent<SiloIsoRef>();
  // Lets the loop reach ten separately named fields by index. If kSilos grew without new entries
  // here, the loop would write through a null pointer.
  engine::Handle<GameObject>* slots[SiloIsoRef::kSilos] = {&refs->silo1, &refs->silo2, &refs->silo3, &refs->silo4,
                                                           &refs->silo5, &refs->silo6, &refs->silo7, &refs->silo8,
                                                           &refs->silo9, &refs->silo10};
  for (int i = 0; i < SiloIsoRef::kSilos; ++i) {
    GameObject* silo = FarmScene::Empty(("Silo" + std::to_string(i + 1)).c_str(), silos->transform(),
                                        Constants::SilosPositionWorld[std::size_t(i)] - FarmScene::kSilosPosition);
    silo->AddComponent<Silo>();
    FarmScene::Solid("Pad", silo->transform(), {0.0f, 0.1f, 0.0f}, {4.5f, 0.2f, 4.5f}, kPad, ShapeKind::Cylinder);
    for (int level = 1; level <= SiloIsoRef::kLevels; ++level) BuildLevelModel(silo, level);
    // Taps hit the whole tower, whatever its level.
    auto* collider = silo->AddComponent<engine::BoxCollider>();
    collider->size = {4.5f, 12.0f, 4.5f};
    // Half the height, so the box stands on the ground and rises to 12, above the tallest bin.
    collider->center = {0.0f, 6.0f, 0.0f};
    *slots[i] = silo;
  }
  // Comes after the loop because the fields are only set there.
  refs->AssignSiloRefs();
  return refs;
}

}  // namespace silos_scene
