// Upper case for the wool names across the table's languages.

#include <gtest/gtest.h>

#include <string>

#include "game/progression/LevelProgressionText.h"

namespace {

TEST(LevelProgressionText, RaisesTheLettersOfEveryScriptWithCase) {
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
      {"Straße", "STRAßE"},
      {"金羊毛", "金羊毛"},
      {"صوف", "صوف"},
      {"ab\xC3", "AB\xC3"},            // a cut sequence stays as it is
      {"\xC0\xAF" "a", "\xC0\xAF" "A"},  // so does an overlong one
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(level_progression_text::ToUpper(c.in), std::string(c.out)) << c.in;
}

}  // namespace
