// A visit to the island in a whole game: the island button flies the camera to the island's
// view at its field of view, within the view's bounds, and the picture there shows the sea
// round the island where the farm showed its grass.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/image/Png.h"
#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

class IslandVisitScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("island_visit");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }
};

TEST_F(IslandVisitScenario, TheIslandButtonFliesToTheIslandAndOnlyTheIslandIsDrawn) {
  scenario::SeedStore(data, [] {
    DatabaseManager::SetBool("IsLevelUpgraded", true);
    DatabaseManager::SetBool("IsNotificationClicked", true);
  });
  const scenario::ScenarioRun run = scenario::Play("island_visit.txt", data, "--now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 2u) << run.out;
  EXPECT_FLOAT_EQ(run.states[0]["camera"]["fov"].get<float>(), 18.0f);

  const auto& camera = run.states[1]["camera"];
  EXPECT_FLOAT_EQ(camera["fov"].get<float>(), 23.0f);
  const float x = camera["x"], y = camera["y"];
  const auto& bounds = camera["bounds"];
  EXPECT_NEAR(x, 8.0f, 0.01f);  // over the statue
  EXPECT_GE(x, bounds["minX"].get<float>());
  EXPECT_LE(x, bounds["maxX"].get<float>());
  EXPECT_GE(y, std::min(bounds["minY"].get<float>(), bounds["maxY"].get<float>()) - 0.01f);
  EXPECT_LE(y, std::max(bounds["minY"].get<float>(), bounds["maxY"].get<float>()) + 0.01f);

  // Above the island, under the top of the screen: open sea, blue over green.
  std::ifstream in(data / "island.png", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  engine::Texture picture;
  ASSERT_TRUE(engine::Png::Decode(bytes, picture));
  const int row = picture.height() - 150;  // pixel rows count from the bottom
  for (int column : {100, 370, 640}) {
    const engine::Color32 sea = picture.GetPixel(column, row);
    EXPECT_GT(sea.b, sea.g) << column;
    EXPECT_GT(sea.b, sea.r) << column;
  }
}

}  // namespace
