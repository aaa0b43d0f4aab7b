/*
 * Checks conversion between UTF-8 and UTF-16 and upper-casing of UTF-8 text. Valid text must
 * survive the trip unchanged, while broken input is never refused: each bad piece turns into
 * U+FFFD and the text around it stays.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Text.h"

namespace {

TEST(Text, WellFormedTextRoundTrips) {
  // The last case passes its length, since a plain literal would end at the embedded zero.
  const std::string cases[] = {"", "Cash", "Mäh & Schäfchen", "€ 1.000", "🐑 sheep 😀", std::string("a\0b", 3)};
  for (const auto& utf8 : cases) EXPECT_EQ(engine::Utf16ToUtf8(engine::Utf8ToUtf16(utf8)), utf8) << utf8;
  EXPECT_EQ(engine::Utf8ToUtf16("é€😀"), u"é€😀");
  EXPECT_EQ(engine::Utf8ToUtf16("\xF4\x8F\xBF\xBF"), u"\U0010FFFF");
}

TEST(Text, MalformedUtf8BecomesOneReplacementPerBrokenSequence) {
  struct Case {
    const char* what;
    std::string input;
    std::u16string expected;
  };
  // A cut-short sequence that began validly counts as one error, so E2 82 before "A" gives one
  // mark. Bytes that can't begin or continue a valid sequence count singly, so the encoded
  // surrogate ED A0 80 gives three.
  const Case cases[] = {
      {"stray continuation", "a\x80z", u"a\uFFFDz"},
      {"invalid lead bytes", "\xFF\xFE", u"\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"cut-short three-byte then ASCII", "\xE2\x82" "A", u"\uFFFDA"},
      {"cut-short four-byte at the end", "x\xF0\x9F\x98", u"x\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"lead byte cut by another lead", "\xC3\xC3\xA9", u"\uFFFD\u00E9"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::Utf8ToUtf16(c.input), c.expected) << c.what;
}

TEST(Text, LoneSurrogatesBecomeReplacementInUtf8) {
  struct Case {
    std::u16string input;
    std::string expected;
  };
  // Surrogates count only as a high one followed by a low one; the reversed pair is two errors,
  // and the "x" after a lone high one is kept.
  const Case cases[] = {
      {std::u16string(1, char16_t(0xD800)), "\xEF\xBF\xBD"},
      {u"a" + std::u16string(1, char16_t(0xDC00)) + u"b", "a\xEF\xBF\xBD" "b"},
      {std::u16string{char16_t(0xDC00), char16_t(0xD800)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},  // reversed pair
      {std::u16string{char16_t(0xD83D), u'x'}, "\xEF\xBF\xBDx"},
      {u"😀", "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::Utf16ToUtf8(c.input), c.expected);
}

}  // namespace

// Full mapping may change the length, so the result can't be written over the input letter by
// letter: "Straße" has six letters and "STRASSE" seven. Scripts without case pass through
// unchanged.
TEST(Text, ToUpperRaisesEveryScriptWithCaseByFullMapping) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"Golden Fleece", "GOLDEN FLEECE"},
      {"Königlich", "KÖNIGLICH"},
      {"Soie éthérée", "SOIE ÉTHÉRÉE"},
      {"Złote runo żółte", "ZŁOTE RUNO ŻÓŁTE"},
      {"Звёздная", "ЗВЁЗДНАЯ"},
      {"Straße", "STRASSE"},  // a capital longer than its letter
      {"金羊毛", "金羊毛"},
      {"صوف", "صوف"},
      {"ab\xC3", "AB\xEF\xBF\xBD"},  // a cut sequence becomes U+FFFD
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Text::ToUpper(c.in), std::string(c.out)) << c.in;
}
