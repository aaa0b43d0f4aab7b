/*
 * Runs fribidi over one paragraph: the constructor resolves character types, direction and
 * embedding levels, and the other methods build on those. JoinArabic and MirrorRightToLeft rewrite
 * characters in place without changing their number, so types and levels still match by index.
 * VisualOrder turns one line's levels into logical indices.
 */
#include "engine/text/BidiParagraph.h"

#include <fribidi.h>

#include <numeric>
#include <type_traits>

namespace engine {

// The Fri casts below hand these buffers to fribidi unconverted, so the element sizes must match.
static_assert(std::is_same_v<FriBidiChar, char32_t> || sizeof(FriBidiChar) == sizeof(char32_t));
static_assert(sizeof(FriBidiCharType) == sizeof(std::uint32_t));
static_assert(sizeof(FriBidiLevel) == sizeof(signed char));
static_assert(sizeof(FriBidiParType) == sizeof(std::uint32_t));
static_assert(std::is_same_v<FriBidiStrIndex, int>);

namespace {
FriBidiChar* Fri(std::u32string& s) { return reinterpret_cast<FriBidiChar*>(s.data()); }
FriBidiCharType* Fri(std::vector<std::uint32_t>& v) { return reinterpret_cast<FriBidiCharType*>(v.data()); }
FriBidiLevel* Fri(std::vector<signed char>& v) { return reinterpret_cast<FriBidiLevel*>(v.data()); }
}  // namespace

BidiParagraph::BidiParagraph(std::u32string text) : text_(std::move(text)) {
  const auto n = FriBidiStrIndex(text_.size());
  types_.resize(text_.size());
  levels_.assign(text_.size(), 0);
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (n > 0) {
    std::vector<FriBidiBracketType> brackets(text_.size());
    fribidi_get_bidi_types(Fri(text_), n, Fri(types_));
    // Needs the character types from the call above; the level pass then needs both.
    fribidi_get_bracket_types(Fri(text_), n, Fri(types_), brackets.data());
    if (fribidi_get_par_embedding_levels_ex(Fri(types_), brackets.data(), n, &direction, Fri(levels_)) == 0) {
      // Only an allocation failure gets here: draw the paragraph left to right as it stands.
      direction = FRIBIDI_PAR_LTR;
      levels_.assign(text_.size(), 0);
    }
  } else {
    direction = FRIBIDI_PAR_LTR;
  }
  direction_ = std::uint32_t(direction);
}

bool BidiParagraph::RightToLeft() const { return FRIBIDI_IS_RTL(FriBidiParType(direction_)); }

void BidiParagraph::JoinArabic() {
  if (text_.empty()) return;
  const auto n = FriBidiStrIndex(text_.size());
  std::vector<FriBidiArabicProp> props(text_.size());
  fribidi_get_joining_types(Fri(text_), n, props.data());
  // Joining settles each letter's form in props from its neighbours; shaping then uses props to
  // rewrite text_.
  fribidi_join_arabic(Fri(types_), n, Fri(levels_), props.data());
  fribidi_shape_arabic(FRIBIDI_FLAGS_ARABIC, Fri(levels_), n, props.data(), Fri(text_));
}

void BidiParagraph::MirrorRightToLeft() {
  if (text_.empty()) return;
  fribidi_shape_mirroring(Fri(levels_), FriBidiStrIndex(text_.size()), Fri(text_));
}

std::vector<int> BidiParagraph::VisualOrder(int begin, int end) {
  if (begin < 0) begin = 0;
  if (end > int(text_.size())) end = int(text_.size());
  if (end <= begin) return {};
  // fribidi indexes the map by paragraph positions and reorders only the line's part; the
  // map is kept and that part put back, so a long paragraph costs each line its own length.
  if (map_.size() != text_.size()) {
    map_.resize(text_.size());
    std::iota(map_.begin(), map_.end(), 0);
  }
  // For a line from 3 to 6 that is all right to left, map entries 3, 4, 5 become 5, 4, 3. The call
  // also resets the levels of the line's trailing spaces in levels_.
  const FriBidiLevel ok = fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, Fri(types_), end - begin, begin,
                                               FriBidiParType(direction_), Fri(levels_), nullptr, map_.data());
  std::vector<int> order(map_.begin() + begin, map_.begin() + end);
  // Back to the identity once the copy is taken, or a later call on this range would start from
  // shuffled indices.
  std::iota(map_.begin() + begin, map_.begin() + end, begin);
  // If reordering fails, the line comes out in logical order.
  if (ok == 0) std::iota(order.begin(), order.end(), begin);
  return order;
}

}  // namespace engine
