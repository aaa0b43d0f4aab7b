#include <gtest/gtest.h>

#include <string>

#include "engine/text/Shaping.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Unicode.h"

namespace {

using engine::Unicode::EncodeUtf8;

TEST(Shaping, ArabicJoinsDropsMarksAndKeepsEverythingElseInLogicalOrder) {
  struct Case {
    const char* what;
    std::string input;
    std::u32string expected;
  };
  const Case cases[] = {
      // seen initial, lam-alef final ligature, meem isolated (alef does not join onwards)
      {"joining forms of a word", "سلام", U"\uFEB3\uFEFC\uFEE1"},
      {"vowel marks dropped", "مَرْحَبًا", U"\uFEE3\uFEAE\uFEA3\uFE92\uFE8E"},
      {"superscript alef dropped", "ٰب", U"\uFE8F"},
      {"placeholder stays in place", "{0} دقيقة", U"{0} \uFEA9\uFED7\uFEF4\uFED8\uFE94"},
      {"percent stays in place", "خصم 10%", U"\uFEA7\uFEBC\uFEE2 10%"},
      {"Arabic-Indic digits kept", "٣ ب", U"\u0663 \uFE8F"},
      {"a line break ends the joining", "بب\nبب", U"\uFE91\uFE90\n\uFE91\uFE90"},
      {"markup kept", "<color=#FF0000>ب</color>", U"<color=#FF0000>\uFE8F</color>"},
      {"Latin untouched", "Level {1}: 25% (x2)", U"Level {1}: 25% (x2)"},
      {"empty", "", U""},
  };
  for (const auto& c : cases) {
    const std::string shaped = engine::Text::ShapeArabic(c.input);
    EXPECT_EQ(shaped, EncodeUtf8(c.expected)) << c.what;
    EXPECT_EQ(engine::Text::ShapeArabic(shaped), shaped) << c.what << ": shaping twice changes nothing";
  }
}

TEST(Shaping, MixedLinesComeOutInVisualOrder) {
  struct Case {
    const char* what;
    std::string line;
    std::u32string expected;
  };
  const Case cases[] = {
      {"Latin paragraph with an Arabic word", "abc سلام def", U"abc \uFEE1\uFEFC\uFEB3 def"},
      // Right to left: the number goes to the left end, digits still in their order, and
      // after Arabic letters the percent sign is read first, so it is drawn left of them.
      {"Arabic paragraph with a number", "سلام 10%", U"%10 \uFEE1\uFEFC\uFEB3"},
      {"Arabic paragraph with a placeholder", "سلام {0}", U"{0} \uFEE1\uFEFC\uFEB3"},
      {"brackets mirrored around Latin", "سلام (abc)", U"(abc) \uFEE1\uFEFC\uFEB3"},
      {"pure Latin", "Level 10", U"Level 10"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::Text::VisualOrder(c.line), EncodeUtf8(c.expected)) << c.what;
}

// Wrapping happens in logical order and each line is reversed on its own, so the first
// words of a right-to-left sentence are on the top line, read from its right end.
TEST(Shaping, RightToLeftTextWrapsBeforeItIsReordered) {
  engine::TextSettings settings;
  settings.fontSize = 20;
  const std::string words[] = {"واحد", "اثنان", "ثلاثة"};
  const std::string sentence = words[0] + " " + words[1] + " " + words[2];
  settings.boxSize = {engine::MeasureText(words[1], settings).x * 1.3f, 200};
  const auto layout = engine::LayoutText(sentence, settings);
  ASSERT_EQ(layout.lineCount, 3);
  ASSERT_EQ(layout.runs.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(layout.runs[i].text, engine::Text::VisualOrder(words[i])) << "line " << i;
    if (i > 0) {
      EXPECT_LT(layout.runs[i].origin.y, layout.runs[i - 1].origin.y);
    }
  }
}

TEST(Shaping, LayoutJoinsUnshapedArabicAndKeepsShapedAsItIs) {
  engine::TextSettings settings;
  settings.boxSize = {500, 50};
  const auto raw = engine::LayoutText("سلام", settings);
  const auto shaped = engine::LayoutText(engine::Text::ShapeArabic("سلام"), settings);
  ASSERT_EQ(raw.runs.size(), 1u);
  ASSERT_EQ(shaped.runs.size(), 1u);
  EXPECT_EQ(raw.runs[0].text, EncodeUtf8(U"\uFEE1\uFEFC\uFEB3"));
  EXPECT_EQ(shaped.runs[0].text, raw.runs[0].text);
}

}  // namespace
