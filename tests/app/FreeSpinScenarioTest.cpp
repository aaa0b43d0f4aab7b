// A free spin played by touch through a scripted headless run: the boost tab's spin row, the
// wheel's first prize and weight moves, the kept double-cash boost, and the warning of a
// spin without a credit.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/Transform.h"
#include "game/core/DatabaseManager.h"
#include "game/scenes/BoostsScene.h"
#include "game/ui/HudView.h"
#include "game/ui/HudViewNames.h"
#include "tests/app/ScenarioRun.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;

bool Lists(const nlohmann::ordered_json& views, const std::string& name) {
  for (const auto& v : views)
    if (v == name) return true;
  return false;
}

class FreeSpinScenario : public EngineFixture {
 protected:
  fs::path data = scenario::ScratchFolder("free_spin");
  void SetUp() override {
    EngineFixture::SetUp();
    fs::remove_all(data);
  }
  void TearDown() override {
    fs::remove_all(data);
    EngineFixture::TearDown();
  }

  static bool HasDescendant(const engine::Transform& at, const std::string& name) {
    for (const engine::Transform* child : at.Children())
      if (child->gameObject()->Name() == name || HasDescendant(*child, name)) return true;
    return false;
  }
  // Whether the boost tab has its spin row yet (its page's own template, not a stand-in).
  static bool BoostTabHasSpinRow() {
    boosts_scene::RegisterBoostViews();
    const std::string path = HudViewTemplatePath(HudView::BoostsNewView);
    if (!engine::Templates::Exists(path)) return false;
    engine::GameObject* page = engine::Templates::Instantiate(path);
    return page && HasDescendant(*page->transform(), "BoostRow2");
  }
};

TEST_F(FreeSpinScenario, AStoredCreditSpinsForFourAndTheKeepButtonStartsTheBoost) {
  if (!BoostTabHasSpinRow())
    GTEST_SKIP() << "the boost tab has no \"BoostRow2\" yet: the scenario opens the wheel through it";
  scenario::SeedStore(data, [] { DatabaseManager::SetInt("SpinWheelCountKey", 1); });
  const ScenarioRun run = scenario::Play("free_spin.txt", data, "--now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 3u) << run.out;

  const auto& spun = run.states[0];
  EXPECT_EQ(spun["spin"]["credits"], 0);
  EXPECT_EQ(spun["spin"]["lifetime"], 1);
  EXPECT_EQ(spun["spin"]["prize"], 4);
  EXPECT_EQ(spun["spin"]["weights"], nlohmann::ordered_json::parse("[47, 32, 11, 10]"));

  const auto& kept = run.states[1];
  const auto& cash = kept["boosts"][1];
  EXPECT_EQ(cash["type"], 1);
  EXPECT_EQ(cash["active"], true);
  // id 26 hours, less the two seconds waited (and a frame).
  EXPECT_NEAR(cash["remaining"].get<double>(), 4 * 3600 - 2, 1.0);
  EXPECT_EQ(kept["boostEffects"]["cashMultiplier"], 4);

  const auto& refused = run.states[2];
  EXPECT_TRUE(Lists(refused["views"], "DialogView")) << refused["views"];
  EXPECT_EQ(refused["payoutSwitch"], true);
  EXPECT_EQ(refused["spin"]["lifetime"], 1);
}

}  // namespace
