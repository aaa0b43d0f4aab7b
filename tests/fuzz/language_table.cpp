// The language table over any text, in each of the game's languages: parsed directly (a
// table that does not parse may only raise Language::TableError), and as a downloaded copy,
// which is used when it parses and otherwise deleted, with the built-in table read instead.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Resources.h"
#include "game/ui/Language.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// A small built-in table, so the fallback is cheap on every input.
constexpr const char* kBuiltIn =
    "K\tEN\tDE\tRU\tPT\tPL\tES\tFR\tZH\tJP\tAR\n"
    "Error\tError\tFehler\tОшибка\tErro\tBłąd\tError\tErreur\t错误\tエラー\tخطأ\n"
    "Hello\tHello\\nthere\tHallo\n";

Language& TheLanguage() {
  static Language* language = engine::GameObject::Create("LanguageFile")->AddComponent<Language>();
  return *language;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  [[maybe_unused]] static const bool quiet = fuzz::Quiet();
  if (size == 0) return 0;
  fuzz::Services services;
  auto resources = std::make_shared<engine::MemoryResources>();
  resources->Add(std::string(Language::builtInResourceName), kBuiltIn);
  engine::Resources::SetCurrent(resources);

  Language& language = TheLanguage();
  language.SetLanguage(data[0] % 10);  // reloads the built-in table when the language changes
  const std::string_view text = fuzz::Text(data + 1, size - 1);

  try {
    language.BuildLangDict(text);
    for (const auto& [key, entry] : language.LangDict()) {
      language.GetText(key);
      language.StringForKey(key, 1);
    }
  } catch (const Language::TableError&) {
  }
  Language::ReverseString(text);
  Language::RemoveNextLine(text);
  Language::EncodeToUTF8(text);

  // As a download: used when it parses, else deleted and the built-in table read.
  const auto downloaded = Language::GetPathForDownloadedLanguageFile();
  services.files->WriteText(downloaded, text);
  language.LoadLocalizationFile();
  if (!services.files->FileExists(downloaded) && !language.LangDict().contains("Error")) {
    std::fprintf(stderr, "a refused download left the built-in table unread\n");
    std::abort();
  }
  return 0;
}
