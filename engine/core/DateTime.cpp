/*
 * Implements time spans and calendar date-times as counts of 100-nanosecond ticks, along with the
 * clocks that supply the current time and the local offset. Calendar fields are worked out from
 * the tick count through std::chrono when asked for, and arithmetic is checked so that it throws
 * instead of wrapping. Conversions between UTC and local time, and the binary form of local
 * values, ask the process-wide clock for the offset, so their results depend on which ClockSource
 * is installed. That clock sits in a slot behind a mutex, and readers take a shared pointer out of
 * it before calling it.
 */
#include "engine/core/DateTime.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// The binary form keeps ticks in the low 62 bits and the kind in the top two. The last tick of
// year 9999 is about 3.16e18, below 2^62 at about 4.61e18, so ticks and flags do not collide.
constexpr std::int64_t kTicksCeiling = std::int64_t(1) << 62;
constexpr std::uint64_t kTicksMask = std::uint64_t(kTicksCeiling) - 1;
constexpr std::uint64_t kUtcBit = std::uint64_t(1) << 62;
constexpr std::uint64_t kLocalBit = std::uint64_t(1) << 63;

std::int64_t CheckedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t out;
  // The builtin reports a wrapped result, where a plain signed addition would be undefined
  // behaviour.
  if (__builtin_add_overflow(a, b, &out)) throw std::overflow_error("TimeSpan overflow");
  return out;
}

TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
  if (std::isnan(value)) throw std::overflow_error("TimeSpan of NaN");
  // Rounds to the nearest tick, halves away from zero. An infinite value stays infinite here and
  // fails the range test that follows.
  double ticks = std::round(value * double(ticksPerUnit));
  // 2^63 itself is not representable as int64; anything at or beyond it overflows.
  if (!(ticks > -9.2233720368547758e18 && ticks < 9.2233720368547758e18))
    throw std::overflow_error("TimeSpan too long");
  return TimeSpan(std::int64_t(ticks));
}

// Days since 0001-01-01 of a calendar date.
std::int64_t DaysFromCivil(int year, int month, int day) {
  using namespace std::chrono;
  // std::chrono counts days from 1970, so 0001-01-01 is day -719162 there; subtracting it makes
  // that date day 0. The date passed in must exist, which the callers see to beforehand.
  static const std::int64_t kYearOne = sys_days(std::chrono::year(1) / 1 / 1).time_since_epoch().count();
  const sys_days d = std::chrono::year(year) / std::chrono::month(unsigned(month)) / std::chrono::day(unsigned(day));
  return d.time_since_epoch().count() - kYearOne;
}

std::chrono::year_month_day CivilFromTicks(std::int64_t ticks) {
  using namespace std::chrono;
  static const std::int64_t kYearOne = sys_days(std::chrono::year(1) / 1 / 1).time_since_epoch().count();
  return year_month_day(sys_days(days(ticks / TimeSpan::TicksPerDay + kYearOne)));
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // C++ division truncates toward zero, so a negative inexact quotient needs one less: -1 / 10 is
  // 0 in C++ but -1 here.
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t ClampTicks(std::int64_t ticks) {
  return ticks < DateTime::MinTicks ? DateTime::MinTicks : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

struct ClockSlot {
  std::mutex mutex;
  // Is not null at any time, because SetClock puts a system clock in the place of null.
  std::shared_ptr<ClockSource> clock = std::make_shared<SystemClockSource>();
};
ClockSlot& Slot() {
  static ClockSlot slot;
  return slot;
}

}  // namespace

// --- TimeSpan ---

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
  // Summed in milliseconds first: no int mix can leave the int64 range there.
  const std::int64_t ms = (std::int64_t(days) * 86'400 + std::int64_t(hours) * 3'600 + std::int64_t(minutes) * 60 +
                           seconds) * 1000 + milliseconds;
  // This multiplication is the step that can overflow: the largest int number of days is about
  // 1.9e17 milliseconds, and 10,000 ticks for each goes past int64.
  if (__builtin_mul_overflow(ms, TicksPerMillisecond, &ticks_)) throw std::overflow_error("TimeSpan too long");
}

