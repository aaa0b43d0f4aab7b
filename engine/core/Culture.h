#pragma once
// Number text in one fixed culture object. The game writes and reads every stored number
// through Culture::Current(), which is the invariant culture unless a test switches it,
// so stored numbers read back whatever the device's language or the C locale say.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace engine {

// Text that is not a number of the requested kind.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A well-formed number that does not fit the requested type.
class OverflowError : public FormatError {
 public:
  using FormatError::FormatError;
};

class Culture {
 public:
  struct Symbols {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";
    // The general date-time form: "yyyy", "MM", "M", "dd", "d", "HH", "H", "mm", "ss" stand
    // for the fields (the doubled ones zero-padded), any other character for itself. The
    // order of day, month and year here is also the order the lenient parse expects.
    std::string generalDateTimePattern = "MM/dd/yyyy HH:mm:ss";
  };

  // Throws std::invalid_argument when the separators are empty or equal.
  Culture(std::string name, Symbols symbols);

  const std::string& Name() const { return name_; }
  const Symbols& GetSymbols() const { return symbols_; }

  // "." decimal, "," groups.
  static std::shared_ptr<const Culture> Invariant();
  // "" and "en" (the invariant symbols) and "de" ("," decimal, "." groups, dates
  // "dd.MM.yyyy HH:mm:ss"); nullptr otherwise.
  static std::shared_ptr<const Culture> Find(std::string_view name);
  static std::shared_ptr<const Culture> Current();
  // nullptr restores the invariant culture.
  static void SetCurrent(std::shared_ptr<const Culture> culture);

  // General text: plain integers; floats with at most 7 significant digits and doubles
  // with at most 15, trailing zeros dropped, exponent form ("1E+07", "1.5E-05") when the
  // decimal exponent is at least the digit count or below -4. Ties round away from zero.
  std::string ToString(std::int32_t value) const { return ToString(std::int64_t(value)); }
  std::string ToString(std::int64_t value) const;
  std::string ToString(float value) const;
  std::string ToString(double value) const;

  // Formats: "G" or "" (general), "G<p>" (at most p significant digits), "N<d>" (groups and
  // exactly d decimals), "F<d>" (exactly d decimals, no groups), "D<n>" (integers only, at
  // least n digits). N and F default to 2 decimals. Decimals round half away from zero on
  // the exact binary value. An unknown format throws FormatError.
  std::string ToString(std::int32_t value, std::string_view format) const {
    return ToString(std::int64_t(value), format);
  }
  std::string ToString(std::int64_t value, std::string_view format) const;
  std::string ToString(float value, std::string_view format) const;
  std::string ToString(double value, std::string_view format) const;

  // Strict parses. Integers: optional white space around, an optional sign, digits only.
  // Floats: also group separators in the integer part (groups of three), a decimal
  // separator, an exponent, and the NaN and infinity symbols. The whole text must be used.
  // Throw FormatError, or OverflowError when the number does not fit.
  std::int32_t ParseInt32(std::string_view text) const;
  std::int64_t ParseInt64(std::string_view text) const;
  float ParseFloat(std::string_view text) const;
  double ParseDouble(std::string_view text) const;
  // As ParseFloat and ParseDouble, for amounts something counts with: NaN and the infinities
  // parse, but throw OverflowError naming the text, as a number no count can hold.
  float ParseFiniteFloat(std::string_view text) const;
  double ParseFiniteDouble(std::string_view text) const;

  // The same grammar without throwing: nullopt for any text the strict parse refuses.
  std::optional<std::int32_t> TryParseInt32(std::string_view text) const;
  std::optional<std::int64_t> TryParseInt64(std::string_view text) const;
  std::optional<float> TryParseFloat(std::string_view text) const;
  std::optional<double> TryParseDouble(std::string_view text) const;

  // Date-times in the general form, e.g. "03/14/2024 09:05:00" (invariant) or
  // "14.03.2024 09:05:00" (de). The kind is not written.
  std::string ToString(const DateTime& value) const;

  // Lenient date-time reading, for texts this culture (or an older build) wrote:
  // day, month and year in this culture's order, or year first when it has four digits
  // ("2024-03-14"); separators "/", "." or "-"; two-digit years 00-49 as 20xx, 50-99 as
  // 19xx. Then optionally, after blanks or a "T", a time H:mm, H:mm:ss or H:mm:ss.fffffff,
  // with an optional "AM"/"PM" (any letter case). White space around is ignored. The result
  // has kind Unspecified. Nothing for any other text or a date that does not exist.
  std::optional<DateTime> TryParseDateTime(std::string_view text) const;
  // The same, throwing FormatError.
  DateTime ParseDateTime(std::string_view text) const;

 private:
  std::string FormatFloating(double value, std::string_view format, int generalPrecision) const;
  std::string name_;
  Symbols symbols_;
};

}  // namespace engine
