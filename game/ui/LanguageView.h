#pragma once
// The language page of the HUD's Menu tab (HudView::LanguageView): the ten languages with
// their flags and names. Choosing another language than the one in use stores it, stamps
// the pause time (so the reload is not paid out as time away) and reloads the game.

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"
#include "game/ui/GameLanguage.h"

class Language;

namespace engine {
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class LanguageView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override {}

  void SelectLanguage(GameLanguage gLang);
  void ChangeLanguageToEnglish() { SelectLanguage(GameLanguage::EN); }
  void ChangeLanguageToGerman() { SelectLanguage(GameLanguage::DE); }
  void ChangeLanguageToRussian() { SelectLanguage(GameLanguage::RU); }
  void ChangeLanguageToPortuguese() { SelectLanguage(GameLanguage::PT); }
  void ChangeLanguageToPolish() { SelectLanguage(GameLanguage::PL); }
  void ChangeLanguageToSpanish() { SelectLanguage(GameLanguage::ES); }
  void ChangeLanguageToFrench() { SelectLanguage(GameLanguage::FR); }
  void ChangeLanguageToChinese() { SelectLanguage(GameLanguage::ZH); }
  void ChangeLanguageToJapanese() { SelectLanguage(GameLanguage::JP); }
  void ChangeLanguageToArabic() { SelectLanguage(GameLanguage::AR); }
  // Nothing for the language in use when the page opened; otherwise the language is set,
  // the pause stamp written and the game reloaded. Once a reload is asked for, further
  // choices wait for the next opening (the reload happens at the frame's end).
  void ChangeLanguage();

  // The change-language handlers in GameLanguage order, for the template's buttons.
  using Handler = void (LanguageView::*)();
  static const Handler kChangeLanguageHandlers[kGameLanguageCount];

  // --- Scene references ---
  engine::Handle<engine::ui::Text> headerText;
  std::vector<engine::Handle<engine::ui::Image>> flagIcons;  // ten, in GameLanguage order
  std::vector<engine::Handle<engine::ui::Text>> languageNames;
  engine::Handle<engine::GameObject> changeLanguageButton;
  // Marks the language in use; moved onto its row's cell.
  engine::Handle<engine::GameObject> selectionMark;
  std::vector<engine::Handle<engine::Transform>> languageCells;
  // The flag sprite of each language, in GameLanguage order.
  std::vector<std::string> languageFlagSprites;

  int selectedLanguageIndex = 0;
  int currentLanuageIndex = 0;
  engine::Handle<Language> lang;

 private:
  bool reloadRequested = false;
};
