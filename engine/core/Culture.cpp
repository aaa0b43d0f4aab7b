/*
 * Turns numbers and date-times into text and back, using the symbols held by a Culture object.
 * Formatting reads the format text into a Spec, takes digits from std::to_chars, corrects exact
 * ties so that they round away from zero, and then adds the culture's signs and separators. Number
 * parsing strips those symbols again and ends in a Status, which the strict methods turn into
 * exceptions and the Try methods into nullopt, so both accept the same texts. The current culture
 * sits in one slot guarded by a mutex; callers get their own shared pointer and work on it without
 * the lock.
 */
#include "engine/core/Culture.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace {

// These are the default precisions of the general form and also the digit counts in which
// WithinWrittenMaximum writes the maximum of float and double, so changing one alters both the
// text written and the largest text accepted.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// --- digits of a binary floating value ---

// Whether v (finite, > 0) lies exactly halfway between its two neighbours with `decimals`
// fractional digits (negative: rounding left of the point). std::to_chars rounds such ties
// to even; we round them away from zero. Write v = m * 2^e with m odd: twice v * 10^d is
// an odd integer exactly when e == -(d + 1) and, for d < 0, 5^-d divides m.
bool IsDecimalTie(double v, int decimals) {
  // frexp gives a fraction in [0.5, 1), and scaling it by 2^53 makes it a whole number without
  // rounding, because a double has 53 significant bits.
  int exponent;
  const double fraction = std::frexp(v, &exponent);
  auto mantissa = std::uint64_t(std::ldexp(fraction, 53));
  int e = exponent - 53;
  // Shifting out the trailing zero bits makes the mantissa odd, which the exponent test relies on.
  // For example 2.5 becomes 5 * 2^-1, and with 0 decimals e is -1 as required, so it is a tie.
  const int zeros = std::countr_zero(mantissa);
  mantissa >>= zeros;
  e += zeros;
  if (e != -(decimals + 1)) return false;
  // With no rounding left of the point the exponent alone decides: 0.125 is 1 * 2^-3, a tie at 2
  // decimals.
  if (decimals >= 0) return true;
  std::uint64_t power = 1;
  for (int i = 0; i < -decimals; ++i) {
    // Once the next power of five would exceed the mantissa it cannot divide it, and stopping here
    // also keeps power from overflowing. For 25 rounded to tens, power reaches 5, which divides
    // 25, so 25 is a tie between 20 and 30.
    if (power > mantissa / 5) return false;
    power *= 5;
  }
  return mantissa % power == 0;
}

