/*
 * Checks how RichText::Parse turns tagged text into bare characters with one style per character,
 * starting from a base style. The parsing tests lay their tags over Base() and use Plain() to see
 * which characters survived, because an index into styles means nothing until the text is known.
 * The last test goes through LayoutText instead and sees the same tags arrive as separate runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Unicode.h"

namespace {

using engine::Color;
using engine::RichText;
using engine::TextStyle;
using engine::Unicode::DecodeUtf8;
using engine::Unicode::EncodeUtf8;

// Tests expect black and size 20 wherever no tag applies, so changing these values also means
// changing the expected tables below.
TextStyle Base() {
  TextStyle base;
  base.color = Color::Black();
  base.size = 20.0f;
  return base;
}

std::string Plain(const engine::StyledText& styled) { return EncodeUtf8(styled.chars); }

TEST(RichText, MalformedOrUnknownTagsDrawAsTheyStand) {
  const char* cases[] = {
      "a < b > c",
      "<color=#12>x</color>",        // too few digits (and then nothing to close)
      "<color=#GG0000>x",
      "<color=#FF0000FF >x",         // a space inside
      "<color=blurple>x",
      "<size=abc>x</size>",
      "<size=>x",
      "<size=12px>x",
      "<u>x</u>",
      "</b>x",
      "<b",
      "x<>y",
      "<b\u00E9>x",
  };
  for (const char* text : cases) {
    const auto styled = RichText::Parse(DecodeUtf8(text), Base());
    EXPECT_EQ(Plain(styled), text);
    // A tag that was drawn as text but still changed the style would pass the text check, so the
    // styles are compared as well.
    for (const auto& style : styled.styles) EXPECT_EQ(style, Base()) << text;
  }
  // A stray '<' before a real tag stays, the tag still applies.
  const auto styled = RichText::Parse(DecodeUtf8("<<b>x</b>"), Base());
  EXPECT_EQ(Plain(styled), "<x");
  EXPECT_FALSE(styled.styles[0].bold);
  EXPECT_TRUE(styled.styles[1].bold);
}

TEST(RichText, NestedTagsInAnyCase) {
  const auto styled = RichText::Parse(DecodeUtf8("<COLOR=#ff0000><b>R<I>i</i><Size=30>s</SIZE></B></color>n"), Base());
  // ASSERT stops here on a mismatch, since the loop below would otherwise index past the end of a
  // shorter styles list.
  ASSERT_EQ(Plain(styled), "Risn");
  const Color red = Color::Red();
  struct Expect {
    Color color;
    float size;
    bool bold, italic;
  };
  // One row per character of "Risn": i adds italic to the red bold of R, s has lost the italic but
  // gained size 30, and n comes after the closing tags and is back at the base.
  const Expect expected[] = {{red, 20, true, false}, {red, 20, true, true}, {red, 30, true, false}, {Color::Black(), 20, false, false}};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& s = styled.styles[i];
    EXPECT_EQ(s.color, expected[i].color) << i;
    EXPECT_EQ(s.size, expected[i].size) << i;
    EXPECT_EQ(s.bold, expected[i].bold) << i;
    EXPECT_EQ(s.italic, expected[i].italic) << i;
  }
}

TEST(RichText, ClosingTagsCloseTheirOwnKindAndOpenTagsRunToTheEnd) {
  // The </b> closes bold although <i> was opened later, so y keeps only italic and z has neither;
  // <size=8> has no closing tag and still holds for w.
  const auto styled = RichText::Parse(DecodeUtf8("<b><i>x</b>y</i>z<size=8>w"), Base());
  ASSERT_EQ(Plain(styled), "xyzw");
  EXPECT_TRUE(styled.styles[0].bold && styled.styles[0].italic);
  EXPECT_TRUE(!styled.styles[1].bold && styled.styles[1].italic);
  EXPECT_TRUE(!styled.styles[2].bold && !styled.styles[2].italic);
  EXPECT_EQ(styled.styles[3].size, 8.0f);
}

TEST(RichText, SizesAreClampedAndColoursTakeTheTextsAlpha) {
  struct Case {
    const char* tag;
    float size;
  };
  // Sizes are held between 1 and 300. The twenty-digit number is beyond 64-bit integers and must
  // still end at 300.
  const Case cases[] = {{"<size=0>", 1}, {"<size=-5>", 1}, {"<size=1000>", 300}, {"<size=99999999999999999999>", 300},
                        {"<size=12.5>", 12.5f}, {"<size=+7>", 7}, {"<size=300>", 300}};
  for (const auto& c : cases) {
    const auto styled = RichText::Parse(DecodeUtf8(std::string(c.tag) + "x"), Base());
    ASSERT_EQ(Plain(styled), "x") << c.tag;
    EXPECT_EQ(styled.styles[0].size, c.size) << c.tag;
  }
  TextStyle fading = Base();
  fading.color = Color(1, 1, 1, 0.5f);
  const auto styled = RichText::Parse(DecodeUtf8("<color=#00FF0080>g</color><color=red>r</color>"), fading);
  // The tag's alpha multiplies the base alpha: 0x80 is 128, so 0.5 * 128 / 255 gives about 0.251,
  // while plain red keeps 0.5.
  EXPECT_NEAR(styled.styles[0].color.a, 0.5f * 128.0f / 255.0f, 1e-4f);
  EXPECT_EQ(styled.styles[1].color, Color(1, 0, 0, 0.5f));
  // The base size itself is clamped too.
  TextStyle huge = Base();
  huge.size = 5000;
  EXPECT_EQ(RichText::Parse(U"x", huge).styles[0].size, 300.0f);
}

TEST(RichText, LayoutAppliesTagsToRunsUnlessRichTextIsOff) {
  engine::TextSettings settings;
  settings.boxSize = {800, 100};
  settings.fontSize = 20;
  const std::string text = "a<color=#0000FF><size=40>b</size></color>c";
  const auto layout = engine::LayoutText(text, settings);
  ASSERT_EQ(layout.runs.size(), 3u);
  EXPECT_EQ(layout.runs[1].text, "b");
  EXPECT_EQ(layout.runs[1].color, Color::Blue());
  EXPECT_EQ(layout.runs[1].fontSize, 40.0f);
  EXPECT_EQ(layout.runs[0].origin.y, layout.runs[1].origin.y);  // one baseline per line
  EXPECT_EQ(layout.runs[2].fontSize, 20.0f);

  // With tags off they are ordinary characters of one style, and the 800 wide box keeps them on
  // one line, hence a single run.
  settings.richText = false;
  const auto plain = engine::LayoutText(text, settings);
  ASSERT_EQ(plain.runs.size(), 1u);
  EXPECT_EQ(plain.runs[0].text, text);
}

}  // namespace
