/*
 * Fills the language page when it opens and, on a choice, switches the game's language and asks
 * for a reload. The button handlers pass their language to SelectLanguage, which records the index
 * and calls ChangeLanguage. OnOpen has to run first: it sets the index that a choice is compared
 * with and clears the flag that blocks a second reload request.
 */
#include "game/ui/LanguageView.h"

#include <span>

#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"

const LanguageView::Handler LanguageView::kChangeLanguageHandlers[kGameLanguageCount] = {
    &LanguageView::ChangeLanguageToEnglish,    &LanguageView::ChangeLanguageToGerman,
    &LanguageView::ChangeLanguageToRussian,    &LanguageView::ChangeLanguageToPortuguese,
    &LanguageView::ChangeLanguageToPolish,     &LanguageView::ChangeLanguageToSpanish,
    &LanguageView::ChangeLanguageToFrench,     &LanguageView::ChangeLanguageToChinese,
    &LanguageView::ChangeLanguageToJapanese,   &LanguageView::ChangeLanguageToArabic,
};

void LanguageView::OnOpen(const ViewObject&) {
  Language* language = Language::Instance();
  lang = language;
  reloadRequested = false;
  // Both indexes start equal, so ChangeLanguage does nothing until a different language is picked.
  currentLanuageIndex = selectedLanguageIndex = int(language->CurrentLanguage());
  if (auto* text = headerText.Get()) text->SetText(language->GetText(LanguageConstants::Language));
  for (int i = 0; i < kGameLanguageCount; ++i) {
    const std::size_t at = std::size_t(i);
    // The loop covers every language, while the scene's lists may be shorter; the size checks
    // leave such rows as they are instead of reading past the end.
    if (at < flagIcons.size() && !languageFlagSprites.empty())
      if (auto* image = flagIcons[at].Get())
        image->SetSprite(Utility::GetSpriteForLevel(std::span<const std::string>(languageFlagSprites), i));
    if (at < languageNames.size())
      if (auto* text = languageNames[at].Get())
        text->SetText(language->StringForKey(LanguageConstants::Language, GameLanguageName(GameLanguage(i))));
  }
  if (engine::GameObject* mark = selectionMark.Get()) {
    const std::size_t at = std::size_t(currentLanuageIndex);
    engine::Transform* cell = at < languageCells.size() ? languageCells[at].Get() : nullptr;
    // With no cell for the current language the mark is hidden, so it can't stay on another
    // language's row.
    mark->SetActive(cell != nullptr);
    if (cell) mark->transform()->SetParent(cell, false);
  }
}

void LanguageView::SelectLanguage(GameLanguage gLang) {
  selectedLanguageIndex = int(gLang);
  ChangeLanguage();
}

void LanguageView::ChangeLanguage() {
  if (selectedLanguageIndex == currentLanuageIndex || reloadRequested) return;
  Language* language = lang ? lang.Get() : Language::Instance();
  language->SetLanguage(selectedLanguageIndex);
  // Reading the language back detects the refusal. Returning before reloadRequested is set keeps
  // the page open to another choice.
  if (int(language->CurrentLanguage()) != selectedLanguageIndex) return;  // refused: no such language
  reloadRequested = true;
  // The pause stamp in the pause handler's form, so the reload is not counted as time away.
  DatabaseManager::SetString(Constants::ApplicationPauseTimeKey,
                             engine::Culture::Current()->ToString(engine::DateTime::Now()));
  GameController::SharedInstance().ReloadGameForLanguage();
  Utility::ResetCurrencyStringsNotations();
}