// Adds one in the last place of `count` digits; true when they were all nines and are now
// all zeros, so the caller puts a 1 in front ("99" -> "00", then "100").
bool CarryOne(char* digits, std::size_t count) {
  // Walks from the last digit to the left and stops at the first one that is not a nine, so "1299"
  // becomes "1300" with no digit added.
  for (std::size_t i = count; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

// Adds one in the last place of a digit string; true when it grew a digit ("99" -> "100").
bool IncrementDigits(std::string& digits) {
  if (!CarryOne(digits.data(), digits.size())) return false;
  digits.insert(digits.begin(), '1');
  return true;
}

// v (finite, > 0) rounded to `precision` significant digits: exactly that many digits and
// the decimal exponent of the first one.
void SignificantDigits(double v, int precision, std::string& digits, int& exponent) {
  // Asks for `shown` digits in scientific form, which puts one digit before the point and hence
  // shown - 1 after it, then splits the text into bare digits and exponent. It replaces the
  // results of an earlier call, so it can be run twice.
  auto scientific = [&](int shown) {
    char buffer[160];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, shown - 1);
    const std::string_view text(buffer, std::size_t(result.ptr - buffer));
    const std::size_t e = text.find('e');
    digits.clear();
    for (char c : text.substr(0, e))
      if (c != '.') digits += c;
    // std::from_chars refuses a leading plus, so that sign is skipped; a minus is left in place
    // for it to read.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  };
  scientific(precision);
  // The position of the last kept digit follows from the exponent just found. For 2.5 at one digit
  // the first pass gives "2", the tie is seen, the second pass gives "25", and dropping the 5 and
  // adding one leaves "3".
  if (IsDecimalTie(v, precision - 1 - exponent)) {
    scientific(precision + 1);  // exact: the tie has one digit more, a 5
    digits.pop_back();
    // A grown string has one digit too many, a trailing zero. Dropping it and raising the exponent
    // keeps the promised count and the same value.
    if (IncrementDigits(digits)) {
      digits.pop_back();
      ++exponent;
    }
  }
}

// v (finite, >= 0) with exactly `decimals` fractional digits: the digits without a point
// go to `out` (room for kFixedDigitsRoom), and the count of those before the point is
// returned. Worked out on the stack: HUD counters write amounts this way every frame.
constexpr std::size_t kFixedDigitsRoom = 432;  // 309 integer digits, a carry, 100 decimals and a tie's one more
std::size_t FixedDigits(double v, int decimals, char* out, std::size_t& length) {
  // Zero is kept away from IsDecimalTie, which needs a positive value. On a tie one more decimal
  // is requested, so the text is exact and std::to_chars has nothing to round.
  const bool tie = v != 0 && IsDecimalTie(v, decimals);
  char buffer[kFixedDigitsRoom];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, tie ? decimals + 1 : decimals);
  // out[0] is left for the carry of a tie ("9.5" -> "10").
  char* digits = out + 1;
  std::size_t count = 0, integerLength = std::string::npos;
  for (const char* p = buffer; p != result.ptr; ++p) {
    if (*p == '.')
      integerLength = count;
    else
      digits[count++] = *p;
  }
  if (integerLength == std::string::npos) integerLength = count;  // no decimals shown
  // The last digit of a tie is the extra 5: it is dropped and the rest goes up by one. For 9.5
  // with 0 decimals the digits "95" shrink to "9", the carry turns that into "0", and the 1 put in
  // front gives "10" with two integer digits.
  if (tie) {
    --count;
    if (CarryOne(digits, count)) {
      out[0] = '1';
      ++count;
      ++integerLength;
      digits = out;
    }
  }
  // Without a carry the digits start one place into the buffer. Source and target overlap, so this
  // has to be memmove and not memcpy.
  if (digits != out) std::memmove(out, digits, count);
  length = count;
  return integerLength;
}

// Appends integer digits, a separator between each group of three.
void AppendGrouped(std::string& out, std::string_view integerDigits, std::string_view separator) {
  const std::size_t n = integerDigits.size();
  // The first group takes the digits left over from the groups of three: 7 digits start with a
  // group of 1, giving "1,234,567". A length divisible by three starts with a full group, so no
  // separator comes first.
  std::size_t group = n % 3 == 0 ? 3 : n % 3;
  for (std::size_t i = 0; i < n; i += group, group = 3) {
    if (i > 0) out += separator;
    out.append(integerDigits.substr(i, group));
  }
}

std::string Grouped(const std::string& integerDigits, const std::string& separator) {
  std::string out;
  AppendGrouped(out, integerDigits, separator);
  return out;
}

bool AllZero(std::string_view digits) { return digits.find_first_not_of('0') == std::string::npos; }

struct Spec {
  // Upper-case format letter; ParseSpec lets through G, N, F and D.
  char kind;
  int digits;  // -1 when the format names none
};

// Splits a format such as "n2" into an upper-case letter and a digit count. A missing count is
// reported as -1 and not 0, because "N" means two decimals while "N0" means none.
Spec ParseSpec(std::string_view format) {
  if (format.empty()) return {'G', -1};
  char kind = format[0];
  if (kind >= 'a' && kind <= 'z') kind = char(kind - 'a' + 'A');
  const std::string_view rest = format.substr(1);
  int digits = -1;
  if (!rest.empty()) {
    digits = 0;
    for (char c : rest) {
      // At most two digits are taken, so a precision cannot exceed 99. The fixed-size buffers in
      // SignificantDigits and FixedDigits depend on that limit.
      if (c < '0' || c > '9' || rest.size() > 2) throw FormatError("unknown number format \"" + std::string(format) + "\"");
      digits = digits * 10 + (c - '0');
    }
  }
  if (kind != 'G' && kind != 'N' && kind != 'F' && kind != 'D')
    throw FormatError("unknown number format \"" + std::string(format) + "\"");
  return {kind, digits};
}

// --- parsing ---

enum class Status { Ok, Format, Overflow };

// Space and the ASCII control characters from tab to carriage return. Unlike std::isspace, the
// test does not depend on the C locale.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

// Removes the prefix and reports whether it was there; on false the text is unchanged. An empty
// prefix counts as absent, so a culture with an empty positive sign still parses unsigned numbers.
bool Eat(std::string_view& text, std::string_view prefix) {
  if (prefix.empty() || !text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// Gathers the magnitude without sign in 64 bits, then compares it with the limits passed in, so
// 32-bit and 64-bit parsing share this code. `out` is written only when the result is Ok.
Status ParseInteger(std::string_view text, const Culture::Symbols& symbols, std::int64_t min, std::int64_t max,
                    std::int64_t& out) {
  text = Trim(text);
  bool negative = false;
  if (Eat(text, symbols.negativeSign))
    negative = true;
  else
    Eat(text, symbols.positiveSign);
  if (text.empty()) return Status::Format;
  std::uint64_t magnitude = 0;
  bool overflow = false;
  for (char c : text) {
    if (!IsDigit(c)) return Status::Format;  // a bad character wins over an overflow
    const unsigned digit = unsigned(c - '0');
    // Tests beforehand whether magnitude * 10 + digit would pass the 64-bit maximum. After an
    // overflow the loop still runs on, to look for bad characters.
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
      overflow = true;
    else
      magnitude = magnitude * 10 + digit;
  }
  if (overflow) return Status::Overflow;
  if (negative) {
    // The negative limit is one larger than the positive one. Adding 1 before negating avoids
    // negating INT64_MIN, which has no positive counterpart: for 32 bits the sum gives 2147483648.
    if (magnitude > std::uint64_t(-(min + 1)) + 1) return Status::Overflow;
    // Subtracting one before the conversion keeps a magnitude of 2^63 within int64, and the final
    // - 1 brings it back to INT64_MIN. Zero is handled apart because magnitude - 1 would wrap.
    out = magnitude == 0 ? 0 : -std::int64_t(magnitude - 1) - 1;
  } else {
    if (magnitude > std::uint64_t(max)) return Status::Overflow;
    out = std::int64_t(magnitude);
  }
  return Status::Ok;
}

// A scanned number before conversion: the digits with a point after the first pointIndex of them,
// times ten to the exponent. "12.5e3" is held as digits "125", pointIndex 2 and exponent 3.
struct Decimal {
  enum class Special { None, NaN, Infinity } special = Special::None;
  bool negative = false;
  std::string digits;        // integer and fraction digits, no separators
  std::size_t pointIndex = 0;  // how many of them stand before the decimal point
  std::int64_t exponent = 0;
};

Status ScanDecimal(std::string_view text, const Culture::Symbols& symbols, Decimal& out) {
  text = Trim(text);
  // The symbols must match the whole trimmed text, letter case included. NaN is compared before a
  // sign is taken off, so a signed NaN is refused.
  if (text == symbols.nanSymbol) {
    out.special = Decimal::Special::NaN;
    return Status::Ok;
  }
  // Compared before the sign is eaten, because a culture may write this symbol as something other
  // than its negative sign followed by the positive symbol.
  if (text == symbols.negativeInfinitySymbol) {
    out.special = Decimal::Special::Infinity;
    out.negative = true;
    return Status::Ok;
  }
  if (Eat(text, symbols.negativeSign))
    out.negative = true;
  else
    Eat(text, symbols.positiveSign);
  if (text == symbols.positiveInfinitySymbol) {
    out.special = Decimal::Special::Infinity;
    return Status::Ok;
  }

  // Integer part; group separators only after a digit, and then in groups of three, so a
  // number written with another culture's decimal comma ("2,5") is refused, not misread.
  std::vector<std::size_t> runs{0};
  bool point = false;
  while (!text.empty()) {
    if (IsDigit(text.front())) {
      out.digits += text.front();
      ++runs.back();
      text.remove_prefix(1);
    } else if (Eat(text, symbols.decimalSeparator)) {
      point = true;
      break;
    } else if (!out.digits.empty() && Eat(text, symbols.groupSeparator)) {
      runs.push_back(0);
    } else {
      break;
    }
  }
  // The leading group may be shorter than three digits but not longer, and the following ones must
  // be exactly three. "2,5" gives 1, 1 and "1234,567" gives 4, 3, so both are refused.
  if (runs.size() > 1) {
    if (runs.front() > 3) return Status::Format;
    for (std::size_t i = 1; i < runs.size(); ++i)
      if (runs[i] != 3) return Status::Format;
  }
  out.pointIndex = out.digits.size();
  if (point) {
    while (!text.empty() && IsDigit(text.front())) {
      out.digits += text.front();
      text.remove_prefix(1);
    }
  }
  // Digits on one side of the point are enough, so "5." and ".5" pass, while a lone point, a lone
  // sign or empty text stops here.
  if (out.digits.empty()) return Status::Format;

  if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
    text.remove_prefix(1);
    bool negativeExponent = false;
    // Besides the culture's own signs, plain "-" and "+" are accepted in an exponent.
    if (Eat(text, symbols.negativeSign) || Eat(text, "-"))
      negativeExponent = true;
    else if (!Eat(text, symbols.positiveSign))
      Eat(text, "+");
    if (text.empty() || !IsDigit(text.front())) return Status::Format;
    std::int64_t exponent = 0;
    while (!text.empty() && IsDigit(text.front())) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text.front() - '0');  // saturates far out of range
      text.remove_prefix(1);
    }
    out.exponent = negativeExponent ? -exponent : exponent;
  }
  return text.empty() ? Status::Ok : Status::Format;
}

