// The research centre's and the monument's level models: every level's template is
// registered under the path its holder names, stands on the ground around its origin and
// grows level by level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Shape.h"
#include "game/progression/PrestigeMonumentController.h"
#include "game/progression/ResearchIsoRef.h"
#include "game/scenes/ProgressionBuildingsScene.h"
#include "support/EngineFixture.h"

namespace {

struct Model {
  engine::Bounds bounds;
  std::size_t shapes = 0;
  engine::Bounds roof;  // the part named "Roof", when there is one
};

// Builds one instance of the template under `parent` and measures its shapes in the world.
Model Measure(const std::string& path, engine::Transform* parent = nullptr) {
  Model out;
  engine::GameObject* made = engine::Templates::Instantiate(path, parent);
  if (!made) return out;
  bool first = true;
  for (engine::Shape* shape : made->GetComponentsInChildren<engine::Shape>()) {
    const engine::Bounds b = shape->bounds();
    if (first) out.bounds = b;
    out.bounds.Encapsulate(b);
    first = false;
    ++out.shapes;
    if (shape->gameObject()->Name() == "Roof") out.roof = b;
  }
  return out;
}

// Each level is at least as large as the one before on every axis, and larger on one.
void ExpectGrowth(const std::vector<Model>& models, int firstLevel) {
  for (std::size_t i = 1; i < models.size(); ++i) {
    const glm::vec3 before = models[i - 1].bounds.size(), now = models[i].bounds.size();
    const int level = firstLevel + static_cast<int>(i);
    for (int axis = 0; axis < 3; ++axis) EXPECT_GE(now[axis], before[axis] - 1e-3f) << "level " << level << " axis " << axis;
    EXPECT_TRUE(now.x > before.x + 0.05f || now.y > before.y + 0.05f || now.z > before.z + 0.05f) << "level " << level;
    EXPECT_GT(models[i].shapes, models[i - 1].shapes) << "level " << level;
  }
}

class ProgressionBuildingsTest : public EngineFixture {};

TEST_F(ProgressionBuildingsTest, ResearchCentreLevelsStandOnTheGroundAndGrowUnderTheirWarningSign) {
  engine::GameObject* centre = engine::GameObject::Create("ResearchCenter");
  auto* refs = centre->AddComponent<ResearchIsoRef>();
  progression_buildings::BuildResearchCenterModels(*refs);
  const std::vector<std::string> fields = {refs->ResearchCenterLevel1, refs->ResearchCenterLevel2, refs->ResearchCenterLevel3,
                                           refs->ResearchCenterLevel4, refs->ResearchCenterLevel5, refs->ResearchCenterLevel6,
                                           refs->ResearchCenterLevel7, refs->ResearchCenterLevel8};
  // The warning sign's height over the origin by level, as the building positions table has it.
  const float warning[] = {3.4f, 3.8f, 4.2f, 4.6f, 5.0f, 5.4f, 5.8f, 6.2f};
  std::vector<Model> models;
  for (int level = 1; level <= 8; ++level) {
    const std::string& path = fields[static_cast<std::size_t>(level - 1)];
    EXPECT_EQ(path, "ResearchCenter/Level" + std::to_string(level));
    ASSERT_TRUE(engine::Templates::Exists(path)) << path;
    const Model m = Measure(path);
    ASSERT_GT(m.shapes, 0u) << path;
    EXPECT_NEAR(m.bounds.min().y, 0.0f, 0.01f) << path;
    EXPECT_LT(m.roof.max().y, warning[level - 1]) << path << ": the roof hides the warning sign";
    EXPECT_GT(m.roof.max().y, warning[level - 1] - 1.0f) << path << ": the sign floats far above the roof";
    for (int axis : {0, 2}) EXPECT_LT(std::abs(m.bounds.center[axis]), 2.5f) << path << " is off its origin";
    models.push_back(m);
  }
  ExpectGrowth(models, 1);
  const glm::vec3 small = models.front().bounds.size(), large = models.back().bounds.size();
  EXPECT_NEAR(small.x, 6.0f, 1.0f);
  EXPECT_NEAR(small.y, 4.0f, 0.6f);
  EXPECT_NEAR(small.z, 6.0f, 1.0f);
  EXPECT_NEAR(large.x, 12.0f, 2.0f);
  EXPECT_NEAR(large.y, 10.0f, 1.0f);
  EXPECT_NEAR(large.z, 12.0f, 2.0f);

  // Mirrored in x, as the research centre places it, the top level keeps its size and footing.
  engine::GameObject* mirror = engine::GameObject::Create("Mirror");
  mirror->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
  const Model mirrored = Measure(fields.back(), mirror->transform());
  EXPECT_NEAR(mirrored.bounds.size().x, large.x, 1e-3f);
  EXPECT_NEAR(mirrored.bounds.center.x, -models.back().bounds.center.x, 1e-3f);
  EXPECT_NEAR(mirrored.bounds.min().y, 0.0f, 0.01f);
}

TEST_F(ProgressionBuildingsTest, MonumentLevelsGrowFromABarePlinth) {
  engine::GameObject* placed = engine::GameObject::Create("PrestigeMonument");
  auto* monument = placed->AddComponent<PrestigeMonumentController>();
  monument->buildingTemplates = {"stale"};
  progression_buildings::BuildMonumentModels(*monument);
  ASSERT_EQ(monument->buildingTemplates.size(), 9u);
  std::vector<Model> models;
  for (int level = 0; level <= 8; ++level) {
    const std::string& path = monument->buildingTemplates[static_cast<std::size_t>(level)];
    EXPECT_EQ(path, "PrestigeMonument/Level" + std::to_string(level));
    const Model m = Measure(path);
    ASSERT_GT(m.shapes, 0u) << path;
    EXPECT_NEAR(m.bounds.min().y, 0.0f, 0.01f) << path;
    for (int axis : {0, 2}) {
      EXPECT_NEAR(m.bounds.center[axis], 0.0f, 0.05f) << path;
      EXPECT_LE(m.bounds.size()[axis], 6.6f) << path;
    }
    models.push_back(m);
  }
  // Level 0 is the plinth alone: two low steps.
  EXPECT_EQ(models.front().shapes, 2u);
  EXPECT_NEAR(models.front().bounds.max().y, 1.0f, 0.01f);
  ExpectGrowth(models, 0);
}

}  // namespace
