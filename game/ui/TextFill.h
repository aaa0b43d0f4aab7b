#pragma once
// Fills the placeholders of a language text. Texts come from a table that can be downloaded,
// so a pattern is data, not code: "{n}" (n in decimal digits) takes argument n, and
// everything else stays exactly as written, including "{n}" without an argument, braces
// that open no placeholder and formats such as "{0:00}". Filling never throws, and a filled
// argument is never read again as a pattern.

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TextFill {
 public:
  TextFill() = delete;

  static std::string Fill(std::string_view pattern, std::span<const std::string> arguments);

  // Arguments may be texts or numbers; numbers are written in their general form
  // (engine::Culture::Current()).
  template <class... Args>
  static std::string Format(std::string_view pattern, const Args&... arguments) {
    const std::vector<std::string> texts{ToText(arguments)...};
    return Fill(pattern, texts);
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
};