// Whether a decimal that overflowed T still lies at or below T's maximum as we write it
// (the 15-digit text of the double maximum rounds above it): such text reads as the maximum.
template <class T>
bool WithinWrittenMaximum(const Decimal& d) {
  // Built once for each T, in the form the general format writes. For double the digits are
  // 179769313486232 with exponent 308, slightly more than the real maximum, which is why
  // std::from_chars refuses that text.
  static const auto kMaximum = [] {
    std::pair<std::string, int> m;
    SignificantDigits(double(std::numeric_limits<T>::max()), std::is_same_v<T, float> ? kFloatDigits : kDoubleDigits,
                      m.first, m.second);
    return m;
  }();
  const std::size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) return true;
  // Power of ten of the first non-zero digit. "0.0012" has digits "00012", pointIndex 1 and first
  // 3, so the result is 1 - 1 - 3 = -3.
  const std::int64_t exponent = std::int64_t(d.pointIndex) - 1 - std::int64_t(first) + d.exponent;
  if (exponent != kMaximum.second) return exponent < kMaximum.second;
  std::string digits = d.digits.substr(first);
  std::string maximum = kMaximum.first;
  // Padding both to the same length with zeros makes the string comparison agree with the numeric
  // one.
  if (digits.size() < maximum.size()) digits.resize(maximum.size(), '0');
  if (maximum.size() < digits.size()) maximum.resize(digits.size(), '0');
  return digits <= maximum;
}

