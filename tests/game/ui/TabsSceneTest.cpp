// The tab bar's and the panel's layout on the 740 x 960 canvas, and the content of the HUD
// view templates: sprites that resolve, legible texts, title keys in the language table.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/Language.h"
#include "tests/game/ui/TabsFixture.h"

namespace {

class TabsSceneTest : public TabsFixture {
 public:
  // The rectangle's lowest and highest y, in canvas units from the canvas's bottom edge.
  std::pair<float, float> Band(engine::Transform* t) const {
    auto* rect = static_cast<engine::ui::RectTransform*>(t);
    // The bounds start inverted, so the first corner replaces both of them.
    float low = 1e9f, high = -1e9f;
    for (const glm::vec3& corner : rect->WorldCorners()) {
      // The HUD canvas is 960 high with its origin in the middle, so adding 480 makes the bottom
      // edge 0: a corner at y -370 gives 110, the top of the bar's band. Rectangles on another
      // canvas are measured in this same space.
      const float y = hudRoot->InverseTransformPoint(corner).y + 480.0f;
      low = std::min(low, y);
      high = std::max(high, y);
    }
    return {low, high};
  }
};

TEST_F(TabsSceneTest, TheBarHoldsTenButtonsInOrderWithinTheBottomBand) {
  engine::Transform* bar = tabs->btnsContainer.Get();
  ASSERT_EQ(bar->ChildCount(), std::size_t(kHUDTabButtonsCount));
  const auto [low, high] = Band(bar);
  EXPECT_NEAR(low, 0.0f, 0.5f);
  EXPECT_LE(high, 110.5f);
  std::vector<float> faceXs;
  for (int i = 0; i < kHUDTabButtonsCount; ++i) {
    engine::Transform* button = bar->GetChild(i);
    SCOPED_TRACE(button->gameObject()->Name());
    EXPECT_EQ(button->gameObject()->Name(), HUDTabButtonsName(HUDTabButtons(i)));
    // Buttons after Shop in the enum keep their child slot, so that index and enum value agree,
    // but they are inactive. Their positions stay out of faceXs and the left-to-right check.
    const bool faced = i <= int(HUDTabButtons::Shop);
    EXPECT_EQ(button->gameObject()->activeSelf(), faced);
    if (faced) faceXs.push_back(button->localPosition().x);
    const auto [bottom, top] = Band(button);
    EXPECT_GE(bottom, 0.0f);
    EXPECT_LE(top, 110.5f);
  }
  // The faces run left to right in bar order, inside the canvas.
  for (std::size_t i = 1; i < faceXs.size(); ++i) EXPECT_LT(faceXs[i - 1], faceXs[i]);
  // The canvas is 740 wide around x = 0, so its edges lie at -370 and 370.
  EXPECT_GT(faceXs.front(), -370.0f);
  EXPECT_LT(faceXs.back(), 370.0f);
  // These two buttons share exactly one place, so moving one means moving the other.
  EXPECT_EQ(tabs->TrophyCabnet->transform()->localPosition(), tabs->Mission->transform()->localPosition());
}

TEST_F(TabsSceneTest, TheOpenPanelReaches660AndTheShop755) {
  tabs->OpenTab(int(HUDTabButtons::Research));
  Settle();
  EXPECT_NEAR(Band(tabs->popPanelContainer.Get()).second, 660.0f, 0.5f);
  EXPECT_NEAR(Band(tabs->popPanelContainer.Get()).first, 0.0f, 0.5f);
  // Every page lies over the bar and under the panel's top, the shop's higher.
  for (int i = 0; i < kHudViewCount; ++i) {
    const HudView view = HudView(i);
    SCOPED_TRACE(std::string(HudViewName(view)));
    BaseView* page = HudViews().GetViewObjectFor(view);
    ASSERT_NE(page, nullptr);
    // The page's child named "Panel" is measured, not the page's own rectangle, so a template
    // without that child fails here.
    engine::Transform* panel = page->transform()->Find("Panel");
    ASSERT_NE(panel, nullptr);
    const auto [bottom, top] = Band(panel);
    EXPECT_GE(bottom, 110.0f);
    // The shop may rise above the 660 top of the panel that holds it; the check below also pins it
    // to 755, so it can't simply be lower.
    EXPECT_LE(top, view == HudView::ShopNewView ? 755.5f : 660.0f);
    if (view == HudView::ShopNewView) {
      EXPECT_NEAR(top, 755.0f, 0.5f);
    }
  }
  tabs->HideTab(false);
  Settle();
  EXPECT_LT(Band(tabs->popPanelContainer.Get()).second, 0.0f);  // hidden wholly below the canvas
}

TEST_F(TabsSceneTest, BuiltTabsStayClosedUntilTheirSetUp) {
  engine::ui::Canvas* canvas = views_scene::MakeUICanvas("OtherHud", 5);
  TabViewController* fresh = tabs_scene::BuildTabs(canvas->transform());
  // These tabs are a second set that SetUp never touched, so their canvas needs its own layout
  // pass before Band can measure them.
  engine::ui::Canvas::ForceUpdateCanvases();
  EXPECT_FALSE(fresh->IsTabPanelOpen());
  EXPECT_LT(Band(fresh->popPanelContainer.Get()).second, 0.0f);
  // The test calls no Initialize on this set, yet OpenTab must bring its panel to the same height
  // as the fixture's.
  fresh->OpenTab(int(HUDTabButtons::Research));
  Settle();
  EXPECT_TRUE(fresh->IsTabPanelOpen());
  EXPECT_NEAR(Band(fresh->popPanelContainer.Get()).second, 660.0f, 0.5f);
}

TEST_F(TabsSceneTest, EverySpriteResolvesAndEveryTextIsLegible) {
  std::vector<engine::GameObject*> roots = {tabs->gameObject()};
  // The pages are added as roots of their own beside the tab bar, so their images and texts are
  // checked for every view, not just the one on screen.
  for (int i = 0; i < kHudViewCount; ++i) roots.push_back(HudViews().GetViewObjectFor(HudView(i))->gameObject());
  const std::vector<std::string> lists[] = {tabs->bottomBtnIconSprites, tabs->bottomActiveBtnIconSprites};
  for (const auto& list : lists) {
    // Both lists are indexed by button, so they must cover the inactive buttons too; a shorter
    // list would stop the test here.
    ASSERT_EQ(list.size(), std::size_t(kHUDTabButtonsCount));
    for (const std::string& name : list) EXPECT_NE(engine::ui::Sprites::Find(name), nullptr) << name;
  }
  for (int i = 0; i < 3; ++i)
    for (bool active : {false, true})
      EXPECT_NE(engine::ui::Sprites::Find(tabs_scene::BuildIconSprite(i, active)), nullptr);
  for (engine::GameObject* root : roots) {
    SCOPED_TRACE(root->Name());
    for (auto* image : root->GetComponentsInChildren<engine::ui::Image>(true)) {
      // This one is an ASSERT because the next lines dereference the sprite; the other checks let
      // the loop go on and report further failures.
      ASSERT_NE(image->sprite(), nullptr) << image->gameObject()->Name();
      // No blank sprite: some pixel shows.
      const auto& pixels = image->sprite()->texture()->Pixels();
      EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](engine::Color32 c) { return c.a > 0; }))
          << image->gameObject()->Name();
    }
    for (auto* text : root->GetComponentsInChildren<engine::ui::Text>(true)) EXPECT_GE(text->fontSize, 18);
  }
}

TEST_F(TabsSceneTest, StandInsTakeTheirTitlesFromTheLanguageTableAndLeaveRegisteredTemplatesAlone) {
  const Language* language = Language::Instance();
  for (int i = 0; i < kHudViewCount; ++i) {
    const std::string name(HudViewName(HudView(i)));
    const std::string key = tabs_scene::HudViewTitleKey(name);
    // "Info" is refused even if the table has it, so a view without a title key of its own fails
    // here.
    EXPECT_NE(key, "Info") << name;
    EXPECT_TRUE(language->LangDict().contains(key)) << name;
  }
  // A feature's own template stays.
  engine::Templates::Register("HudViews/SettingsNewView", [](engine::GameObject& root) {
    root.AddComponent<ProbeView>();
  });
  // Registering again after the override is the point of the test: if it replaced existing
  // entries, the object made below would lack the ProbeView.
  tabs_scene::RegisterHudViewTemplates();
  engine::GameObject* made = engine::Templates::Instantiate("HudViews/SettingsNewView");
  EXPECT_NE(made->GetComponent<ProbeView>(), nullptr);
}

}  // namespace
