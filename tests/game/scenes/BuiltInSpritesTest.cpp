// The built-in sprites: every picture the index lists draws at its size through the game's
// own loader, every picture file is listed, and every sprite name the game looks up while it
// starts and plays is in the index.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Sprites.h"
#include "game/core/DatabaseManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/UiBuild.h"
#include "support/GameSceneFixture.h"

namespace {

namespace fs = std::filesystem;

// Compares the shipped sprite index with the picture files and with the names the running game
// asks for. One test walks the index, loads each row through the sprite lookup, and then walks the
// folder to find pictures without a row. The other plays through several starts and relies on the
// lookup's running record of missing names. Both work on the source assets folder, so the index
// read here and the one the game loads are the same.
fs::path SpritesFolder() { return engine::Paths::SourceAssetsFolder() / "sprites"; }

// A file that cannot be opened reads as empty text, which does not parse, so the result is an
// empty value that the caller's first assertion rejects.
engine::Json ShippedIndex() {
  std::ifstream in(SpritesFolder() / "index.json");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto index = engine::TryParseJson(text);
  return index ? *index : engine::Json();
}

class BuiltInSpritesTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // Set after the base set-up, so that this folder is the one in force when the tests begin.
    engine::Paths::SetAssetsFolder(engine::Paths::SourceAssetsFolder());
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const Logged& l : logged)
      if (l.type == engine::LogType::Error) out.push_back(l.message);
    return out;
  }
};

TEST_F(BuiltInSpritesTest, EveryListedPictureDrawsAtItsSize) {
  const engine::Json index = ShippedIndex();
  ASSERT_TRUE(index.is_object() && !index.empty()) << "assets/sprites/index.json is missing or broken";
  ui_build::UseGameSprites();
  std::set<fs::path> listed;
  for (const auto& [name, row] : index.items()) {
    auto sprite = engine::ui::Sprites::Find(name);
    ASSERT_TRUE(sprite) << name << ": left out of the index (see the errors: " << ::testing::PrintToString(Errors()) << ")";
    const auto& texture = sprite->texture();
    ASSERT_TRUE(texture) << name << ": the picture could not be drawn: " << ::testing::PrintToString(Errors());
    const int w = row["size"][0].get<int>(), h = row["size"][1].get<int>();
    EXPECT_EQ(texture->width(), w) << name;
    EXPECT_EQ(texture->height(), h) << name;
    // A single pixel with some opacity is enough; only a fully transparent picture counts as
    // blank.
    bool shows = false;
    for (const auto& p : texture->Pixels()) shows = shows || p.a > 0;
    EXPECT_TRUE(shows) << name << ": the picture is blank";
    // Normalised on both sides, so that "./a.svg" in a row and "a.svg" from the folder walk
    // compare equal.
    listed.insert(fs::path(row["file"].get<std::string>()).lexically_normal());
  }
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  for (const auto& entry : fs::recursive_directory_iterator(SpritesFolder())) {
    if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
    EXPECT_TRUE(listed.count(entry.path().lexically_relative(SpritesFolder()).lexically_normal()))
        << entry.path() << " is in no row of the index";
  }
}

TEST_F(BuiltInSpritesTest, EveryNameTheGameLooksUpIsListed) {
  // Empties the record of missing names, so that lookups made before this point do not count.
  engine::ui::Sprites::TakeMissing();
  // The loading scene, then a new farm with its tutorial, then a played farm.
  engine::SceneManager::LoadScene(game_scenes::kLoadingScene);
  for (int i = 0; i < 30; ++i) Frames().RunFrame(1.0 / 30.0);
  DatabaseManager::SetBool("ClickerTutorialCompletedKey", false);
  ASSERT_TRUE(LaunchGame());
  RunSeconds(20);
  // The first game is destroyed and the engine and scenes are reset before the second launch, so
  // that it starts anew. The reset scene manager needs the game's scenes registered again before
  // anything can be launched.
  GameController::SharedInstance().Destroy();
  engine::Engine::Reset();
  engine::SceneManager::Reset();
  game_scenes::RegisterGameScenes();
  DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
  ASSERT_TRUE(LaunchGame());
  RunSeconds(20);
  // Nothing has emptied the record since the start of the test, so this covers the loading scene
  // and both farms together.
  const std::vector<std::string> missing = engine::ui::Sprites::TakeMissing();
  EXPECT_TRUE(missing.empty()) << "looked up but not in assets/sprites/index.json: " << ::testing::PrintToString(missing);
}

}  // namespace
