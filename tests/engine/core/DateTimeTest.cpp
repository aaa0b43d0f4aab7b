/*
 * Checks dates, time spans, conversion between UTC and local time, and the 64-bit binary form of a
 * date. The clock is shared by the whole process, so the fixture installs a fake one before each
 * of its tests and takes it out afterwards. A test sets the fake's UTC time or local offset first
 * and then calls DateTime, which consults the clock at the time of the call. The final test
 * instead asks the machine's own source for offsets, under TZ settings that it puts back.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

#include "engine/core/DateTime.h"

#include "support/DateTimePrint.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::FakeClockSource;
using engine::TimeSpan;

// Bit 62, which lies above every valid tick count. In the binary form it marks UTC, and kCeiling -
// 1 masks out the tick field below it.
constexpr std::int64_t kCeiling = std::int64_t(1) << 62;

class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { DateTime::SetClock(clock); }
  // Null restores the machine's clock, so a test outside this fixture never meets a leftover fake.
  void TearDown() override { DateTime::SetClock(nullptr); }
  // The handle is shared with DateTime, so changes made through it after installation take effect.
  // Each test gets a new fixture and so a new clock.
  std::shared_ptr<FakeClockSource> clock = std::make_shared<FakeClockSource>();
};

// Day 60 is 31 + 29 for 29 February, and 31 December 2000 is day 366 because a century year
// divisible by 400 is a leap year.
TEST_F(DateTimeTest, CalendarComponents) {
  struct Case {
    DateTime value;
    int year, month, day, hour, minute, second, millisecond, dayOfYear;
    engine::DayOfWeek dayOfWeek;
  };
  const Case cases[] = {
      {DateTime(1, 1, 1), 1, 1, 1, 0, 0, 0, 0, 1, engine::DayOfWeek::Monday},
      {DateTime(2024, 2, 29, 13, 45, 30, 123), 2024, 2, 29, 13, 45, 30, 123, 60, engine::DayOfWeek::Thursday},
      {DateTime(1970, 1, 1), 1970, 1, 1, 0, 0, 0, 0, 1, engine::DayOfWeek::Thursday},
      {DateTime(2000, 12, 31, 23, 59, 59, 999), 2000, 12, 31, 23, 59, 59, 999, 366, engine::DayOfWeek::Sunday},
      {DateTime::MaxValue(), 9999, 12, 31, 23, 59, 59, 999, 365, engine::DayOfWeek::Friday},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(c.value.Year(), c.year);
    EXPECT_EQ(c.value.Month(), c.month);
    EXPECT_EQ(c.value.Day(), c.day);
    EXPECT_EQ(c.value.Hour(), c.hour);
    EXPECT_EQ(c.value.Minute(), c.minute);
    EXPECT_EQ(c.value.Second(), c.second);
    EXPECT_EQ(c.value.Millisecond(), c.millisecond);
    EXPECT_EQ(c.value.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(c.value.DayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(c.value.Date(), DateTime(c.year, c.month, c.day));
  }
  // Ties the constant to the calendar arithmetic: both must name the same instant.
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime::MaxValue().Ticks(), DateTime::MaxTicks);
  EXPECT_EQ(DateTime(2024, 5, 6, 7, 8, 9, DateTimeKind::Utc).Kind(), DateTimeKind::Utc);
}

TEST_F(DateTimeTest, OutOfRangeValuesAreRefused) {
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 4, 31), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), std::out_of_range);
  // A single integer is a tick count, valid up to and including MaxTicks.
  EXPECT_THROW(DateTime(-1), std::out_of_range);
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
  // The sum is held to the date range, so even a huge span gives out_of_range and not the
  // overflow_error of span arithmetic.
  EXPECT_THROW(DateTime::MinValue().Add(TimeSpan::MaxValue()), std::out_of_range);
}

TEST_F(DateTimeTest, ArithmeticWithTimeSpans) {
  const DateTime newYearsEve(2023, 12, 31, 23, 30, 0);
  EXPECT_EQ(newYearsEve.AddMinutes(45), DateTime(2024, 1, 1, 0, 15, 0));
  EXPECT_EQ(newYearsEve + TimeSpan(1, 0, 0, 0), DateTime(2024, 1, 1, 23, 30, 0));
  // 2023 has 365 days, so the date stays the same and only the year changes.
  EXPECT_EQ(newYearsEve.AddDays(-365), DateTime(2022, 12, 31, 23, 30, 0));
  // A day the target month lacks is pulled back to that month's last day: 31 January plus one
  // month is 29 February in 2024 and the 28th in 2023.
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-1), DateTime(2023, 2, 28));
  // The two days are 28 and 29 February; in a common year the result would be one.
  EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 28), TimeSpan::FromDays(2));
  EXPECT_EQ((DateTime(2024, 1, 1) - DateTime(2024, 1, 1, 0, 0, 1)).TotalSeconds(), -1.0);
  EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
  // Kind does not take part in comparisons.
  EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc), DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(newYearsEve.AddHours(1).Kind(), newYearsEve.Kind());
}

// A tick is a ten-millionth of a second, so 1.5 s is 15,000,000 ticks. 0.00005 ms is half a tick
// and rounds up to 1, where truncation would give 0.
TEST(TimeSpan, UnitsComponentsAndOverflow) {
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 1);  // nearest tick
  EXPECT_EQ(TimeSpan::FromMinutes(2), TimeSpan(0, 2, 0));
  EXPECT_EQ(TimeSpan::FromHours(-1.5), -TimeSpan(1, 30, 0));
  EXPECT_DOUBLE_EQ(TimeSpan::FromDays(1).TotalHours(), 24.0);
  EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 0, 1, 500).TotalMilliseconds(), 1500.0);
  const TimeSpan span(1, 2, 3, 4, 5);
  EXPECT_EQ(std::make_tuple(span.Days(), span.Hours(), span.Minutes(), span.Seconds(), span.Milliseconds()),
            std::make_tuple(1, 2, 3, 4, 5));
  // Each component carries the span's sign.
  EXPECT_EQ((-span).Hours(), -2);
  EXPECT_EQ((-span).Duration(), span);
  EXPECT_GT(TimeSpan::FromSeconds(61), TimeSpan::FromMinutes(1));
  EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
  // The smallest span has no positive counterpart in 64 bits.
  EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
  EXPECT_THROW(TimeSpan::FromDays(1e300), std::overflow_error);
  // Comparisons with NaN are false, so a check for "too large or too small" alone would let it
  // through to the integer conversion.
  EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::overflow_error);
}

TEST_F(DateTimeTest, NowTodayAndUtcNowComeFromTheInstalledClock) {
  // Late evening UTC is chosen so that the two-hour offset crosses midnight: 23:30 becomes 01:30
  // on 2 June, and Today must follow the local date.
  clock->SetUtcNow(DateTime(2024, 6, 1, 23, 30, 0, DateTimeKind::Utc));
  clock->SetLocalOffset(TimeSpan(2, 0, 0));
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 6, 1, 23, 30, 0));
  // Equality ignores the kind, so it needs its own check.
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 6, 2, 1, 30, 0));
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::Today(), DateTime(2024, 6, 2));
  clock->Advance(TimeSpan::FromHours(1));
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 6, 2, 2, 30, 0));
  EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime(2024, 6, 2, 0, 30, 0));
  EXPECT_EQ(DateTime::UtcNow().ToLocalTime(), DateTime::Now());

  DateTime::SetClock(nullptr);  // back to the machine's clock
  const std::int64_t seconds = (DateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
  // The two clocks are read at slightly different moments, so a few seconds of difference are
  // allowed.
  EXPECT_NEAR(double(seconds), double(time(nullptr)), 5.0);
}

// An unspecified 12:00 at +5:30 gives 06:30 when taken as local and 17:30 when taken as UTC. A
// result past either end of the range stays at that end instead of throwing, but its kind still
// changes.
TEST_F(DateTimeTest, ConversionsTreatUnspecifiedAsTheOtherSideAndClamp) {
  clock->SetLocalOffset(TimeSpan(5, 30, 0));
  const DateTime plain(2024, 1, 1, 12, 0, 0);
  EXPECT_EQ(plain.ToUniversalTime(), DateTime(2024, 1, 1, 6, 30, 0));  // read as local
  EXPECT_EQ(plain.ToLocalTime(), DateTime(2024, 1, 1, 17, 30, 0));     // read as UTC
  EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().ToUniversalTime(), DateTime::MinValue());
  EXPECT_EQ(DateTime::MinValue().ToUniversalTime().Kind(), DateTimeKind::Utc);
}

TEST_F(DateTimeTest, BinaryFormOfUtcAndUnspecifiedValuesIsTheTicksAndKindBit) {
  const DateTime utc(2024, 3, 10, 8, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(utc.ToBinary(), utc.Ticks() | kCeiling);
  const DateTime plain(2024, 3, 10, 8, 0, 0);
  EXPECT_EQ(plain.ToBinary(), plain.Ticks());
  // Ticks and kind are compared one by one because == would accept a lost kind.
  for (const DateTime& value : {utc, plain, DateTime::MaxValue(), DateTime::MinValue()}) {
    const DateTime back = DateTime::FromBinary(value.ToBinary());
    EXPECT_EQ(back.Ticks(), value.Ticks());
    EXPECT_EQ(back.Kind(), value.Kind());
  }
}

// A local value is stored as its UTC instant and read back with the offset in force then.
TEST_F(DateTimeTest, LocalBinaryFormRoundTripsUnderFixedOffsets) {
  const TimeSpan offsets[] = {TimeSpan(-8, 0, 0), TimeSpan(-12, 0, 0), TimeSpan::Zero(), TimeSpan(5, 30, 0),
                              TimeSpan(14, 0, 0)};
  const DateTime locals[] = {DateTime(2024, 7, 15, 18, 5, 42, 250, DateTimeKind::Local),
                             DateTime(1, 1, 1, 3, 0, 0, DateTimeKind::Local),  // UTC instant before year 1
                             DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Local),
                             DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Local)};
  for (const TimeSpan offset : offsets) {
    // The same offset serves for writing and reading, which is what makes the trip exact.
    clock->SetLocalOffset(offset);
    for (const DateTime& local : locals) {
      SCOPED_TRACE(std::to_string(offset.TotalHours()) + "h, ticks " + std::to_string(local.Ticks()));
      const std::int64_t binary = local.ToBinary();
      // Local values set the top bit, so the number is negative.
      EXPECT_LT(binary, 0);
      std::int64_t instant = local.Ticks() - offset.Ticks();
      // The tick field can't hold a negative instant, so it wraps by 2^62. Year 1 at 03:00 with
      // +5:30 is 2.5 hours too early, -90,000,000,000 ticks, and is stored as 2^62 minus that
      // amount.
      if (instant < 0) instant += kCeiling;
      EXPECT_EQ(binary & (kCeiling - 1), instant);
      const DateTime back = DateTime::FromBinary(binary);
      EXPECT_EQ(back.Ticks(), local.Ticks());
      EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    }
  }
}

TEST_F(DateTimeTest, LocalBinaryFormFollowsTheOffsetInForceAcrossADaylightSavingChange) {
  // Clocks go from +1h to +2h at 01:00 UTC on 31 March and back at 01:00 UTC on 27 October.
  const DateTime springUtc(2024, 3, 31, 1, 0, 0, DateTimeKind::Utc);
  const DateTime autumnUtc(2024, 10, 27, 1, 0, 0, DateTimeKind::Utc);
  // The offset depends on the UTC instant, and the summer interval includes its start but not its
  // end: 01:00 UTC on 31 March is already +2h.
  clock->SetOffsetFunction([=](DateTime utc) {
    return utc >= springUtc && utc < autumnUtc ? TimeSpan(2, 0, 0) : TimeSpan(1, 0, 0);
  });
  struct Case {
    DateTime local;
    DateTime expectedUtc;
    DateTime readBack;
  };
  auto local = [](int month, int day, int hour, int minute) {
    return DateTime(2024, month, day, hour, minute, 0, DateTimeKind::Local);
  };
  auto utc = [](int month, int day, int hour, int minute) { return DateTime(2024, month, day, hour, minute, 0); };
  // 02:30 on 31 March is skipped by the clocks; it is taken with the winter offset as 01:30 UTC,
  // where summer time already applies, and so reads 03:30. 02:30 on 27 October could be 00:30 or
  // 01:30 UTC, and the later is used.
  const Case cases[] = {
      {local(3, 31, 1, 59), utc(3, 31, 0, 59), local(3, 31, 1, 59)},   // winter, just before the jump
      {local(3, 31, 3, 0), utc(3, 31, 1, 0), local(3, 31, 3, 0)},      // summer, just after
      {local(3, 31, 2, 30), utc(3, 31, 1, 30), local(3, 31, 3, 30)},   // does not exist: reads one hour later
      {local(7, 1, 12, 0), utc(7, 1, 10, 0), local(7, 1, 12, 0)},
      {local(10, 27, 2, 30), utc(10, 27, 1, 30), local(10, 27, 2, 30)},  // happens twice: the later one
      {local(10, 27, 3, 0), utc(10, 27, 2, 0), local(10, 27, 3, 0)},
      {local(12, 24, 18, 0), utc(12, 24, 17, 0), local(12, 24, 18, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.local.Month()) + "/" + std::to_string(c.local.Day()) + " " +
                 std::to_string(c.local.Hour()) + ":" + std::to_string(c.local.Minute()));
    const std::int64_t binary = c.local.ToBinary();
    EXPECT_LT(binary, 0);
    EXPECT_EQ(binary & (kCeiling - 1), c.expectedUtc.Ticks());
    EXPECT_EQ(DateTime::FromBinary(binary), c.readBack);
    // ToUniversalTime must settle the skipped and repeated hours in the same way as ToBinary.
    EXPECT_EQ(c.local.ToUniversalTime(), c.expectedUtc);
  }
  // A value stored in summer and read in winter keeps its instant, not its wall time.
  const std::int64_t summer = local(7, 1, 12, 0).ToBinary();
  clock->SetLocalOffset(TimeSpan(1, 0, 0));
  // Noon at +2h was stored as 10:00 UTC, which is 11:00 at the new +1h.
  EXPECT_EQ(DateTime::FromBinary(summer), local(7, 1, 11, 0));
}

TEST_F(DateTimeTest, FromBinaryRefusesValuesOutsideTheRange) {
  clock->SetLocalOffset(TimeSpan(3, 0, 0));
  // The shift is done unsigned because moving a signed 1 into the sign bit is not portable.
  const std::int64_t localBit = std::int64_t(std::uint64_t(1) << 63);
  // The last row is a wrapped instant of -5h; adding the +3h offset still leaves it two hours
  // before year 1.
  const std::int64_t bad[] = {
      DateTime::MaxTicks + 1,                                  // unspecified
      (DateTime::MaxTicks + 1) | kCeiling,                     // UTC
      kCeiling - 1,                                            // unspecified, largest ticks
      DateTime::MaxTicks | localBit,                           // local: instant + offset beyond the range
      (kCeiling - TimeSpan(1, 0, 0).Ticks() * 5) | localBit,  // local: instant 5h before year 1, offset +3h
  };
  for (std::int64_t value : bad) EXPECT_THROW(DateTime::FromBinary(value), std::out_of_range) << value;
  clock->SetLocalOffset(TimeSpan(-3, 0, 0));
  // The same bits that failed at +3h pass at -3h, so the range applies to the local result and not
  // to the stored instant alone.
  EXPECT_NO_THROW(DateTime::FromBinary(DateTime::MaxTicks | localBit));
}

// The machine's source reads the zone from the C library; TZ names a fixed rule here.
TEST(SystemClockSource, LocalOffsetFollowsTheTimeZoneRules) {
  const char* saved = getenv("TZ");
  // The text is copied because setenv may invalidate the pointer that getenv returned.
  const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
  // POSIX zone strings count hours west of UTC as positive, so EST5 means -5h and IST-5:30 means
  // +5:30. tzset makes the C library read the variable again.
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  tzset();
  engine::SystemClockSource source;
  EXPECT_EQ(source.LocalOffset(DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc)), TimeSpan(-5, 0, 0));
  EXPECT_EQ(source.LocalOffset(DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc)), TimeSpan(-4, 0, 0));
  setenv("TZ", "IST-5:30", 1);
  tzset();
  EXPECT_EQ(source.LocalOffset(DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc)), TimeSpan(5, 30, 0));
  EXPECT_EQ(source.LocalOffset(DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Utc)), TimeSpan(5, 30, 0));
  // TZ affects the whole process, so later tests need it back. A variable that was unset is
  // removed, since an empty one is a different setting.
  if (previous)
    setenv("TZ", previous->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
