// The HUD as its builder lays it out, and its clone button in the running game.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/objects/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/farm/FactoryController.h"
#include "game/farm/IsoController.h"
#include "game/scenes/HudScene.h"
#include "game/ui/HUDIndicatorsController.h"
#include "game/ui/ClickerEventHandler.h"
#include "game/ui/HudEventHandler.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/UIAnimateHUD.h"
#include "game/ui/ViewController.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::GameObject;
using engine::Transform;

// Builds the HUD alone, without the game around it, to check its layout and references. The tests
// that need a running game use the other fixture below.
class HudSceneTest : public EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    hud = hud_scene::BuildHud();
    root = hud->gameObject();
    // One frame runs before the tests measure anything, so the HUD is examined as it stands after
    // its first update.
    Frames().RunFrame(1.0 / 30.0);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // The sprite table is static, so it is emptied after the base teardown to keep this HUD's
    // sprites from being found by later tests.
    engine::ui::Sprites::Clear();
  }
  // The element's bottom and top in canvas units (0 at the bottom, 960 at the top).
  std::pair<float, float> Band(const Transform* t) const {
    // Corner 0 is at the bottom and corner 1 at the top. Dividing by the canvas height makes the
    // result independent of the canvas scale: on a canvas 480 high starting at -240, an edge at y
    // 200 gives 440 / 480 * 960 = 880.
    auto canvas = static_cast<engine::ui::RectTransform*>(root->transform())->WorldCorners();
    auto own = static_cast<const engine::ui::RectTransform*>(t)->WorldCorners();
    const float bottom = canvas[0].y, height = canvas[1].y - canvas[0].y;
    return {(own[0].y - bottom) / height * 960.0f, (own[1].y - bottom) / height * 960.0f};
  }

  HudPanelViewController* hud = nullptr;
  GameObject* root = nullptr;
};

TEST_F(HudSceneTest, TheBarsSitInTheirBands) {
  // The counters must fit in the top 80 units, from 880 to 960. The 0.01 allows for rounding in
  // the conversion.
  for (auto* text : {hud->cashText.Get(), hud->cashPerSecondText.Get(), hud->goldenWoolText.Get(),
                     hud->sheepText.Get()}) {
    const auto [bottom, top] = Band(text->transform());
    EXPECT_GE(bottom, 880.0f - 0.01f) << text->gameObject()->Name();
    EXPECT_LE(top, 960.0f + 0.01f) << text->gameObject()->Name();
  }
  // Only the lower edge of the wool icon is held to the band.
  EXPECT_GE(Band(hud->woolLevelIcon->transform()).first, 880.0f - 0.01f);
  // The tab bar is looked up by its path, so renaming or moving either object in the builder makes
  // the next line end the test.
  Transform* tabBar = root->transform()->Find("BottomBar/TabBar");
  ASSERT_NE(tabBar, nullptr);
  // These three must stay within the lowest 280 units.
  const std::vector<const Transform*> bottomBand = {hud->clickerBtn.Get(), hud->factoryBar->transform(), tabBar};
  for (const Transform* t : bottomBand) {
    const auto [bottom, top] = Band(t);
    EXPECT_GE(bottom, -0.01f) << t->gameObject()->Name();
    EXPECT_LE(top, 280.0f + 0.01f) << t->gameObject()->Name();
  }
  // Keeps the HUD's canvas below sorting order 100.
  EXPECT_LT(root->GetComponent<engine::ui::Canvas>()->sortingOrder, 100);
}

