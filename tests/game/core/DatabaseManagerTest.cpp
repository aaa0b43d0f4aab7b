/*
 * Checks how typed values are saved and read back, using an in-memory store and a fake clock. The
 * Set calls scramble the key and, except for times, the value text too. Number and bool reads come
 * in two kinds: the Get calls let parse errors reach the caller, while the Read calls replace a
 * number the type cannot hold with the default and log one error. Number text follows the current
 * culture, so the same value can be stored differently. The fixture installs store, clock and log
 * hook before each test and undoes them afterwards, and some tests go around the manager to
 * inspect or plant raw entries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/Utility.h"

#include "support/DateTimePrint.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// Keeps its own pointer to the store the manager writes to, so a test can compare what the manager
// returns with what is really stored.
class DatabaseManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferencesStore::SetCurrent(store);
    engine::DateTime::SetClock(clock);
    // The hook captures this fixture, so it must be removed before the fixture is destroyed;
    // TearDown does that first.
    hook = engine::Log::AddHook([this](engine::LogType type, const std::string& message, const std::string&) {
      if (type == engine::LogType::Error) errors.push_back(message);
    });
  }
  // Store, clock, hook and culture are all set through static calls and would otherwise carry over
  // into the next test. The culture is reset here as well because some tests change it.
  void TearDown() override {
    engine::Log::RemoveHook(hook);
    engine::PreferencesStore::SetCurrent(nullptr);
    engine::DateTime::SetClock(nullptr);
    engine::Culture::SetCurrent(nullptr);
  }

  // Gives the key under which the manager files an entry, for tests that go to the store directly.
  static std::u16string Scrambled(const std::string& text) {
    return Utility::Encrypt(engine::Utf8ToUtf16(text), Constants::kDatabaseEncryptionKey);
  }
  // The value text as it was before scrambling.
  std::string PlainValue(const std::string& key) const {
    // The same Encrypt call with the same constant turns scrambled text back into plain text. A
    // missing entry gives a marker text, so it cannot be mistaken for an empty value.
    const auto stored = store->GetString(Scrambled(key));
    return stored ? engine::Utf16ToUtf8(Utility::Encrypt(*stored, Constants::kDatabaseEncryptionKey)) : "<missing>";
  }

  // Errors logged whose text quotes the key.
  int ErrorsNaming(const std::string& key) const {
    int count = 0;
    // The quotes are part of the search, so a short key such as k does not match inside other
    // words of a message.
    for (const auto& message : errors) count += message.find("\"" + key + "\"") != std::string::npos;
    return count;
  }

  std::vector<std::string> errors;
  engine::Log::HookId hook = 0;
  std::shared_ptr<engine::MemoryPreferencesStore> store = std::make_shared<engine::MemoryPreferencesStore>();
  // The clock stands at 09:00 UTC with an offset of two hours, so local time is 11:00.
  std::shared_ptr<engine::FakeClockSource> clock =
      std::make_shared<engine::FakeClockSource>(DateTime(2024, 5, 1, 9, 0, 0, DateTimeKind::Utc), TimeSpan(2, 0, 0));
};

// Each value is written and read under the same culture. The comparisons are exact, so the stored
// text has to parse back to the very same double or float.
TEST_F(DatabaseManagerTest, ValuesReadBackInEitherCulture) {
  for (const char* cultureName : {"", "de"}) {
    SCOPED_TRACE(cultureName);
    engine::Culture::SetCurrent(engine::Culture::Find(cultureName));
    DatabaseManager::SetDouble("d", 0.1);
    EXPECT_EQ(DatabaseManager::GetDouble("d", 5), 0.1);
    DatabaseManager::SetDouble("big", -1.5e300);
    EXPECT_EQ(DatabaseManager::GetDouble("big", 5), -1.5e300);
    DatabaseManager::SetFloat("f", 0.1f);
    EXPECT_EQ(DatabaseManager::GetFloat("f", 5), 0.1f);
    DatabaseManager::SetInt("min", INT32_MIN);
    EXPECT_EQ(DatabaseManager::GetInt("min", 0), INT32_MIN);
    // The emoji takes two UTF-16 units, so scrambling has to bring surrogate pairs back intact.
    DatabaseManager::SetString("s", "Mäh 😀");
    EXPECT_EQ(DatabaseManager::GetString("s", "none"), "Mäh 😀");
    DatabaseManager::SetBool("b", true);
    EXPECT_TRUE(DatabaseManager::GetBool("b", false));
    DatabaseManager::SetInt("i", 42);
    EXPECT_EQ(DatabaseManager::GetDouble("i", 0), 42.0);  // an int text reads as a double too
  }
  engine::Culture::SetCurrent(engine::Culture::Find("de"));
  DatabaseManager::SetDouble("d", 2.5);
  // The German culture writes a decimal comma, and that is what ends up in the store.
  EXPECT_EQ(PlainValue("d"), "2,5");
}

// The defaults differ from zero where possible, so a zero returned by mistake would be noticed.
TEST_F(DatabaseManagerTest, MissingKeysAndEmptyTextsGiveTheDefault) {
  const DateTime fallback(2001, 2, 3);
  EXPECT_EQ(DatabaseManager::GetDouble("missing", 5), 5);
  EXPECT_EQ(DatabaseManager::GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(DatabaseManager::GetInt("missing", 7), 7);
  EXPECT_EQ(DatabaseManager::GetString("missing", "none"), "none");
  EXPECT_TRUE(DatabaseManager::GetBool("missing", true));
  EXPECT_FALSE(DatabaseManager::GetBool("missing", false));
  EXPECT_EQ(DatabaseManager::GetTime("missing", fallback), fallback);

  // An empty stored text is a text of its own, but no number.
  DatabaseManager::SetString("empty", "");
  EXPECT_EQ(DatabaseManager::GetString("empty", "none"), "");
  EXPECT_EQ(DatabaseManager::GetInt("empty", 7), 7);
  EXPECT_EQ(DatabaseManager::GetDouble("empty", 5), 5);
  EXPECT_TRUE(DatabaseManager::GetBool("empty", true));
  EXPECT_EQ(DatabaseManager::GetTime("empty", fallback), fallback);
}

// Bools share their storage with ints, and only 1 reads as true.
TEST_F(DatabaseManagerTest, BoolIsTheIntOneOrZero) {
  DatabaseManager::SetBool("b", true);
  EXPECT_EQ(DatabaseManager::GetInt("b", -1), 1);
  DatabaseManager::SetBool("b", false);
  EXPECT_EQ(DatabaseManager::GetInt("b", -1), 0);
  EXPECT_FALSE(DatabaseManager::GetBool("b", true));
  DatabaseManager::SetInt("b", 2);
  // The default here is true, so getting false shows that the stored 2 was read and not replaced
  // by the default.
  EXPECT_FALSE(DatabaseManager::GetBool("b", true));
}

// The two error types mean different things: FormatError for text that is no number of that kind,
// OverflowError for a number too large for the type.
TEST_F(DatabaseManagerTest, NumbersThatDoNotParseReachTheCaller) {
  DatabaseManager::SetDouble("half", 2.5);
  EXPECT_THROW(DatabaseManager::GetInt("half", 0), engine::FormatError);
  // Bools are read as ints, so 2.5 fails here in the same way as in GetInt.
  EXPECT_THROW(DatabaseManager::GetBool("half", false), engine::FormatError);
  DatabaseManager::SetString("word", "abc");
  EXPECT_THROW(DatabaseManager::GetDouble("word", 0), engine::FormatError);
  // 1e39 fits a double, but the largest float is about 3.4e38.
  DatabaseManager::SetDouble("huge", 1e39);
  EXPECT_THROW(DatabaseManager::GetFloat("huge", 0), engine::OverflowError);
  // A value written in one culture and read in the other is refused, not misread.
  DatabaseManager::SetDouble("half", 2.5);
  engine::Culture::SetCurrent(engine::Culture::Find("de"));
  EXPECT_THROW(DatabaseManager::GetDouble("half", 0), engine::FormatError);
}

// A stored number that the type cannot hold (NaN, an infinity, out of the type's range) is
// no progress to keep: the guarded read gives the default with one error naming the key, and
// the default takes its place, so reading the key again is quiet. Plain reads refuse it.
TEST_F(DatabaseManagerTest, NumbersTheTypeCannotHoldReadAsTheDefaultWithOneError) {
  struct Case {
    const char* type;
    const char* text;
  };
  // The int cases sit one step outside the range at both ends: 2147483648 is one above the maximum
  // and -2147483649 one below the minimum. 1e309 is above the largest double, about 1.8e308.
  const Case cases[] = {
      {"double", "NaN"},     {"double", "Infinity"}, {"double", "-Infinity"}, {"double", "1e309"},
      {"double", "-1e309"},  {"float", "NaN"},       {"float", "-Infinity"},  {"float", "1e39"},
      {"int", "2147483648"}, {"int", "-2147483649"}, {"int", "99999999999"},  {"bool", "2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.text);
    const std::string type = c.type;
    errors.clear();
    DatabaseManager::SetString("k", c.text);
    // Both lambdas widen their result to double so that one comparison serves all types; a bool
    // default of true therefore counts as 1.
    auto read = [&] {
      if (type == "double") return DatabaseManager::ReadDouble("k", 7);
      if (type == "float") return double(DatabaseManager::ReadFloat("k", 7));
      if (type == "int") return double(DatabaseManager::ReadInt("k", 7));
      return double(DatabaseManager::ReadBool("k", true));
    };
    auto plainRead = [&] {
      if (type == "double") return DatabaseManager::GetDouble("k", 7);
      if (type == "float") return double(DatabaseManager::GetFloat("k", 7));
      if (type == "int") return double(DatabaseManager::GetInt("k", 7));
      return double(DatabaseManager::GetBool("k", true));
    };
    // The plain read has to come first: the guarded read stores the default in place of the bad
    // text, and after that there would be nothing left to throw.
    EXPECT_THROW(plainRead(), engine::OverflowError);
    EXPECT_EQ(read(), type == "bool" ? 1 : 7);
    EXPECT_EQ(ErrorsNaming("k"), 1);
    EXPECT_EQ(PlainValue("k"), type == "bool" ? "1" : "7") << "the default replaces it";
    EXPECT_EQ(read(), type == "bool" ? 1 : 7);
    EXPECT_EQ(ErrorsNaming("k"), 1) << "read again without a word";
  }
  // The edges of the types, and large negative numbers, are numbers like any other here.
  errors.clear();
  // The second text has 15 digits and is rounded up, so it lies slightly above the largest double,
  // yet it must read as that largest value instead of overflowing. -2147483649 is out of range
  // only for an int.
  const std::pair<const char*, double> fine[] = {
      {"-1e30", -1e30}, {"1.79769313486232E+308", 1.7976931348623157e308}, {"-2147483649", -2147483649.0}};
  for (const auto& [text, value] : fine) {
    DatabaseManager::SetString("d", text);
    EXPECT_EQ(DatabaseManager::ReadDouble("d", 7), value) << text;
  }
  DatabaseManager::SetString("i", "-2147483648");
  EXPECT_EQ(DatabaseManager::ReadInt("i", 7), INT32_MIN);
  // The check for an empty list in the message matters, since front() on an empty vector is
  // undefined.
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(DatabaseManagerTest, WritesOfNaNOrInfinityAreRefusedAndTheOldValueStays) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* type;
    double value;
  };
  const Case cases[] = {{"double", nan}, {"double", inf}, {"double", -inf},
                        {"float", nan},  {"float", inf},  {"float", -inf}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.value);
    const bool isFloat = std::string(c.type) == "float";
    errors.clear();
    // 12.5 is exact in both float and double, so the stored text is the same whichever setter
    // writes it.
    isFloat ? DatabaseManager::SetFloat("Cash", 12.5f) : DatabaseManager::SetDouble("Cash", 12.5);
    // This write has to be refused; the text checked below is still the one from the line before.
    isFloat ? DatabaseManager::SetFloat("Cash", float(c.value)) : DatabaseManager::SetDouble("Cash", c.value);
    EXPECT_EQ(PlainValue("Cash"), "12.5");
    EXPECT_EQ(ErrorsNaming("Cash"), 1);
    isFloat ? DatabaseManager::SetFloat("Fresh", float(c.value)) : DatabaseManager::SetDouble("Fresh", c.value);
    // The key is tried in all six cases and never gets a valid value, so it must stay absent
    // throughout.
    EXPECT_FALSE(DatabaseManager::HasKey("Fresh")) << "nothing is written for a new key either";
  }
}

TEST_F(DatabaseManagerTest, TimesKeepAPlainDecimalValueAndReadBackToTheTick) {
  // A tick is 100 nanoseconds, so the added ticks are 0.1234567 seconds; a format that stops at
  // milliseconds would lose the last four digits.
  const DateTime local = DateTime(2024, 5, 1, 11, 0, 0, 0, DateTimeKind::Local).AddTicks(1234567);
  DatabaseManager::SetTime("t", local);
  const auto stored = store->GetString(Scrambled("t"));
  ASSERT_TRUE(stored);
  const std::string text = engine::Utf16ToUtf8(*stored);  // not scrambled
  EXPECT_EQ(text, std::to_string(local.ToBinary()));
  // The number carries the kind of the time along with its ticks, and a local time comes out
  // negative.
  EXPECT_EQ(text[0], '-');
  const DateTime back = DatabaseManager::GetTime("t", DateTime());
  EXPECT_EQ(back.Ticks(), local.Ticks());
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);

  const DateTime utc(2024, 5, 1, 9, 0, 0, DateTimeKind::Utc);
  DatabaseManager::SetTime("u", utc);
  EXPECT_EQ(DatabaseManager::GetTime("u", DateTime()).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DatabaseManager::GetTime("u", DateTime()), utc);
}

// Unlike the number reads, GetTime never lets a parse error out in these cases; each bad entry
// gives the fallback.
TEST_F(DatabaseManagerTest, TimeReadsGiveTheDefaultOnAnyFailure) {
  const DateTime fallback(2001, 2, 3);
  // Looks like a usable tick count, but SetString scrambles it while GetTime expects a plain
  // number, so it does not parse.
  DatabaseManager::SetString("asText", "638500000000000000");
  DatabaseManager::SetInt("asInt", 5);
  EXPECT_EQ(DatabaseManager::GetTime("asText", fallback), fallback);
  EXPECT_EQ(DatabaseManager::GetTime("asInt", fallback), fallback);
  const std::u16string rawValues[] = {u"abc", u"99999999999999999999", u"4611686018427387903" /* ticks too large */,
                                      u"1.5", u"-6067993060854775809" /* local: the last tick's instant, read 2h later */};
  for (const auto& raw : rawValues) {
    // Only the key is scrambled, as SetTime would do, so GetTime finds the entry and has to fail
    // on its content.
    store->SetString(Scrambled("raw"), raw);
    EXPECT_EQ(DatabaseManager::GetTime("raw", fallback), fallback) << engine::Utf16ToUtf8(raw);
  }
}

