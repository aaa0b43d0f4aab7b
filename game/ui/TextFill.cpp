#include "game/ui/TextFill.h"

#include <cstddef>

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

}  // namespace

std::string TextFill::Fill(std::string_view pattern, std::span<const std::string> arguments) {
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
    const long long index = PlaceholderIndex(pattern.substr(open + 1, close - open - 1));
    if (index >= 0 && static_cast<unsigned long long>(index) < arguments.size()) {
      out += arguments[std::size_t(index)];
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
