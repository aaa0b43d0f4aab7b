#include "engine/text/Shaping.h"

#include "engine/text/BidiParagraph.h"
#include "engine/text/Unicode.h"

namespace engine::Text {

std::string ShapeArabic(std::string_view utf8) {
  std::u32string text = Unicode::DecodeUtf8(utf8);
  std::erase_if(text, Unicode::IsArabicMark);
  // Shaping works per paragraph: a line break ends a word's joining and restarts the
  // direction the letters take their forms in.
  std::string out;
  out.reserve(utf8.size());
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t stop = start;
    while (stop < text.size() && !Unicode::IsLineBreak(text[stop])) ++stop;
    const std::u32string original = text.substr(start, stop - start);
    BidiParagraph paragraph(original);
    paragraph.JoinArabic();
    const std::u32string& shaped = paragraph.Chars();
    for (std::size_t i = 0; i < shaped.size(); ++i) {
      // The second letter of a lam-alef ligature is left as U+FEFF; it has no place in text.
      if (shaped[i] == 0xFEFF && original[i] != 0xFEFF) continue;
      Unicode::AppendUtf8(out, shaped[i]);
    }
    if (stop < text.size()) Unicode::AppendUtf8(out, text[stop]);
    start = stop + 1;
  }
  return out;
}

std::string VisualOrder(std::string_view utf8Line) {
  BidiParagraph paragraph(Unicode::DecodeUtf8(utf8Line));
  paragraph.JoinArabic();
  paragraph.MirrorRightToLeft();
  std::string out;
  for (int index : paragraph.VisualOrder(0, int(paragraph.Chars().size()))) {
    const char32_t c = paragraph.Chars()[std::size_t(index)];
    if (!Unicode::IsInvisible(c)) Unicode::AppendUtf8(out, c);
  }
  return out;
}

}  // namespace engine::Text