TEST_F(HudSceneTest, EveryReferenceIsSetEverySpriteResolvesAndNoTextIsSmall) {
  // A hand-kept list: a reference added to the panel is checked only once it is entered here. Each
  // handle is turned into a bool, true when it is set.
  const std::vector<bool> set = {
      bool(hud->sheepText), bool(hud->cashText), bool(hud->cashPerSecondText), bool(hud->goldenWoolText),
      bool(hud->runningSheepBonusText), bool(hud->runningSheepValueText), bool(hud->xCashValueText),
      bool(hud->infiteSheepTimerValueText), bool(hud->infiteBirdsTimerValueText),
      bool(hud->runningBonusBoostTimerValueText), bool(hud->sheepyBankValueText), bool(hud->orbBankValueText),
      bool(hud->supportResponseCountText), bool(hud->starterPackTime), bool(hud->randomPackTime),
      bool(hud->f2pRemainingTime), bool(hud->interstitialTimer), bool(hud->interstitialTutorialText),
      bool(hud->upgradeableItems), bool(hud->videoDoubleBonus), bool(hud->runningSheepBonus),
      bool(hud->infiniteSheepTimerObj), bool(hud->infiniteBirdsTimerObj), bool(hud->runningBonusTimerObj),
      bool(hud->sheepyBankObj), bool(hud->orbBankObj), bool(hud->factoryBar), bool(hud->woolLevelIcon),
      bool(hud->woolLevelUpgradeObjectForAnimation), bool(hud->liveOpsOfferImage), bool(hud->liveOpsOfferContainer),
      bool(hud->PowerUpsContainer), bool(hud->starterPackNotification), bool(hud->randomPackNotification),
      bool(hud->SubscriptionPackNotification), bool(hud->starterPackAfterImage), bool(hud->RandomPackAfterImage),
      bool(hud->rewardedInterstitialAdNotification), bool(hud->interstitialTimerObject),
      bool(hud->interstitialRewardObject), bool(hud->interstitialTutorialObject), bool(hud->interstitialButton),
      bool(hud->interstitialContainer), bool(hud->gotoBaseButton), bool(hud->upgradeableItemsObj),
      bool(hud->supportCountBubble), bool(hud->f2pTimerObject), bool(hud->spinnerObject), bool(hud->skipMissionBtn),
      bool(hud->clickerBtn), bool(hud->cashIcon), bool(hud->missionBar), bool(hud->cloningPodWarningController),
      bool(hud->uiAnimateHUD), bool(hud->hudIndicatorsController),
      bool(hud->hudIndicatorsController->leftIndicatorsStartPosition), bool(hud->uiAnimateHUD->topBar),
      bool(hud->uiAnimateHUD->bottomBar), bool(hud->uiAnimateHUD->clickerBar), bool(hud->uiAnimateHUD->leftIcons)};
  // A failure prints the position in the list above, counted from 0, so reference 4 is
  // runningSheepBonusText.
  for (std::size_t i = 0; i < set.size(); ++i) EXPECT_TRUE(set[i]) << "reference " << i;
  EXPECT_NE(root->GetComponent<HudEventHandler>(), nullptr);
  EXPECT_NE(hud->clickerBtn->gameObject()->GetComponent<ClickerEventHandler>(), nullptr);
  EXPECT_FALSE(hud->tabViewController);  // the scene sets it

  // Walks the whole tree, so an image or text that the builder gains later is checked without
  // being listed.
  for (auto* image : root->GetComponentsInChildren<engine::ui::Image>(true))
    EXPECT_NE(image->sprite(), nullptr) << image->gameObject()->Name();
  for (auto* text : root->GetComponentsInChildren<engine::ui::Text>(true))
    EXPECT_GE(text->fontSize, 18) << text->gameObject()->Name();
  // These sprites are looked up by name while the game runs, so the walk over the images would not
  // notice a missing one.
  for (int level = 1; level <= 15; ++level)
    EXPECT_NE(engine::ui::Sprites::Find("Icons/WoolLevel" + std::to_string(level)), nullptr) << level;
  EXPECT_NE(engine::ui::Sprites::Find("Images/LiveOpsLoadingIcon"), nullptr);
}

// --- In the running game ---------------------------------------------------------------------

class HudInGameTest : public GameSceneFixture {};

TEST_F(HudInGameTest, TappingTheCloneButtonClonesAndHoldingRepeatsAtTheHoldRate) {
  // The steps below dereference the factory and the view controller, so the test stops here if the
  // launch fails.
  ASSERT_TRUE(LaunchGame());
  HudPanelViewController* hud = hud_scene::BuildHud();
  Frames().RunFrame(1.0 / 30.0);
  auto* button = hud->clickerBtn->gameObject()->GetComponent<ClickerEventHandler>();
  FactoryController* factory = Game().isoController->factoryController.Get();
  // A reference, not a copy, so its size follows the warnings raised during the test.
  auto& warnings = Game().viewController->hudPanelViewController->warnings;
  factory->refillRate = 0.0f;  // the bar holds still, so each request shows in it
  // Far above the dozen or so requests made here, so the cap does not interfere with the count.
  factory->continousProductionCap = 1000.0f;
  factory->holdButtonSpawnTime = 0.1f;
  // A clone request either adds 1 to the production or raises a warning, so the sum counts
  // requests whether or not they were granted.
  auto requests = [&] { return factory->continousProduction + float(warnings.size()); };

  const float before = requests();
  engine::ui::PointerEventData data;
  button->OnPointerDown(data);
  button->OnPointerUp(data);
  // The pointer events are called by hand, so the click that follows a release has to be called as
  // well. The whole tap must count as one request, not one for the press and another for the
  // click.
  button->HenButtonClicked();  // a tap: up, then its click
  EXPECT_FLOAT_EQ(requests() - before, 1.0f);
  button->OnPointerDown(data);
  RunSeconds(1.0);
  button->OnPointerUp(data);
  // Takes the tap's single request off, leaving those made by holding.
  const float held = requests() - before - 1.0f;
  // One second at 0.1 s per spawn is 10 requests. One either way is allowed, because frames do not
  // line up exactly with the spawn times.
  EXPECT_GE(held, 9.0f);
  EXPECT_LE(held, 11.0f);
  RunSeconds(0.5);
  // Another half second would have added about five if the hold were still active.
  EXPECT_FLOAT_EQ(requests() - before - 1.0f, held);  // released: no more
}

// The game is not launched here, so this covers a HUD that exists before there is a factory.
TEST_F(HudInGameTest, BeforeTheGameHasLoadedThePressDoesNothing) {
  HudPanelViewController* hud = hud_scene::BuildHud();
  auto* button = hud->clickerBtn->gameObject()->GetComponent<ClickerEventHandler>();
  engine::ui::PointerEventData data;
  button->OnPointerDown(data);
  // The press is refused outright and not remembered, so it cannot turn into a hold once loading
  // ends.
  EXPECT_FALSE(button->pressed);
  // No check follows: the test passes if the click returns without needing a factory.
  button->HenButtonClicked();  // no factory is asked
}

}  // namespace
