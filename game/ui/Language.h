#pragma once
// The localised-text service: the text of a key in the current language, or the key itself
// when the table has none. One instance, on a scene object kept across scene loads.
//
// The texts come from one tab-separated table with a column per language: the built-in text
// resource "Files/LanguageFile", or a copy downloaded from the back end, which wins as long
// as it parses (a broken download is deleted and the built-in table used). The language is
// chosen once from the system language and kept in the save store; the language page
// changes it, which reloads the table.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/objects/Component.h"
#include "game/ui/GameLanguage.h"

namespace engine::ui {
class Text;
}

class Language : public engine::Component {
 public:
  // One key's entry: attribute name to value. The only attribute is "string", the text in
  // the current language; a line with no cell for that language gives an entry without it.
  using Entry = std::map<std::string, std::string, std::less<>>;
  using Dictionary = std::map<std::string, Entry, std::less<>>;

  // A table that does not parse; what() names the reason.
  class TableError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // The file name of the downloaded table.
  static constexpr std::string_view langFileName = "LanguageFile.tsv";
  // The built-in table's resource name.
  static constexpr std::string_view builtInResourceName = "Files/LanguageFile";

  // The instance in the scene; when there is none, a new one on a new object named
  // "LanguageFile". Either way it is kept across scene loads and initialised (language
  // chosen, table loaded) on first use. Throws when the built-in table is missing or broken.
  static Language* Instance();

  // The key's text in the current language; the key itself when the table has no such key
  // or the key's entry holds no (or an empty) text.
  std::string GetText(std::string_view key) const;
  // GetText of the prefix immediately followed by the id.
  std::string StringForKey(std::string_view prefix, std::string_view id) const;
  std::string StringForKey(std::string_view prefix, int id) const;

  GameLanguage CurrentLanguage() const { return currentLanguage; }
  // Switches to the language of that index (0 to 9, GameLanguage order): stores its name,
  // writes the store through and loads the table again. Nothing for the language in use;
  // an index that names no language is refused with a warning.
  void SetLanguage(int index);

  // Chooses the language (stored choice, else the system language) and loads the table.
  // Instance() runs it once per instance.
  void Initialize();
  // Loads the downloaded table when there is one and it parses, else the built-in one.
  void LoadLocalizationFile();
  // Parses a table for the current language into the dictionary (cleared first). Throws
  // TableError for a table without a heading, a data line without a tab or a line with
  // more cells than the heading.
  void BuildLangDict(std::string_view data);

  // Where the back-end client puts the downloaded table: the temporary cache folder, or
  // the persistent data folder when the cache folder's path is empty.
  static std::filesystem::path GetPathForDownloadedLanguageFile();
  // The download's transport escapes, undone in this order: "\r\n" written out becomes a
  // line break, "\t" written out a tab, double quotes go, and doubled backslashes become one.
  static std::string UnescapeDownloadedTable(std::string_view text);

  // Text helpers of the views.
  // Every line break becomes a space.
  static std::string RemoveNextLine(std::string_view text);
  // The same on a label's own text; nothing for no label or an empty text.
  static void RemoveNextLine(engine::ui::Text* label);
  // The characters (code points, not bytes) in reverse order.
  static std::string ReverseString(std::string_view text);
  // The text after a round trip through UTF-16: broken UTF-8 sequences become U+FFFD.
  static std::string EncodeToUTF8(std::string_view text);

  // The system language names (engine::Device::SystemLanguage) the game speaks; any other
  // gives the default language.
  static std::optional<GameLanguage> LanguageOfSystemLanguage(std::string_view systemLanguage);

  const Dictionary& LangDict() const { return langDict; }

  // The fallback choice when the system speaks none of the game's languages.
  GameLanguage defaultLanguage = GameLanguage::EN;

  // For tests: a source that, while set, answers every lookup instead of the table (a key
  // it has nothing for shows itself). Kept across instances; nullptr goes back to the table.
  using TextSource = std::function<std::optional<std::string>(std::string_view key)>;
  static void SetTextSource(TextSource source);

 protected:
  void Awake() override;

 private:
  // Parses the downloaded table; on any failure deletes the file and reports false.
  bool TryLoadDownloadedTable(const std::filesystem::path& path);

  Dictionary langDict;
  GameLanguage currentLanguage = GameLanguage::EN;
  bool initialized = false;
};