template <class T>
Status ParseFloating(std::string_view text, const Culture::Symbols& symbols, T& out) {
  Decimal d;
  if (Status status = ScanDecimal(text, symbols, d); status != Status::Ok) return status;
  if (d.special == Decimal::Special::NaN) {
    out = std::numeric_limits<T>::quiet_NaN();
    return Status::Ok;
  }
  if (d.special == Decimal::Special::Infinity) {
    out = d.negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return Status::Ok;
  }
  // Rebuilds the number with a plain point, no group separators and no sign, the form
  // std::from_chars reads in whatever culture the text was written. An empty integer part becomes
  // "0".
  std::string plain = d.pointIndex == 0 ? "0" : d.digits.substr(0, d.pointIndex);
  plain += '.';
  plain += d.digits.substr(d.pointIndex);
  plain += 'e';
  plain += std::to_string(d.exponent);
  T value{};
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // std::from_chars reports too large and too small with the same error. The power of ten of the
    // first non-zero digit tells them apart: negative means the value was too close to zero.
    const std::size_t first = d.digits.find_first_not_of('0');
    const std::int64_t exponent = std::int64_t(d.pointIndex) - 1 - std::int64_t(first) + d.exponent;
    if (exponent < 0)
      value = T(0);  // below the smallest value: reads as zero
    else if (WithinWrittenMaximum<T>(d))
      value = std::numeric_limits<T>::max();
    else
      return Status::Overflow;
  } else if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) {
    return Status::Format;
  }
  // The sign is put back last, so the range handling above works on magnitudes, and "-0" yields
  // negative zero.
  out = d.negative ? -value : value;
  return Status::Ok;
}