TimeSpan TimeSpan::FromMilliseconds(double value) { return FromUnits(value, TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromUnits(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromUnits(value, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double value) { return FromUnits(value, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double value) { return FromUnits(value, TicksPerDay); }

// The smallest span has no positive counterpart, so the negation throws for it.
TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }

TimeSpan TimeSpan::operator-() const {
  if (ticks_ == INT64_MIN) throw std::overflow_error("TimeSpan overflow");
  return TimeSpan(-ticks_);
}
TimeSpan TimeSpan::operator+(TimeSpan other) const { return TimeSpan(CheckedAdd(ticks_, other.ticks_)); }
TimeSpan TimeSpan::operator-(TimeSpan other) const {
  std::int64_t out;
  // Subtracts directly instead of adding the negated span, since negating INT64_MIN would throw
  // even where the difference fits, as in -1 tick minus INT64_MIN.
  if (__builtin_sub_overflow(ticks_, other.ticks_, &out)) throw std::overflow_error("TimeSpan overflow");
  return TimeSpan(out);
}

// --- DateTime ---

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < MinTicks || ticks > MaxTicks) throw std::out_of_range("DateTime ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // The month is tested before DaysInMonth is called, because the day limit is defined just for
  // months 1 to 12.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    throw std::out_of_range("DateTime date out of range");
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    throw std::out_of_range("DateTime time of day out of range");
  ticks_ = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::Clamped(std::int64_t ticks, DateTimeKind kind) {
  // Pulls the ticks to the nearest end of the range instead of throwing; the time zone conversions
  // use it, where an offset can push a value past year 1 or 9999.
  return DateTime(ClampTicks(ticks), kind, Unchecked{});
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) throw std::out_of_range("month out of range");
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const { return int(CivilFromTicks(ticks_).year()); }
int DateTime::Month() const { return int(unsigned(CivilFromTicks(ticks_).month())); }
int DateTime::Day() const { return int(unsigned(CivilFromTicks(ticks_).day())); }
int DateTime::DayOfYear() const {
  // Days since 1 January of the same year, plus one, so that 1 January is day 1.
  return int(ticks_ / TimeSpan::TicksPerDay - DaysFromCivil(Year(), 1, 1)) + 1;
}
engine::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return engine::DayOfWeek((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}
// Removing the time of day stays within the same day, so no new range check is needed. The kind is
// kept.
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, Unchecked{}); }

DateTime DateTime::Add(TimeSpan value) const {
  std::int64_t out;
  // The overflow test comes first, so the range is compared only with a sum that did not wrap.
  if (__builtin_add_overflow(ticks_, value.Ticks(), &out) || out < MinTicks || out > MaxTicks)
    throw std::out_of_range("DateTime arithmetic out of range");
  return DateTime(out, kind_, Unchecked{});
}

DateTime DateTime::AddMonths(int months) const {
  // 120,000 months are 10,000 years, more than the whole range, so no useful count is refused and
  // the int arithmetic below cannot overflow.
  if (months < -120'000 || months > 120'000) throw std::out_of_range("DateTime month count out of range");
  const auto ymd = CivilFromTicks(ticks_);
  // Counts months from zero so that years carry by division. 31 January 2024 plus 1 gives 24289,
  // which is year 2024 and month 2, and the day is then cut from 31 to 29.
  const int index = int(ymd.year()) * 12 + int(unsigned(ymd.month())) - 1 + months;
  const int year = index / 12, month = index % 12 + 1;
  if (year < 1 || year > 9999) throw std::out_of_range("DateTime arithmetic out of range");
  const int day = std::min(int(unsigned(ymd.day())), DaysInMonth(year, month));
  return DateTime(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_,
                  Unchecked{});
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // An Unspecified value is taken as local time here, while ToLocalTime takes it as UTC.
  const TimeSpan offset = Clock()->OffsetAtLocal(ticks_);
  return Clamped(ticks_ - offset.Ticks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  const TimeSpan offset = Clock()->LocalOffset(DateTime(ticks_, DateTimeKind::Utc, Unchecked{}));
  return Clamped(ticks_ + offset.Ticks(), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
  if (kind_ == DateTimeKind::Local) {
    // A local value is stored as its UTC instant, so it names the same moment when read back under
    // another offset.
    std::int64_t stored = ticks_ - Clock()->OffsetAtLocal(ticks_).Ticks();
    // The instant can fall before year 1 when the offset is positive. Adding 2^62 keeps it within
    // the low 62 bits: one hour before year 1 is stored as 2^62 - 36,000,000,000, and FromBinary
    // undoes this.
    if (stored < 0) stored += kTicksCeiling;
    return std::int64_t(std::uint64_t(stored) | kLocalBit);
  }
  return std::int64_t(std::uint64_t(ticks_) | (kind_ == DateTimeKind::Utc ? kUtcBit : 0));
}

DateTime DateTime::FromBinary(std::int64_t value) {
  const std::uint64_t bits = std::uint64_t(value);
  std::int64_t ticks = std::int64_t(bits & kTicksMask);
  if (bits & kLocalBit) {
    // A UTC instant just before year 1 was stored with 2^62 added.
    if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) ticks -= kTicksCeiling;
    // The clamped instant serves for looking up the offset; the sum below uses the unclamped
    // ticks, so a value from just before year 1 returns to its original local time.
    const DateTime instant(ClampTicks(ticks), DateTimeKind::Utc, Unchecked{});
    const std::int64_t local = ticks + Clock()->LocalOffset(instant).Ticks();
    if (local < MinTicks || local > MaxTicks) throw std::out_of_range("date value out of range");
    return DateTime(local, DateTimeKind::Local, Unchecked{});
  }
  // The mask has removed the top bits, so the ticks cannot be negative and the upper limit is
  // enough.
  if (ticks > MaxTicks) throw std::out_of_range("date value out of range");
  return DateTime(ticks, (bits & kUtcBit) ? DateTimeKind::Utc : DateTimeKind::Unspecified, Unchecked{});
}

DateTime DateTime::UtcNow() { return SpecifyKind(Clock()->UtcNow(), DateTimeKind::Utc); }

DateTime DateTime::Now() {
  // One clock for both reads, in case another thread swaps it in between.
  const auto clock = Clock();
  const DateTime utc = SpecifyKind(clock->UtcNow(), DateTimeKind::Utc);
  return Clamped(utc.ticks_ + clock->LocalOffset(utc).Ticks(), DateTimeKind::Local);
}

DateTime DateTime::Today() { return Now().Date(); }

void DateTime::SetClock(std::shared_ptr<ClockSource> clock) {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  slot.clock = clock ? std::move(clock) : std::make_shared<SystemClockSource>();
}

std::shared_ptr<ClockSource> DateTime::Clock() {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  // Returns a shared pointer of its own to the caller, so a clock that is replaced meanwhile lives
  // until that caller is done.
  return slot.clock;
}

// --- clock sources ---

TimeSpan ClockSource::OffsetAtLocal(std::int64_t localTicks) const {
  auto at = [this](std::int64_t utcTicks) {
    return LocalOffset(DateTime(ClampTicks(utcTicks), DateTimeKind::Utc));
  };
  // The offset depends on the UTC instant, which is not known yet, so local time stands in for it
  // first. If +1 changes to +2 at 01:00 UTC, local 01:30 first gives +2; looking up 23:30 UTC then
  // gives +1, the right one.
  const TimeSpan first = at(localTicks);
  const TimeSpan second = at(localTicks - first.Ticks());
  if (second == first) return first;
  // The guess crossed a change of offset; the second offset is right unless the wall
  // time does not exist (then it is the offset before the jump).
  return second;
}

DateTime SystemClockSource::UtcNow() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t ticks =
      DateTime::UnixEpochTicks + std::int64_t(now.tv_sec) * TimeSpan::TicksPerSecond + now.tv_nsec / 100;
  return DateTime(ClampTicks(ticks), DateTimeKind::Utc);
}

TimeSpan SystemClockSource::LocalOffset(DateTime utcInstant) const {
  // Floor division puts an instant a fraction of a second before 1970 in second -1 and not in
  // second 0.
  const time_t seconds = time_t(FloorDiv(utcInstant.Ticks() - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond));
  tm local{};
  // If the system cannot convert the instant, local time is treated as equal to UTC.
  if (!localtime_r(&seconds, &local)) return TimeSpan::Zero();
  return TimeSpan(std::int64_t(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

FakeClockSource::FakeClockSource(DateTime utcNow, TimeSpan offset)
    : utcNow_(DateTime::SpecifyKind(utcNow, DateTimeKind::Utc)), offset_(offset) {}

DateTime FakeClockSource::UtcNow() const {
  std::lock_guard lock(mutex_);
  return utcNow_;
}

TimeSpan FakeClockSource::LocalOffset(DateTime utcInstant) const {
  OffsetFunction function;
  {
    std::lock_guard lock(mutex_);
    // A function, once set, takes precedence over the fixed offset. It is copied so that the call
    // can happen after the lock is released.
    if (!offsetFunction_) return offset_;
    function = offsetFunction_;
  }
  return function(utcInstant);  // outside the lock: the function may read this clock
}

void FakeClockSource::SetUtcNow(DateTime utc) {
  std::lock_guard lock(mutex_);
  utcNow_ = DateTime::SpecifyKind(utc, DateTimeKind::Utc);
}

void FakeClockSource::Advance(TimeSpan by) {
  std::lock_guard lock(mutex_);
  // Moves back for a negative span. Add throws before the assignment when the range is left, so
  // the clock keeps its old time.
  utcNow_ = utcNow_.Add(by);
}

void FakeClockSource::SetLocalOffset(TimeSpan offset) {
  std::lock_guard lock(mutex_);
  offset_ = offset;
  // The function must be cleared, or LocalOffset would go on using it and ignore the new offset.
  offsetFunction_ = nullptr;
}

void FakeClockSource::SetOffsetFunction(OffsetFunction function) {
  std::lock_guard lock(mutex_);
  // An empty function brings the fixed offset back into use.
  offsetFunction_ = std::move(function);
}

}  // namespace engine
