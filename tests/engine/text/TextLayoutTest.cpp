/*
 * Exercises LayoutText, which breaks text into lines and font runs and places them in a box. Many
 * box widths are derived from MeasureText, so that those expectations follow the real font rather
 * than fixed numbers. Lines() regroups the flat run list by baseline for checks made line by line.
 * The y axis points up, so an upper line has the larger origin.y. The last test points the shared
 * FontLibrary at an empty folder and has to restore it before anything else measures text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlatformTestFolders.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

namespace {

using engine::LayoutText;
using engine::TextAnchor;
using engine::TextLayoutResult;
using engine::TextSettings;

// Box(0, 0) is what the tests hand to MeasureText to get the width of a text on one line. The
// default size of 20 also matters to the fixed-metrics test, where half an em is then 10 units.
TextSettings Box(float width, float height, float size = 20.0f) {
  TextSettings settings;
  settings.boxSize = {width, height};
  settings.fontSize = size;
  return settings;
}

const std::string kSentence = "The quick brown fox jumps over the lazy dog and keeps on running far away";

// The runs of each line (grouped by baseline), from the top line down.
std::vector<std::vector<engine::TextRun>> Lines(const TextLayoutResult& layout) {
  std::vector<std::vector<engine::TextRun>> lines;
  for (const auto& run : layout.runs) {
    // The empty check comes first because back() on an empty vector is undefined. Exact comparison
    // works since runs of one line share the same baseline, and only neighbouring runs are
    // compared, so the runs must come in line order.
    if (lines.empty() || lines.back().front().origin.y != run.origin.y) lines.emplace_back();
    lines.back().push_back(run);
  }
  return lines;
}

TEST(TextLayout, FontIsChosenPerCharacter) {
  struct Case {
    const char* text;
    bool bold;
    const char* font;
    bool syntheticBold;
  };
  // syntheticBold is expected only where bold was asked for and the chosen file is not a bold
  // face: DejaVu switches to its own bold file, the Droid fallback keeps its file and gets the
  // flag.
  const Case cases[] = {
      {"Sheep", false, "DejaVuSans.ttf", false},
      {"Овца", false, "DejaVuSans.ttf", false},
      {"خروف", false, "DejaVuSans.ttf", false},
      {"\uFEB3\uFEFC\uFEE1", false, "DejaVuSans.ttf", false},  // presentation forms
      {"羊毛", false, "DroidSansFallbackFull.ttf", false},
      {"ひつじ", false, "DroidSansFallbackFull.ttf", false},
      {"ヒツジ", false, "DroidSansFallbackFull.ttf", false},
      {"Sheep", true, "DejaVuSans-Bold.ttf", false},
      {"Овца", true, "DejaVuSans-Bold.ttf", false},
      {"羊毛", true, "DroidSansFallbackFull.ttf", true},
  };
  for (const auto& c : cases) {
    TextSettings settings = Box(500, 100);
    settings.bold = c.bold;
    const auto layout = LayoutText(c.text, settings);
    ASSERT_EQ(layout.runs.size(), 1u) << c.text;
    EXPECT_EQ(layout.runs[0].fontFile, c.font) << c.text;
    EXPECT_EQ(layout.runs[0].bold, c.bold) << c.text;
    EXPECT_EQ(layout.runs[0].syntheticBold, c.syntheticBold) << c.text;
  }
  // A change of font starts a run; the runs follow each other along one baseline.
  const auto mixed = LayoutText("Aж漢字b", Box(500, 100));
  // Latin and Cyrillic both come from DejaVu, so "Aж" stays one run; the two Han characters need
  // the fallback font and b switches back.
  ASSERT_EQ(mixed.runs.size(), 3u);
  const char* texts[] = {"Aж", "漢字", "b"};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(mixed.runs[i].text, texts[i]);
  EXPECT_EQ(mixed.runs[1].origin.x, mixed.runs[0].origin.x + mixed.runs[0].width);
  EXPECT_EQ(mixed.runs[2].origin.x, mixed.runs[1].origin.x + mixed.runs[1].width);
  EXPECT_FLOAT_EQ(mixed.preferredSize.x, mixed.runs[0].width + mixed.runs[1].width + mixed.runs[2].width);
}

TEST(TextLayout, WrapsAtSpacesToTheBoxWidth) {
  const float full = engine::MeasureText(kSentence, Box(0, 0)).x;
  // The widths grow from one pass to the next, so the line count may never rise. 1000 is merely
  // above the first count, and after the loop the variable holds the count for the widest box,
  // which must be 1.
  int previousLines = 1000;
  for (float width : {full * 0.2f, full * 0.35f, full * 0.6f, full + 1.0f}) {
    const auto layout = LayoutText(kSentence, Box(width, 1000));
    EXPECT_LE(layout.lineCount, previousLines) << width;
    previousLines = layout.lineCount;
    EXPECT_LE(layout.preferredSize.x, width + 0.01f);
    EXPECT_TRUE(layout.fits);
    for (const auto& line : Lines(layout)) {
      // Whole words only: a line starts and ends at a word, never at a space.
      const std::string& first = line.front().text;
      const std::string& last = line.back().text;
      EXPECT_NE(first.front(), ' ');
      EXPECT_NE(last.back(), ' ');
      EXPECT_LE(line.back().origin.x + line.back().width, width + 0.01f);
    }
  }
  EXPECT_EQ(previousLines, 1);
  EXPECT_GT(LayoutText(kSentence, Box(full * 0.2f, 1000)).lineCount, 3);

  const auto one = LayoutText("Wool", Box(300, 300));
  const auto two = LayoutText("Wool\nSheep", Box(300, 300));
  // The empty line between two breaks counts and takes up height, giving 3 lines, while "\r\n"
  // below is a single break and gives 2.
  const auto three = LayoutText("Wool\n\nSheep", Box(300, 300));
  EXPECT_EQ(one.lineCount, 1);
  EXPECT_EQ(two.lineCount, 2);
  EXPECT_EQ(three.lineCount, 3);
  EXPECT_GT(two.preferredSize.y, one.preferredSize.y);
  EXPECT_GT(three.preferredSize.y, two.preferredSize.y);
  EXPECT_EQ(LayoutText("Wool\r\nSheep", Box(300, 300)).lineCount, 2);

  // Without wrapping the sentence runs past the box on one line, and preferredSize reports the
  // full width instead of being cut to the box.
  TextSettings noWrap = Box(full * 0.3f, 1000);
  noWrap.wrap = false;
  const auto unwrapped = LayoutText(kSentence, noWrap);
  EXPECT_EQ(unwrapped.lineCount, 1);
  EXPECT_GT(unwrapped.preferredSize.x, noWrap.boxSize.x);
  EXPECT_FALSE(unwrapped.fits);
}

TEST(TextLayout, ChineseAndJapaneseBreakBetweenCharactersAndOverlongWordsAreCut) {
  const std::string cjk = "羊毛を刈り取る農場で羊を育てます";
  const float full = engine::MeasureText(cjk, Box(0, 0)).x;
  const auto layout = LayoutText(cjk, Box(full * 0.4f, 1000));
  // There are no spaces to break at, so breaks have to fall between characters: lines of at most
  // 0.4 of the full width need at least three.
  EXPECT_GE(layout.lineCount, 3);
  EXPECT_TRUE(layout.fits);

  // Four characters fit a line; the full stop may not start the next, so it takes the
  // fourth character with it.
  const float one = engine::MeasureText("羊", Box(0, 0)).x;
  // The extra unit of width keeps rounding from pushing the fourth character to the next line.
  const auto lines = Lines(LayoutText("羊羊羊羊。", Box(4 * one + 1, 1000)));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].front().text, "羊羊羊");
  EXPECT_EQ(lines[1].front().text, "羊。");

  const std::string word = "Supercalifragilisticexpialidocious";
  const auto cut = LayoutText(word, Box(engine::MeasureText(word, Box(0, 0)).x * 0.4f, 1000));
  EXPECT_GE(cut.lineCount, 3);
  // A word that had to be cut counts as not fitting even with ample height. Joining the runs then
  // shows that the cuts neither lose a character nor add a hyphen.
  EXPECT_FALSE(cut.fits);
  std::string joined;
  for (const auto& run : cut.runs) joined += run.text;
  EXPECT_EQ(joined, word);
}

TEST(TextLayout, AlignsWithinTheBox) {
  const glm::vec2 box{300, 120};
  const auto measure = engine::MeasureText("Shear", Box(0, 0));
  const float width = measure.x;
  float rowY[3] = {0, 0, 0};
  for (int anchor = 0; anchor < 9; ++anchor) {
    TextSettings settings = Box(box.x, box.y);
    // The cast relies on the anchors being numbered row by row from the upper left: anchor % 3 is
    // the column and anchor / 3 the row. Anchor 5, for example, is column 2 and row 1, so it sits
    // on the right at x = 300 - width in the middle row.
    settings.alignment = TextAnchor(anchor);
    const auto layout = LayoutText("Shear", settings);
    ASSERT_EQ(layout.runs.size(), 1u);
    const auto& run = layout.runs[0];
    const float expectedX[3] = {0.0f, (box.x - width) / 2, box.x - width};
    EXPECT_FLOAT_EQ(run.origin.x, expectedX[anchor % 3]) << anchor;
    // The left anchor comes first in each row, so its baseline becomes the reference for the other
    // two.
    if (anchor % 3 == 0) rowY[anchor / 3] = run.origin.y;
    EXPECT_EQ(run.origin.y, rowY[anchor / 3]) << "one row, one baseline";
  }
  EXPECT_GT(rowY[0], rowY[1]);
  EXPECT_GT(rowY[1], rowY[2]);
  EXPECT_LT(rowY[0], box.y);                  // the upper line's baseline is below the top
  EXPECT_GT(rowY[2], 0.0f);                   // the lower line's descenders stay in the box
  EXPECT_NEAR(rowY[0] - (box.y - measure.y) / 2, rowY[1], 0.01f);  // middle is the upper line moved half the slack
  EXPECT_NEAR(rowY[1] - (box.y - measure.y) / 2, rowY[2], 0.01f);

  // Each line of several is aligned on its own.
  TextSettings right = Box(box.x, box.y);
  right.alignment = TextAnchor::UpperRight;
  for (const auto& line : Lines(LayoutText("a\nlonger line", right)))
    EXPECT_FLOAT_EQ(line.back().origin.x + line.back().width, box.x);
}

TEST(TextLayout, LineSpacingSpreadsLinesButNotASingleLine) {
  TextSettings settings = Box(300, 300);
  const auto single = LayoutText("Wool", settings);
  const auto pair = LayoutText("Wool\nSheep", settings);
  settings.lineSpacing = 2.0f;
  const auto singleSpaced = LayoutText("Wool", settings);
  const auto pairSpaced = LayoutText("Wool\nSheep", settings);
  EXPECT_EQ(singleSpaced.preferredSize.y, single.preferredSize.y);
  // Spacing acts on the gap between lines. Two lines have one gap, so the pair grows by one line
  // height, and its baselines end up two line heights apart.
  EXPECT_NEAR(pairSpaced.preferredSize.y - pair.preferredSize.y, single.preferredSize.y, 0.01f);
  ASSERT_EQ(pairSpaced.runs.size(), 2u);
  EXPECT_NEAR(pairSpaced.runs[0].origin.y - pairSpaced.runs[1].origin.y, 2 * single.preferredSize.y, 0.01f);
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFits) {
  TextSettings settings = Box(200, 100);
  settings.bestFit = true;
  settings.minSize = 8;
  settings.maxSize = 60;

  const auto shortText = LayoutText("OK", settings);
  EXPECT_EQ(shortText.fontSize, 60.0f);
  EXPECT_TRUE(shortText.fits);

  const auto longText = LayoutText(kSentence, settings);
  EXPECT_LT(longText.fontSize, 20.0f);
  EXPECT_GE(longText.fontSize, 8.0f);
  EXPECT_TRUE(longText.fits);
  EXPECT_LE(longText.preferredSize.y, 100.0f);
  // One size larger would not fit.
  TextSettings larger = settings;
  // Best fit must be off here, or the layout would pick a size again instead of using the one
  // given.
  larger.bestFit = false;
  larger.fontSize = longText.fontSize + 1;
  EXPECT_FALSE(LayoutText(kSentence, larger).fits);

  // Tag sizes scale with the chosen size.
  settings.fontSize = 20;
  const auto tagged = LayoutText("<size=40>A</size>b", settings);
  ASSERT_EQ(tagged.runs.size(), 2u);
  EXPECT_FLOAT_EQ(tagged.runs[0].fontSize, 2 * tagged.runs[1].fontSize);

  // Nothing fits: the smallest size, reported as not fitting.
  settings.boxSize = {20, 5};
  const auto cramped = LayoutText(kSentence, settings);
  EXPECT_EQ(cramped.fontSize, 8.0f);
  EXPECT_FALSE(cramped.fits);
}

TEST(TextLayout, EmptyTextTakesNoSpace) {
  const auto layout = LayoutText("", Box(100, 100));
  EXPECT_EQ(layout.lineCount, 0);
  EXPECT_TRUE(layout.runs.empty());
  EXPECT_EQ(layout.preferredSize, glm::vec2(0.0f));
  // Tags leave no characters behind, so this counts as empty text with 0 lines, not as one blank
  // line.
  EXPECT_EQ(LayoutText("<b></b>", Box(100, 100)).lineCount, 0);
}

// A broken install: no fonts anywhere. Text still lays out, half an em per character, and
// the log says so once.
TEST(TextLayout, MissingFontsFallBackToFixedMetricsWithOneWarning) {
  platformtest::TempFolder empty;
  engine::Log::SetEcho(false);
  int warnings = 0;
  // The hook holds a reference to the local counter, so it must be removed before the test
  // returns.
  const auto hook = engine::Log::AddHook([&](engine::LogType type, const std::string&, const std::string&) {
    if (type == engine::LogType::Warning) ++warnings;
  });
  engine::Paths::SetAssetsFolder(empty.Path());
  // Reset comes after the folder change, so that fonts are looked up again in the empty folder
  // rather than kept from earlier tests.
  engine::FontLibrary::Instance().Reset();

  const auto latin = LayoutText("abcd", Box(500, 100));
  const auto cjk = LayoutText("漢字", Box(500, 100));
  EXPECT_TRUE(engine::FontLibrary::Instance().UsesFixedMetrics());
  // Four characters at half of 20 make 40, and the two Han characters make 20, as the script no
  // longer matters.
  EXPECT_FLOAT_EQ(latin.preferredSize.x, 40.0f);
  EXPECT_FLOAT_EQ(cjk.preferredSize.x, 20.0f);
  EXPECT_GT(latin.preferredSize.y, 0.0f);
  // Nine characters would take 90, more than 60, so the line breaks at the space and each word
  // takes 40.
  EXPECT_EQ(LayoutText("abcd efgh", Box(60, 100)).lineCount, 2);
  EXPECT_EQ(warnings, 1);

  // The folder is put back before Reset, so that the next lookup finds the real fonts. The checks
  // above use EXPECT, not ASSERT, because a failed ASSERT would return early and skip this cleanup
  // for the tests that follow.
  engine::Log::RemoveHook(hook);
  engine::Paths::SetAssetsFolder({});
  engine::FontLibrary::Instance().Reset();
  engine::Log::SetEcho(true);
  EXPECT_FALSE(engine::FontLibrary::Instance().UsesFixedMetrics());
}

}  // namespace
