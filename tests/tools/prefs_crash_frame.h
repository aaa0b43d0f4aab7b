#pragma once
// What prefs_crash_writer writes in frame f, shared with the test that checks it afterwards.

#include <string>

namespace prefs_crash {

constexpr int kIntKeys = 8;

inline std::u16string IntKey(int i) { return u"k" + std::u16string(1, static_cast<char16_t>(u'0' + i)); }

// Long and of varying length, so that a frame's commit spans and splits pages; a lone
// surrogate and a non-ASCII unit check that the text survives exactly.
inline std::u16string Text(int frame) {
  std::u16string text = u"frame \xD800\x00E9 ";
  for (char c : std::to_string(frame)) text += static_cast<char16_t>(c);
  text.append(static_cast<size_t>(frame % 5) * 1500, static_cast<char16_t>(u'a' + frame % 26));
  return text;
}

}  // namespace prefs_crash