TEST_F(DatabaseManagerTest, RemoveKeyAndHasKey) {
  DatabaseManager::SetInt("a", 1);
  DatabaseManager::SetInt("b", 2);
  EXPECT_TRUE(DatabaseManager::HasKey("a"));
  DatabaseManager::RemoveKey("a");
  EXPECT_FALSE(DatabaseManager::HasKey("a"));
  EXPECT_EQ(DatabaseManager::GetInt("a", -1), -1);
  // Removing a key that does not exist is allowed and leaves the others alone.
  DatabaseManager::RemoveKey("never written");
  EXPECT_EQ(DatabaseManager::GetInt("b", -1), 2);
  // Only b is left: removing a key deletes its entry instead of blanking the value.
  EXPECT_EQ(store->Entries().size(), 1u);
}

TEST_F(DatabaseManagerTest, RawEntriesAndScrambledKeysNeverMeet) {
  store->SetString(u"LowEndDevice", u"1");
  store->SetInt(u"INTERSTITIAL_TIMER", 30);
  store->SetString(u"PrefInterstitialEnabled", u"True");
  for (const char* key : {"LowEndDevice", "INTERSTITIAL_TIMER", "PrefInterstitialEnabled"})
    EXPECT_FALSE(DatabaseManager::HasKey(key)) << key;
  // The same name now exists twice in the store, once raw and once scrambled, and each side keeps
  // its own value: 1 for the raw entry, 0 for the manager's.
  DatabaseManager::SetInt("LowEndDevice", 0);
  EXPECT_EQ(store->GetString(u"LowEndDevice"), u"1");
  EXPECT_EQ(DatabaseManager::GetInt("LowEndDevice", -1), 0);

  // The marker probe uses its own constant.
  DatabaseManager::SetInt("QTVperformanceUrl", 1);
  // The entry written just above sits under the database constant, so the marker probe does not
  // see it.
  EXPECT_FALSE(DatabaseManager::HasQTVKey("QTVperformanceUrl"));
  store->SetString(Utility::EncryptQTV(u"QTVperformanceUrl", Constants::kQTVEncryptionKey), u"x");
  EXPECT_TRUE(DatabaseManager::HasQTVKey("QTVperformanceUrl"));
}

