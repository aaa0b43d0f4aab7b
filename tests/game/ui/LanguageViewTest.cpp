/*
 * Drives the language page through its buttons and methods, and checks the flags, names and mark
 * it shows, the language it stores and the reload it asks for. A counter stands in for the
 * "Loading" scene, so a reload shows as a number once a frame has run. The stored language and the
 * pause stamp are read back from the database rather than from the page. Two smaller tests cover
 * the gathering of labels for Arabic and the removal of line breaks, on labels built directly
 * under the panel.
 */
#include <chrono>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/ArabicCheck.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageView.h"
#include "tests/game/ui/MenuPagesFixture.h"

namespace {

class LanguageViewTest : public MenuPagesFixture {
 public:
  void SetUp() override {
    MenuPagesFixture::SetUp();
    // The scene a reload goes back to.
    engine::SceneManager::RegisterScene("Loading", [this] { ++reloads; });
  }
  LanguageView* Page() { return MenuPagesFixture::Page<LanguageView>("LanguageView"); }
  static std::string StoredLanguage() { return DatabaseManager::GetString(Constants::SavedGameLanguageKey, ""); }
  // Tests take the presence of this key as the sign that a choice went through to the reload, so a
  // choice that changes nothing must leave it absent.
  static bool Stamped() { return DatabaseManager::HasKey(Constants::ApplicationPauseTimeKey); }

