/*
 * Checks the two URL escaping schemes against one shared table: each row pairs a raw text with its
 * form and its URI data spelling, and runs through both escapers and both unescapers, so it is a
 * round trip as well. A second test feeds the unescapers text with broken or lower-case escapes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/UrlEscape.h"

namespace {

// `text` is a std::string because one row holds a NUL byte, where a C string would end.
struct EscapeCase {
  std::string text;
  const char* form;
  const char* data;
};

TEST(UrlEscape, FormAndDataEscapesOfOneTable) {
  const EscapeCase cases[] = {
      {"", "", ""},
      {"AZaz09", "AZaz09", "AZaz09"},
      {"-_.", "-_.", "-_."},
      {"*", "*", "%2A"},
      {"~", "%7E", "~"},
      {"a b", "a+b", "a%20b"},
      {"+", "%2B", "%2B"},
      {"Marrowby! | Feedback", "Marrowby%21+%7C+Feedback", "Marrowby%21%20%7C%20Feedback"},
      {"a=1&b=2?#/:", "a%3D1%26b%3D2%3F%23%2F%3A", "a%3D1%26b%3D2%3F%23%2F%3A"},
      {"\r\n", "%0D%0A", "%0D%0A"},
      {"%", "%25", "%25"},
      {"\xC3\xBC", "%C3%BC", "%C3%BC"},  // UTF-8 bytes, upper-case hex
      {std::string("\0x", 2), "%00x", "%00x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::UrlFormEscape(c.text), c.form) << c.text;
    EXPECT_EQ(engine::UriDataEscape(c.text), c.data) << c.text;
    EXPECT_EQ(engine::UrlFormUnescape(c.form), c.text) << c.form;
    EXPECT_EQ(engine::UriDataUnescape(c.data), c.text) << c.data;
  }
}

TEST(UrlEscape, UnescapeKeepsWhatIsNoEscape) {
  EXPECT_EQ(engine::UrlFormUnescape("100%"), "100%");
  EXPECT_EQ(engine::UrlFormUnescape("%4"), "%4");
  EXPECT_EQ(engine::UrlFormUnescape("%zz%41"), "%zzA");
  EXPECT_EQ(engine::UrlFormUnescape("%c3%bc"), "\xC3\xBC");  // lower-case hex reads too
  EXPECT_EQ(engine::UriDataUnescape("a+b%20c"), "a+b c");    // "+" is a blank only in forms
}

}  // namespace
