// The island's building models: every building has a template for each level from the
// marked plot up, each stands on the ground around its origin within its plot's room, and
// the building grows from level 1 to the top.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Shape.h"
#include "game/core/BaseBuildingType.h"
#include "game/scenes/IslandBuildingsScene.h"
#include "support/EngineFixture.h"

namespace {

using island_buildings::IslandBuildingTemplatePath;
using island_buildings::kMaxLevel;

// The box around all shapes of one instantiated template. When shapes is 0 the template could not
// be made or has no shapes, and bounds then means nothing, so callers check the count first.
struct Model {
  engine::Bounds bounds;
  std::size_t shapes = 0;
};

Model Measure(const std::string& path) {
  Model out;
  engine::GameObject* made = engine::Templates::Instantiate(path);
  if (!made) return out;
  for (engine::Shape* shape : made->GetComponentsInChildren<engine::Shape>()) {
    // The first shape seeds the box. Encapsulating into a default Bounds instead would mix that
    // default box into the result and could hide a model that floats above the ground.
    if (out.shapes == 0) out.bounds = shape->bounds();
    out.bounds.Encapsulate(shape->bounds());
    ++out.shapes;
  }
  return out;
}

const BaseBuildingType kTypes[] = {BaseBuildingType::Castle, BaseBuildingType::Temple, BaseBuildingType::Balloon,
                                   BaseBuildingType::Statue, BaseBuildingType::Nest};

class IslandBuildingsTest : public EngineFixture {};

// Levels 0 and 5 are the ends of the range and pass without a log. Level 6 becomes Level5 and
// level -1 becomes Level0, each with exactly one error.
TEST_F(IslandBuildingsTest, PathsNameTheBuildingAndClampTheLevel) {
  struct Case {
    BaseBuildingType type;
    int level;
    const char* path;
    bool error;
  };
  const Case cases[] = {
      {BaseBuildingType::Castle, 0, "IslandBuildings/Castle/Level0", false},
      {BaseBuildingType::Temple, 3, "IslandBuildings/Temple/Level3", false},
      {BaseBuildingType::Balloon, 5, "IslandBuildings/Balloon/Level5", false},
      {BaseBuildingType::Statue, 1, "IslandBuildings/Statue/Level1", false},
      {BaseBuildingType::Nest, 6, "IslandBuildings/Nest/Level5", true},
      {BaseBuildingType::Statue, -1, "IslandBuildings/Statue/Level0", true},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the count below belongs to this one call.
    logged.clear();
    EXPECT_EQ(IslandBuildingTemplatePath(c.type, c.level), c.path);
    EXPECT_EQ(logged.size(), c.error ? 1u : 0u) << c.path;
    if (!logged.empty()) {
      EXPECT_EQ(logged.front().type, engine::LogType::Error);
    }
  }
}

TEST_F(IslandBuildingsTest, EveryLevelStandsOnTheGroundNearItsOriginAndTheBuildingsGrow) {
  island_buildings::RegisterIslandBuildingModels();
  for (BaseBuildingType type : kTypes) {
    std::vector<Model> models;
    for (int level = 0; level <= kMaxLevel; ++level) {
      const std::string path = IslandBuildingTemplatePath(type, level);
      ASSERT_TRUE(engine::Templates::Exists(path)) << path;
      const Model m = Measure(path);
      ASSERT_GT(m.shapes, 0u) << path;
      EXPECT_NEAR(m.bounds.min().y, 0.0f, 0.01f) << path;
      // Axes 0 and 2 are x and z, the footprint. Height has its own limit below because a model
      // rises from y = 0 and is not centred on it.
      for (int axis : {0, 2}) {
        EXPECT_LT(std::abs(m.bounds.center[axis]), 1.0f) << path << " is off its origin";
        EXPECT_LE(m.bounds.size()[axis], 10.5f) << path;
      }
      EXPECT_LE(m.bounds.size().y, 12.0f) << path;
      // One entry is added per level from 0 up, and a failed ASSERT leaves the test, so the index
      // into models is always the level.
      models.push_back(m);
    }
    // The plot is flat: stones and stakes, nothing taller than a stake.
    EXPECT_LT(models.front().bounds.size().y, 1.0f) << ToString(type);
    // Starts at 2 so that level 1 is not compared with the plot at index 0, which is no smaller
    // version of the building.
    for (int level = 2; level <= kMaxLevel; ++level) {
      const Model& before = models[static_cast<std::size_t>(level - 1)];
      const Model& now = models[static_cast<std::size_t>(level)];
      const glm::vec3 a = before.bounds.size(), b = now.bounds.size();
      const std::string at = ToString(type) + " level " + std::to_string(level);
      // No axis may shrink, with 0.001 of slack for float rounding.
      for (int axis = 0; axis < 3; ++axis) EXPECT_GE(b[axis], a[axis] - 1e-3f) << at << " axis " << axis;
      // At least one axis must also grow visibly: a height going from 4.00 to 4.04 is not enough,
      // 4.00 to 4.06 is.
      EXPECT_TRUE(b.x > a.x + 0.05f || b.y > a.y + 0.05f || b.z > a.z + 0.05f) << at;
      EXPECT_GT(now.shapes, before.shapes) << at;
    }
    // The finished building stands well above its first level.
    EXPECT_GT(models.back().bounds.size().y, models[1].bounds.size().y + 1.0f) << ToString(type);
  }
  EXPECT_TRUE(logged.empty());
}

TEST_F(IslandBuildingsTest, RegisteringAgainKeepsTemplatesThatExist) {
  const std::string kept = IslandBuildingTemplatePath(BaseBuildingType::Temple, 2);
  // Registered first, with a single box, so the shape count later tells which of the two
  // registrations won.
  engine::Templates::Register(kept, [](engine::GameObject& root) { root.AddComponent<engine::Shape>(engine::ShapeKind::Box); });
  island_buildings::RegisterIslandBuildingModels();
  island_buildings::RegisterIslandBuildingModels();
  EXPECT_EQ(Measure(kept).shapes, 1u);
  // The neighbouring level was not registered beforehand, so it must have come from the scene's
  // own models. This shows that the existing template did not stop the rest from being registered.
  EXPECT_GT(Measure(IslandBuildingTemplatePath(BaseBuildingType::Temple, 3)).shapes, 1u);
  EXPECT_TRUE(logged.empty());
}

}  // namespace
