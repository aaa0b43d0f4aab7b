// Upper case across the scripts of the game's languages.

#include <gtest/gtest.h>

#include <string>

#include "engine/text/Unicode.h"

namespace {

TEST(Unicode, ToUpperCaseRaisesTheLettersOfEveryScriptWithCase) {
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
      {"ab\xC3", "AB\xEF\xBF\xBD"},  // a cut sequence becomes U+FFFD
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Unicode::ToUpperCase(c.in), std::string(c.out)) << c.in;
}

}  // namespace
