#include "game/ui/Language.h"

#include <string>
#include <utility>

#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"

namespace {

Language::TextSource& Source() {
  static Language::TextSource source;
  return source;
}

engine::Handle<Language>& Cached() {
  static engine::Handle<Language> instance;
  return instance;
}

}  // namespace

Language* Language::Instance() {
  if (Language* cached = Cached().Get()) return cached;
  Language* found = engine::Engine::Instance().FindObjectOfType<Language>(true);
  if (!found) {
    engine::GameObject* object = engine::GameObject::Create("LanguageFile");
    found = object->AddComponent<Language>();
  }
  engine::DontDestroyOnLoad(found->gameObject());
  Cached() = engine::Handle<Language>(found);
  return found;
}

void Language::Awake() {
  // A second instance placed in a scene defers to the first, as there is one table.
  if (Language* cached = Cached().Get(); cached && cached != this) return;
  Cached() = engine::Handle<Language>(this);
}

std::string Language::GetText(std::string_view key) const {
  if (const auto& source = Source()) {
    if (std::optional<std::string> text = source(key)) return std::move(*text);
  }
  return std::string(key);
}

std::string Language::StringForKey(std::string_view prefix, std::string_view id) const {
  std::string key(prefix);
  key += id;
  return GetText(key);
}

std::string Language::StringForKey(std::string_view prefix, int id) const {
  return StringForKey(prefix, std::to_string(id));
}

void Language::SetTextSource(TextSource source) { Source() = std::move(source); }
