// Stand-in layout: every character half an em wide, one font, no tags. The full layout
// replaces this file.
#include "engine/text/TextLayout.h"

namespace engine {

TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings) {
  TextLayoutResult result;
  TextRun run;
  run.text = std::string(text);
  run.fontFile = "DejaVuSans.ttf";
  run.fontSize = settings.fontSize;
  run.bold = settings.bold;
  run.italic = settings.italic;
  run.color = settings.color;
  run.width = float(text.size()) * settings.fontSize * 0.5f;
  run.origin = {0.0f, settings.boxSize.y - settings.fontSize};
  result.runs.push_back(run);
  result.preferredSize = {run.width, settings.fontSize * settings.lineSpacing};
  result.lineCount = 1;
  return result;
}

}  // namespace engine
