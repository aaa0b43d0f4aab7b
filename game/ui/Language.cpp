/*
 * Looks up display texts by key in a dictionary that holds one language at a time. Instance()
 * finds or creates the component and runs Initialize once, which settles the language and then
 * loads a table. LoadLocalizationFile tries the downloaded table before the built-in one, and both
 * go through BuildLangDict, which keeps just the column of currentLanguage. The language must
 * therefore be set before a load, and changing it means parsing again. The cached instance and the
 * optional text source are static, shared by all instances.
 */
#include "game/ui/Language.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/Resources.h"
#include "engine/text/Shaping.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"

namespace {

Language::TextSource& Source() {
  static Language::TextSource source;
  return source;
}

engine::Handle<Language>& Cached() {
  static engine::Handle<Language> instance;
  return instance;
}

// Works in one pass into a new string, so inserted text is not searched again: four backslashes
// halved give two, not one. The searched text must not be empty, since the position would then
// never advance.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  for (std::size_t hit; (hit = text.find(from, at)) != std::string::npos; at = hit + from.size()) {
    out.append(text, at, hit - at);
    out += to;
  }
  out.append(text, at, std::string::npos);
  text = std::move(out);
}

// Empty cells are kept, so a cell's position still matches its heading: "a", two tabs and "b" give
// three cells, the middle one empty. The cells are views into the line and must not outlive its
// text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t at = 0;
  for (std::size_t tab; (tab = line.find('\t', at)) != std::string_view::npos; at = tab + 1)
    cells.push_back(line.substr(at, tab - at));
  cells.push_back(line.substr(at));
  return cells;
}

// Lines as a text reader gives them: split at line feeds, no empty line after a final one.
// One carriage return ending a line is dropped, so a table saved with CR LF line ends reads
// the same (its last heading cell would otherwise name no language).
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

}  // namespace

Language* Language::Instance() {
  Language* language = Cached().Get();
  if (!language) {
    language = engine::Engine::Instance().FindObjectOfType<Language>(true);
    if (!language) {
      engine::GameObject* object = engine::GameObject::Create("LanguageFile");
      language = object->AddComponent<Language>();
    }
    engine::DontDestroyOnLoad(language->gameObject());
    Cached() = engine::Handle<Language>(language);
  }
  // Tested outside the block above because Awake may have cached an instance without initialising
  // it.
  if (!language->initialized) language->Initialize();
  return language;
}

// Only registers the instance. The table is loaded at the first Instance() call, so waking up
// reads no files.
void Language::Awake() {
  // A second instance placed in a scene defers to the first, as there is one table.
  if (Language* cached = Cached().Get(); cached && cached != this) return;
  Cached() = engine::Handle<Language>(this);
}

void Language::Initialize() {
  // After a failed load, later Instance() calls do not try again; the dictionary stays empty and
  // lookups return their keys.
  initialized = true;  // once per instance, even when the table below throws
  langDict.clear();
  const std::string_view key = Constants::SavedGameLanguageKey;
  std::optional<GameLanguage> stored;
  // A stored name that matches no language counts as no choice, so the system language decides
  // again and overwrites it.
  if (DatabaseManager::HasKey(key)) stored = GameLanguageFromName(DatabaseManager::GetString(key, ""));
  if (!stored) {
    const std::optional<GameLanguage> spoken = LanguageOfSystemLanguage(engine::Device::Current().SystemLanguage());
    DatabaseManager::SetString(key, GameLanguageName(spoken.value_or(defaultLanguage)));
  }
  // Read back, so the language in use is always the one stored.
  currentLanguage = GameLanguageFromName(DatabaseManager::GetString(key, "")).value_or(defaultLanguage);
  LoadLocalizationFile();
}