  int reloads = 0;
};

TEST_F(LanguageViewTest, OpeningShowsEveryLanguageWithItsFlagAndNameAndMarksTheOneInUse) {
  // Set before the page opens, because the page takes the language in use at opening. Polish
  // differs from the device's English, so the indices checked below cannot come from the default.
  Language::Instance()->SetLanguage(int(GameLanguage::PL));
  LanguageView* view = Page();
  ASSERT_NE(view, nullptr);
  const Language* language = Language::Instance();
  EXPECT_EQ(view->headerText->text(), language->GetText("Language"));
  // These two size checks must stop the test on failure, since the loop indexes both lists up to
  // the language count.
  ASSERT_EQ(view->flagIcons.size(), std::size_t(kGameLanguageCount));
  ASSERT_EQ(view->languageNames.size(), std::size_t(kGameLanguageCount));
  for (int i = 0; i < kGameLanguageCount; ++i) {
    const std::string code(GameLanguageName(GameLanguage(i)));
    SCOPED_TRACE(code);
    ASSERT_NE(view->flagIcons[std::size_t(i)]->sprite(), nullptr);
    EXPECT_EQ(view->flagIcons[std::size_t(i)]->sprite()->name(), "Flags/" + code);
    EXPECT_EQ(view->languageNames[std::size_t(i)]->text(), language->GetText("Language" + code));
    EXPECT_NE(view->languageNames[std::size_t(i)]->text(), "Language" + code);  // the table has it
  }
  EXPECT_EQ(view->currentLanuageIndex, int(GameLanguage::PL));
  EXPECT_EQ(view->selectedLanguageIndex, int(GameLanguage::PL));
  // There is one mark for the whole page, and its parent is the cell of the language in use.
  EXPECT_EQ(view->selectionMark->transform()->parent(), view->languageCells[std::size_t(GameLanguage::PL)].Get());
  EXPECT_TRUE(view->selectionMark->activeSelf());
}

TEST_F(LanguageViewTest, EachButtonChoosesItsLanguageAndTheGameReloadsWithThePauseStampNow) {
  for (int i = 0; i < kGameLanguageCount; ++i) {
    const std::string code(GameLanguageName(GameLanguage(i)));
    SCOPED_TRACE(code);
    // Each language needs a fresh game: the round before it stored its own language and tore the
    // registry down.
    Restart();
    reloads = 0;
    LanguageView* view = Page();  // the device speaks English
    ASSERT_EQ(view->currentLanuageIndex, int(GameLanguage::EN));
    // Taken before the press, so that the stamp can be bracketed between this moment and the time
    // of the check.
    const engine::DateTime before = engine::DateTime::Now();
    Press(view, "Language" + code);
    Frame();
    // English is already in use here, so its button is the case that changes nothing: no reload,
    // no stamp, and the registry stays.
    if (GameLanguage(i) == GameLanguage::EN) {
      EXPECT_EQ(reloads, 0);
      EXPECT_FALSE(Stamped());
      EXPECT_TRUE(GameController::HasSharedInstance());
      continue;
    }
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(GameController::HasSharedInstance());  // the registry was torn down for the reload
    EXPECT_EQ(StoredLanguage(), code);
    EXPECT_EQ(Language::Instance()->CurrentLanguage(), GameLanguage(i));
    ASSERT_TRUE(Stamped());
    const std::string stamp = DatabaseManager::GetString(Constants::ApplicationPauseTimeKey, "");
    const std::optional<engine::DateTime> parsed = engine::Culture::Current()->TryParseDateTime(stamp);
    ASSERT_TRUE(parsed.has_value()) << stamp;
    // The two limits are one-sided and together allow a second on either side. A stamp text
    // without fractions, say 10:00:05 for a press at 10:00:05.7, reads 0.7 seconds early and still
    // passes.
    EXPECT_LE((before - *parsed).TotalSeconds(), 1.0);
    EXPECT_LE((*parsed - engine::DateTime::Now()).TotalSeconds(), 1.0);
  }
}

TEST_F(LanguageViewTest, TheReloadedTableSpeaksTheNewLanguage) {
  Press(Page(), "LanguageDE");
  Frame();
  const Language* language = Language::Instance();
  // Compared with literal German words, since two lookups in the same table would also agree if it
  // had stayed in English.
  EXPECT_EQ(language->GetText("Settings"), "Einstellungen");
  EXPECT_EQ(language->GetText("Music"), "Musik");
}

TEST_F(LanguageViewTest, TheLanguageInUseWhenThePageOpenedChangesNothing) {
  Language::Instance()->SetLanguage(int(GameLanguage::FR));
  LanguageView* view = Page();
  // Clears a stamp that may already be there, so the check below sees only what the two calls
  // write.
  DatabaseManager::RemoveKey(Constants::ApplicationPauseTimeKey);
  // Both ways in are tried, the button's own method and the general one, and each must notice that
  // French is already in use.
  view->ChangeLanguageToFrench();
  view->SelectLanguage(GameLanguage::FR);
  Frame();
  EXPECT_EQ(reloads, 0);
  EXPECT_FALSE(Stamped());
  EXPECT_EQ(StoredLanguage(), "FR");
}

TEST_F(LanguageViewTest, ASecondChoiceBeforeTheReloadIsIgnored) {
  LanguageView* view = Page();
  view->ChangeLanguageToGerman();
  // These calls come before the frame that runs the reload. One reload shows that neither queued
  // another, and the stored "DE" shows that French did not overwrite the first choice.
  view->ChangeLanguageToFrench();
  view->ChangeLanguageToGerman();
  Frame();
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(StoredLanguage(), "DE");
  EXPECT_EQ(Language::Instance()->CurrentLanguage(), GameLanguage::DE);
}

TEST_F(LanguageViewTest, ArabicCheckGathersTheLabelsBeneathItAndChangesNone) {
  engine::GameObject* root = ui_build::Element("Root", panel->transform(), {0, 0}, {100, 100});
  engine::ui::Text* shown = ui_build::Label("Shown", root->transform(), {0, 0}, {80, 30}, 20, ui_build::kInk);
  engine::ui::Text* hidden = ui_build::Label("Hidden", root->transform(), {0, 0}, {80, 30}, 20, ui_build::kInk);
  shown->SetText("مرحبا");
  // Switched off before the gathering, so the test fails if inactive children are skipped.
  hidden->gameObject()->SetActive(false);
  // The labels must exist before this call: the list is read straight afterwards with no frame in
  // between, so it is filled while the component is being added.
  auto* check = root->AddComponent<ArabicCheck>();
  ASSERT_EQ(check->textLabels.size(), 2u);
  EXPECT_EQ(check->textLabels[0].Get(), shown);
  EXPECT_EQ(check->textLabels[1].Get(), hidden);
  EXPECT_EQ(shown->text(), "مرحبا");
}

TEST_F(LanguageViewTest, RemoveNextLineOnALabel) {
  engine::ui::Text* label = ui_build::Label("L", panel->transform(), {0, 0}, {80, 30}, 20, ui_build::kInk);
  struct Row {
    const char* text;
    const char* expected;
  };
  // Each line break becomes one space and is not trimmed, so "one\ntwo\n" ends with a space.
  for (const Row row : {Row{"", ""}, Row{"one\ntwo\n", "one two "}, Row{"plain", "plain"}}) {
    label->SetText(row.text);
    Language::RemoveNextLine(label);
    EXPECT_EQ(label->text(), row.expected);
  }
  Language::RemoveNextLine(static_cast<engine::ui::Text*>(nullptr));  // no label: nothing
}

}  // namespace
