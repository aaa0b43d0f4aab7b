#pragma once
// The localised-text service: the text of a key in the current language, or the key
// itself when there is none. One instance on a scene object kept across scene loads.
//
// For now the texts come from an injectable source; the language table, the choice of
// language and its loading come with the UI shell.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/objects/Component.h"

class Language : public engine::Component {
 public:
  // The text of a key in the current language, or nothing when the key has none.
  using TextSource = std::function<std::optional<std::string>(std::string_view key)>;

  // The instance in the scene; when there is none, a new one on a new object named
  // "LanguageFile", kept across scene loads and initialised.
  static Language* Instance();

  // The key's text, or the key itself when the source has no text for it.
  std::string GetText(std::string_view key) const;
  // GetText of the prefix immediately followed by the id.
  std::string StringForKey(std::string_view prefix, std::string_view id) const;
  std::string StringForKey(std::string_view prefix, int id) const;

  // Where every instance takes its texts from; an empty source has none (each key shows
  // itself). Kept across instances, so a test may set it before the instance exists.
  static void SetTextSource(TextSource source);

 protected:
  void Awake() override;
};
