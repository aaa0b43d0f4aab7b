/*
 * Derived tests call Launch first, because the accessors dereference controllers that exist only
 * in a running game. Launch registers a template per building level, points the centre's level
 * paths at them and only then builds the centre. The static row and name helpers need no launched
 * game, and the error counter reads the log that the base fixture gathers.
 */
#pragma once
// The game launched on its built-in tables with the research centre's eight levels given tiny
// test buildings ("Test/ResearchLevel1".."8", one box each), plus helpers for research rows
// of one's own.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Shape.h"
#include "game/core/CurrencyController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/progression/ResearchController.h"
#include "game/progression/ResearchIsoRef.h"
#include "support/GameSceneFixture.h"

class ResearchFixture : public GameSceneFixture {
 protected:
  static std::string TestBuilding(int level) { return "Test/ResearchLevel" + std::to_string(level); }

  // Launches the game and places the research centre again with the test buildings.
  void Launch() {
    // A failed assertion returns from this helper alone, so the calling test carries on.
    ASSERT_TRUE(LaunchGame());
    for (int level = 1; level <= ResearchController::kBuildingLevels; ++level)
      engine::Templates::Register(TestBuilding(level), [](engine::GameObject& root) {
        auto* box = engine::GameObject::Create("Box", root.transform());
        box->AddComponent<engine::Shape>(engine::ShapeKind::Box);
      });
    ResearchIsoRef& refs = *Game().isoController->isoRef->researchIsoRef;
    // The order is the level order: entry level - 1 is written below, so the array needs at least
    // kBuildingLevels entries.
    std::string* paths[] = {&refs.ResearchCenterLevel1, &refs.ResearchCenterLevel2, &refs.ResearchCenterLevel3,
                            &refs.ResearchCenterLevel4, &refs.ResearchCenterLevel5, &refs.ResearchCenterLevel6,
                            &refs.ResearchCenterLevel7, &refs.ResearchCenterLevel8};
    for (int level = 1; level <= ResearchController::kBuildingLevels; ++level) *paths[level - 1] = TestBuilding(level);
    // Must follow the path changes, so that the centre is built from the test names.
    Research().CreateResearchCenter();
  }

  ResearchController& Research() { return *Game().isoController->researchController; }
  CurrencyController& Currencies() { return *Game().currencyController; }
  ResearchModel& Common(int id) { return *Research().commonResearchesDict.At(id); }
  ResearchModel& Epic(int id) { return *Research().epicResearchesDict.At(id); }

  // A model of one's own row.
  static std::shared_ptr<ResearchModel> Row(int id, RESEARCH_TYPE type, float factor, std::vector<double> costs,
                                            int level = 0, int tier = 1, float total = -1) {
    auto data = std::make_shared<ResearchData>();
    data->id = id;
    data->tierId = tier;
    data->researchType = static_cast<int>(type);
    data->factor = factor;
    data->factorType = 1;
    // Read before costs is moved from on the next line. A negative total means one upgrade per
    // listed cost, so three costs give 3.
    data->totalUpgrades = total < 0 ? float(costs.size()) : total;
    data->upgradeCost = std::move(costs);
    return std::make_shared<ResearchModel>(data, level);
  }

  // Counts since logged was last cleared, so clear it before the step under test.
  int Errors(const std::string& part) const {
    int n = 0;
    for (const auto& l : logged)
      if (l.type == engine::LogType::Error && l.message.find(part) != std::string::npos) ++n;
    return n;
  }
};
