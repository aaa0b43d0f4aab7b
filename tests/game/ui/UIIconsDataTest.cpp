/*
 * Builds the icon catalogue and checks that its sprites are registered, really drawn and in the
 * order their users index them by. Two helpers do the groundwork: one counts rows in the shipped
 * tables to compare with the level lists, the other judges a picture by its pixels. The last test
 * follows the catalogue's shared instance from before the build to after its destruction.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Texture.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Sprites.h"
#include "game/scenes/IconsScene.h"
#include "game/ui/UIIconsData.h"
#include "support/EngineFixture.h"

namespace {

class UIIconsDataTest : public EngineFixture {
 protected:
  void TearDown() override {
    EngineFixture::TearDown();
    // The sprite registry is global, so it is emptied here to keep one test's pictures from
    // satisfying the next test's lookups.
    engine::ui::Sprites::Clear();
  }

  // Rows of a section of the shipped tables (the lines between its header and "[END]").
  static std::optional<int> ShippedRows(const std::string& section) {
    const auto text = engine::FolderResources(engine::Paths::SourceAssetsFolder()).LoadText("Files/metaData");
    // Without the shipped file there is no count, and the callers skip their comparison rather
    // than fail.
    if (!text) return std::nullopt;
    std::istringstream lines(*text);
    std::string line;
    // The whole line must match, so the brackets in a header matter. If the header isn't found,
    // the stream runs out and the result is 0 rows, not an empty optional.
    while (std::getline(lines, line))
      if (line == section) break;
    std::getline(lines, line);  // the column names
    int rows = 0;
    while (std::getline(lines, line) && line != "[END]") ++rows;
    return rows;
  }

  // A tenth or more of it painted, and a shape (some of it clear) or more than one colour:
  // a picture, not a blank or a flat box.
  static bool Drawn(const engine::ui::Sprite& sprite) {
    const engine::Texture& t = *sprite.texture();
    int painted = 0;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) {
        const engine::Color32 p = t.GetPixel(x, y);
        if (p.a == 0) continue;
        ++painted;
        // Alpha is left out of the packed colour, so pixels that differ only in opacity count as
        // one colour.
        colours.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
      }
    const int all = t.width() * t.height();
    // A 64 x 64 picture has 4096 pixels, and 4096 / 10 rounds down to 409, so at least 410 must be
    // painted. If all 4096 are, a second colour is needed as well.
    return painted > all / 10 && (painted < all || colours.size() > 1);
  }
};

TEST_F(UIIconsDataTest, EverySpriteOfTheCatalogueResolvesAndIsDrawn) {
  UIIconsData* icons = icons_scene::BuildIcons();
  const auto all = icons->AllSprites();
  int lists = 0;
  for (const auto& [field, sprite] : all) {
    SCOPED_TRACE(field);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(engine::ui::Sprites::Find(sprite->name()), sprite) << "registered under its name";
    EXPECT_TRUE(Drawn(*sprite));
    // A bracket in the field name marks an entry of a list, so the check after the loop proves
    // that the lists were walked and not just the single sprites.
    if (field.find('[') != std::string::npos) ++lists;
  }
  EXPECT_GT(lists, 0);
  for (const char* name : {icons_scene::kHandOpen, icons_scene::kHandPress, icons_scene::kRing}) {
    SCOPED_TRACE(name);
    auto sprite = engine::ui::Sprites::Find(name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(Drawn(*sprite));
  }
}

TEST_F(UIIconsDataTest, LevelListsFollowTheTablesAndTheRewardListFollowsRewardType) {
  UIIconsData* icons = icons_scene::BuildIcons();
  EXPECT_EQ(icons->woolLevelSprites.size(), 15u);
  for (int level = 1; level <= 15; ++level)
    EXPECT_EQ(icons->woolLevelSprites[std::size_t(level - 1)]->name(), "Icons/WoolLevel" + std::to_string(level));
  if (auto rows = ShippedRows("HOUSE UPGRADES")) {
    EXPECT_EQ(int(icons->houseLevelSprites.size()), *rows);
  }
  if (auto rows = ShippedRows("[VEHICLE UPGRADES]")) {
    EXPECT_EQ(int(icons->vehicleLevelSprites.size()), *rows);
  }
  // The size is asserted first because the lines below use RewardType values as indices;
  // reordering that enum would pair rewards with the wrong pictures.
  ASSERT_EQ(icons->rewardIconSprites.size(), 8u);
  EXPECT_EQ(icons->rewardIconSprites[std::size_t(RewardType::Cash)], icons->CashSprite);
  EXPECT_EQ(icons->rewardIconSprites[std::size_t(RewardType::GoldenWool)], icons->GoldenWoolSprite);
  EXPECT_EQ(icons->rewardIconSprites[std::size_t(RewardType::SpiritWool)], icons->SpiritWoolSprite);
  EXPECT_EQ(icons->rewardIconSprites[std::size_t(RewardType::GoldenBiscuit)], icons->BiscuitSprite);
  EXPECT_EQ(icons->rewardIconSprites[std::size_t(RewardType::builderOrbs)], icons->OrbBuilderSprite);
  // Lists of features still to come are empty rather than holding stand-in pictures.
  EXPECT_TRUE(icons->commonResearchSprites.empty());
  // The trophies by tier, bronze to platinum.
  ASSERT_EQ(icons->trophiesSprites.size(), 4u);
  const char* tiers[] = {"Trophies/Bronze", "Trophies/Silver", "Trophies/Gold", "Trophies/Platinum"};
  for (std::size_t tier = 0; tier < 4; ++tier) EXPECT_EQ(icons->trophiesSprites[tier]->name(), tiers[tier]);
}

TEST_F(UIIconsDataTest, InstanceIsTheStartedCatalogueOrTheOneInTheScene) {
  EXPECT_EQ(UIIconsData::Instance(), nullptr);
  UIIconsData* icons = icons_scene::BuildIcons();
  EXPECT_EQ(UIIconsData::Instance(), icons) << "found in the scene before it started";
  Frames().RunFrame(1.0 / 30.0);
  EXPECT_EQ(UIIconsData::Instance(), icons);
  engine::Destroy(icons->gameObject());
  // The lookup is made only after another frame, so the destroyed object has been removed by then.
  Frames().RunFrame(1.0 / 30.0);
  EXPECT_EQ(UIIconsData::Instance(), nullptr);
  // A silo permit has no picture of its own here and shares the builder orb's.
  EXPECT_EQ(icons_scene::BuildIcons()->CurrencySprite(RewardType::SiloPermit),
            engine::ui::Sprites::Find(icons_scene::kOrbBuilder));
}

}  // namespace
