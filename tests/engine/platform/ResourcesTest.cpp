/*
 * Checks how resource names turn into file contents, on a scratch assets folder and on the
 * in-memory store. The fixture writes a small tree with competing extensions, plus one file just
 * outside it, and each test asks for names and compares the bytes or expects nothing back. Text
 * and byte loads try different extensions, and both refuse names that could leave the folder. The
 * last tests change the process-wide assets folder and current resources, and put the defaults
 * back before they end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/platform/Paths.h"
#include "engine/platform/PlatformTestFolders.h"
#include "engine/platform/Resources.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as given. The temporary stream closes at the end of the statement,
// so the text is on disk when Put returns.
void Put(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class FolderResourcesTest : public ::testing::Test {
 protected:
  // metaData exists as .txt and .json to show which wins, and secret.txt lies one level above the
  // assets, where only an escaping name can reach it.
  FolderResourcesTest() {
    Put(assets / "Files/metaData.txt", "[INITIAL GAMESTATE]\n");
    Put(assets / "Files/metaData.json", "{\"json\": true}");
    Put(assets / "Files/config.json", "{}");
    Put(assets / "Files/raw", "no extension");
    Put(assets / "Files/Nested/table.txt", "nested");
    Put(temp / "secret.txt", "outside the assets");
  }
  // The order of these members matters, as each is built from the one before. resources is built
  // before the constructor body writes the files, so lookups must happen at load time.
  platformtest::TempFolder temp;
  fs::path assets = temp / "assets";
  engine::FolderResources resources{assets};
};

TEST_F(FolderResourcesTest, FindsByNameTryingTxtThenJsonThenTheBareName) {
  EXPECT_EQ(resources.LoadText("Files/metaData"), "[INITIAL GAMESTATE]\n");  // .txt before .json
  EXPECT_EQ(resources.LoadText("Files/config"), "{}");
  EXPECT_EQ(resources.LoadText("Files/raw"), "no extension");
  EXPECT_EQ(resources.LoadText("Files/Nested/table"), "nested");
  // A name with its extension is found by the last try, the bare name, after metaData.json.txt and
  // metaData.json.json miss.
  EXPECT_EQ(resources.LoadText("Files/metaData.json"), "{\"json\": true}");
}

TEST_F(FolderResourcesTest, MissingAndFolderNamesAreAbsent) {
  EXPECT_EQ(resources.LoadText("Files/LanguageFile"), std::nullopt);
  EXPECT_EQ(resources.LoadText("Files"), std::nullopt);
  EXPECT_EQ(resources.LoadText("Files/Nested"), std::nullopt);
  EXPECT_EQ(engine::FolderResources(temp / "no-assets-here").LoadText("Files/metaData"), std::nullopt);
}

TEST_F(FolderResourcesTest, NamesLeavingTheAssetsFolderAreRefused) {
  // "../secret" would otherwise find temp/secret.txt.
  const std::vector<std::string> names{"../secret", "Files/../../secret", "..", "/etc/passwd",
                                       (temp / "secret").string(), "", "Files//metaData", "./Files/metaData",
                                       "Files\\metaData", "Files/metaData/"};
  // Several of these would reach a real file if joined to the folder, such as Files//metaData, so
  // nullopt shows a refusal and not just a miss.
  for (const std::string& name : names) {
    EXPECT_EQ(resources.LoadText(name), std::nullopt) << name;
    EXPECT_FALSE(engine::Resources::IsSafeName(name)) << name;
  }
  // The explicit length of 15 keeps the NUL inside the view; as a plain C string the name would
  // end at "Files/meta" and pass.
  EXPECT_FALSE(engine::Resources::IsSafeName(std::string_view("Files/meta\0Data", 15)));
  // Two dots inside a longer component are no step to the parent folder.
  EXPECT_TRUE(engine::Resources::IsSafeName("Files/my..data"));
}

TEST_F(FolderResourcesTest, LoadsBytesAsStoredTryingTheBareNameThenPictureExtensions) {
  const std::string gif("GIF89a\0\xff\r\n\xef\xbb\xbf", 13);  // a NUL, a CR LF and a BOM-like run kept
  Put(assets / "Files/Card.gif", gif);
  Put(assets / "Files/Card.png", "png comes after gif");
  Put(assets / "Files/Icon.png", "\x89PNG");
  const auto bytes = [](const std::string& text) { return engine::Bytes(text.begin(), text.end()); };
  EXPECT_EQ(resources.LoadBytes("Files/Card"), bytes(gif));
  EXPECT_EQ(resources.LoadBytes("Files/Icon"), bytes("\x89PNG"));
  EXPECT_EQ(resources.LoadBytes("Files/raw"), bytes("no extension"));
  EXPECT_EQ(resources.LoadBytes("Files/Card.png"), bytes("png comes after gif"));
  // Text resources are not found by their text extensions, and unsafe names are refused.
  EXPECT_EQ(resources.LoadBytes("Files/config"), std::nullopt);
  EXPECT_EQ(resources.LoadBytes("Files/Nested"), std::nullopt);
  // This names an existing file exactly, so only the name check keeps it out.
  EXPECT_EQ(resources.LoadBytes("../secret.txt"), std::nullopt);
}

TEST_F(FolderResourcesTest, DefaultFolderFollowsThePathsSetting) {
  engine::Paths::SetAssetsFolder(assets);
  EXPECT_EQ(engine::FolderResources().LoadText("Files/raw"), "no extension");
  engine::Paths::Reset();
}

TEST(MemoryResources, HoldsTextsRecordsRequestsAndRefusesUnsafeNames) {
  engine::MemoryResources resources;
  resources.Add("Files/gameState", "state");
  resources.Add("../x", "never served");
  EXPECT_EQ(resources.LoadText("Files/gameState"), "state");
  EXPECT_EQ(resources.LoadText("../x"), std::nullopt);
  resources.Remove("Files/gameState");
  EXPECT_EQ(resources.LoadText("Files/gameState"), std::nullopt);
  // Requests are recorded in order whatever their result: one served, one refused, one for a
  // removed text.
  EXPECT_EQ(resources.Requests(), (std::vector<std::string>{"Files/gameState", "../x", "Files/gameState"}));
  resources.AddBytes("Files/Card", engine::Bytes{0x47, 0x00, 0xff});
  EXPECT_EQ(resources.LoadBytes("Files/Card"), (engine::Bytes{0x47, 0x00, 0xff}));
  EXPECT_EQ(resources.LoadBytes("Files/None"), std::nullopt);

  auto shared = std::make_shared<engine::MemoryResources>();
  engine::Resources::SetCurrent(shared);
  EXPECT_EQ(&engine::Resources::Current(), shared.get());
  engine::Resources::SetCurrent(nullptr);
  // Null brings back the default, a FolderResources, and does not leave the game without
  // resources.
  EXPECT_NE(dynamic_cast<engine::FolderResources*>(&engine::Resources::Current()), nullptr);
}

}  // namespace
