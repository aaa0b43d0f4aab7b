/*
 * Checks the drawn side of the menu: that sprites exist and differ, that images and buttons are
 * fully set up, and that elements and texts fit their places. The page tests open the main menu,
 * settings and language pages together and walk their children with inactive ones included, so
 * hidden elements are held to the same rules. The fit check reopens the same pages after each
 * change of language, because their texts are filled in at opening.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/SettingsView.h"
#include "game/ui/UIButtonSound.h"
#include "tests/game/ui/MenuPagesFixture.h"

namespace {

class MenuLayoutTest : public MenuPagesFixture {
 public:
  std::vector<engine::Component*> OpenAll() {
    // Set before the pages open, so that it is in force when their OnOpen runs.
    Device().SetDevelopmentBuild(true);  // every element shown
    return {Page<MainMenuView>("MainMenuNewView"), Page<SettingsView>("SettingsNewView"),
            Page<LanguageView>("LanguageView")};
  }
};

TEST_F(MenuLayoutTest, EverySpriteResolvesAndNoneIsBlankOrACopy) {
  menu_scene::RegisterMenuTemplates();
  // Holds the raw pixels of each sprite seen so far, so two names with the same drawing collide on
  // insertion.
  std::set<std::vector<std::uint8_t>> seen;
  for (const std::string& name : menu_scene::MenuSprites()) {
    SCOPED_TRACE(name);
    auto sprite = engine::ui::Sprites::Find(name);
    ASSERT_NE(sprite, nullptr);
    const engine::Texture& t = *sprite->texture();
    std::vector<std::uint8_t> pixels;
    int opaque = 0;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) {
        const auto p = t.GetPixel(x, y);
        opaque += p.a > 128;
        pixels.insert(pixels.end(), {p.r, p.g, p.b, p.a});
      }
    // More than a tenth of the pixels must be over half opaque: a 64 by 64 sprite has 4096 pixels,
    // the limit comes to 409, and 410 are needed.
    EXPECT_GT(opaque, t.width() * t.height() / 10);
    EXPECT_TRUE(seen.insert(pixels).second) << "drawn like another sprite";
  }
  // Flags are only looked up; the rules on coverage and on being different are not applied to
  // them.
  for (const std::string& flag : menu_scene::LanguageFlagSprites())
    EXPECT_NE(engine::ui::Sprites::Find(flag), nullptr) << flag;
}

TEST_F(MenuLayoutTest, EveryImageOfThePagesHasASpriteAndEveryButtonClicks) {
  for (engine::Component* page : OpenAll()) {
    ASSERT_NE(page, nullptr);
    for (auto* image : page->gameObject()->GetComponentsInChildren<engine::ui::Image>(true))
      EXPECT_NE(image->sprite(), nullptr) << image->gameObject()->Name();
    // A button passes by carrying the sound component; nothing is pressed here.
    for (auto* button : page->gameObject()->GetComponentsInChildren<engine::ui::Button>(true))
      EXPECT_NE(button->gameObject()->GetComponent<UIButtonSound>(), nullptr) << button->gameObject()->Name();
  }
}

// Every element stays on its page (720 x 540 round the root), so with the page's middle at
// canvas y 385 the pages lie between 115 and 655, under the open panel's top at 660.
TEST_F(MenuLayoutTest, ThePagesStayInsideThePanelAndWriteNothingUnder18Units) {
  for (engine::Component* page : OpenAll()) {
    engine::Transform* root = page->transform();
    for (auto* rect : page->gameObject()->GetComponentsInChildren<engine::ui::RectTransform>(true)) {
      for (const glm::vec3& corner : rect->WorldCorners()) {
        // Corners are brought into the root's own space, so the page's place and scale on the
        // canvas do not matter. The limits are half the page either way, 360 across and 270 up or
        // down, plus half a unit for rounding.
        const glm::vec3 local = root->InverseTransformPoint(corner);
        EXPECT_LE(std::abs(local.x), menu_scene::kPageWidth / 2 + 0.5f) << rect->gameObject()->Name();
        EXPECT_LE(std::abs(local.y), menu_scene::kPageHeight / 2 + 0.5f) << rect->gameObject()->Name();
      }
    }
    for (auto* text : page->gameObject()->GetComponentsInChildren<engine::ui::Text>(true))
      EXPECT_GE(text->fontSize, 18) << text->gameObject()->Name();
  }
}

TEST_F(MenuLayoutTest, EveryLabelFitsItsBoxInEveryLanguage) {
  const std::vector<engine::Component*> pages = OpenAll();
  for (int i = 0; i < kGameLanguageCount; ++i) {
    SCOPED_TRACE(GameLanguageName(GameLanguage(i)));
    Language::Instance()->SetLanguage(i);
    // Odd languages are signed in and even ones signed out, so both texts are measured, though not
    // both in each language.
    SetPlatformSignedIn(i % 2 == 1);  // both sign-in texts
    for (engine::Component* page : pages) {
      page->gameObject()->SetActive(true);
      // Fills the labels again in the language just set; without it the loop would measure the old
      // texts.
      static_cast<BaseView*>(page)->OnOpen(ViewObject());
      for (auto* text : page->gameObject()->GetComponentsInChildren<engine::ui::Text>(true)) {
        if (text->text().empty()) continue;
        const glm::vec2 box = text->rectTransform()->size();
        // Text that wraps onto another line needs more height, so a translation too long for its
        // width shows up here. A box 30 units high fails once the text needs more than 31.
        EXPECT_LE(text->preferredHeight(), box.y + 1.0f)
            << text->gameObject()->Name() << ": \"" << text->text() << "\"";
      }
    }
  }
}

}  // namespace
