#pragma once
// What the builders of the game scene's parts share: the world root with its reference
// holder, the farm's layout, and a maker of simple solid objects. The scene "GameEnvironment"
// builds the root objects, then hands this to each part's builder in turn; each builder
// makes its objects under `world` and sets its fields of `isoRef`.
//
// The farm runs along the world's -x axis: the factory stands east of the houses, the sheep
// run west past house 1 to house 4, and the depot stands beyond house 4.

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Shape.h"

class IsoRef;

struct FarmScene {
  engine::Transform* world = nullptr;  // the root tagged "World"
  IsoRef* isoRef = nullptr;

  // Layout (world positions). The house anchors are Constants::HousePositionWorld.
  static inline const glm::vec3 kFactoryPosition{335.0f, 0.0f, 6.0f};
  static inline const glm::vec3 kDepotPosition{205.0f, 0.0f, -22.0f};
  static inline const glm::vec3 kResearchCenterPosition{322.0f, 0.0f, -22.0f};
  static inline const glm::vec3 kSilosPosition{0.0f, 0.0f, 0.0f};
  // The walkable ground: a rectangle on y = 0 from kGroundMin to kGroundMax (x and z).
  static inline const glm::vec3 kGroundMin{-40.0f, 0.0f, -70.0f};
  static inline const glm::vec3 kGroundMax{380.0f, 0.0f, 70.0f};

  // A named object under `parent` at a local position and scale, drawn as a solid of one
  // colour (no shape when `kind` is Mesh).
  static engine::GameObject* Solid(const char* name, engine::Transform* parent, const glm::vec3& localPosition,
                                   const glm::vec3& scale, engine::Color color,
                                   engine::ShapeKind kind = engine::ShapeKind::Box);
  // An empty named object under `parent` at a local position.
  static engine::GameObject* Empty(const char* name, engine::Transform* parent,
                                   const glm::vec3& localPosition = glm::vec3(0.0f));
};

// The parts' builders, in the order the scene calls them.
void BuildFactoryAndFlock(FarmScene& scene);  // FactoryScene.cpp
void BuildHouses(FarmScene& scene);           // HousesScene.cpp
void BuildShippingDepot(FarmScene& scene);    // DepotScene.cpp
