#pragma once
// One paragraph of text (no line breaks inside) as the Unicode bidirectional algorithm sees
// it, through fribidi: its direction, Arabic joining and the visual order of its lines.
// Everything stays in logical order until a line is asked for in visual order.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class BidiParagraph {
 public:
  // The paragraph's direction comes from its first strong character (left to right when it
  // has none), as a text with no markup expects.
  explicit BidiParagraph(std::u32string text);

  const std::u32string& Chars() const { return text_; }
  bool RightToLeft() const;

  // Replaces Arabic letters by their joined presentation forms (isolated, initial, medial,
  // final; lam-alef ligatures), still in logical order. A ligature's second letter becomes
  // U+FEFF, which draws as nothing, so indices keep their meaning.
  void JoinArabic();
  // Brackets and the like inside right-to-left parts become their mirror images, as they
  // will be drawn from right to left.
  void MirrorRightToLeft();
  // The logical indices of the line [begin, end) from left to right on screen. Lines are
  // asked for one by one after wrapping; each line's trailing spaces go to the paragraph's
  // own end, as the algorithm asks.
  std::vector<int> VisualOrder(int begin, int end);

 private:
  std::u32string text_;
  std::vector<std::uint32_t> types_;  // fribidi's bidi types
  std::vector<signed char> levels_;   // resolved embedding levels
  std::uint32_t direction_ = 0;       // fribidi's resolved paragraph type
  std::vector<int> map_;              // identity between lines
};

}  // namespace engine
