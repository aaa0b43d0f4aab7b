/*
 * Pins the shared helpers, from scrambling, number text and parsing to weighted picks, view
 * slides, dated records, device links and files. Many of them depend on process-wide state: the
 * culture, the text source, the preferences store, the clock, the device, the file system and the
 * forced random fractions. Fixtures put fakes in these places and clear them in TearDown, and a
 * plain test that changes one resets it itself. Helpers that keep statics, such as the fetched
 * magnitude names and the view motion, need ResetStatics between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Texture.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/Utility.h"
#include "game/ui/Language.h"
#include "support/EngineFixture.h"

namespace {

using engine::Culture;
using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// The scrambling works on raw UTF-16 units: each is XORed with the key's low half, and doing it
// twice restores the text because (x ^ k) ^ k is x. The length never changes.
TEST(UtilityScrambler, XorsEveryUnitWithTheLowBitsAndIsItsOwnInverse) {
  // The last text holds a lone surrogate and a zero unit, so the code may neither validate the
  // text nor stop at a zero. It is built from a list because a literal would be cut at the zero.
  const std::u16string texts[] = {u"", u"Cash", u"ünïcödé 😀", std::u16string{char16_t(0xD800), char16_t(0), u'x'}};
  // Key 0 leaves the text as it is, and -1 flips all 16 bits of each unit.
  const std::int32_t keys[] = {Constants::kDatabaseEncryptionKey, Constants::kQTVEncryptionKey, 0, -1};
  for (const auto& text : texts) {
    for (std::int32_t key : keys) {
      const std::u16string once = Utility::Encrypt(text, key);
      ASSERT_EQ(once.size(), text.size());
      for (std::size_t i = 0; i < text.size(); ++i) EXPECT_EQ(once[i], char16_t(text[i] ^ (key & 0xFFFF)));
      EXPECT_EQ(Utility::Encrypt(once, key), text);
      EXPECT_EQ(Utility::EncryptQTV(text, key), once);
      // Only the low 16 bits take part.
      EXPECT_EQ(Utility::Encrypt(text, std::int32_t(std::uint32_t(key) ^ 0xABCD0000u)), once);
    }
  }
}

// --- number text ---

// A language whose magnitude names are "S<k>" and "L<k>" and which counts its lookups.
class NumberTextTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Names fetched by an earlier test would otherwise still be held, and the lookup counts would
    // start wrong.
    Utility::ResetStatics();
    UseNames("S", "L");
  }
  void TearDown() override {
    // The text source captures this fixture, so it has to go before the fixture does.
    Language::SetTextSource(nullptr);
    Utility::ResetStatics();
    Culture::SetCurrent(nullptr);
    EngineFixture::TearDown();
  }
  // Swaps the text source only; names that Utility already holds stay until they are reset. The
  // number at the end of the key is carried over, so CurrencyShortNotations2 becomes "S2".
  void UseNames(std::string shortPrefix, std::string longPrefix) {
    Language::SetTextSource([this, shortPrefix, longPrefix](std::string_view key) -> std::optional<std::string> {
      // Counts every request, including those for keys that have no text.
      ++lookups;
      for (const auto& [keyPrefix, namePrefix] :
           {std::pair<std::string_view, std::string>{"CurrencyShortNotations", shortPrefix},
            std::pair<std::string_view, std::string>{"CurrencyLongNotations", longPrefix}}) {
        if (key.starts_with(keyPrefix)) return namePrefix + std::string(key.substr(keyPrefix.size()));
      }
      return std::nullopt;
    });
  }
  int lookups = 0;
};

// The comma-decimal culture writes the same digits with "." and "," swapped.
std::string InGerman(std::string text) {
  // Both swaps happen in one pass: "1,234.5" becomes "1.234,5". Two replacements in a row would
  // end with the same sign everywhere.
  for (char& c : text) c = c == '.' ? ',' : c == ',' ? '.' : c;
  return text;
}

// "N<k>" stands for name k: "S<k>" short, "L<k>" long.
std::string WithNames(std::string text, bool shortNames) {
  // Only an "N" after a blank is a name mark, so texts without a magnitude come back unchanged.
  if (auto at = text.find(" N"); at != std::string::npos) text[at + 1] = shortNames ? 'S' : 'L';
  return text;
}

TEST_F(NumberTextTest, WorkedExamplesInBothCultures) {
  struct Case {
    double value;
    const char* general;
    const char* hud;
  };
  // The two forms change over at different sizes: the HUD names magnitudes from 1e6, the general
  // text only from 1e7. The name's number is the power of ten divided by 3, less 1, so 2.5e12
  // gives 12 / 3 - 1 = 3. Below 1000 the HUD keeps two decimals, while the general text rounds 5.5
  // to 6.
  const Case cases[] = {
      {0, "0", "0"},
      {0.5, "0.5", "0.50"},
      {5.5, "6", "5.50"},
      {999, "999", "999.00"},
      {1000, "1,000", "1,000"},
      {12345, "12,345", "12,345"},
      {999'999, "999,999", "999,999"},
      {1'000'000, "1,000,000", "1.000 N1"},
      {1'500'000, "1,500,000", "1.500 N1"},
      {9'999'999, "9,999,999", "10.000 N1"},  // the mantissa rounds, the magnitude stays
      {10'000'000, "10 N1", "10.000 N1"},
      {12'345'678, "12.346 N1", "12.346 N1"},
      {1.5e9, "1.5 N2", "1.500 N2"},
      {2.5e12, "2.5 N3", "2.500 N3"},
      {7.25e15, "7.25 N4", "7.250 N4"},
      {2e63, "2 N19", "2.000 N19"},      // from 10^63 the name stays at 19
      {5e65, "500 N19", "500.000 N19"},  // and the mantissa still lies below 1000
      // Negative amounts are never abbreviated.
      {-5, "-5", "-5.00"},
      {-1234.5, "-1,234.5", "-1,234.50"},
      {-2.5e12, "-2,500,000,000,000", "-2,500,000,000,000.00"},
      {-0.0004, "0", "0.00"},  // below a thousandth: no minus sign on a zero
  };
  for (const char* cultureName : {"", "de"}) {
    Culture::SetCurrent(Culture::Find(cultureName));
    // The empty culture name is the one with point decimals, in which the table is written; for
    // the other the expected texts are converted.
    const bool german = *cultureName != 0;
    for (const auto& c : cases) {
      for (bool shortNames : {true, false}) {
        std::string general = WithNames(c.general, shortNames), hud = WithNames(c.hud, shortNames);
        if (german) general = InGerman(general), hud = InGerman(hud);
        EXPECT_EQ(Utility::ConvertToUIString(c.value, shortNames), general) << c.value << " " << cultureName;
        EXPECT_EQ(Utility::ConvertToUIHUDString(c.value, shortNames), hud) << c.value << " " << cultureName;
      }
    }
  }
}

// Halves round away from zero, as 2.25f with one digit gives 2.3, and zeros at the end of the
// decimals are trimmed, so 100.0 with two digits is "100".
TEST_F(NumberTextTest, ToNumberStringExamples) {
  struct Case {
    double value;
    int digits;
    const char* text;
  };
  // The digits count only from 1 upward. Smaller values, zero and negatives get up to three
  // decimals whatever was asked: 0.1234 with 0 digits gives "0.123" and -1234.5 keeps its ".5",
  // while 1234.56 becomes "1,235".
  const Case cases[] = {
      {0.5, 0, "0.5"},         {0, 0, "0"},         {0.1234, 0, "0.123"}, {5.5, 0, "6"},
      {1234.56, 0, "1,235"},   {12.5, 3, "12.5"},   {10, 3, "10"},        {-5, 0, "-5"},
      {-1234.5, 0, "-1,234.5"}, {1000, 2, "1,000"}, {2.5, 1, "2.5"},      {0.0005, 0, "0.001"},
      {1e6, 0, "1,000,000"},   {100.0, 2, "100"},  {0.999, 0, "0.999"},
  };
  for (const char* cultureName : {"", "de"}) {
    Culture::SetCurrent(Culture::Find(cultureName));
    for (const auto& c : cases) {
      const std::string expected = *cultureName ? InGerman(c.text) : c.text;
      EXPECT_EQ(Utility::ToNumberString(c.value, c.digits), expected) << c.value << "," << c.digits;
    }
    // The float and int overloads follow the same rule; ints up to 0 get three decimals,
    // which the trimming takes off again.
    EXPECT_EQ(Utility::ToNumberString(2.25f, 1), *cultureName ? "2,3" : "2.3");
    EXPECT_EQ(Utility::ToNumberString(0, 0), "0");
    EXPECT_EQ(Utility::ToNumberString(-1500, 0), *cultureName ? "-1.500" : "-1,500");
    EXPECT_EQ(Utility::ToNumberString(1500, 2), *cultureName ? "1.500" : "1,500");
  }
}

TEST_F(NumberTextTest, NotANumberAndInfinitiesAreWrittenAsSuch) {
  const double inf = std::numeric_limits<double>::infinity();
  // Infinity lies above every threshold for abbreviating, yet it must come out as a bare word with
  // no magnitude name.
  EXPECT_EQ(Utility::ConvertToUIString(inf, true), "Infinity");
  EXPECT_EQ(Utility::ConvertToUIString(-inf, true), "-Infinity");
  EXPECT_EQ(Utility::ConvertToUIString(std::nan(""), true), "NaN");
  EXPECT_EQ(Utility::ConvertToUIHUDString(inf, true), "Infinity");
  EXPECT_EQ(Utility::ConvertToUIHUDString(std::nan(""), false), "NaN");
  // The largest double has a power of ten of 308, and the name still stops at 19.
  EXPECT_TRUE(Utility::ConvertToUIHUDString(std::numeric_limits<double>::max(), true).ends_with(" S19"));
}

TEST_F(NumberTextTest, MagnitudeNameOfEachPower) {
  const std::pair<int, int> cases[] = {{1, 1}, {3, 1}, {5, 1},  {6, 1},   {7, 1},  {8, 1},   {9, 2},   {12, 3},
                                       {57, 18}, {60, 19}, {63, 19}, {300, 19}, {0, 1}, {-3, 1}, {-100, 1}};
  // The whole quotient power / 3 - 1 is held between 1 and 19: 8 gives 2 - 1 = 1, 57 gives 18, 300
  // would give 99 and becomes 19, and small or negative powers become 1.
  for (const auto& [power, name] : cases) {
    EXPECT_EQ(Utility::GetCurrencyNamePostFix(power, true), "S" + std::to_string(name)) << power;
    EXPECT_EQ(Utility::GetCurrencyNamePostFix(power, false), "L" + std::to_string(name)) << power;
  }
}

TEST_F(NumberTextTest, NamesAreFetchedOnceUntilReset) {
  EXPECT_EQ(Utility::ConvertToUIHUDString(999'999, true), "999,999");
  EXPECT_EQ(lookups, 0);  // no name needed yet
  // Runs through many magnitudes in both name forms, so a lookup for each number would push the
  // count far up.
  for (double value = 1e6; value < 1e60; value *= 7.3) {
    Utility::ConvertToUIHUDString(value, true);
    Utility::ConvertToUIString(value, false);
  }
  // Nineteen short and nineteen long names, each asked for once.
  EXPECT_EQ(lookups, 38);

  // After a language change the next large number takes the new language's names.
  UseNames("kurz", "lang");
  // The source has changed but the held names have not, so the old "S2" still appears. A language
  // change therefore needs the reset that follows.
  EXPECT_EQ(Utility::ConvertToUIHUDString(2e9, true), "2.000 S2");
  Utility::ResetCurrencyStringsNotations();
  // The reset only drops the names. They are fetched again by the first number that needs one,
  // which is why the small number below leaves the count alone as well.
  EXPECT_EQ(lookups, 38);
  EXPECT_EQ(Utility::ConvertToUIHUDString(5, true), "5.00");
  EXPECT_EQ(lookups, 38);
  EXPECT_EQ(Utility::ConvertToUIHUDString(2e9, true), "2.000 kurz2");
  EXPECT_EQ(Utility::ConvertToUIString(2e9, false), "2 lang2");
  EXPECT_EQ(lookups, 76);

  // A relaunch starts without names too.
  Configs::ResetStatics();
  // Asking for one short name loads both lists, so the count rises by 38 again. It also shows that
  // Configs::ResetStatics drops the names held by Utility.
  Utility::GetCurrencyNamePostFix(9, true);
  EXPECT_EQ(lookups, 114);
}

TEST_F(NumberTextTest, MissingNamesShowTheirKeys) {
  // A language that has none of the names.
  Language::SetTextSource([](std::string_view) -> std::optional<std::string> { return std::nullopt; });
  // A missing name is no error: the player sees the key with its number in its place.
  EXPECT_EQ(Utility::ConvertToUIHUDString(3e6, true), "3.000 CurrencyShortNotations1");
  EXPECT_EQ(Utility::ConvertToUIString(3e9, false), "3 CurrencyLongNotations2");
}

TEST(UtilityNumbers, ClampCeilFloor) {
  EXPECT_EQ(Utility::Clamp(5, 1, 10), 5);
  EXPECT_EQ(Utility::Clamp(-5, 1, 10), 1);
  EXPECT_EQ(Utility::Clamp(50, 1, 10), 10);
  EXPECT_EQ(Utility::Clamp(10, 1, 10), 10);
  // Clamp relies on ordering alone, so it also works for strings: "m" lies above "k" and becomes
  // "k".
  EXPECT_EQ(Utility::Clamp(std::string("m"), std::string("a"), std::string("k")), "k");
  EXPECT_EQ(Utility::CeilValue(1.01), 2);
  // Ceiling goes toward positive infinity and floor away from it, so -1.5 gives -1 here and -2
  // below.
  EXPECT_EQ(Utility::CeilValue(-1.5), -1);
  EXPECT_EQ(Utility::FloorValue(1.99), 1);
  EXPECT_EQ(Utility::FloorValue(-1.5), -2);
}

// --- lenient parsing ---

TEST(UtilityParsing, NumbersOfCells) {
  Culture::SetCurrent(Culture::Find("de"));  // cells read "." whatever the culture
  EXPECT_EQ(Utility::toDouble(""), 0);
  EXPECT_EQ(Utility::toDouble("-"), 0);
  EXPECT_EQ(Utility::toDouble("2.5"), 2.5);
  EXPECT_EQ(Utility::toDouble("1.5E+21"), 1.5e21);
  EXPECT_EQ(Utility::toDouble("-0.25"), -0.25);
  EXPECT_EQ(Utility::toFloat("0.1"), 0.1f);
  EXPECT_EQ(Utility::toFloat("-"), 0.0f);
  // The comma is refused even though the current culture uses it as its decimal sign.
  EXPECT_THROW(Utility::toDouble("2,5"), engine::FormatError);
  EXPECT_THROW(Utility::toDouble("abc"), engine::FormatError);
  // Only a single "-" stands for an empty cell.
  EXPECT_THROW(Utility::toFloat("--"), engine::FormatError);

  EXPECT_EQ(Utility::toInt(""), 0);
  EXPECT_EQ(Utility::toInt("-"), 0);
  // The part after the point is dropped, not rounded, which is why 3.99 gives 3 and -3.99 gives
  // -3.
  EXPECT_EQ(Utility::toInt("12.7"), 12);
  EXPECT_EQ(Utility::toInt("3.99"), 3);
  EXPECT_EQ(Utility::toInt("-3.99"), -3);
  EXPECT_EQ(Utility::toInt("42"), 42);
  // With nothing before the point there is no whole part to read, and this is an error, not zero.
  EXPECT_THROW(Utility::toInt(".5"), engine::FormatError);
  EXPECT_THROW(Utility::toInt("1e3"), engine::FormatError);
  // Well-formed text that is too large gives an OverflowError, so callers can tell it from text
  // that is no number.
  EXPECT_THROW(Utility::toInt("99999999999"), engine::OverflowError);
  EXPECT_TRUE(Utility::toBool(1));
  EXPECT_FALSE(Utility::toBool(2));
  EXPECT_FALSE(Utility::toBool(0));
  // A plain test has no TearDown, so the culture must be put back here or it would reach later
  // tests.
  Culture::SetCurrent(nullptr);
}

TEST(UtilityParsing, CharactersVectorsListsAndVersions) {
  EXPECT_EQ(Utility::toChar(""), U'\0');
  EXPECT_EQ(Utility::toChar("-"), U'\0');
  EXPECT_EQ(Utility::toChar("x"), U'x');
  // Two UTF-8 bytes, and four in the next line, make one character. The limit of one counts code
  // points, not bytes.
  EXPECT_EQ(Utility::toChar("\xC3\xBC"), U'ü');
  EXPECT_EQ(Utility::toChar("\xF0\x9F\x98\x80"), U'😀');
  EXPECT_THROW(Utility::toChar("xy"), engine::FormatError);

  EXPECT_EQ(Utility::ToVector3(""), glm::vec3(0));
  EXPECT_EQ(Utility::ToVector3("-"), glm::vec3(0));
  EXPECT_EQ(Utility::ToVector3("(1:2:3)"), glm::vec3(1, 2, 3));
  EXPECT_EQ(Utility::ToVector3("1:2:3"), glm::vec3(1, 2, 3));
  EXPECT_EQ(Utility::ToVector3("(-8.5:0:25:99)"), glm::vec3(-8.5f, 0, 25));  // parts after the third are ignored
  EXPECT_THROW(Utility::ToVector3("(1:2)"), engine::FormatError);
  EXPECT_THROW(Utility::ToVector3("(1:x:3)"), engine::FormatError);

  // Empty text gives no list at all, which callers must tell apart from a list without items.
  EXPECT_EQ(Utility::ToList<int>(""), std::nullopt);
  EXPECT_EQ(Utility::ToList<int>("{1:2}"), (std::vector<int>{1, 2}));
  EXPECT_THROW(Utility::ToList<int>(" {3:4} "), engine::FormatError);  // braces count only at the very ends
  EXPECT_EQ(Utility::ToList<int>("{3 : 4 :5}"), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(Utility::ToList<int>("7"), (std::vector<int>{7}));
  EXPECT_EQ(Utility::ToList<std::string>("{a:b}"), (std::vector<std::string>{"a", "b"}));
  // The braces enclose one empty item, and an item is read strictly: it fails, while toInt("")
  // gives 0.
  EXPECT_THROW(Utility::ToList<int>("{}"), engine::FormatError);
  EXPECT_THROW(Utility::ToList<int>("{1:x}"), engine::FormatError);

  EXPECT_EQ(Utility::GetValueOfType<int>("12"), 12);
  EXPECT_EQ(Utility::GetValueOfType<double>("0.5"), 0.5);
  EXPECT_TRUE(Utility::GetValueOfType<bool>(" TRUE "));
  EXPECT_FALSE(Utility::GetValueOfType<bool>("false"));
  // Only the words true and false are accepted, in any case and with blanks around them.
  EXPECT_THROW(Utility::GetValueOfType<bool>("1"), engine::FormatError);
  // 300 does not fit an int8_t, whose largest value is 127; it is refused and does not wrap round.
  EXPECT_THROW(Utility::GetValueOfType<std::int8_t>("300"), engine::OverflowError);

  // Points and blanks are removed and the digits run together, so the parts of the version can no
  // longer be told apart.
  EXPECT_EQ(Utility::TrimBundleVersionString(" 1.2.3 "), "123");
  EXPECT_EQ(Utility::TrimBundleVersionString("10.0.3"), "1003");
  EXPECT_EQ(Utility::TrimBundleVersionString(""), "");
}

// --- collections and JSON ---

TEST(UtilityCollections, KeyValueTextBothWays) {
  EXPECT_EQ(Utility::DictionaryToCustomString(Utility::StringMap{{"a", "1"}, {"b", "2"}}), "a=1;b=2");
  // The entries keep the order in which they were put in; nothing sorts them by key.
  EXPECT_EQ(Utility::DictionaryToCustomString(Utility::StringMap{{"b", "2"}, {"a", "1"}}), "b=2;a=1");
  EXPECT_EQ(Utility::DictionaryToCustomString(Utility::StringMap{}), "");
  EXPECT_EQ(Utility::DictionaryToCustomString(std::map<std::string, int>{{"n", 5}}), "n=5");

  // A piece counts only if it has exactly one "=". The empty piece, "c" and "d=4=5" are dropped,
  // which leaves a and b.
  const Utility::StringMap parsed = Utility::CustomStringtoDictionary("a=1;;b=2;c;d=4=5");
  EXPECT_EQ(parsed, (Utility::StringMap{{"a", "1"}, {"b", "2"}}));
  EXPECT_TRUE(Utility::CustomStringtoDictionary("").empty());
  // With one "=" present, an empty value and even an empty key are kept.
  EXPECT_EQ(Utility::CustomStringtoDictionary("k=;=v"), (Utility::StringMap{{"k", ""}, {"", "v"}}));
  // A repeated key throws instead of letting the first or the last value win, so callers reading
  // outside text must be ready for it.
  EXPECT_THROW(Utility::CustomStringtoDictionary("a=1;a=2"), std::invalid_argument);
  EXPECT_NO_THROW(Utility::CustomStringtoDictionary("a=1;a=2=3"));  // the second is dropped, not kept twice
  const std::string text = "Level1=0;Level2=3;x=y";
  EXPECT_EQ(Utility::DictionaryToCustomString(Utility::CustomStringtoDictionary(text)), text);
}

TEST(UtilityCollections, JsonTreesAndStrictCasts) {
  const engine::Json tree = Utility::ParseJSON(R"({"b":{"x":1},"a":[1,"two",null]})");
  ASSERT_TRUE(tree.is_object());
  // The key b still comes before a, so neither parsing nor writing sorts an object's keys.
  EXPECT_EQ(Utility::ToJSON(tree), R"({"b":{"x":1},"a":[1,"two",null]})");
  // Broken text gives a null tree and no exception. The casts below turn null into an empty
  // result, so a parse failure can pass straight through them.
  EXPECT_TRUE(Utility::ParseJSON("{broken").is_null());

  const auto map = Utility::ToDictionary(tree);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->begin()->first, "b");
  const auto list = Utility::ToList(map->at("a"));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 3u);
  EXPECT_FALSE(Utility::ToDictionary(engine::Json(nullptr)));
  EXPECT_FALSE(Utility::ToList(engine::Json(nullptr)));
  // Null means absent, but a value of the wrong kind is an error and throws.
  EXPECT_THROW(Utility::ToDictionary(map->at("a")), std::invalid_argument);
  EXPECT_THROW(Utility::ToList(map->at("b")), std::invalid_argument);
  EXPECT_THROW(Utility::ToList(engine::Json(3)), std::invalid_argument);
}

TEST(UtilityCollections, LookupsMergesAndLevels) {
  const std::map<std::string, int> counts{{"a", 1}};
  EXPECT_EQ(Utility::GetValue(counts, std::string("a")), 1);
  // A missing key gives the type's default, 0 here and "" below, so the result cannot tell a
  // missing key from a stored default.
  EXPECT_EQ(Utility::GetValue(counts, std::string("z")), 0);
  const std::map<int, std::string> names{{1, "one"}};
  EXPECT_EQ(Utility::GetValue(names, 2), "");

  Utility::StringMap source{{"a", "mine"}};
  const Utility::StringMap more{{"a", "theirs"}, {"b", "new"}};
  // Only keys that the source lacks are added: its own "a" stays "mine".
  Utility::AddRange(source, &more);
  EXPECT_EQ(source, (Utility::StringMap{{"a", "mine"}, {"b", "new"}}));
  // A null range changes nothing. The type is spelled out because it cannot be deduced from
  // nullptr.
  Utility::AddRange<Utility::StringMap>(source, nullptr);
  EXPECT_EQ(source.size(), 2u);

  const std::vector<int> levels{10, 20, 30};
  // The index is held within the list: -1 becomes 0 and gives 10, and 99 becomes 2 and gives 30.
  EXPECT_EQ(Utility::GetObjectForLevel<int>(levels, -1), 10);
  EXPECT_EQ(Utility::GetObjectForLevel<int>(levels, 1), 20);
  EXPECT_EQ(Utility::GetSpriteForLevel<int>(levels, 99), 30);
  // An empty list has no nearest index to fall back on, so it throws.
  EXPECT_THROW(Utility::GetObjectForLevel<int>(std::vector<int>{}, 0), std::out_of_range);
}

TEST_F(EngineFixture, PrintDictionaryWritesOneLineInDebugBuildsOnly) {
  // The debug flag is process-wide, so its value is kept here and put back near the end.
  const bool wasDebug = engine::Log::IsDebugBuild();
  const std::vector<std::pair<std::string, std::optional<std::string>>> entries{{"a", "1"}, {"b", std::nullopt}};
  engine::Log::SetDebugBuild(true);
  Utility::PrintDictionary("State: ", entries);
  // Both LogError helpers stay silent even in a debug build, and the log therefore holds just the
  // dictionary's line.
  Utility::DebugUtility::LogError("never written");
  Utility::LogError("never written");
  ASSERT_EQ(logged.size(), 1u);
  // A missing value is written as empty text after the "=", and its key is still shown.
  EXPECT_EQ(logged[0].message, "State: a=1;b=");
  engine::Log::SetDebugBuild(false);
  Utility::PrintDictionary("State: ", entries);
  Utility::DebugUtility::Log("quiet");
  Utility::DebugUtility::LogWarning("quiet");
  EXPECT_EQ(logged.size(), 1u);
  EXPECT_FALSE(Utility::DebugUtility::isDebugBuild());
  engine::Log::SetDebugBuild(wasDebug);
  EXPECT_EQ(Utility::GetCurrentMethod(), "");
}

// --- weighted picks ---

class UtilityPicks : public ::testing::Test {
 protected:
  // Forced fractions left behind would steer the random draws of later tests.
  void TearDown() override { engine::Random::ClearForced(); }
  // The pick for a draw at fraction f of the range.
  template <class Pick>
  int At(float f, Pick pick, const std::vector<float>& weights) {
    // The fraction has to be set before the pick, since the draw happens inside it.
    engine::Random::ForceFractions({f});
    return pick(weights);
  }
};

TEST_F(UtilityPicks, PercentagePickFallsBackToTheFirstIndex) {
  // The running totals are 50, 80 and 100, and the first one not below the draw wins: 60 passes 50
  // and stops at 80, which gives index 1. The range reaches 101, so draws above 100 match no total
  // and fall back to index 0.
  const std::vector<float> weights{50, 30, 20};
  auto pick = [](const std::vector<float>& w) { return Utility::GetRandomProbabilityIndex(w); };
  // r = 101 f
  const std::pair<float, int> cases[] = {{0.0f, 0},          {25.0f / 101, 0}, {60.0f / 101, 1}, {79.0f / 101, 1},
                                         {81.0f / 101, 2},   {99.5f / 101, 2}, {100.5f / 101, 0}, {1.0f, 0}};
  for (const auto& [f, index] : cases) EXPECT_EQ(At(f, pick, weights), index) << f * 101;
  // The draw is 0 and so is the first total, so an entry of weight zero can still be picked.
  EXPECT_EQ(At(0.0f, pick, {0, 5}), 0);  // a running total equal to the draw counts
  EXPECT_EQ(At(0.5f, pick, {}), 0);
  EXPECT_EQ(At(0.5f, pick, {0, 0, 100}), 2);
}

TEST_F(UtilityPicks, BoundedPickRunsOverTheTotal) {
  const std::vector<float> weights{10, 20, 30};
  auto pick = [](const std::vector<float>& w) { return Utility::GetRandomProbabilityIndexWithMaxBound(w); };
  // r = 1 + 59.1 f: [1, 10] -> 0, (10, 30] -> 1, (30, 60] -> 2, (60, 60.1] -> 0.
  auto fractionFor = [](float r) { return (r - 1.0f) / 59.1f; };
  // The draws keep a little away from the totals 10, 30 and 60, because turning them into
  // fractions and back in float could tip an exact one to either side.
  const std::pair<float, int> cases[] = {{1.0f, 0},  {5.0f, 0},  {9.9f, 0},   {10.2f, 1}, {29.8f, 1},
                                         {30.2f, 2}, {59.8f, 2}, {60.05f, 0}, {60.1f, 0}};
  for (const auto& [r, index] : cases) EXPECT_EQ(At(fractionFor(r), pick, weights), index) << r;
  // The end of the range is 60.1, just past the total of 60, so even this pick can fall back to
  // the first index.
  EXPECT_EQ(At(1.0f, pick, weights), 0);
  EXPECT_EQ(At(0.5f, pick, {}), 0);
}

// --- views ---

TEST_F(EngineFixture, RemoveAllChildrenDestroysDirectChildrenAtTheEndOfTheFrame) {
  engine::GameObject* parent = engine::GameObject::Create("List");
  engine::GameObject* a = engine::GameObject::Create("a", parent->transform());
  engine::GameObject* b = engine::GameObject::Create("b", parent->transform());
  engine::GameObject::Create("grandchild", a->transform());
  // The handles turn false once their objects are gone, so they can be tested afterwards where the
  // plain pointers could not.
  engine::Handle<engine::GameObject> ha(a), hb(b);
  Utility::RemoveAllChildren(parent->transform());
  // A null parent is accepted and does nothing.
  Utility::RemoveAllChildren(nullptr);
  // The children are only marked until the frame ends, so a frame has to run before the checks.
  // The parent itself must survive.
  Frames().RunFrame(0.02);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hb);
  EXPECT_EQ(parent->transform()->ChildCount(), 0u);
  EXPECT_FALSE(parent->IsDestroyed());
}

class UtilitySlides : public EngineFixture {
 protected:
  void TearDown() override {
    // A test may have installed a motion whose functions refer to its local variables, so it must
    // not outlive the test.
    Utility::ResetStatics();
    EngineFixture::TearDown();
  }
  engine::Transform* View(const char* name, float x) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // The height of 7 is there to show that a slide changes x only.
    object->transform()->SetLocalPosition({x, 7, 0});
    return object->transform();
  }
};

TEST_F(UtilitySlides, SlideViewMovesBy530AndCallsBack) {
  int calls = 0;
  engine::Transform* view = View("view", 100.4f);
  Utility::SlideView(view, true, false, [&] { ++calls; });
  EXPECT_EQ(calls, 0);  // a slide takes 0.3 s
  Frames().Advance(0.4, 30);
  // The slide aims at 100.4 + 530 = 630.4 and ends on 630.
  EXPECT_EQ(view->localPosition(), glm::vec3(630, 7, 0));  // snapped to whole units
  Utility::SlideView(view, false, false, [&] { ++calls; });
  Frames().Advance(0.4, 30);
  EXPECT_EQ(view->localPosition(), glm::vec3(100, 7, 0));
  // The view first jumps from 100 to -430 and then slides 530 to the right, back to 100. Without a
  // callback the slide still runs, and calls stays at 2.
  Utility::SlideView(view, true, true, nullptr);  // put 530 to the left first: ends where it was
  Frames().Advance(0.4, 30);
  EXPECT_EQ(view->localPosition(), glm::vec3(100, 7, 0));
  EXPECT_EQ(calls, 2);
}

TEST_F(UtilitySlides, SlideViewsThroughARecordingMotion) {
  std::vector<std::string> motions;
  int removed = 0;
  Utility::ViewMotion motion;
  motion.moveLocalX = [&](engine::Transform& target, float toX, float seconds, bool snapping,
                          std::function<void()> done) {
    motions.push_back(target.gameObject()->Name() + " x " + std::to_string(int(toX)) + " in " +
                      std::to_string(int(seconds * 1000)) + (snapping ? " snapped" : ""));
    target.SetLocalPosition({toX, target.localPosition().y, 0});
    // Finishing at once makes each step start the next within the same call, so the whole chain is
    // recorded before SlideViews returns.
    if (done) done();
  };
  motion.scaleTo = [&](engine::Transform& target, glm::vec3 to, float seconds, Utility::ViewMotion::Ease,
                       std::function<void()> done) {
    // Rounded and not cut, because a float such as 0.95 lies slightly below its decimal value.
    motions.push_back(target.gameObject()->Name() + " scale " + std::to_string(int(std::round(to.x * 1000))) + " in " +
                      std::to_string(int(std::round(seconds * 1000))));
    target.SetLocalScale(to);
    if (done) done();
  };
  motion.removeTopView = [&] { ++removed; };
  Utility::SetViewMotion(motion);

  engine::Transform* incoming = View("in", 0);
  engine::Transform* outgoing = View("out", 0);
  int calls = 0;
  Utility::SlideViews(incoming, outgoing, false, [&] { ++calls; });
  // The incoming view pulses through four scales, 370 ms in all, while the outgoing one slides off
  // to the left. The callback comes once although five motions ran.
  EXPECT_EQ(motions, (std::vector<std::string>{"in scale 1100 in 150", "in scale 950 in 120", "in scale 1050 in 50",
                                               "in scale 1000 in 50", "out x -530 in 300 snapped"}));
  EXPECT_EQ(incoming->localPosition().x, 0);  // put 1060 right, then back when the pulse ended
  EXPECT_EQ(incoming->localScale(), glm::vec3(1));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(removed, 0);

  motions.clear();
  Utility::SlideViews(incoming, outgoing, true, [&] { ++calls; });
  // In this direction only the incoming view moves, 530 to the right and without a pulse, and the
  // top view is removed once.
  EXPECT_EQ(motions, (std::vector<std::string>{"in x 530 in 300 snapped"}));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(removed, 1);
}

// --- dated records ---

class UtilityRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferencesStore::SetCurrent(store);
    engine::DateTime::SetClock(clock);
  }
  void TearDown() override {
    engine::PreferencesStore::SetCurrent(nullptr);
    engine::DateTime::SetClock(nullptr);
    Culture::SetCurrent(nullptr);
  }
  // Every test gets a new fixture object, so the store starts empty and the clock at the same
  // moment.
  std::shared_ptr<engine::MemoryPreferencesStore> store = std::make_shared<engine::MemoryPreferencesStore>();
  // Noon UTC, two hours ahead locally.
  std::shared_ptr<engine::FakeClockSource> clock =
      std::make_shared<engine::FakeClockSource>(DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc), TimeSpan(2, 0, 0));
};

TEST_F(UtilityRecords, InstallDateIsSetOnceAsLocalTextAndTiersFollowTheDays) {
  // With no install date stored, the user counts as new.
  EXPECT_EQ(Utility::GetInstallDateTier(), "Day1");
  EXPECT_EQ(Utility::GetHSTagOnDaysSpent(), "New");
  Utility::SetInstallDate();
  // The stored text is local time: noon UTC plus two hours.
  EXPECT_EQ(Utility::GetInstallDate(), "01/01/2024 14:00:00");
  clock->Advance(TimeSpan(3, 0, 0, 0));
  Utility::SetInstallDate();  // already set
  EXPECT_EQ(Utility::GetInstallDate(), "01/01/2024 14:00:00");
  // Takes the clock back to the install moment, from which the cases below count their days.
  clock->Advance(TimeSpan(-3, 0, 0, 0));

  struct Case {
    double days;
    const char* tier;
    const char* tag;
  };
  // Tiers change on the day itself: 6.9 is still Days2-7 and 7 is Days7-14. The tags use other
  // limits, so day 7 is still New and day 8 is Amateur. A clock set to before the install, as with
  // -2, counts as the first day.
  const Case cases[] = {{0, "Day1", "New"},           {0.99, "Day1", "New"},         {1, "Days2-7", "New"},
                        {6.9, "Days2-7", "New"},      {7, "Days7-14", "New"},        {8, "Days7-14", "Amateur"},
                        {13.9, "Days7-14", "Amateur"}, {14, "Days14-30", "Amateur"}, {29.9, "Days14-30", "Amateur"},
                        {30, "Days30+", "Expert"},     {400, "Days30+", "Expert"},    {-2, "Day1", "New"}};
  const DateTime start = clock->UtcNow();
  for (const auto& c : cases) {
    // Each case is set from the fixed start and not from the case before, so the order of the rows
    // does not matter.
    clock->SetUtcNow(start + TimeSpan::FromDays(c.days));
    EXPECT_EQ(Utility::GetInstallDateTier(), c.tier) << c.days;
    EXPECT_EQ(Utility::GetHSTagOnDaysSpent(), c.tag) << c.days;
  }
}

TEST_F(UtilityRecords, DatesAreWrittenAndReadInTheCurrentCulture) {
  Culture::SetCurrent(Culture::Find("de"));
  Utility::SetInstallDate();
  Utility::SetSpendingDate();
  EXPECT_EQ(Utility::GetInstallDate(), "01.01.2024 14:00:00");
  EXPECT_EQ(Utility::GetSpendingDate(), "01.01.2024 14:00:00");
  clock->Advance(TimeSpan::FromDays(10));
  // The tier can only be right if the German text was read back by the same culture's rules.
  EXPECT_EQ(Utility::GetInstallDateTier(), "Days7-14");
  // Unlike the install date, the spending date is overwritten each time and so holds the latest
  // purchase.
  Utility::SetSpendingDate();
  EXPECT_EQ(Utility::GetSpendingDate(), "11.01.2024 14:00:00");
}

TEST_F(UtilityRecords, UnreadableInstallDateCountsAsTheEarliestDate) {
  DatabaseManager::SetString("InstallDate", "not a date");
  // Measured from the earliest date the age is huge, so the user lands in the last tier instead of
  // starting over as new.
  EXPECT_EQ(Utility::GetInstallDateTier(), "Days30+");
  EXPECT_EQ(Utility::GetHSTagOnDaysSpent(), "Expert");
  Utility::SetInstallDate();  // a text is there, so it stays
  EXPECT_EQ(Utility::GetInstallDate(), "not a date");
}

TEST_F(UtilityRecords, PurchaseCountAndActiveUser) {
  EXPECT_EQ(Utility::GetSpendingDate(), "");
  Utility::SetIAPCount();
  Utility::SetIAPCount();
  EXPECT_EQ(DatabaseManager::GetInt("LifeTimeiAPCount", 0), 2);
  DatabaseManager::SetString("LifeTimeiAPCount", "garbage");
  Utility::SetIAPCount();  // a count that no longer reads starts again instead of failing the grant
  EXPECT_EQ(DatabaseManager::GetInt("LifeTimeiAPCount", 0), 1);
  // At the largest int the count stays where it is; adding one more would overflow.
  DatabaseManager::SetInt("LifeTimeiAPCount", std::numeric_limits<std::int32_t>::max());
  Utility::SetIAPCount();
  EXPECT_EQ(DatabaseManager::GetInt("LifeTimeiAPCount", 0), std::numeric_limits<std::int32_t>::max());

  EXPECT_FALSE(Utility::GetActivatedUser());
  Utility::SetActivatedUser();
  EXPECT_TRUE(Utility::GetActivatedUser());
  // A flag that does not read counts as not activated and does not throw.
  DatabaseManager::SetString("ActivatedUser", "garbage");
  EXPECT_FALSE(Utility::GetActivatedUser());
}

TEST_F(UtilityRecords, UnixTimesInMillisecondsOutAndSecondsBack) {
  // Milliseconds go in, so the last 500 is half a second, and the result is local time, two hours
  // ahead of UTC.
  const DateTime local = Utility::UnixTimeStampToDateTime(1'704'110'400'500.0);  // 2024-01-01 12:00:00.5 UTC
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local, DateTime(2024, 1, 1, 14, 0, 0, 500));
  EXPECT_EQ(Utility::UnixTimeStampToDateTime(0), DateTime(1970, 1, 1, 2, 0, 0));
  // The way back gives seconds, so the two functions are not inverses: a result has to be
  // multiplied by 1000 before it goes in again.
  EXPECT_DOUBLE_EQ(Utility::DateTimeToUnixTimestamp(local), 1'704'110'400.5);
  // A UTC time is taken as it is, without the two-hour shift that a local time needs.
  EXPECT_DOUBLE_EQ(Utility::DateTimeToUnixTimestamp(DateTime(1970, 1, 1, 0, 0, 10, DateTimeKind::Utc)), 10);
  EXPECT_THROW(Utility::UnixTimeStampToDateTime(1e300), std::out_of_range);
  EXPECT_THROW(Utility::UnixTimeStampToDateTime(std::nan("")), std::out_of_range);
  // About 3,170 years before 1970, which is earlier than the year 1 where DateTime begins.
  EXPECT_THROW(Utility::UnixTimeStampToDateTime(-1e14), std::out_of_range);
}

// --- device, mail and screenshots ---

class UtilityDevice : public ::testing::Test {
 protected:
  void SetUp() override { engine::Device::SetCurrent(device); }
  void TearDown() override {
    engine::Device::SetCurrent(nullptr);
    Configs::ResetStatics();
  }
  std::shared_ptr<engine::FakeDevice> device = std::make_shared<engine::FakeDevice>();
};

TEST_F(UtilityDevice, FeedbackMailIsTheExactLink) {
  device->model = "Pixel 7 Pro";
  device->systemMemorySize = 7680;
  device->systemLanguage = "German";
  device->graphicsDeviceName = "Adreno (TM) 730";
  device->platformName = "LinuxPlayer";
  Utility::OpenFeedbackURL();
  // Every blank, line break and bracket in subject and body is percent-encoded, so device texts
  // cannot break up the link. Rated and Level have nothing filled in and end after the colon.
  const std::string expected =
      "mailto:support@example.com?subject=Marrowby%21%20%7C%20Google%20Play%20%7C%20Feedback&body="
      "%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A**********%0D%0A%0D%0A"
      "Version%3A%2010.0.3%0D%0AOS%3A%20LinuxPlayer%0D%0APlatform%3A%20Google%20Play%0D%0A"
      "Device%3A%20Pixel%207%20Pro%0D%0AMemory%3A%207680%0D%0ALanguage%3A%20German%0D%0A"
      "GPU%3A%20Adreno%20%28TM%29%20730%0D%0ARated%3A%20%0D%0ALevel%3A%20";
  EXPECT_EQ(device->RequestedURLs(), std::vector<std::string>{expected});
  EXPECT_TRUE(engine::Device::IsOpenableURL(expected));
  EXPECT_EQ(Utility::GetBundleVersion(), "10.0.3");
}

TEST_F(UtilityDevice, DeviceTextsAreNeverFilledInTurn) {
  // These texts look like the marks that the mail template fills in. Replacing one mark after
  // another over the whole text would fill them too, so the link must carry them unchanged.
  device->model = "X_GPU_Y";
  device->graphicsDeviceName = "_Level_";
  const std::string link = Utility::FeedbackMailURL();
  EXPECT_NE(link.find("Device%3A%20X_GPU_Y%0D%0A"), std::string::npos) << link;
  EXPECT_NE(link.find("GPU%3A%20_Level_%0D%0ARated"), std::string::npos) << link;
}

TEST_F(UtilityDevice, AndroidAndIosHelpers) {
  EXPECT_FALSE(Utility::IsAppInstalled("com.example.other"));
  EXPECT_FALSE(Utility::GetCVInstalledApps());
  // Major and minor number count together: 11.0 passes with a lower minor than 10.3.1, and 9.3.5
  // fails although its minor is 3. Text without a matching system name fails, even with a version
  // in it.
  const std::pair<const char*, bool> cases[] = {
      {"iPhone OS 10.3.1", true}, {"iOS 10.2", false}, {"iOS 11.0", true},         {"iOS 10", false},
      {"iOS 9.3.5", false},       {"iOS 16.4", true},  {"Linux 6.1.0 x86_64", false}, {"", false}};
  for (const auto& [os, newer] : cases) {
    device->operatingSystem = os;
    EXPECT_EQ(Utility::RuniOSIAPRatingCompatiblity(), newer) << os;
  }
  device->operatingSystem = "iPhone OS 10.3.1";
  EXPECT_EQ(Utility::GetiOSVersion(), "10.3.1");
}

TEST(UtilityScreenshot, PixelsLikeTheFirstFourBecomeClear) {
  engine::Texture picture(3, 2);
  // The last colour differs from the first in alpha alone, which is enough for it not to match.
  const engine::Color32 a{1, 2, 3, 255}, b{9, 9, 9, 255}, c{200, 0, 0, 255}, other{1, 2, 3, 254};
  const engine::Color32 pixels[] = {a, b, a, c, other, b};
  // Fills the picture row by row, so the first four entries are also the first four pixels.
  for (int i = 0; i < 6; ++i) picture.SetPixel(i % 3, i / 3, pixels[i]);
  Utility::AddTransparencyForColor(picture);
  const std::vector<std::uint8_t> alphas = [&] {
    std::vector<std::uint8_t> out;
    for (const auto& p : picture.Pixels()) out.push_back(p.a);
    return out;
  }();
  // The colours to clear are a, b and c. The b in the last place is outside the first four but is
  // cleared as well, while the near match keeps its 254.
  EXPECT_EQ(alphas, (std::vector<std::uint8_t>{0, 0, 0, 0, 254, 0}));
  EXPECT_EQ(picture.GetPixel(0, 0), (engine::Color32{1, 2, 3, 0}));  // the colour stays

  // Three pixels cannot supply the four samples, so the picture is refused.
  engine::Texture tiny(1, 3);
  EXPECT_THROW(Utility::AddTransparencyForColor(tiny), std::invalid_argument);
}

// --- files ---

class UtilityFiles : public ::testing::Test {
 protected:
  void SetUp() override { engine::Files::SetCurrent(files); }
  void TearDown() override { engine::Files::SetCurrent(nullptr); }
  std::shared_ptr<engine::MemoryFiles> files = std::make_shared<engine::MemoryFiles>();
};

TEST_F(UtilityFiles, CopyFilesSkipsMetaFilesAndSubfolders) {
  files->WriteText("/src/a.txt", "a");
  files->WriteText("/src/a.txt.meta", "meta");
  files->WriteText("/src/b.png", "b");
  files->WriteText("/src/sub/c.txt", "c");
  // An older file of the same name, which the copy has to overwrite.
  files->WriteText("/dst/b.png", "old");
  Utility::CopyFiles("/src", "/dst", true);
  EXPECT_EQ(files->ReadText("/dst/a.txt"), "a");
  EXPECT_EQ(files->ReadText("/dst/b.png"), "b");
  EXPECT_FALSE(files->Exists("/dst/a.txt.meta"));
  EXPECT_FALSE(files->Exists("/dst/sub"));
  // A missing source folder is passed over without an error, and no target folder is made.
  // CopyFile, in contrast, throws when its source is missing.
  Utility::CopyFiles("/nowhere", "/dst2", false);
  EXPECT_FALSE(files->Exists("/dst2"));

  Utility::CopyFile("/src/a.txt", "/one/copy.txt");
  EXPECT_EQ(files->ReadText("/one/copy.txt"), "a");
  EXPECT_THROW(Utility::CopyFile("/src/none", "/one/copy.txt"), engine::FileError);
  // Despite its name, this leaves the content of an existing folder in place.
  Utility::RecreateDirectory("/src");
  EXPECT_TRUE(files->Exists("/src/a.txt"));
}

TEST(UtilityDigest, Md5OfUtf8Text) {
  // The digest is 32 lowercase hex digits, and empty text has one too instead of giving an empty
  // result.
  EXPECT_EQ(Utility::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Utility::Md5Sum("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

}  // namespace
