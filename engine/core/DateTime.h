#pragma once
// Calendar date-times and durations in 100-ns ticks, and the wall clock they are read from.
// The clock is injectable so that tests and the headless runner can set "now" and the
// local offset (time away, DST changes) without touching the machine's clock.

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace engine {

// A signed duration in ticks of 100 ns. Arithmetic that leaves the 64-bit range throws
// std::overflow_error, as does a From... of NaN or of a value too large.
class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
  // Fractions are kept to the nearest tick.
  static TimeSpan FromMilliseconds(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromDays(double value);

  constexpr std::int64_t Ticks() const { return ticks_; }
  // Components of the duration; negative durations give negative components.
  int Days() const { return int(ticks_ / TicksPerDay); }
  int Hours() const { return int(ticks_ / TicksPerHour % 24); }
  int Minutes() const { return int(ticks_ / TicksPerMinute % 60); }
  int Seconds() const { return int(ticks_ / TicksPerSecond % 60); }
  int Milliseconds() const { return int(ticks_ / TicksPerMillisecond % 1000); }

  double TotalDays() const { return double(ticks_) / double(TicksPerDay); }
  double TotalHours() const { return double(ticks_) / double(TicksPerHour); }
  double TotalMinutes() const { return double(ticks_) / double(TicksPerMinute); }
  double TotalSeconds() const { return double(ticks_) / double(TicksPerSecond); }
  double TotalMilliseconds() const { return double(ticks_) / double(TicksPerMillisecond); }

  TimeSpan Duration() const;  // the absolute value
  TimeSpan operator-() const;
  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  std::int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class ClockSource;

// A date and time of the proleptic Gregorian calendar, 0001-01-01 00:00 to 9999-12-31
// 23:59:59.9999999, with a kind. Values outside that range are refused with
// std::out_of_range. Comparisons look at the ticks only, not at the kind.
class DateTime {
 public:
  static constexpr std::int64_t MinTicks = 0;
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

  constexpr DateTime() = default;  // MinValue, unspecified
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
      : DateTime(year, month, day, hour, minute, second, 0, kind) {}

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  std::int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  int Hour() const { return int(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return int(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return int(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return int(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  engine::DayOfWeek DayOfWeek() const;
  DateTime Date() const;  // midnight of the same day, same kind
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  DateTime Add(TimeSpan value) const;
  DateTime AddTicks(std::int64_t value) const { return Add(TimeSpan(value)); }
  DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
  DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
  DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
  DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
  DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }
  // The day of month is cut to the target month's length (Jan 31 + 1 month = Feb 28/29).
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const { return AddMonths(years * 12); }

  DateTime operator+(TimeSpan value) const { return Add(value); }
  DateTime operator-(TimeSpan value) const { return Add(-value); }
  TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
  DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
  DateTime& operator-=(TimeSpan value) { return *this = Add(-value); }

  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

  // Unspecified values count as local here and as UTC in ToLocalTime. Results that would
  // leave the range are clamped to MinValue / MaxValue.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  // The 64-bit date value of the save store: bits 0-61 ticks, bit 62 UTC, bit 63 local.
  // A local value holds its UTC instant (2^62 added when negative), so it is negative.
  std::int64_t ToBinary() const;
  // Throws std::out_of_range when the value names no representable date-time.
  static DateTime FromBinary(std::int64_t value);

  static DateTime Now();     // local
  static DateTime UtcNow();
  static DateTime Today();   // local midnight

  // The wall clock. nullptr restores the system clock.
  static void SetClock(std::shared_ptr<ClockSource> clock);
  static std::shared_ptr<ClockSource> Clock();

 private:
  // Fields set unchecked; callers have validated the range.
  struct Unchecked {};
  constexpr DateTime(std::int64_t ticks, DateTimeKind kind, Unchecked) : ticks_(ticks), kind_(kind) {}
  static DateTime Clamped(std::int64_t ticks, DateTimeKind kind);

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Where "now" and the local offset come from.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual DateTime UtcNow() const = 0;
  // The offset of local time from UTC in force at the given UTC instant.
  virtual TimeSpan LocalOffset(DateTime utcInstant) const = 0;

  // The offset in force at a local wall time: a value that maps the wall time back onto
  // itself. For a time that falls in a gap (clocks jumped forward) the offset before the
  // jump is taken, so the time reads back later by the jump.
  TimeSpan OffsetAtLocal(std::int64_t localTicks) const;
};

// The machine's clock and time zone.
class SystemClockSource : public ClockSource {
 public:
  DateTime UtcNow() const override;
  TimeSpan LocalOffset(DateTime utcInstant) const override;
};

// A settable clock for tests and the headless runner: time stands still until set or
// advanced; the offset is fixed or a function of the UTC instant (for DST changes).
class FakeClockSource : public ClockSource {
 public:
  using OffsetFunction = std::function<TimeSpan(DateTime utcInstant)>;

  explicit FakeClockSource(DateTime utcNow = DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc),
                           TimeSpan offset = TimeSpan::Zero());

  DateTime UtcNow() const override;
  TimeSpan LocalOffset(DateTime utcInstant) const override;

  void SetUtcNow(DateTime utc);  // the ticks are taken as UTC whatever the kind
  void Advance(TimeSpan by);
  void SetLocalOffset(TimeSpan offset);  // also drops an offset function
  void SetOffsetFunction(OffsetFunction function);

 private:
  mutable std::mutex mutex_;  // the runner may advance while another thread reads now
  DateTime utcNow_;
  TimeSpan offset_;
  OffsetFunction offsetFunction_;
};

}  // namespace engine
