/*
 * Checks how numbers become text and are read back under two cultures: the invariant one, with a
 * decimal point and comma groups, and the German one, where the two signs trade places. The
 * formatting tests walk tables whose rows hold one value and its expected text in each culture. A
 * round-trip test then ties writer and parser together, and the remaining tests cover text the
 * parsers accept, refuse or find too large. The current culture is shared by the whole process;
 * the first test changes it and puts it back.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Culture.h"

namespace {

using engine::Culture;

const Culture& Invariant() { return *Culture::Invariant(); }
// Find returns null for a name it doesn't know, so this dereference relies on "de" being a known
// culture.
const Culture& German() { return *Culture::Find("de"); }

TEST(Culture, CurrentIsInvariantUntilSwitched) {
  // Holds only while no earlier test has left another culture current.
  EXPECT_EQ(Culture::Current(), Culture::Invariant());
  Culture::SetCurrent(Culture::Find("de"));
  EXPECT_EQ(Culture::Current()->ToString(0.5), "0,5");
  // Null brings the invariant culture back, so the switch does not leak into later tests.
  Culture::SetCurrent(nullptr);
  EXPECT_EQ(Culture::Current()->ToString(0.5), "0.5");
  EXPECT_EQ(Culture::Find("xx"), nullptr);
  // With the same sign for decimals and groups, "1,234" could be read two ways, so such a culture
  // cannot be built.
  EXPECT_THROW(Culture("bad", Culture::Symbols{",", ","}), std::invalid_argument);
}

struct DoubleCase {
  double value;
  const char* invariant;
  const char* german;
};

// The general form keeps at most 15 significant digits and drops trailing zeros: 0.1 + 0.2 is
// stored as 0.30000000000000004, rounds to 0.300000000000000 and prints as "0.3". Plain notation
// runs from 0.0001 up to below 1e15; outside that the text has an exponent with a sign and at
// least two digits. Negative zero loses its sign.
TEST(Culture, DoubleGeneralText) {
  const double inf = std::numeric_limits<double>::infinity();
  const DoubleCase cases[] = {
      {0.1, "0.1", "0,1"},
      {0.1 + 0.2, "0.3", "0,3"},  // 15 digits at most
      {2.5, "2.5", "2,5"},
      {-2.5, "-2.5", "-2,5"},
      {0.0, "0", "0"},
      {-0.0, "0", "0"},
      {1234567.891, "1234567.891", "1234567,891"},  // no group separators
      {1e14, "100000000000000", "100000000000000"},
      {1e15, "1E+15", "1E+15"},
      {123456789012345678.0, "1.23456789012346E+17", "1,23456789012346E+17"},
      {1234567890123445.0, "1.23456789012345E+15", "1,23456789012345E+15"},  // exact tie: away from zero
      {0.0001, "0.0001", "0,0001"},
      {1e-5, "1E-05", "1E-05"},
      {-1.5e-5, "-1.5E-05", "-1,5E-05"},
      {1e100, "1E+100", "1E+100"},
      {std::numeric_limits<double>::max(), "1.79769313486232E+308", "1,79769313486232E+308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324", "4,94065645841247E-324"},
      {std::nan(""), "NaN", "NaN"},
      {inf, "Infinity", "Infinity"},
      {-inf, "-Infinity", "-Infinity"},
  };
  // Texts are compared, not numbers, so the NaN row can pass although NaN never equals itself.
  for (const auto& c : cases) {
    EXPECT_EQ(Invariant().ToString(c.value), c.invariant) << c.invariant;
    EXPECT_EQ(German().ToString(c.value), c.german) << c.invariant;
  }
}

// Float needs its own digit limit: widened to double, 0.1f would print as 0.100000001490116. The
// switch to an exponent moves with the limit, so 9999999 stays plain while 1e7 does not.
TEST(Culture, FloatGeneralTextHasAtMostSevenDigits) {
  struct Case {
    float value;
    const char* invariant;
    const char* german;
  };
  const Case cases[] = {
      {0.1f, "0.1", "0,1"},
      {2.5f, "2.5", "2,5"},
      {1e7f, "1E+07", "1E+07"},
      {1.5e-5f, "1.5E-05", "1,5E-05"},
      {9999999.0f, "9999999", "9999999"},
      {16777216.0f, "1.677722E+07", "1,677722E+07"},
      {1.0f / 3.0f, "0.3333333", "0,3333333"},
      {-0.75f, "-0.75", "-0,75"},
      {std::numeric_limits<float>::max(), "3.402823E+38", "3,402823E+38"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Invariant().ToString(c.value), c.invariant) << c.invariant;
    EXPECT_EQ(German().ToString(c.value), c.german) << c.invariant;
  }
}

// "N" groups the digits, "F" does not, and "N" alone means two decimals. Rounding looks at the
// exact stored value and sends ties away from zero, so 2.5 gives 3 and -0.5 gives -1. Grouping has
// to follow rounding: 999.995 grows to 1000.00 and then needs a separator. The 1e21 row is beyond
// any 64-bit integer, so the digits can't come from a cast.
TEST(Culture, FormattedDoubleText) {
  struct Case {
    double value;
    const char* format;
    const char* invariant;
    const char* german;
  };
  const Case cases[] = {
      {1234.5, "N0", "1,235", "1.235"},
      {-1234.5, "N0", "-1,235", "-1.235"},
      {2.5, "N0", "3", "3"},
      {-0.5, "N0", "-1", "-1"},
      {0.125, "N2", "0.13", "0,13"},            // exact binary tie
      {1234.565, "N2", "1,234.57", "1.234,57"},  // binary value lies just above the tie
      {1.005, "N2", "1.00", "1,00"},            // ... and just below it
      {2.675, "N2", "2.67", "2,67"},
      {999.995, "N2", "1,000.00", "1.000,00"},
      {1234567.891, "N2", "1,234,567.89", "1.234.567,89"},
      {-0.001, "N2", "0.00", "0,00"},  // rounds to zero: no sign
      {0.0, "N3", "0.000", "0,000"},
      {12.5, "N3", "12.500", "12,500"},
      {1e21, "N0", "1,000,000,000,000,000,000,000", "1.000.000.000.000.000.000.000"},
      {1234.5, "N", "1,234.50", "1.234,50"},
      {1234.5, "F2", "1234.50", "1234,50"},
      {1234.5, "F0", "1235", "1235"},
      {0.1, "G", "0.1", "0,1"},
      {1234.5678, "G5", "1234.6", "1234,6"},
      {std::nan(""), "N2", "NaN", "NaN"},
      {-std::numeric_limits<double>::infinity(), "N2", "-Infinity", "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Invariant().ToString(c.value, c.format), c.invariant) << c.value << " " << c.format;
    EXPECT_EQ(German().ToString(c.value, c.format), c.german) << c.value << " " << c.format;
  }
  // 2.5f is exact in binary, so the float overload meets a true tie as well.
  EXPECT_EQ(Invariant().ToString(2.5f, "N0"), "3");
}

// The number after "D" is a minimum digit count that leaves out the sign: -5 becomes "-05", and
// 123 under "D2" is not cut. An empty format gives the plain digits. INT64_MIN has no positive
// counterpart, so a formatter that simply negated it would overflow.
TEST(Culture, IntegerText) {
  struct Case {
    std::int64_t value;
    const char* format;
    const char* invariant;
    const char* german;
  };
  const Case cases[] = {
      {5, "D2", "05", "05"},
      {-5, "D2", "-05", "-05"},
      {123, "D2", "123", "123"},
      {0, "D", "0", "0"},
      {1234567, "N0", "1,234,567", "1.234.567"},
      {-1234, "N2", "-1,234.00", "-1.234,00"},
      {999, "N0", "999", "999"},
      {1234, "", "1234", "1234"},
      {INT64_MIN, "G", "-9223372036854775808", "-9223372036854775808"},
      {INT64_MIN, "N0", "-9,223,372,036,854,775,808", "-9.223.372.036.854.775.808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Invariant().ToString(c.value, c.format), c.invariant) << c.value << " " << c.format;
    EXPECT_EQ(German().ToString(c.value, c.format), c.german) << c.value << " " << c.format;
  }
  EXPECT_EQ(Invariant().ToString(std::int32_t(INT32_MIN)), "-2147483648");
  EXPECT_EQ(Invariant().ToString(std::int32_t(7), "D3"), "007");
}

// An unknown letter, a three-digit or negative precision and a picture such as "0.00" all throw
// instead of falling back to the general form.
TEST(Culture, UnknownFormatsAreRefused) {
  for (const char* format : {"X", "N123", "N-1", "E2", "0.00"})
    EXPECT_THROW(Invariant().ToString(1.5, format), engine::FormatError) << format;
  // "D" belongs to integers alone; the same "D2" is accepted for an integer value.
  EXPECT_THROW(Invariant().ToString(1.5, "D2"), engine::FormatError);
  EXPECT_THROW(Invariant().ToString(std::int64_t(1), "Q"), engine::FormatError);
}

// Values with at most the written digit count come back exactly, in either culture.
TEST(Culture, GeneralTextReadsBackTheSameValue) {
  // The fixed seed gives the same values on every run, so a failure can be repeated. The state is
  // not reset between cultures, so each one gets different numbers.
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  // Unsigned overflow supplies the modulo 2^64. The low bits of such a generator repeat quickly,
  // so the lowest 11 are dropped.
  auto next = [&] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state >> 11;
  };
  for (const Culture* culture : {&Invariant(), &German()}) {
    for (int i = 0; i < 2000; ++i) {
      // A random decimal of 15 (double) or 7 (float) digits and a random exponent.
      const std::string d = std::to_string(next() % 1'000'000'000'000'000ull) + "e" +
                            std::to_string(int(next() % 600) - 300);
      // std::from_chars leaves its target alone when the decimal is out of range, as with 15
      // digits and e299, so the trip is then made with this zero.
      double dv = 0;
      std::from_chars(d.data(), d.data() + d.size(), dv);
      // An arbitrary double may need 17 digits to survive as text; one built from at most 15 does
      // not. ASSERT ends the test at the first mismatch, and the message shows the source decimal.
      ASSERT_EQ(culture->ParseDouble(culture->ToString(dv)), dv) << d;
      ASSERT_EQ(culture->ParseDouble(culture->ToString(-dv)), -dv) << d;
      const std::string f = std::to_string(next() % 10'000'000ull) + "e" + std::to_string(int(next() % 70) - 40);
      float fv = 0;
      std::from_chars(f.data(), f.data() + f.size(), fv);
      ASSERT_EQ(culture->ParseFloat(culture->ToString(fv)), fv) << f;
    }
    // The double maximum's 15-digit text lies above it and still reads as the maximum.
    for (double v : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::denorm_min(), 0.1, 1e15})
      EXPECT_EQ(culture->ParseDouble(culture->ToString(v)), v) << v;
    for (float v : {std::numeric_limits<float>::denorm_min(), 0.1f, 1e7f})
      EXPECT_EQ(culture->ParseFloat(culture->ToString(v)), v) << v;
    // Beyond the digit limit a value reads back as its nearest written neighbour, not as an error.
    EXPECT_EQ(culture->ParseFloat(culture->ToString(std::numeric_limits<float>::max())), 3.402823e38f);
    EXPECT_TRUE(std::isnan(culture->ParseDouble(culture->ToString(std::nan("")))));
    EXPECT_EQ(culture->ParseDouble(culture->ToString(-std::numeric_limits<double>::infinity())),
              -std::numeric_limits<double>::infinity());
    // The smallest value has a magnitude one above INT64_MAX, so the parser must allow for the
    // sign before it judges the size.
    for (std::int64_t v : {INT64_MIN, INT64_MAX, std::int64_t(0), std::int64_t(-42)})
      EXPECT_EQ(culture->ParseInt64(culture->ToString(v)), v);
  }
}

// Outer white space, a leading plus, groups of three and a missing digit run on one side of the
// point are all accepted. A value too small to hold, such as 1e-400, becomes zero and is no error.
// The last row would normally round to infinity, but ToString writes the maximum as
// 1.79769313486232E+308, so anything up to that text has to read as the maximum.
TEST(Culture, DoubleParsesAccepted) {
  struct Case {
    const char* text;
    double invariant;
  };
  const Case cases[] = {
      {"1.5", 1.5},          {" \t1.5\n", 1.5},   {"+1.5", 1.5},       {"-1.5", -1.5},
      {"1,234.5", 1234.5},   {"1,234,567", 1234567}, {"123,456", 123456}, {".5", 0.5},
      {"5.", 5},             {"1e3", 1000},       {"1E+07", 1e7},      {"1.5E-05", 1.5e-5},
      {"007", 7},            {"1e-400", 0},       {"Infinity", std::numeric_limits<double>::infinity()},
      {"-Infinity", -std::numeric_limits<double>::infinity()},
      {"1.7976931348623159e308", std::numeric_limits<double>::max()},  // at or below the written maximum
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Invariant().ParseDouble(c.text), c.invariant) << c.text;
    // An empty optional never equals a number, so this also proves that a value came back.
    EXPECT_EQ(Invariant().TryParseDouble(c.text), c.invariant) << c.text;
  }
  EXPECT_TRUE(std::isnan(Invariant().ParseDouble("NaN")));
  // Equality can't tell -0 from 0, hence signbit. The parser keeps the sign that the writer drops.
  EXPECT_TRUE(std::signbit(Invariant().ParseDouble("-0")));
  EXPECT_EQ(German().ParseDouble("1.234,5"), 1234.5);
  EXPECT_EQ(German().ParseDouble("-0,25"), -0.25);
  EXPECT_EQ(German().ParseFloat("1,5E-05"), 1.5e-5f);
}

TEST(Culture, StrictDoubleParseRefusesMalformedText) {
  // Groups must be complete: "1,2" has a short one, "1234,567" an overlong first one and "1,234,"
  // an empty last one. "." and "e5" have no digits before any exponent, and the names for infinity
  // and NaN must be spelled exactly.
  const char* invariantBad[] = {"",      " ",      "abc",    "1.2.3", "1,2",   "1,,234", ",123",  "1,234,",
                                "12,34.5", "1234,567", "1e",   "1e+",   "1.5x",  "--1",    "- 1",   "1 000",
                                "0x10",  "1.5 e3", "Inf",    "nan",   "+-1",   ".",      "e5",    "1.5e3.0"};
  for (const char* text : invariantBad) {
    EXPECT_THROW(Invariant().ParseDouble(text), engine::FormatError) << text;
    EXPECT_EQ(Invariant().TryParseDouble(text), std::nullopt) << text;
    EXPECT_EQ(Invariant().TryParseFloat(text), std::nullopt) << text;
  }
  // A decimal point from the other culture is refused rather than misread as a group.
  EXPECT_THROW(German().ParseDouble("2.5"), engine::FormatError);
  EXPECT_THROW(Invariant().ParseDouble("2,5"), engine::FormatError);

  // These are well formed but too large, so the error type differs from the one above, while the
  // Try form answers both with an empty optional. The last exponent would not even fit a 32-bit
  // integer.
  for (const char* text : {"1e309", "-1e309", "1.8e308", "1e999999999999"}) {
    EXPECT_THROW(Invariant().ParseDouble(text), engine::OverflowError) << text;
    EXPECT_EQ(Invariant().TryParseDouble(text), std::nullopt) << text;
  }
  // The limit is that of the target type: 3.5e38 lies above the float maximum of about 3.4028e38
  // but is ordinary for a double.
  EXPECT_THROW(Invariant().ParseFloat("3.5e38"), engine::OverflowError);
  EXPECT_EQ(Invariant().ParseDouble("3.5e38"), 3.5e38);
}

TEST(Culture, StrictIntegerParse) {
  struct Good {
    const char* text;
    std::int32_t value;
  };
  const Good good[] = {{"42", 42},     {" 42 ", 42},           {"+7", 7},     {"-0", 0},
                       {"007", 7},     {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}};
  for (const auto& g : good) {
    EXPECT_EQ(Invariant().ParseInt32(g.text), g.value) << g.text;
    EXPECT_EQ(German().TryParseInt32(g.text), g.value) << g.text;
  }
  // Integers take no groups, decimals or exponents. The long number ending in "x" is both too
  // large and malformed, and FormatError wins, so the whole text must be checked before an
  // overflow is reported.
  for (const char* text : {"2.5", "", "-", " ", "1,000", "1.000", "1e3", "12a", "0x1F", "- 1", "99999999999999999999x",
                           "\xD9\xA3"}) {
    EXPECT_THROW(Invariant().ParseInt32(text), engine::FormatError) << text;
    EXPECT_EQ(Invariant().TryParseInt64(text), std::nullopt) << text;
  }
  // The range is lopsided: -2147483648 is accepted above, while the same digits without the minus
  // overflow.
  for (const char* text : {"2147483648", "-2147483649", "99999999999999999999"}) {
    EXPECT_THROW(Invariant().ParseInt32(text), engine::OverflowError) << text;
    EXPECT_EQ(Invariant().TryParseInt32(text), std::nullopt) << text;
  }
  EXPECT_EQ(Invariant().ParseInt64("2147483648"), 2147483648LL);
  EXPECT_EQ(Invariant().ParseInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_THROW(Invariant().ParseInt64("9223372036854775808"), engine::OverflowError);
  EXPECT_THROW(Invariant().ParseInt64("-9223372036854775809"), engine::OverflowError);
}

}  // namespace
