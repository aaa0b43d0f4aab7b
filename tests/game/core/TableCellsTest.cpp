/*
 * Pins how table text turns into lines, cells and typed values: text passes through LineReader, a
 * line through Split or FirstCell, and a cell through the number, flag, vector and list readers. A
 * lone "-" counts as zero for the numbers, while malformed cells must throw engine::FormatError
 * instead of quietly reading as something else. The randomised test at the end of the number tests
 * compares the quick readers bit for bit with the invariant culture's parser, from a fixed seed so
 * that a failing cell comes up again.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "game/core/TableCells.h"

namespace {

// Copies every line into its own string. Next() gives an empty optional at the end of the text,
// which differs from a present but empty line, so blank lines do not stop the loop.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> out;
  TableCells::LineReader reader(text);
  while (const auto line = reader.Next()) out.emplace_back(*line);
  return out;
}

TEST(TableCells, LinesBreakAtLfCrAndCrlf) {
  using L = std::vector<std::string>;
  EXPECT_EQ(Lines(""), L{});
  EXPECT_EQ(Lines("a"), L{"a"});
  // A break at the end closes the last line and opens no further one. By the same rule "\n" alone
  // is one empty line, and "" is none.
  EXPECT_EQ(Lines("a\n"), L{"a"});
  EXPECT_EQ(Lines("a\nb"), (L{"a", "b"}));
  EXPECT_EQ(Lines("a\r\nb\rc\n"), (L{"a", "b", "c"}));
  // The first "\r" ends "b"; the "\r\n" after it is a single break that ends an empty line, which
  // makes four lines in all.
  EXPECT_EQ(Lines("a\n\nb\r\r\n"), (L{"a", "", "b", ""}));
  EXPECT_EQ(Lines("\n"), L{""});
}

TEST(TableCells, CellsSplitAtEveryComma) {
  std::vector<std::string_view> cells;
  TableCells::Split("[SNOW],,,,", cells);
  EXPECT_EQ(cells, (std::vector<std::string_view>{"[SNOW]", "", "", "", ""}));
  // The vector still holds five cells from the call before, so Split has to replace its content,
  // not append to it.
  TableCells::Split("", cells);
  EXPECT_EQ(cells, (std::vector<std::string_view>{""}));
  TableCells::Split(" a , b", cells);  // nothing trimmed
  EXPECT_EQ(cells, (std::vector<std::string_view>{" a ", " b"}));
  EXPECT_EQ(TableCells::FirstCell("[END],,"), "[END]");
  EXPECT_TRUE(TableCells::IsEndLine("[END]"));
  EXPECT_TRUE(TableCells::IsEndLine("[END],,,"));
  // The first cell is "[END] " with its blank kept, and the end mark must match exactly.
  EXPECT_FALSE(TableCells::IsEndLine("[END] ,"));
  EXPECT_FALSE(TableCells::IsEndLine("[ENDS]"));
}

TEST(TableCells, NumberCells) {
  // The fraction is cut toward zero, so -7.9 gives -7 and not -8.
  EXPECT_EQ(TableCells::ToInt("7.9"), 7);
  EXPECT_EQ(TableCells::ToInt("-7.9"), -7);
  EXPECT_EQ(TableCells::ToInt("-"), 0);
  EXPECT_EQ(TableCells::ToInt(""), 0);
  EXPECT_EQ(TableCells::ToInt("2147483647"), 2147483647);
  EXPECT_EQ(TableCells::ToInt(" 12 "), 12);  // the culture's grammar allows blanks around
  EXPECT_EQ(TableCells::ToDouble("1.5E+21"), 1.5e21);
  EXPECT_EQ(TableCells::ToDouble("-"), 0);
  EXPECT_EQ(TableCells::ToFloat("0.1"), 0.1f);
  // ToFlag takes 2 as set, whereas ToFlagOne wants the value one, however it is written: "1.0"
  // passes.
  EXPECT_TRUE(TableCells::ToFlag("2"));
  EXPECT_FALSE(TableCells::ToFlagOne("2"));
  EXPECT_TRUE(TableCells::ToFlagOne("1.0"));
  for (const char* bad : {"2147483648", "1e3", "abc", ".5", "1,5"})
    EXPECT_THROW(TableCells::ToInt(bad), engine::FormatError) << bad;
  for (const char* bad : {"1,5", "1.5.2", "12O0", "e5", "1e", "--1"})
    EXPECT_THROW(TableCells::ToDouble(bad), engine::FormatError) << bad;
}

// NaN and the infinities are no table value; the error names the text.
TEST(TableCells, NumberCellsAreFinite) {
  // 1e309 is well formed but lies beyond the largest double, about 1.8e308, so it counts with the
  // infinities.
  for (const char* bad : {"NaN", "Infinity", "-Infinity", "1e309", " NaN "}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(TableCells::ToDouble(bad), engine::FormatError);
    EXPECT_THROW(TableCells::ToFloat(bad), engine::FormatError);
  }
  try {
    TableCells::ToDouble("Infinity");
    FAIL();
  } catch (const engine::FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("\"Infinity\""), std::string::npos) << e.what();
  }
  EXPECT_THROW(TableCells::ToVector3("(0:NaN:0)"), engine::FormatError);
}

TEST(TableCells, SignedReadersKeepTheRowsSign) {
  using S = TableCells::Sign;
  struct Case {
    const char* cell;
    S sign;
    bool asFloat;
    const char* error;  // a part of the message, or nullptr when the cell reads
  };
  // Zero separates Positive from NotNegative, and "-" is judged as the zero it reads as. Floats
  // also have a bound of 1e30, itself allowed, which is far below the float type's own limit; 1e38
  // therefore reads as a double but not as a float.
  const Case cases[] = {
      {"-20", S::Positive, false, "\"-20\" is not above zero"},
      {"0", S::Positive, false, "\"0\" is not above zero"},
      {"-", S::Positive, true, "\"-\" is not above zero"},
      {"0.5", S::Positive, true, nullptr},
      {"0", S::NotNegative, true, nullptr},
      {"-0.5", S::NotNegative, true, "\"-0.5\" is below zero"},
      {"-20", S::Any, false, nullptr},
      {"1e38", S::Positive, false, nullptr},
      {"1e38", S::Positive, true, "\"1e38\" is beyond 1e+30"},
      {"-1e31", S::Any, true, "beyond"},
      {"1e30", S::Any, true, nullptr},
      {"NaN", S::Any, true, "\"NaN\" is not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cell << (c.asFloat ? " as float" : " as double"));
    // Widening a float to double loses nothing, so one lambda can serve both readers and the
    // results still compare exactly.
    auto read = [&] {
      return c.asFloat ? double(TableCells::ToFloat(c.cell, c.sign)) : TableCells::ToDouble(c.cell, c.sign);
    };
    if (!c.error) {
      // The sign only checks: a cell that passes must give the same value as the reader called
      // without a sign.
      EXPECT_EQ(read(), c.asFloat ? double(TableCells::ToFloat(c.cell)) : TableCells::ToDouble(c.cell));
      continue;
    }
    try {
      read();
      ADD_FAILURE() << "read";
    } catch (const engine::FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(TableCells::ToInt("7.9", TableCells::Sign::Positive), 7);
  // The sign is checked after the cut to an int: 0.9 becomes 0, which is not above zero.
  EXPECT_THROW(TableCells::ToInt("0.9", TableCells::Sign::Positive), engine::FormatError);
  EXPECT_THROW(TableCells::ToInt("-1", TableCells::Sign::NotNegative), engine::FormatError);
  EXPECT_EQ(TableCells::ToInt("-1", TableCells::Sign::Any), -1);
}

// The value's bits, or a mark for a number out of range.
template <class F>
std::string Bits(F read) {
  // Comparing bits is stricter than ==, which would take -0.0 and 0.0 as equal. An OverflowError
  // turns into a mark, so two refusals match but a refusal against a value does not.
  try {
    const auto value = read();
    if constexpr (sizeof(value) == 8)
      return fmt::format("{:016x}", std::bit_cast<std::uint64_t>(value));
    else
      return fmt::format("{:08x}", std::bit_cast<std::uint32_t>(value));
  } catch (const engine::OverflowError&) {
    return "out of range";
  }
}

// The quick reading of plain decimals must give exactly what the culture's full parse gives.
TEST(TableCells, PlainNumbersReadExactlyAsTheCultureReadsThem) {
  const auto culture = engine::Culture::Invariant();
  std::mt19937_64 random(20240501);
  auto digits = [&](int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += char('0' + random() % 10);
    return out;
  };
  for (int i = 0; i < 10000; ++i) {
    std::string cell = random() % 4 == 0 ? "-" : "";
    cell += digits(1 + int(random() % 18));
    if (random() % 2) cell += "." + digits(1 + int(random() % 12));
    // With up to 18 whole digits and exponents up to 39, some cells go past the float range, so
    // the refusals are compared too.
    if (random() % 5 == 0) cell += fmt::format("E{}{}", random() % 2 ? "+" : "-", random() % 40);
    SCOPED_TRACE(cell);
    ASSERT_EQ(Bits([&] { return TableCells::ToDouble(cell); }), Bits([&] { return culture->ParseDouble(cell); }));
    ASSERT_EQ(Bits([&] { return TableCells::ToFloat(cell); }), Bits([&] { return culture->ParseFloat(cell); }));
  }
}

TEST(TableCells, VectorsAndLists) {
  EXPECT_EQ(TableCells::ToVector3("(1.5:0:-2)"), glm::vec3(1.5f, 0, -2));
  EXPECT_EQ(TableCells::ToVector3("1.5:0:-2"), glm::vec3(1.5f, 0, -2));
  EXPECT_EQ(TableCells::ToVector3("1:2:3:4"), glm::vec3(1, 2, 3));
  EXPECT_EQ(TableCells::ToVector3("-"), glm::vec3(0));
  EXPECT_THROW(TableCells::ToVector3("1:2"), engine::FormatError);
  EXPECT_THROW(TableCells::ToVector3("(1:x:3)"), engine::FormatError);

  EXPECT_EQ(TableCells::ToIntList(""), std::vector<int>{});
  EXPECT_EQ(TableCells::ToIntList("{3:7}"), (std::vector<int>{3, 7}));
  EXPECT_EQ(TableCells::ToIntList("{ 3 : 7 }"), (std::vector<int>{3, 7}));
  EXPECT_EQ(TableCells::ToIntList("5"), std::vector<int>{5});
  // A lone "-" is no list, although it is a zero for the number readers. Braces count only at the
  // very ends, so the blank before "{3:7}" leaves them in the items.
  for (const char* bad : {"-", "{}", "{3::7}", "{a}", " {3:7}"})
    EXPECT_THROW(TableCells::ToIntList(bad), engine::FormatError) << bad;
}

}  // namespace
