/*
 * Tests the sprite index, a JSON file that names sprites and points them at SVG pictures. Each
 * test writes its pictures and index.json into a scratch folder, loads the index with
 * Sprites::UseIndex, which returns how many sprites it accepted, and then checks lookups, the
 * canvas draw list and the logged errors. The pictures have to be written before the index is
 * loaded, since an entry whose file is missing is refused at that point. A picture that exists but
 * cannot be drawn is found out only when an image first needs it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/ui/CanvasDraw.h"
#include "engine/ui/SpriteIndex.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace fs = std::filesystem;

class SpriteIndexTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The process id and the test's name keep the folders of tests running at the same time apart.
    folder = fs::temp_directory_path() / ("marrowby-sprites-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a folder left by an earlier run that ended early may still
    // be here.
    fs::remove_all(folder);
    fs::create_directories(folder / "Hud");
  }
  void TearDown() override {
    UiFixture::TearDown();
    fs::remove_all(folder);
  }
  // The stream is a temporary, closed at the end of the statement, so the text is on the disk when
  // this returns. It makes no folders: only the root and Hud exist.
  void Write(const std::string& file, const std::string& text) { std::ofstream(folder / file, std::ios::binary) << text; }
  static std::string Square(const char* colour) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill=")") +
           colour + R"("/></svg>)";
  }
  // Counts the logged errors that contain the given text. An empty text is found in every message,
  // so Errors("") counts all errors.
  int Errors(const std::string& part) const {
    return int(std::count_if(logged.begin(), logged.end(), [&](const Logged& l) {
      return l.type == LogType::Error && l.message.find(part) != std::string::npos;
    }));
  }
  // Every call adds another 100 x 100 image to the canvas, and it stays there for later calls of
  // Draw in the same test.
  Image* ImageOf(const char* sprite) {
    Image* image = MakeImage(sprite, nullptr, {0.5f, 0.5f}, {100, 100})->GetComponent<Image>();
    image->SetSprite(sprite);
    return image;
  }
  // Collects the commands of the whole canvas into a new list without running a frame.
  static DrawList Draw() {
    DrawList list;
    AppendCanvasDrawCommands(list);
    return list;
  }
  fs::path folder;
};

TEST_F(SpriteIndexTest, PicturesAreDrawnWhenFirstNeededAndKept) {
  Write("Hud/Red.svg", Square("#ff0000"));
  Write("sheet.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4">)"
                     R"(<rect width="4" height="4" fill="#00ff00"/><rect x="4" width="4" height="4" fill="#0000ff"/></svg>)");
  // A border is either four numbers, the last of them the top, or one number alone.
  Write("index.json", R"({
    "Hud/Red": {"file": "Hud/Red.svg", "size": [16, 16], "border": [1, 2, 3, 4]},
    "Left": {"file": "sheet.svg", "size": [8, 4], "rect": [0, 0, 4, 4]},
    "Right": {"file": "sheet.svg", "size": [8, 4], "rect": [4, 0, 4, 4], "border": 1}
  })");
  ASSERT_EQ(Sprites::UseIndex(folder / "index.json"), 3u);
  auto red = Sprites::Find("Hud/Red");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->size(), glm::vec2(16, 16)) << "known before the picture is drawn";
  EXPECT_EQ(red->border().top, 4);

  Image* image = ImageOf("Hud/Red");
  image->SetNativeSize();
  EXPECT_EQ(Rt(image->gameObject())->size(), glm::vec2(16, 16));
  DrawList list = Draw();
  ASSERT_EQ(list.commands.size(), 1u);
  const auto& texture = list.commands[0].texture;
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 16);
  // The SVG is 8 x 8 and the index asks for 16 x 16, so there is a pixel (8, 8) only because the
  // picture is drawn at the index's size.
  EXPECT_EQ(texture->GetPixel(8, 8), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(Draw().commands[0].texture, texture) << "drawn once, then kept";

  // Two sprites of one sheet share its texture, each with its own part.
  auto left = Sprites::Find("Left"), right = Sprites::Find("Right");
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->texture(), right->texture());
  EXPECT_EQ(right->rect(), Rect(4, 0, 4, 4));
  // The texture is the whole sheet, so pixels are counted from the sheet's corner: x = 6 falls in
  // the right half, from 4 to 8, which is blue.
  EXPECT_EQ(right->texture()->GetPixel(6, 2), (Color32{0, 0, 255, 255}));

  // Code-registered sprites come first, and clearing them leaves the index's.
  Sprites::Register("Hud/Red", std::make_shared<Texture>(2, 2, Color32{9, 9, 9, 255}));
  EXPECT_EQ(Sprites::Find("Hud/Red")->size(), glm::vec2(2, 2));
  Sprites::Clear();
  // The very same object as before: the registered sprite only hid the index's one.
  EXPECT_EQ(Sprites::Find("Hud/Red"), red);
  EXPECT_TRUE(logged.empty() || Errors("") == 0);
}

TEST_F(SpriteIndexTest, BadFilesLeaveTheirSpriteOutOrBlankWithOneErrorNamingThem) {
  Write("Hud/Good.svg", Square("#ffffff"));
  Write("Hud/Empty.svg", "");
  Write("Hud/NotXml.svg", "a sheep");
  // Good.svg does exist beside this file; the picture counts as one that cannot be drawn because
  // it refers to another file.
  Write("Hud/External.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><image href="Good.svg" width="8" height="8"/></svg>)");
  // The first five entries are well formed and differ only in their files. The others each break
  // one rule: a path that leaves the folder, an absolute path, a size that is absent, too large or
  // not whole, a negative border, or a rect from 4 to 12 in a picture 8 wide.
  Write("index.json", R"({
    "Good": {"file": "Hud/Good.svg", "size": [8, 8]},
    "Missing": {"file": "Hud/Missing.svg", "size": [8, 8]},
    "Empty": {"file": "Hud/Empty.svg", "size": [8, 8]},
    "NotXml": {"file": "Hud/NotXml.svg", "size": [8, 8]},
    "External": {"file": "Hud/External.svg", "size": [8, 8]},
    "Outside": {"file": "../index.json", "size": [8, 8]},
    "Absolute": {"file": "/etc/hostname", "size": [8, 8]},
    "NoSize": {"file": "Hud/Good.svg"},
    "HugeSize": {"file": "Hud/Good.svg", "size": [100000, 8]},
    "HalfPixel": {"file": "Hud/Good.svg", "size": [7.5, 8]},
    "BadBorder": {"file": "Hud/Good.svg", "size": [8, 8], "border": -2},
    "BadRect": {"file": "Hud/Good.svg", "size": [8, 8], "rect": [4, 4, 8, 8]},
    "BadText": {"file": "Hud/Good.svg", "size": [8, 8], "text": {"value": 7}},
    "NotARow": 12
  })");
  ASSERT_EQ(Sprites::UseIndex(folder / "index.json"), 4u) << "Good, Empty, NotXml, External";
  for (const char* gone : {"Missing", "Outside", "Absolute", "NoSize", "HugeSize", "HalfPixel", "BadBorder", "BadRect",
                           "BadText", "NotARow"}) {
    EXPECT_FALSE(Sprites::Find(gone)) << gone;
    // With its quotes the search matches the sprite's name alone, and not a file name such as
    // Missing.svg.
    EXPECT_EQ(Errors(std::string("\"") + gone + "\""), 1) << gone;
  }
  EXPECT_EQ(Errors("Missing.svg"), 1);

  // Files that are there but cannot be drawn: the images draw nothing at all, and each file
  // is named once however often it is drawn.
  for (const char* blank : {"Empty", "NotXml", "External"}) ImageOf(blank);
  Draw();
  EXPECT_TRUE(Draw().commands.empty());
  for (const char* file : {"Empty.svg", "NotXml.svg", "External.svg"}) EXPECT_EQ(Errors(file), 1) << file;
  ImageOf("Good");
  // The three blank images are still on the canvas, so the single command is Good's.
  EXPECT_EQ(Draw().commands.size(), 1u);

  // A broken or missing index gives no sprites, and the game goes on.
  Write("broken.json", "{\"Good\": ");
  EXPECT_EQ(Sprites::UseIndex(folder / "broken.json"), 0u);
  // Good came from the index loaded before, so a failed load also drops the sprites that were
  // there.
  EXPECT_FALSE(Sprites::Find("Good"));
  EXPECT_EQ(Sprites::UseIndex(folder / "none.json"), 0u);
  EXPECT_EQ(Errors("broken.json"), 1);
  EXPECT_EQ(Errors("none.json"), 1);
}

TEST_F(SpriteIndexTest, CaptionsAreTextOverThePictureScaledWithIt) {
  Write("badge.svg", Square("#ffffff"));
  // A 64-pixel badge with "12" centred 16 pixels from its right and bottom edges.
  Write("index.json", R"({"Badge": {"file": "badge.svg", "size": [64, 64],
    "text": {"value": "12", "at": [48, 48], "size": 16, "color": "#ff0000", "bold": true}}})");
  ASSERT_EQ(Sprites::UseIndex(folder / "index.json"), 1u);
  Image* image = ImageOf("Badge");  // 100 x 100 at the screen's centre: (320, 430) to (420, 530)
  image->SetColor(Color(1, 1, 1, 0.5f));
  DrawList list = Draw();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].kind, DrawKind::Triangles);
  const DrawCommand& text = list.commands[1];
  ASSERT_EQ(text.kind, DrawKind::Text);
  EXPECT_EQ(text.text, "12");
  EXPECT_TRUE(text.bold);
  // The caption grows with the picture: 64 pixels are shown over 100, so size 16 becomes 25.
  EXPECT_NEAR(text.fontSize, 16 * 100.0f / 64, 1e-3);
  EXPECT_EQ(text.color, Color(1, 0, 0, 0.5f)) << "tinted and faded with the image";
  // Centred at (320 + 75, 430 + 25): the baseline's left end lies left of and below it.
  EXPECT_LT(text.origin.x, 395);
  // With a font size of 25 the left end must lie between 360 and 395.
  EXPECT_GT(text.origin.x, 395 - text.fontSize * 1.4f);
  // The expected baseline is 455 - 8.75 = 446.25, give or take 6.25, which leaves room for
  // differences in font metrics.
  EXPECT_NEAR(text.origin.y, 455 - text.fontSize * 0.35f, text.fontSize * 0.25f);
}
