// A prestige's farm picture shared by touch through a scripted headless run: the picture
// drawn offscreen and written with its key colour made transparent, its bubble and view,
// the copy and text in the share folder, and the prestige share reward.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/Texture.h"
#include "engine/image/Png.h"
#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;

std::string ReadRaw(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Lists(const nlohmann::ordered_json& views, const std::string& name) {
  for (const auto& v : views)
    if (v == name) return true;
  return false;
}

class PrestigeShareScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("prestige-share");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }
};

TEST_F(PrestigeShareScenario, APrestigePictureIsSharedIntoTheFolderAndPaysTheShareReward) {
  scenario::SeedStore(data, [] { DatabaseManager::SetDouble("TotalPrestigeEarning", 1e14); });
  const fs::path shared = data / "shared";
  const ScenarioRun run =
      scenario::Play("prestige_share.txt", data, "--now 2030-01-01T10:00:00Z --share-dir " + shared.string());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 2u) << run.out;
  const auto& open = run.states[0];
  const auto& after = run.states[1];

  // One capture, shown in the share view.
  EXPECT_EQ(open["screenshots"]["farm"], 1);
  EXPECT_EQ(open["screenshots"]["island"], 0);
  EXPECT_TRUE(Lists(open["views"], "MapScreenShotView")) << open["views"].dump();
  EXPECT_EQ(open["shares"], nlohmann::ordered_json::array());

  // The picture: 740 x 960, transparent exactly where a pixel has the colour of one of the
  // first four (the frame's key colour), and drawn everywhere else.
  const fs::path picture = data / "persistent" / "MapScreenShot.png";
  const std::string bytes = ReadRaw(picture);
  engine::Texture texture;
  ASSERT_TRUE(engine::Png::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), texture));
  ASSERT_EQ(texture.width(), 740);
  ASSERT_EQ(texture.height(), 960);
  const auto& pixels = texture.Pixels();
  using Rgb = std::tuple<int, int, int>;
  std::set<Rgb> keys;
  for (int i = 0; i < 4; ++i) keys.insert({pixels[i].r, pixels[i].g, pixels[i].b});
  int transparent = 0, wrong = 0;
  for (const auto& p : pixels) {
    const bool keyed = keys.count({p.r, p.g, p.b}) > 0;
    transparent += p.a == 0;
    wrong += keyed != (p.a == 0);
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(transparent, 0);
  EXPECT_LT(transparent, int(pixels.size()) / 2) << "the picture is mostly there";

  // One completed share: the copy equals the picture, its text holds the hashtag and link.
  ASSERT_EQ(after["shares"].size(), 1u) << after.dump();
  const auto& share = after["shares"][0];
  EXPECT_EQ(share["ok"], true);
  const std::string file = share["file"];
  EXPECT_TRUE(file.starts_with("Marrowby-20300101-")) << file;
  EXPECT_TRUE(file.ends_with("-1.png")) << file;
  EXPECT_EQ(ReadRaw(shared / file), bytes);
  const std::string text = ReadRaw(shared / (file.substr(0, file.size() - 4) + ".txt"));
  EXPECT_TRUE(text.starts_with(share["subject"].get<std::string>() + "\n\n")) << text;
  EXPECT_NE(text.find(" #Marrowby \n"), std::string::npos) << text;
  EXPECT_NE(text.find("https://example.com/marrowby/farm-photo"), std::string::npos) << text;
  EXPECT_FALSE(Lists(after["views"], "MapScreenShotView")) << "sharing closes the view";

  // After a prestige a completed share pays the fixed reward.
  EXPECT_EQ(after["cash"].get<double>() - open["cash"].get<double>(), 1'000'000.0);

  for (const char* event : {"UI_Share_Impression", "UI_Share_Open", "UI_Share_Reward"}) {
    SCOPED_TRACE(event);
    EXPECT_EQ(scenario::EventsPerSink(data, event), (std::map<std::string, int>{{"engine", 1}, {"firebase", 1}}));
  }
}

}  // namespace