std::optional<GameLanguage> Language::LanguageOfSystemLanguage(std::string_view systemLanguage) {
  static constexpr std::pair<std::string_view, GameLanguage> kSpoken[] = {
      {"Arabic", GameLanguage::AR},     {"Chinese", GameLanguage::ZH}, {"ChineseSimplified", GameLanguage::ZH},
      {"ChineseTraditional", GameLanguage::ZH}, {"English", GameLanguage::EN}, {"French", GameLanguage::FR},
      {"German", GameLanguage::DE},     {"Japanese", GameLanguage::JP}, {"Polish", GameLanguage::PL},
      {"Portuguese", GameLanguage::PT}, {"Russian", GameLanguage::RU}, {"Spanish", GameLanguage::ES},
  };
  // Names must match exactly, including case. Three Chinese names lead to the same language.
  for (const auto& [name, language] : kSpoken)
    if (name == systemLanguage) return language;
  return std::nullopt;
}

void Language::SetLanguage(int index) {
  const std::optional<GameLanguage> chosen = GameLanguageFromIndex(index);
  if (!chosen) {
    engine::Log::Warningf("language index {} names no language; the language stays {}", index,
                          GameLanguageName(currentLanguage));
    return;
  }
  if (*chosen == currentLanguage) return;
  // Set before the reload at the end, because BuildLangDict picks its column by this field. The
  // choice is also saved before that reload, so it is kept even if loading throws.
  currentLanguage = *chosen;
  DatabaseManager::SetString(Constants::SavedGameLanguageKey, GameLanguageName(currentLanguage));
  // The game reloads right after a change; the choice must not wait for a frame's commit.
  engine::PreferencesStore::Current().Save();
  LoadLocalizationFile();
}

std::filesystem::path Language::GetPathForDownloadedLanguageFile() {
  std::filesystem::path folder = engine::Paths::TemporaryCacheFolder();
  if (folder.empty()) folder = engine::Paths::PersistentDataFolder();
  return folder / langFileName;
}

std::string Language::UnescapeDownloadedTable(std::string_view text) {
  std::string out(text);
  // Only a written-out "\r\n" ends a row. A line break inside a cell arrives as two backslashes
  // and an n; the last step leaves one backslash and the n, and BuildLangDict turns that into a
  // real break once the rows are split. Making the break here would cut the row in two.
  ReplaceAll(out, "\\r\\n", "\n");
  ReplaceAll(out, "\\t", "\t");
  ReplaceAll(out, "\"", "");
  ReplaceAll(out, "\\\\", "\\");
  return out;
}

void Language::LoadLocalizationFile() {
  const std::filesystem::path downloaded = GetPathForDownloadedLanguageFile();
  // A failed download falls through to the built-in table, whose load clears the dictionary before
  // filling it.
  if (engine::Files::Current().FileExists(downloaded) && TryLoadDownloadedTable(downloaded)) return;

  const std::optional<std::string> builtIn = engine::Resources::Current().LoadText(builtInResourceName);
  if (!builtIn) throw TableError("the built-in language table \"Files/LanguageFile\" is missing");
  BuildLangDict(*builtIn);  // a broken built-in table is a broken build: let it be reported
}

bool Language::TryLoadDownloadedTable(const std::filesystem::path& path) {
  engine::Files& files = engine::Files::Current();
  try {
    // The unescaped text is a temporary that lives until this call ends. That is enough, because
    // the dictionary stores copies rather than views into it.
    BuildLangDict(UnescapeDownloadedTable(files.ReadText(path)));
    return true;
  } catch (const std::exception& e) {
    engine::Log::Warningf("the downloaded language table is not used: {}", e.what());
  }
  // Thrown away, so the next download can bring a good one; should even that fail, this
  // run still goes on with the built-in table.
  try {
    files.Delete(path);
  } catch (const engine::FileError& e) {
    engine::Log::Warningf("the broken language table cannot be deleted: {}", e.what());
  }
  return false;
}

