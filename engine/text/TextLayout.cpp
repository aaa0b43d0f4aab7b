/*
 * Breaks styled text into lines and places them in a box as runs ready to paint. LayoutText parses
 * the tags once, then Layouter measures and wraps each paragraph into a Pass, and Place aligns
 * those lines and decides whether they fit. Best fit repeats the last two steps at different
 * scales over the same parsed text. Wrapping uses logical order, and runs are built afterwards in
 * visual order, so character indexes must stay matched to the styles throughout.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <limits>

#include "engine/text/BidiParagraph.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"
#include "engine/text/Unicode.h"

namespace engine {

namespace {

// Widths are sums of floats; a line that fits exactly must not wrap for rounding.
constexpr float kEpsilon = 0.01f;

// Measurement of one paragraph character, at the same index as the character. Invisible ones keep
// an advance of 0, so they take no width when summed.
struct Glyph {
  FontFace face = FontFace::Regular;
  float advance = 0.0f;
  bool visible = true;
};

struct Line {
  std::vector<TextRun> runs;  // origin.x from the line's left end; y set when lines stack
  float width = 0.0f;
  float ascent = 0.0f;
  float height = 0.0f;
};

// The result of one Layouter::Run. cutWord records that a word had to be split, which Place counts
// as not fitting.
struct Pass {
  std::vector<Line> lines;
  bool cutWord = false;
};

TextStyle Scaled(TextStyle style, float scale) {
  if (scale != 1.0f) style.size = RichText::ClampSize(style.size * scale);
  return style;
}

// A line may break before position j: after spaces, or between Chinese and Japanese
// characters unless punctuation binds them.
bool BreakBefore(const std::u32string& chars, std::size_t j) {
  const char32_t before = chars[j - 1], after = chars[j];
  if (Unicode::IsBreakingSpace(after)) return false;  // spaces stay at the end of a line
  if (Unicode::IsBreakingSpace(before)) return true;
  // Keeps joiners and combining marks with the character they follow.
  if (Unicode::IsInvisible(after) || Unicode::IsArabicMark(after) || (after >= 0x0300 && after <= 0x036F)) return false;
  // One CJK side is enough, so a line may break between "A" and "中", but not between "中" and "。".
  if (Unicode::IsCjk(before) || Unicode::IsCjk(after))
    return !Unicode::IsNoBreakBefore(after) && !Unicode::IsNoBreakAfter(before);
  return false;
}

// Keeps references to the styled text and the settings, so both must outlive it. Run may be called
// repeatedly, with scale_ as the only member that changes.
class Layouter {
 public:
  Layouter(const StyledText& styled, const TextSettings& settings) : styled_(styled), settings_(settings) {}

  Pass Run(float scale) {
    scale_ = scale;
    Pass pass;
    const std::size_t n = styled_.chars.size();
    std::size_t start = 0;
    // Going on to i == n closes the last paragraph. "a\n" therefore gives two lines, the second
    // one empty.
    for (std::size_t i = 0; i <= n; ++i) {
      if (i == n || Unicode::IsLineBreak(styled_.chars[i])) {
        Paragraph(start, i, pass);
        start = i + 1;
      }
    }
    return pass;
  }

 private:
  void Paragraph(std::size_t begin, std::size_t end, Pass& pass) {
    std::u32string chars(styled_.chars.begin() + std::ptrdiff_t(begin), styled_.chars.begin() + std::ptrdiff_t(end));
    // One character replaces one character, so index k in the paragraph still matches style begin
    // + k.
    std::replace(chars.begin(), chars.end(), U'\t', U' ');  // painters draw no tab glyph
    BidiParagraph paragraph(std::move(chars));
    // Joining and mirroring come before measuring, since the glyphs measured must be those
    // painted.
    paragraph.JoinArabic();
    paragraph.MirrorRightToLeft();
    const std::u32string& shaped = paragraph.Chars();
    const std::size_t n = shaped.size();

    std::vector<Glyph> glyphs(n);
    for (std::size_t k = 0; k < n; ++k) {
      const TextStyle style = Scaled(styled_.styles[begin + k], scale_);
      Glyph& g = glyphs[k];
      g.visible = !Unicode::IsInvisible(shaped[k]);
      if (!g.visible) continue;
      g.face = fonts_.Choose(shaped[k], style.bold);
      g.advance = fonts_.Advance(g.face, style.size, shaped[k]);
    }
    auto width = [&](std::size_t from, std::size_t to) {
      float w = 0.0f;
      for (std::size_t k = from; k < to; ++k) w += glyphs[k].advance;
      return w;
    };

    // Greedy wrapping over unbreakable segments, each with its trailing spaces.
    const float maxWidth = settings_.wrap ? std::max(0.0f, settings_.boxSize.x) : std::numeric_limits<float>::infinity();
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t lineStart = 0;
    float lineWidth = 0.0f;  // of [lineStart, i), trailing spaces included
    std::size_t i = 0;
    while (i < n) {
      // [i, j) is a segment with its trailing spaces, and [i, k) is the same without them. Only
      // the latter has to fit. With a box of 50 and a line at 30, a word of 20 plus a space of 5
      // stays; the line then counts 55, and the next word wraps.
      std::size_t j = i + 1;
      while (j < n && !BreakBefore(shaped, j)) ++j;
      std::size_t k = j;
      while (k > i && Unicode::IsBreakingSpace(shaped[k - 1])) --k;
      const float content = width(i, k);
      if (lineStart < i && lineWidth + content > maxWidth + kEpsilon) {
        std::size_t e = i;
        while (e > lineStart && Unicode::IsBreakingSpace(shaped[e - 1])) --e;  // spaces at a wrap are not drawn
        ranges.emplace_back(lineStart, e);
        lineStart = i;
        lineWidth = 0.0f;
      }
      if (lineStart == i && content > maxWidth + kEpsilon) {
        // A word wider than the box is cut between characters rather than overflow it.
        pass.cutWord = true;
        std::size_t s = i;
        float w = 0.0f;
        for (std::size_t m = i; m < k; ++m) {
          // The m > s test leaves at least one character on each line, even in a box of width 0,
          // and zero-width glyphs stay with the one before. Five letters of width 4 in a box of 10
          // are cut as 2, 2 and 1, because a third would reach 12.
          if (m > s && glyphs[m].advance > 0.0f && w + glyphs[m].advance > maxWidth + kEpsilon) {
            ranges.emplace_back(s, m);
            s = m;
            w = 0.0f;
          }
          w += glyphs[m].advance;
        }
        // The last piece stays open as the current line, so words after it can still join it.
        lineStart = s;
        lineWidth = w + width(k, j);
      } else {
        lineWidth += width(i, j);
      }
      i = j;
    }
    // Also adds (0, 0) for an empty paragraph, which gives a blank line its place.
    ranges.emplace_back(lineStart, n);

    for (const auto& [b, e] : ranges) {
      Line line;
      float pen = 0.0f;
      TextStyle runStyle;
      FontFace runFace = FontFace::Regular;
      // VisualOrder yields paragraph indexes in painting order, so pen moves from left to right
      // while styles are still found by logical index.
      for (int index : paragraph.VisualOrder(int(b), int(e))) {
        const Glyph& g = glyphs[std::size_t(index)];
        if (!g.visible) continue;
        const TextStyle style = Scaled(styled_.styles[begin + std::size_t(index)], scale_);
        // A run has one font file and one style. A change of either in visual order starts another
        // at the current pen position.
        if (line.runs.empty() || runFace != g.face || !(runStyle == style)) {
          TextRun run;
          run.fontFile = fonts_.FileName(g.face);
          run.fontSize = style.size;
          run.bold = style.bold;
          run.italic = style.italic;
          run.color = style.color;
          run.origin = {pen, 0.0f};
          run.syntheticBold = style.bold && fonts_.NeedsSyntheticBold(g.face);
          line.runs.push_back(std::move(run));
          runFace = g.face;
          runStyle = style;
          // Once per run is enough, as its characters share a face and size.
          Measure(line, g.face, style.size);
        }
        Unicode::AppendUtf8(line.runs.back().text, shaped[std::size_t(index)]);
        line.runs.back().width += g.advance;
        pen += g.advance;
      }
      line.width = pen;
      if (line.runs.empty()) {
        // An empty line is as tall as the style at its place (the line break's own).
        const std::size_t at = std::min(begin, styled_.styles.size() - 1);
        Measure(line, FontFace::Regular, Scaled(styled_.styles[at], scale_).size);
      }
      pass.lines.push_back(std::move(line));
    }
  }

  // The largest ascent and height win, so mixed sizes share one baseline and the tallest run sets
  // the line's height.
  void Measure(Line& line, FontFace face, float size) {
    const FontMetrics m = fonts_.Metrics(face, size);
    line.ascent = std::max(line.ascent, m.ascender);
    line.height = std::max(line.height, m.lineHeight);
  }

  const StyledText& styled_;
  const TextSettings& settings_;
  FontLibrary& fonts_ = FontLibrary::Instance();
  float scale_ = 1.0f;
};

// Works with y pointing up from the box's lower edge. Two lines of height 20 with spacing 1.5 take
// 20 * 1.5 + 20 = 50; centred in a box of height 100 they start at top = 75, and the second line's
// top is 75 - 30 = 45.
TextLayoutResult Place(Pass pass, const TextSettings& settings, float fontSize) {
  TextLayoutResult result;
  result.fontSize = fontSize;
  result.lineCount = int(pass.lines.size());
  const float spacing = std::max(0.0f, settings.lineSpacing);
  float height = 0.0f, width = 0.0f;
  for (std::size_t i = 0; i < pass.lines.size(); ++i) {
    // Spacing goes between lines: the last one takes its own height.
    height += i + 1 < pass.lines.size() ? pass.lines[i].height * spacing : pass.lines[i].height;
    width = std::max(width, pass.lines[i].width);
  }
  result.preferredSize = {width, height};
  // Width is tested only without wrapping; with it, cutWord reports content too wide for the box.
  result.fits = !pass.cutWord && height <= settings.boxSize.y + kEpsilon &&
                (settings.wrap || width <= settings.boxSize.x + kEpsilon);

  // Relies on the order of TextAnchor: MiddleRight is 5, so column 2 and row 1.
  const int column = int(settings.alignment) % 3;  // left, centre, right
  const int row = int(settings.alignment) / 3;     // upper, middle, lower
  const glm::vec2 box = settings.boxSize;
  float top = row == 0 ? box.y : row == 1 ? (box.y + height) * 0.5f : height;
  for (auto& line : pass.lines) {
    const float x = column == 0 ? 0.0f : column == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
    const float baseline = top - line.ascent;
    for (auto& run : line.runs) {
      run.origin = {x + run.origin.x, baseline};
      result.runs.push_back(std::move(run));
    }
    top -= line.height * spacing;
  }
  return result;
}

}  // namespace

TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings) {
  TextStyle base;
  base.color = settings.color;
  base.size = RichText::ClampSize(settings.fontSize);
  base.bold = settings.bold;
  base.italic = settings.italic;
  StyledText styled = RichText::Parse(Unicode::DecodeUtf8(text), base, settings.richText);
  // "\r\n" ends a line once; a lone carriage return draws nothing.
  for (std::size_t i = styled.chars.size(); i-- > 0;) {
    if (styled.chars[i] == U'\r') {
      // Both sequences lose the same index to stay parallel. Going backwards keeps the indexes
      // still to be visited valid.
      styled.chars.erase(i, 1);
      styled.styles.erase(styled.styles.begin() + std::ptrdiff_t(i));
    }
  }
  // Returns before Layouter, whose empty-line case looks up the last style and so needs at least
  // one.
  if (styled.chars.empty()) {
    TextLayoutResult empty;
    empty.fontSize = base.size;
    return empty;
  }

  Layouter layouter(styled, settings);
  if (!settings.bestFit) return Place(layouter.Run(1.0f), settings, base.size);

  // A maximum below the minimum is raised to it: 20 and 10 become 20 and 20.
  const int low = std::clamp(settings.minSize, int(RichText::kMinSize), int(RichText::kMaxSize));
  const int high = std::clamp(settings.maxSize, low, int(RichText::kMaxSize));
  // Scaling relative to the base keeps tagged sizes in proportion: with base 14, trying 20 turns a
  // tagged 28 into 40.
  auto attempt = [&](int size) { return Place(layouter.Run(float(size) / base.size), settings, float(size)); };
  TextLayoutResult best = attempt(high);
  if (best.fits) return best;
  // Fitting only gets easier as the size drops: search for the largest size that fits.
  int lo = low, hi = high - 1, found = -1;
  TextLayoutResult foundResult;
  while (lo <= hi) {
    // With limits 10 and 40, 40 is tried first, then 24; if 24 fits the search continues in
    // 25..39, otherwise in 10..23.
    const int mid = lo + (hi - lo) / 2;
    TextLayoutResult r = attempt(mid);
    if (r.fits) {
      found = mid;
      foundResult = std::move(r);
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  if (found >= 0) return foundResult;
  return low == high ? best : attempt(low);
}

// With wrapping and best fit off, the box affects only origins and the fits flag, so preferredSize
// does not depend on boxSize.
glm::vec2 MeasureText(std::string_view text, const TextSettings& settings) {
  TextSettings unwrapped = settings;
  unwrapped.wrap = false;
  unwrapped.bestFit = false;
  return LayoutText(text, unwrapped).preferredSize;
}

}  // namespace engine
