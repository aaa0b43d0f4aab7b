#pragma once
// Arabic shaping and line order for texts read from right to left.

#include <string>
#include <string_view>

namespace engine::Text {

// Joins Arabic letters into their presentation forms (lam-alef as one ligature) and drops
// the vowel marks (U+064B..U+065F, U+0670), keeping digits, Latin, markup and everything
// else. The result stays in logical order, so "{0}" and "10%" survive for later fills;
// drawing puts each line into visual order after wrapping. Already shaped text comes back
// unchanged.
std::string ShapeArabic(std::string_view utf8);

// One line in the order it is drawn from left to right: Arabic joined and mirrored where
// it runs right to left, invisible controls left out. The layout does the same per line.
std::string VisualOrder(std::string_view utf8Line);

}  // namespace engine::Text