std::string Quoted(std::string_view text) {
  // Keeps exception messages short when a long text was passed in.
  constexpr std::size_t kShown = 64;
  return "\"" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...\"" : "\"");
}

template <class T>
T Throwing(Status status, T value, std::string_view text, const char* what) {
  // Overflow and Format leave by exception, so `value` is returned only for Ok.
  if (status == Status::Overflow) throw OverflowError(Quoted(text) + " is out of range for " + what);
  if (status == Status::Format) throw FormatError(Quoted(text) + " is not a valid " + what);
  return value;
}

// --- the culture slot ---

struct CultureSlot {
  std::mutex mutex;
  // Starts as the invariant culture and is not null later either, because SetCurrent replaces
  // null; callers of Current can use the result without a test.
  std::shared_ptr<const Culture> current = Culture::Invariant();
};
CultureSlot& Slot() {
  // A local static is built on first use, so the slot exists even when another static object's
  // constructor asks for the current culture.
  static CultureSlot slot;
  return slot;
}

}  // namespace

Culture::Culture(std::string name, Symbols symbols) : name_(std::move(name)), symbols_(std::move(symbols)) {
  // Reads the members, since the parameters have been moved from. The negative sign must be
  // non-empty too: without it a negative number would be written like a positive one and read back
  // as such.
  if (symbols_.decimalSeparator.empty() || symbols_.groupSeparator.empty() || symbols_.negativeSign.empty() ||
      symbols_.decimalSeparator == symbols_.groupSeparator)
    throw std::invalid_argument("culture \"" + name_ + "\": separators must be non-empty and distinct");
}

std::shared_ptr<const Culture> Culture::Invariant() {
  static const auto invariant = std::make_shared<const Culture>("", Symbols{});
  return invariant;
}

std::shared_ptr<const Culture> Culture::Find(std::string_view name) {
  // The cultures are created once and then shared. Names are matched exactly, so "DE" or "de-DE"
  // finds nothing.
  static const auto english = std::make_shared<const Culture>("en", Symbols{});
  static const auto german = [] {
    Symbols symbols;
    symbols.decimalSeparator = ",";
    symbols.groupSeparator = ".";
    symbols.generalDateTimePattern = "dd.MM.yyyy HH:mm:ss";
    return std::make_shared<const Culture>("de", symbols);
  }();
  if (name.empty()) return Invariant();
  if (name == "en") return english;
  if (name == "de") return german;
  return nullptr;
}

std::shared_ptr<const Culture> Culture::Current() {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  return slot.current;
}

void Culture::SetCurrent(std::shared_ptr<const Culture> culture) {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  // Invariant() does not touch the slot, so calling it with the mutex held cannot deadlock.
  slot.current = culture ? std::move(culture) : Invariant();
}

// --- formatting ---

std::string Culture::ToString(std::int64_t value) const { return ToString(value, "G"); }
// Widening a float to double is exact but exposes its binary tail: 0.1f becomes about
// 0.10000000149. Cutting at 7 digits brings back "0.1".
std::string Culture::ToString(float value) const { return FormatFloating(double(value), "G", kFloatDigits); }
std::string Culture::ToString(double value) const { return FormatFloating(value, "G", kDoubleDigits); }
std::string Culture::ToString(float value, std::string_view format) const {
  return FormatFloating(double(value), format, kFloatDigits);
}
std::string Culture::ToString(double value, std::string_view format) const {
  return FormatFloating(value, format, kDoubleDigits);
}

