/*
 * Writes and reads date-times under the invariant and the German culture, which differ in
 * separators and in the order of day and month. Writing is checked against fixed texts, then
 * written text is read back, and a table gives each input's expected reading in both cultures side
 * by side. Reading is more lenient than writing, so the table also marks where the leniency ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"

namespace {

using engine::Culture;
using engine::DateTime;

const Culture& Invariant() { return *Culture::Invariant(); }
// The result of Find is dereferenced unchecked, so the culture "de" has to exist.
const Culture& German() { return *Culture::Find("de"); }

TEST(CultureDateTime, GeneralFormInBothCultures) {
  // The 890 ms would round 7 s up to 8; the expected texts show 07, so the fraction is cut off.
  const DateTime value(2024, 3, 4, 9, 5, 7, 890);
  EXPECT_EQ(Invariant().ToString(value), "03/04/2024 09:05:07");
  EXPECT_EQ(German().ToString(value), "04.03.2024 09:05:07");
  EXPECT_EQ(Invariant().ToString(DateTime(1, 1, 1)), "01/01/0001 00:00:00");
  // The greatest value must be cut as well, since rounding up would leave the range of years.
  EXPECT_EQ(German().ToString(DateTime::MaxValue()), "31.12.9999 23:59:59");
  EXPECT_EQ(Culture::Find("en")->ToString(value), "03/04/2024 09:05:07");
}

TEST(CultureDateTime, WrittenTextReadsBackToTheSecond) {
  // Whole seconds only, because the written form drops the rest. The values take in a leap day and
  // the first and last years.
  const DateTime values[] = {DateTime(2024, 2, 29, 23, 59, 59), DateTime(1999, 12, 31), DateTime(1, 1, 1),
                             DateTime(9999, 12, 31, 23, 59, 59)};
  for (const Culture* culture : {&Invariant(), &German()}) {
    for (const DateTime& value : values) {
      const auto read = culture->TryParseDateTime(culture->ToString(value));
      ASSERT_TRUE(read) << culture->ToString(value);
      EXPECT_EQ(*read, value);
      // The text names no time zone, so the reading must not claim one.
      EXPECT_EQ(read->Kind(), engine::DateTimeKind::Unspecified);
    }
  }
}

// One input with its expected reading in each culture; nullopt means that the culture refuses it.
struct ParseCase {
  const char* text;
  std::optional<DateTime> invariant;
  std::optional<DateTime> german;
};

TEST(CultureDateTime, LenientParse) {
  const auto none = std::nullopt;
  const DateTime march4(2024, 3, 4);
  const DateTime april3(2024, 4, 3);
  // The separator does not choose the order: 03.04.2024 is 4 March to the invariant culture and 3
  // April to the German one. Fractions count in ticks of 100 ns, so .1234567 is 1234567 ticks and
  // .5 is 500 ms. Two-digit years turn at 50: 49 gives 2049 and 50 gives 1950. With AM or PM the
  // hour runs from 1 to 12, so 12:30 AM is 0:30, while 0:30 AM and 13:00 PM are refused.
  const ParseCase cases[] = {
      // Day and month in the culture's order.
      {"03/04/2024 09:05:07", DateTime(2024, 3, 4, 9, 5, 7), DateTime(2024, 4, 3, 9, 5, 7)},
      {"3/4/2024", march4, april3},
      {"03.04.2024", march4, april3},
      {"03-04-2024", march4, april3},
      {"  3/4/2024 9:05  ", DateTime(2024, 3, 4, 9, 5, 0), DateTime(2024, 4, 3, 9, 5, 0)},
      // Year first with four digits: the same for everyone.
      {"2024-03-04", march4, march4},
      {"2024-03-04T09:05:07", DateTime(2024, 3, 4, 9, 5, 7), DateTime(2024, 3, 4, 9, 5, 7)},
      {"2024-03-04 09:05:07.1234567", DateTime(2024, 3, 4, 9, 5, 7).AddTicks(1234567),
       DateTime(2024, 3, 4, 9, 5, 7).AddTicks(1234567)},
      {"2024-03-04 09:05:07.5", DateTime(2024, 3, 4, 9, 5, 7, 500), DateTime(2024, 3, 4, 9, 5, 7, 500)},
      // Two-digit years.
      {"3/4/49", DateTime(2049, 3, 4), DateTime(2049, 4, 3)},
      {"3/4/50", DateTime(1950, 3, 4), DateTime(1950, 4, 3)},
      // Twelve-hour times.
      {"3/4/2024 12:30:00 AM", DateTime(2024, 3, 4, 0, 30, 0), DateTime(2024, 4, 3, 0, 30, 0)},
      {"3/4/2024 12:30 PM", DateTime(2024, 3, 4, 12, 30, 0), DateTime(2024, 4, 3, 12, 30, 0)},
      {"3/4/2024 1:30:15 pm", DateTime(2024, 3, 4, 13, 30, 15), DateTime(2024, 4, 3, 13, 30, 15)},
      // Dates that do not exist in one order only.
      {"13/02/2024", none, DateTime(2024, 2, 13)},
      {"02/13/2024", DateTime(2024, 2, 13), none},
      {"02/29/2023", none, none},
      // Not date-times.
      {"", none, none},
      {"yesterday", none, none},
      {"3/4", none, none},
      {"3/4/2024/5", none, none},
      {"3/4/2024 9", none, none},
      {"3/4/2024 9:5", none, none},
      {"3/4/2024 24:00", none, none},
      {"3/4/2024 9:60", none, none},
      {"3/4/2024 9:05:07.", none, none},
      {"3/4/2024 13:00 PM", none, none},
      {"3/4/2024 0:30 AM", none, none},
      {"3/4/2024 9:05 XM", none, none},
      {"3/4/2024x9:05", none, none},
      {"003/4/2024", none, none},
      {"3/4/20245", none, none},
      {"0000-01-01", none, none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Invariant().TryParseDateTime(c.text), c.invariant) << c.text;
    EXPECT_EQ(German().TryParseDateTime(c.text), c.german) << c.text;
  }
  // ParseDateTime accepts the same texts but throws where the Try form returns nothing.
  EXPECT_THROW(Invariant().ParseDateTime("yesterday"), engine::FormatError);
  // There is no month 14, so this text can be read only with the day first.
  EXPECT_EQ(German().ParseDateTime("14.03.2024 09:05:00"), DateTime(2024, 3, 14, 9, 5, 0));
}

}  // namespace
