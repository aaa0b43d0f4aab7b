#pragma once
// Reading the game's comma-separated table texts (the data tables and the initial game
// state): lines split at LF, CR or CRLF, cells at every comma, nothing trimmed, no quoting.
// The cell readers are lenient only where the tables need it: the empty text and "-" read
// as zero; anything else that is not a finite number of the kind (NaN and the infinities
// included) throws engine::FormatError naming the text. Numbers use "." as the decimal point
// whatever the current culture is.

#include <cstddef>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class TableCells {
 public:
  TableCells() = delete;

  // Lines of a text in order. A final line break ends the last line without making an empty
  // line after it; an empty text has no lines.
  class LineReader {
   public:
    explicit LineReader(std::string_view text) : text_(text) {}
    std::optional<std::string_view> Next();
    // Lines read so far (the number of the line Next returned last, from 1).
    std::size_t LineNumber() const { return lineNumber_; }

   private:
    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t lineNumber_ = 0;
  };

  // The cells of a line into cells (cleared first): one more cell than commas.
  static void Split(std::string_view line, std::vector<std::string_view>& cells);
  // The line's first cell.
  static std::string_view FirstCell(std::string_view line);
  // Whether the line's first cell is "[END]".
  static bool IsEndLine(std::string_view line);

  // The text before the first "." as a 32-bit whole number (7.9 reads 7).
  static int ToInt(std::string_view cell);
  static float ToFloat(std::string_view cell);
  static double ToDouble(std::string_view cell);

  // What a row needs of a number cell beyond its kind: capacities, rates, values, costs and
  // durations are above zero; shares, weights, rewards and counts at least zero, where the
  // tables give zero a meaning (a free first dog, a level unlocked from the start).
  enum class Sign { Any, NotNegative, Positive };
  // The largest magnitude a loader takes into a single-precision field: the game multiplies
  // these by research factors and boosts in single precision, and the products must stay
  // finite (the float maximum is about 3.4e38).
  static constexpr float kFloatLimit = 1e30f;
  // The loaders' readers: the cell as above, then engine::FormatError naming the text when
  // it breaks the sign rule, or for a float beyond kFloatLimit.
  static int ToInt(std::string_view cell, Sign sign);
  static float ToFloat(std::string_view cell, Sign sign);
  static double ToDouble(std::string_view cell, Sign sign);
  // An int cell: true when it reads anything but 0; ToFlagOne: true only when it reads 1.
  static bool ToFlag(std::string_view cell) { return ToInt(cell) != 0; }
  static bool ToFlagOne(std::string_view cell) { return ToInt(cell) == 1; }
  // Three floats "x:y:z", optionally in "(" and ")"; further parts are ignored.
  static glm::vec3 ToVector3(std::string_view cell);
  // Whole numbers "a:b:...", optionally in "{" and "}", blanks removed. The empty cell
  // gives no entries; any other part that is not a whole number throws (so "{}" does too).
  static std::vector<int> ToIntList(std::string_view cell);

  // The cell at index, or engine::FormatError naming what is missing.
  static std::string_view At(std::span<const std::string_view> cells, std::size_t index);
};