// Scrambled keys and values stay out of the ASCII range, which is why they can share a store with
// plainly named entries.
TEST_F(DatabaseManagerTest, StoredKeysAndValuesHoldNoAsciiUnit) {
  std::string everyAscii;
  // Runs from 0 to 127, so the text also contains a zero character and the other control
  // characters.
  for (int c = 0; c < 0x80; ++c) everyAscii += char(c);
  const std::string keys[] = {"Cash", "LowEndDevice", "QTVperformanceUrl", "a", "Key With Spaces 0123456789",
                              everyAscii};
  for (const auto& key : keys) DatabaseManager::SetString(key, everyAscii);
  auto checkUnits = [](const std::u16string& text, const char* what) {
    for (char16_t unit : text) {
      EXPECT_GE(unit, 0x80) << what;
      // A lone surrogate would make the stored text invalid UTF-16.
      EXPECT_FALSE(unit >= 0xD800 && unit <= 0xDFFF) << what;
    }
  };
  const auto entries = store->Entries();
  // As many entries as keys also shows that no two of these keys scramble to the same stored key.
  ASSERT_EQ(entries.size(), std::size(keys));
  for (const auto& entry : entries) {
    checkUnits(entry.key, "stored key");
    // std::get throws if an entry is held as something other than text, which would fail the test
    // too.
    checkUnits(std::get<std::u16string>(entry.value), "stored value");
  }
  // Marker keys are not written by this test, so they are computed here directly with their own
  // constant.
  for (const auto& key : keys)
    checkUnits(Utility::EncryptQTV(engine::Utf8ToUtf16(key), Constants::kQTVEncryptionKey), "marker key");
}

}  // namespace