std::string Culture::ToString(std::int64_t value, std::string_view format) const {
  const Spec spec = ParseSpec(format);
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string digits(buffer, result.ptr);
  const bool negative = value < 0;
  // std::to_chars writes a plain minus, which is removed so the culture's sign can take its place.
  // Working on the text avoids negating the value, which would overflow for INT64_MIN.
  if (negative) digits.erase(0, 1);
  std::string out = negative ? symbols_.negativeSign : std::string();
  switch (spec.kind) {
    case 'D':
      // The count covers digits and not the sign: -42 with "D5" becomes "-00042". A longer number
      // is not cut.
      if (spec.digits > 0 && int(digits.size()) < spec.digits) digits.insert(0, std::size_t(spec.digits) - digits.size(), '0');
      return out + digits;
    case 'N':
    case 'F': {
      out += spec.kind == 'N' ? Grouped(digits, symbols_.groupSeparator) : digits;
      const int decimals = spec.digits < 0 ? 2 : spec.digits;
      if (decimals > 0) out += symbols_.decimalSeparator + std::string(std::size_t(decimals), '0');
      return out;
    }
    default:  // integers are always written in full in the general form
      return out + digits;
  }
}

// Shared by the float and double overloads; generalPrecision applies when the format names no
// digit count. The format is checked first, so a bad one throws even for NaN.
std::string Culture::FormatFloating(double value, std::string_view format, int generalPrecision) const {
  const Spec spec = ParseSpec(format);
  if (spec.kind == 'D') throw FormatError("format \"" + std::string(format) + "\" is for integers only");
  if (std::isnan(value)) return symbols_.nanSymbol;
  if (std::isinf(value)) return value < 0 ? symbols_.negativeInfinitySymbol : symbols_.positiveInfinitySymbol;
  const double magnitude = std::fabs(value);

  if (spec.kind == 'N' || spec.kind == 'F') {
    const int decimals = spec.digits < 0 ? 2 : spec.digits;
    char digits[kFixedDigitsRoom];
    std::size_t length;
    // For 1234.5 with "N2" the digits are "123450" and the integer length is 4, which splits into
    // "1234" and "50" and is written as "1,234.50".
    const std::size_t integerLength = FixedDigits(magnitude, decimals, digits, length);
    const std::string_view all(digits, length), integerPart = all.substr(0, integerLength),
                           fractionPart = all.substr(integerLength);
    // A value that rounds to zero is written without its sign ("0.00", not "-0.00").
    std::string out = value < 0 && !AllZero(all) ? symbols_.negativeSign : "";
    if (spec.kind == 'N')
      AppendGrouped(out, integerPart, symbols_.groupSeparator);
    else
      out += integerPart;
    if (decimals > 0) {
      out += symbols_.decimalSeparator;
      out += fractionPart;
    }
    return out;
  }

  // General form.
  if (magnitude == 0) return "0";
  // "G0" means the same as "G": the default precision of the type.
  const int precision = spec.digits > 0 ? spec.digits : generalPrecision;
  std::string digits;
  int exponent;
  SignificantDigits(magnitude, precision, digits, exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = value < 0 ? symbols_.negativeSign : "";
  // With 7 digits, 1234567 has exponent 6 and is written plainly, while 10000000 has exponent 7
  // and becomes "1E+07". At the small end 0.0001 stays plain and 0.00001 becomes "1E-05".
  if (exponent >= precision || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) out += symbols_.decimalSeparator + digits.substr(1);
    out += 'E';
    out += exponent < 0 ? symbols_.negativeSign : symbols_.positiveSign;
    const int shown = exponent < 0 ? -exponent : exponent;
    if (shown < 10) out += '0';
    out += std::to_string(shown);
  } else if (exponent >= 0) {
    const std::size_t integerLength = std::size_t(exponent) + 1;
    // Trailing zeros were dropped above, so those before the point must be restored: 1200 has
    // digits "12" and exponent 3, and gets two zeros back.
    if (digits.size() <= integerLength) {
      out += digits + std::string(integerLength - digits.size(), '0');
    } else {
      out += digits.substr(0, integerLength) + symbols_.decimalSeparator + digits.substr(integerLength);
    }
  } else {
    // The first digit stands at place -exponent after the point, so one zero fewer goes before it:
    // exponent -4 gives three zeros, "0.0001".
    out += "0" + symbols_.decimalSeparator + std::string(std::size_t(-exponent - 1), '0') + digits;
  }
  return out;
}

// --- parsing ---

