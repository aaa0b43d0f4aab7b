#include "game/core/TableCells.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>

#include "engine/core/Culture.h"

namespace {

const engine::Culture& Invariant() {
  static const std::shared_ptr<const engine::Culture> culture = engine::Culture::Invariant();
  return *culture;
}

bool IsZeroCell(std::string_view cell) { return cell.empty() || cell == "-"; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Most cells are plain decimals such as 12, -3, 0.25 or 2.1E+15. Those are read here
// directly; any other form (blanks, a "+" sign, group separators, infinities) and numbers
// out of range go to the culture's full grammar, which gives the same value for the plain
// forms (it reads them with the same correctly rounded conversion).
template <class T>
bool TryPlainNumber(std::string_view cell, T& out) {
  const char* p = cell.data();
  const char* const end = p + cell.size();
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  // Digits and an optional fraction, gathered as one whole number while it stays exact.
  std::uint64_t mantissa = 0;
  int digits = 0, fractionDigits = 0;
  const char* const digitsStart = p;
  while (p < end && IsDigit(*p)) {
    mantissa = mantissa * 10 + std::uint64_t(*p++ - '0');
    ++digits;
  }
  bool anyDigit = p > digitsStart;
  if (p < end && *p == '.') {
    const char* const fraction = ++p;
    while (p < end && IsDigit(*p)) {
      mantissa = mantissa * 10 + std::uint64_t(*p++ - '0');
      ++digits;
      ++fractionDigits;
    }
    anyDigit = anyDigit || p > fraction;
  }
  if (!anyDigit) return false;
  bool exponent = false;
  if (p < end && (*p == 'e' || *p == 'E')) {
    exponent = true;
    ++p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    const char* const exponentStart = p;
    while (p < end && IsDigit(*p)) ++p;
    if (p == exponentStart) return false;
  }
  if (p != end) return false;
  // A whole number of at most 15 digits is exact in a double and converts with one rounding,
  // as from_chars would round it; with a short fraction, one exact division by a power of
  // ten rounds once as well. Floats with a fraction take from_chars, which rounds once.
  static constexpr double kPowers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (!exponent && digits <= 15 && (fractionDigits == 0 || std::is_same_v<T, double>)) {
    const double value = fractionDigits == 0 ? double(mantissa) : double(mantissa) / kPowers[fractionDigits];
    out = T(negative ? -value : value);
    return true;
  }
  const auto [stop, error] = std::from_chars(cell.data(), end, out);
  return error == std::errc() && stop == end;
}

template <class T>
T Signed(T value, std::string_view cell, TableCells::Sign sign) {
  if (sign == TableCells::Sign::Positive && !(value > 0))
    throw engine::FormatError(fmt::format("\"{}\" is not above zero", cell));
  if (sign == TableCells::Sign::NotNegative && value < 0)
    throw engine::FormatError(fmt::format("\"{}\" is below zero", cell));
  return value;
}

}  // namespace

std::optional<std::string_view> TableCells::LineReader::Next() {
  if (position_ >= text_.size()) return std::nullopt;
  const std::size_t start = position_;
  std::size_t end = start;
  // Both break characters sort below every printable one, so one comparison passes most bytes.
  while (end < text_.size() &&
         (static_cast<unsigned char>(text_[end]) > '\r' || (text_[end] != '\n' && text_[end] != '\r')))
    ++end;
  ++lineNumber_;
  if (end == text_.size()) {
    position_ = text_.size();
    return text_.substr(start);
  }
  position_ = end + 1;
  if (text_[end] == '\r' && position_ < text_.size() && text_[position_] == '\n') ++position_;
  return text_.substr(start, end - start);
}

void TableCells::Split(std::string_view line, std::vector<std::string_view>& cells) {
  cells.clear();
  // Cells are a few characters long: a plain loop beats a library search per cell.
  const char* const data = line.data();
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (data[i] == ',') {
      cells.emplace_back(data + start, i - start);
      start = i + 1;
    }
  cells.emplace_back(data + start, line.size() - start);
}

std::string_view TableCells::FirstCell(std::string_view line) { return line.substr(0, line.find(',')); }

bool TableCells::IsEndLine(std::string_view line) {
  return line.starts_with("[END]") && (line.size() == 5 || line[5] == ',');
}

int TableCells::ToInt(std::string_view cell) {
  if (IsZeroCell(cell)) return 0;
  const std::string_view whole = cell.substr(0, cell.find('.'));
  int value = 0;
  if (!whole.empty() && (IsDigit(whole.front()) || whole.front() == '-') && whole.size() <= 9) {
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
    if (error == std::errc() && end == whole.data() + whole.size()) return value;
  }
  return Invariant().ParseInt32(whole);
}

float TableCells::ToFloat(std::string_view cell) {
  if (IsZeroCell(cell)) return 0;
  float value = 0;
  if (TryPlainNumber(cell, value)) return value;
  return Invariant().ParseFiniteFloat(cell);
}

double TableCells::ToDouble(std::string_view cell) {
  if (IsZeroCell(cell)) return 0;
  double value = 0;
  if (TryPlainNumber(cell, value)) return value;
  return Invariant().ParseFiniteDouble(cell);
}

int TableCells::ToInt(std::string_view cell, Sign sign) { return Signed(ToInt(cell), cell, sign); }

float TableCells::ToFloat(std::string_view cell, Sign sign) {
  const float value = Signed(ToFloat(cell), cell, sign);
  if (std::abs(value) > kFloatLimit)
    throw engine::FormatError(
        fmt::format("\"{}\" is beyond {:g}, the most a single-precision cell may hold", cell, double(kFloatLimit)));
  return value;
}

double TableCells::ToDouble(std::string_view cell, Sign sign) { return Signed(ToDouble(cell), cell, sign); }

glm::vec3 TableCells::ToVector3(std::string_view cell) {
  if (IsZeroCell(cell)) return glm::vec3(0.0f);
  if (cell.size() >= 2 && cell.front() == '(' && cell.back() == ')') cell = cell.substr(1, cell.size() - 2);
  glm::vec3 out(0.0f);
  std::size_t start = 0;
  for (int axis = 0; axis < 3; ++axis) {
    if (start > cell.size())
      throw engine::FormatError(fmt::format("'{}' is not a vector of three numbers x:y:z", cell));
    const std::size_t colon = std::min(cell.find(':', start), cell.size());
    out[axis] = ToFloat(cell.substr(start, colon - start));
    start = colon + 1;
  }
  return out;
}

std::vector<int> TableCells::ToIntList(std::string_view cell) {
  std::vector<int> out;
  if (cell.empty()) return out;
  if (cell.size() >= 2 && cell.front() == '{' && cell.back() == '}') cell = cell.substr(1, cell.size() - 2);
  std::string compact;
  for (char c : cell)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') compact += c;
  std::size_t start = 0;
  while (true) {
    const std::size_t colon = compact.find(':', start);
    const std::string_view part =
        std::string_view(compact).substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    out.push_back(Invariant().ParseInt32(part));
    if (colon == std::string::npos) return out;
    start = colon + 1;
  }
}

std::string_view TableCells::At(std::span<const std::string_view> cells, std::size_t index) {
  if (index >= cells.size())
    throw engine::FormatError(fmt::format("the row has {} cells; cell {} is missing", cells.size(), index));
  return cells[index];
}