void Language::BuildLangDict(std::string_view data) {
  langDict.clear();
  const std::vector<std::string_view> lines = SplitLines(data);
  if (lines.empty()) throw TableError("Invalid language dictionary\nthe table has no heading");
  const std::vector<std::string_view> heading = SplitTabs(lines[0]);
  // A heading without a single language column is not a table (a download that came back
  // as an error page, say); keeping it would show every key instead of its text.
  bool namesALanguage = false;
  // Starts at 1 because the first column holds the keys. One known language is enough, even if it
  // is not the current one; in that case the entries hold no text and lookups show their keys.
  for (std::size_t i = 1; i < heading.size(); ++i) namesALanguage |= GameLanguageFromName(heading[i]).has_value();
  if (!namesALanguage) throw TableError("Invalid language dictionary\nthe heading names no language");

  const std::string_view current = GameLanguageName(currentLanguage);
  std::string_view previous;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    // A blank line in the middle of the table has no tab either, so it rejects the whole table.
    // The dictionary is emptied so that no half-read table stays in use.
    if (line.find('\t') == std::string_view::npos) {
      langDict.clear();
      throw TableError("Invalid language dictionary\n" + std::string(previous) + " }{ " + std::string(previous));
    }
    const std::vector<std::string_view> cells = SplitTabs(line);
    // Extra cells would be read against headings that do not exist. Fewer cells are allowed: a row
    // that ends before the current language's column gets an entry without text.
    if (cells.size() > heading.size()) {
      langDict.clear();
      throw TableError("Invalid language dictionary\nline " + std::to_string(n + 1) + " (" + std::string(cells[0]) +
                       ") has more cells than the heading");
    }
    Entry entry;
    for (std::size_t i = 1; i < cells.size(); ++i) {
      if (heading[i] != current) continue;
      // An empty cell borrows the first language column. With headings for key, EN and DE, a row
      // "Buy", "Buy" and an empty third cell shows "Buy" in German. This needs the empty cell to
      // be there; a row that stops after EN falls back to its key.
      std::string text(cells[i].empty() ? cells[1] : cells[i]);
      ReplaceAll(text, "\\n", "\n");
      if (currentLanguage == GameLanguage::AR) {
        // Arabic is shaped once while loading, so the dictionary already holds the display form
        // and GetText stays a plain lookup.
        text = engine::Text::ShapeArabic(text);
        std::erase(text, '\r');
      }
      entry.insert_or_assign("string", std::move(text));
    }
    // When a key occurs twice, the later row wins.
    langDict.insert_or_assign(std::string(cells[0]), std::move(entry));
    previous = line;
  }
}

std::string Language::GetText(std::string_view key) const {
  // A source that is set replaces the table completely: a key it does not know returns itself,
  // even if the table has a text for it.
  if (const TextSource& source = Source()) {
    if (std::optional<std::string> text = source(key)) return std::move(*text);
    return std::string(key);
  }
  if (auto entry = langDict.find(key); entry != langDict.end()) {
    // An empty text counts as missing. It gets here when both the language's own cell and the
    // first language column are empty.
    if (auto text = entry->second.find("string"); text != entry->second.end() && !text->second.empty())
      return text->second;
  }
  return std::string(key);
}

// A prefix "Item" with id 3 looks up "Item3", and that joined key is what shows when there is no
// text.
std::string Language::StringForKey(std::string_view prefix, std::string_view id) const {
  std::string key(prefix);
  key += id;
  return GetText(key);
}

std::string Language::StringForKey(std::string_view prefix, int id) const {
  return StringForKey(prefix, std::to_string(id));
}

std::string Language::RemoveNextLine(std::string_view text) {
  std::string out(text);
  // Replacing single bytes is sound in UTF-8, as a line feed byte never occurs inside a longer
  // character. The length stays the same.
  for (char& c : out)
    if (c == '\n') c = ' ';
  return out;
}

void Language::RemoveNextLine(engine::ui::Text* label) {
  if (!label || label->text().empty()) return;
  label->SetText(RemoveNextLine(std::string_view(label->text())));
}

std::string Language::ReverseString(std::string_view text) {
  // Decoded first because reversing the bytes would tear apart characters that take more than one.
  std::u32string points = engine::Unicode::DecodeUtf8(text);
  return engine::Unicode::EncodeUtf8(std::u32string(points.rbegin(), points.rend()));
}

std::string Language::EncodeToUTF8(std::string_view text) { return engine::Utf16ToUtf8(engine::Utf8ToUtf16(text)); }

void Language::SetTextSource(TextSource source) { Source() = std::move(source); }