std::int32_t Culture::ParseInt32(std::string_view text) const {
  std::int64_t value = 0;
  // Parsed in 64 bits but against the 32-bit limits, so the cast that follows cannot lose
  // anything.
  const Status status = ParseInteger(text, symbols_, INT32_MIN, INT32_MAX, value);
  return std::int32_t(Throwing(status, value, text, "32-bit integer"));
}

std::int64_t Culture::ParseInt64(std::string_view text) const {
  std::int64_t value = 0;
  const Status status = ParseInteger(text, symbols_, INT64_MIN, INT64_MAX, value);
  return Throwing(status, value, text, "64-bit integer");
}

float Culture::ParseFloat(std::string_view text) const {
  float value = 0;
  const Status status = ParseFloating(text, symbols_, value);
  return Throwing(status, value, text, "float");
}

double Culture::ParseDouble(std::string_view text) const {
  double value = 0;
  const Status status = ParseFloating(text, symbols_, value);
  return Throwing(status, value, text, "double");
}

namespace {
template <class T>
T Finite(T value, std::string_view text) {
  // Numbers too large for T have already thrown while being parsed, so this catches texts that
  // spell out NaN or an infinity.
  if (!std::isfinite(value)) throw OverflowError(Quoted(text) + " is not a finite number");
  return value;
}
}  // namespace

float Culture::ParseFiniteFloat(std::string_view text) const { return Finite(ParseFloat(text), text); }
double Culture::ParseFiniteDouble(std::string_view text) const { return Finite(ParseDouble(text), text); }

std::optional<std::int32_t> Culture::TryParseInt32(std::string_view text) const {
  std::int64_t value = 0;
  if (ParseInteger(text, symbols_, INT32_MIN, INT32_MAX, value) != Status::Ok) return std::nullopt;
  return std::int32_t(value);
}

std::optional<std::int64_t> Culture::TryParseInt64(std::string_view text) const {
  std::int64_t value = 0;
  if (ParseInteger(text, symbols_, INT64_MIN, INT64_MAX, value) != Status::Ok) return std::nullopt;
  return value;
}

std::optional<float> Culture::TryParseFloat(std::string_view text) const {
  float value = 0;
  if (ParseFloating(text, symbols_, value) != Status::Ok) return std::nullopt;
  return value;
}

std::optional<double> Culture::TryParseDouble(std::string_view text) const {
  double value = 0;
  if (ParseFloating(text, symbols_, value) != Status::Ok) return std::nullopt;
  return value;
}

// --- date-times ---

namespace {

void AppendPadded(std::string& out, int value, int width) {
  std::string digits = std::to_string(value);
  // The width is a minimum, so nothing is cut: month 3 at width 2 is "03", and the year 2024 at
  // width 2 is still "2024".
  if (int(digits.size()) < width) out.append(std::size_t(width) - digits.size(), '0');
  out += digits;
}

// Reads 1 to maxDigits digits; the count read goes to `count`.
bool ReadNumber(std::string_view& text, int maxDigits, int& value, int& count) {
  value = 0;
  count = 0;
  while (!text.empty() && IsDigit(text.front()) && count < maxDigits) {
    value = value * 10 + (text.front() - '0');
    text.remove_prefix(1);
    ++count;
  }
  // A digit still waiting means the number is longer than allowed, and it fails instead of being
  // split in two. The digits read are gone from the text by then, so a caller has to give up on
  // failure.
  return count > 0 && (text.empty() || !IsDigit(text.front()));
}

// Only the text is raised to upper case, so `word` must be given in capitals. The text is left
// alone unless the whole word matches.
bool EatNoCase(std::string_view& text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c != word[i]) return false;
  }
  text.remove_prefix(word.size());
  return true;
}

}  // namespace

std::string Culture::ToString(const DateTime& value) const {
  const std::string& pattern = symbols_.generalDateTimePattern;
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    // A run of the same letter is one field and its length the minimum width; a run of another
    // character is copied as it stands.
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    const int width = int(run);
    switch (c) {
      case 'y': AppendPadded(out, value.Year(), width); break;
      case 'M': AppendPadded(out, value.Month(), width); break;
      case 'd': AppendPadded(out, value.Day(), width); break;
      case 'H': AppendPadded(out, value.Hour(), width); break;
      case 'm': AppendPadded(out, value.Minute(), width); break;
      case 's': AppendPadded(out, value.Second(), width); break;
      default: out.append(run, c); break;
    }
    i += run;
  }
  return out;
}

