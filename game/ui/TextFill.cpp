#include "game/ui/TextFill.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Culture.h"

namespace {

// The argument index of a placeholder whose digits run from first to the closing brace;
// -1 when it is not one (no digits, another character, or a number no argument can have).
long long PlaceholderIndex(std::string_view digits) {
  if (digits.empty() || digits.size() > 9) return -1;
  long long index = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    index = index * 10 + (c - '0');
  }
  return index;
}

// The text of a number argument in one of the formats the tables use; none for any other
// format, or a format the argument cannot take.
std::optional<std::string> Formatted(const TextFill::Argument& argument, std::string_view format) {
  if (!argument.number || !std::isfinite(*argument.number)) return std::nullopt;
  const double value = *argument.number;
  const engine::Culture& culture = *engine::Culture::Current();
  if (format == "D1" || format == "D2") {
    if (!argument.integral) return std::nullopt;
    return culture.ToString(std::int64_t(value), format);
  }
  if (format == "00") {
    const double whole = std::round(value);  // half away from zero
    if (std::fabs(whole) > 9.0e18) return std::nullopt;
    return culture.ToString(std::int64_t(whole), "D2");
  }
  if (format == "N0") return culture.ToString(value, "N0");
  return std::nullopt;
}

}  // namespace

std::string TextFill::Fill(std::string_view pattern, std::span<const std::string> arguments) {
  std::vector<Argument> args;
  args.reserve(arguments.size());
  for (const std::string& text : arguments) args.push_back({text, std::nullopt, false});
  return FillArguments(pattern, args);
}

std::string TextFill::FillArguments(std::string_view pattern, std::span<const Argument> arguments) {
  std::string out;
  out.reserve(pattern.size());
  std::size_t at = 0;
  while (at < pattern.size()) {
    const std::size_t open = pattern.find('{', at);
    if (open == std::string_view::npos) break;
    out.append(pattern.substr(at, open - at));
    const std::size_t close = pattern.find('}', open + 1);
    if (close == std::string_view::npos) {
      at = open;
      break;
    }
    std::string_view inside = pattern.substr(open + 1, close - open - 1);
    std::string_view format;
    bool formatted = false;
    if (const std::size_t colon = inside.find(':'); colon != std::string_view::npos) {
      format = inside.substr(colon + 1);
      inside = inside.substr(0, colon);
      formatted = true;
    }
    const long long index = PlaceholderIndex(inside);
    std::optional<std::string> text;
    if (index >= 0 && static_cast<unsigned long long>(index) < arguments.size()) {
      const Argument& argument = arguments[std::size_t(index)];
      text = formatted ? Formatted(argument, format) : std::optional<std::string>(argument.text);
    }
    if (text) {
      out += *text;
      at = close + 1;
    } else {
      // Not ours to fill: keep the brace and look again just after it, so "{{0}" still fills.
      out += '{';
      at = open + 1;
    }
  }
  out.append(pattern.substr(at));
  return out;
}

std::string TextFill::ToText(long long value) { return engine::Culture::Current()->ToString(std::int64_t(value)); }

std::string TextFill::ToText(unsigned long long value) { return std::to_string(value); }

std::string TextFill::ToText(double value) { return engine::Culture::Current()->ToString(value); }

std::string TextFill::ToText(float value) { return engine::Culture::Current()->ToString(value); }
