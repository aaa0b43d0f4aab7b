#pragma once
// Fills the placeholders of a language text. Texts come from a table that can be downloaded,
// so a pattern is data, not code: "{n}" (n in decimal digits) takes argument n, and
// everything else stays exactly as written, including "{n}" without an argument and braces
// that open no placeholder. A number argument (through Format) also takes the formats
// "{n:D1}" and "{n:D2}" (a whole number with at least that many digits), "{n:00}" (rounded to
// a whole number, at least two digits) and "{n:N0}" (rounded, with group separators);
// any other format, or a format on a text argument, stays as written. Filling never
// throws, and a filled argument is never read again as a pattern.

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TextFill {
 public:
  TextFill() = delete;

  static std::string Fill(std::string_view pattern, std::span<const std::string> arguments);

  // One argument: its general text and, for a number, the number itself.
  struct Argument {
    std::string text;
    std::optional<double> number;
    bool integral = false;  // an integer type, so the D formats apply
  };
  static std::string FillArguments(std::string_view pattern, std::span<const Argument> arguments);

  // Arguments may be texts or numbers; numbers are written in their general form
  // (engine::Culture::Current()).
  template <class... Args>
  static std::string Format(std::string_view pattern, const Args&... arguments) {
    const std::vector<Argument> args{ToArgument(arguments)...};
    return FillArguments(pattern, args);
  }

  static std::string ToText(std::string_view text) { return std::string(text); }
  static std::string ToText(const std::string& text) { return text; }
  static std::string ToText(const char* text) { return text ? std::string(text) : std::string(); }
  static std::string ToText(long long value);
  static std::string ToText(unsigned long long value);
  static std::string ToText(double value);
  static std::string ToText(float value);
  template <std::signed_integral T>
  static std::string ToText(T value) {
    return ToText(static_cast<long long>(value));
  }
  template <std::unsigned_integral T>
  static std::string ToText(T value) {
    return ToText(static_cast<unsigned long long>(value));
  }
  static std::string ToText(bool) = delete;  // no text form the tables agree on

 private:
  template <class T>
  static Argument ToArgument(const T& value) {
    if constexpr (std::integral<T>)
      return {ToText(value), double(value), true};
    else if constexpr (std::floating_point<T>)
      return {ToText(value), double(value), false};
    else
      return {ToText(value), std::nullopt, false};
  }
};