std::optional<DateTime> Culture::TryParseDateTime(std::string_view text) const {
  text = Trim(text);
  auto isSeparator = [](char c) { return c == '/' || c == '.' || c == '-'; };

  int numbers[3];
  int counts[3];
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (text.empty() || !isSeparator(text.front())) return std::nullopt;
      text.remove_prefix(1);
    }
    if (!ReadNumber(text, 4, numbers[i], counts[i])) return std::nullopt;
  }

  int year, month, day;
  if (counts[0] == 4) {
    year = numbers[0], month = numbers[1], day = numbers[2];
  } else {
    // Day, month and year in the order the pattern writes them.
    const std::string& pattern = symbols_.generalDateTimePattern;
    // A field's position is the number of fields that start before it in the pattern. In
    // "MM/dd/yyyy" the month starts at 0, the day at 3 and the year at 6, so the day is the second
    // number and the month the first.
    std::size_t at[3] = {pattern.find('d'), pattern.find('M'), pattern.find('y')};  // day, month, year
    int slot[3];  // field -> position among the three numbers
    for (int f = 0; f < 3; ++f) {
      slot[f] = 0;
      for (int g = 0; g < 3; ++g)
        if (at[g] < at[f]) ++slot[f];
    }
    day = numbers[slot[0]], month = numbers[slot[1]], year = numbers[slot[2]];
    // ReadNumber allowed up to four digits because the year could be in any position; now that the
    // order is known, day and month are held to two.
    if (counts[slot[0]] > 2 || counts[slot[1]] > 2) return std::nullopt;
    if (counts[slot[2]] <= 2) year += year < 50 ? 2000 : 1900;
  }

  int hour = 0, minute = 0, second = 0;
  std::int64_t fractionTicks = 0;
  // Comparing lengths around the skip tells whether blanks followed the date. The time needs
  // either blanks or a T before it, not both.
  const std::size_t before = text.size();
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  const bool spaced = text.size() < before;
  if (!text.empty()) {
    if (!spaced && !(text.front() == 'T' || text.front() == 't')) return std::nullopt;
    if (!spaced) text.remove_prefix(1);
    int count;
    if (!ReadNumber(text, 2, hour, count)) return std::nullopt;
    if (text.empty() || text.front() != ':') return std::nullopt;
    text.remove_prefix(1);
    if (!ReadNumber(text, 2, minute, count) || count != 2) return std::nullopt;
    if (!text.empty() && text.front() == ':') {
      text.remove_prefix(1);
      if (!ReadNumber(text, 2, second, count) || count != 2) return std::nullopt;
      if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        int digits = 0;
        // The scale falls by ten before each digit: ".25" adds 2 * 1,000,000 and 5 * 100,000,
        // which is 2,500,000 ticks or a quarter second. Digits after the seventh are finer than a
        // tick and are read but dropped.
        std::int64_t scale = TimeSpan::TicksPerSecond;
        while (!text.empty() && IsDigit(text.front())) {
          if (digits < 7) {
            scale /= 10;
            fractionTicks += (text.front() - '0') * scale;
          }
          ++digits;
          text.remove_prefix(1);
        }
        if (digits == 0) return std::nullopt;
      }
    }
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    if (!text.empty()) {
      const bool pm = EatNoCase(text, "PM");
      if (!pm && !EatNoCase(text, "AM")) return std::nullopt;
      if (hour < 1 || hour > 12) return std::nullopt;
      // The remainder turns 12 into 0, so 12 AM is hour 0 and 12 PM is hour 12, while 3 PM becomes
      // 15.
      hour = hour % 12 + (pm ? 12 : 0);
    }
    if (!text.empty()) return std::nullopt;
  }

  // The constructor checks the calendar and the time of day, so 30 February or hour 24 arrives
  // here as out_of_range and becomes an empty result.
  try {
    return DateTime(year, month, day, hour, minute, second).AddTicks(fractionTicks);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

DateTime Culture::ParseDateTime(std::string_view text) const {
  if (auto value = TryParseDateTime(text)) return *value;
  throw FormatError("\"" + std::string(text) + "\" is not a date-time");
}

}  // namespace engine
