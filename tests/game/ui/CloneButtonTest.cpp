// The clone button, the factory building's tap, the cloning bar's look and the warning over
// it, on the small farm with a recording sound backend.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/farm/FactoryBuildingClicker.h"
#include "game/offers/BoostModel.h"
#include "game/scenes/HudScene.h"
#include "game/ui/ClickerController.h"
#include "game/ui/ClickerEventHandler.h"
#include "game/ui/CloningPodWarningController.h"
#include "game/ui/Language.h"
#include "game/ui/SoundControllerSetup.h"
#include "tests/game/farm/FarmFixture.h"

namespace {

using W = CloningBarWarning;

class CloneButtonTest : public FarmFixture {
 protected:
  void SetUp() override {
    FarmFixture::SetUp();
    engine::AudioBackend::SetCurrent(audio);
    engine::AudioClips::Clear();
    for (const std::string& name : SoundClipNames())
      engine::AudioClips::Register(engine::AudioClip::Tone(name, 440.0f, 0.1f));
    CreateSoundController(nullptr);

    MakeFactory();
    factory->refillRate = 0.0f;  // the bar holds still unless a test drains it
    factory->continousProductionCap = 1000.0f;
    factory->holdButtonSpawnTime = 0.1f;
    building = isoRef->cloningFactory->gameObject()->AddComponent<FactoryBuildingClicker>();

    auto* object = engine::GameObject::Create("CloneButton");
    button = object->AddComponent<ClickerEventHandler>();
    button->sheepIcon = engine::GameObject::Create("Icon", object->transform())->AddComponent<engine::ui::Image>();
    Game().gameLoaded = true;
    Frame();
  }
  void TearDown() override {
    FarmFixture::TearDown();
    engine::AudioBackend::SetCurrent(nullptr);
    engine::AudioClips::Clear();
  }

  // Clone requests so far: accepted ones fill the bar or reserve a house (under the boost),
  // refused ones warn.
  int Requests() const { return int(houses.reserved.size() + Warnings().size()); }
  std::vector<CloningBarWarning>& Warnings() const { return view->hudPanelViewController->warnings; }
  int Refusals() const { return audio->StartsOf("ButtonNegativeClick"); }
  int Bleats() const {
    int n = 0;
    for (const auto& r : audio->Records())
      if (r.op == "start" && r.clip.starts_with("Sheep")) ++n;
    return n;
  }
  void Tap() {
    button->OnPointerDown(data);
    button->OnPointerUp(data);  // the platform's order: up, then the click
    button->HenButtonClicked();
  }
  static void Boost(bool active) {
    BoostModel model(BoostType::UnlimitedSheepForWool, active);
    EventManager::DoFireUnlimitedSheepBoostNotification(model);
  }

  std::shared_ptr<engine::RecordingAudioBackend> audio = std::make_shared<engine::RecordingAudioBackend>();
  ClickerEventHandler* button = nullptr;
  FactoryBuildingClicker* building = nullptr;
  engine::ui::PointerEventData data;
};

TEST_F(CloneButtonTest, AHoldAboveTheFrameRateClonesOncePerFrameAndKeepsTheSurplus) {
  factory->holdButtonSpawnTime = 0.01f;  // 100 a second at 30 frames a second
  button->OnPointerDown(data);
  for (int frame = 1; frame <= 6; ++frame) {
    Frame();
    EXPECT_EQ(Requests(), frame);
    EXPECT_NEAR(button->touchDownTime, frame * (1.0f / 30.0f - 0.01f), 1e-4f);
  }
  EXPECT_TRUE(factory->sheepSpawnedFromHolding);
  // The release clears the hold, so its click clones once more.
  button->OnPointerUp(data);
  EXPECT_FALSE(factory->sheepSpawnedFromHolding);
  EXPECT_EQ(button->touchDownTime, 0.0f);
  button->HenButtonClicked();
  EXPECT_EQ(Requests(), 7);
  Frame();
  EXPECT_EQ(Requests(), 7);
}

TEST_F(CloneButtonTest, TheRefusalSoundPlaysOncePerPressAndTheFirstSheepBleats) {
  Tap();  // nobody runs yet: a bleat
  EXPECT_EQ(Bleats(), 1);
  EXPECT_EQ(Refusals(), 0);
  EXPECT_TRUE(engine::Tweens::IsTweening(button->sheepIcon->transform()));  // the icon's punch
  Tap();
  EXPECT_EQ(Bleats(), 1);  // a sheep runs now

  houses.freePlaces = 0;  // every clone is refused from here
  for (int press = 1; press <= 2; ++press) {
    const std::size_t warned = Warnings().size();
    button->OnPointerDown(data);
    Run(1.0);
    EXPECT_GE(Warnings().size() - warned, 9u);
    EXPECT_EQ(Refusals(), press);
    button->OnPointerUp(data);
  }
  button->HenButtonClicked();  // a new press's click: its own refusal
  EXPECT_EQ(Refusals(), 3);
}

TEST_F(CloneButtonTest, ARewardedMultiplierClonesThatManyAndJudgesEachClone) {
  EventManager::DoInterstitialReward(3);
  EXPECT_EQ(button->cloneMultiplier, 3);
  factory->continousProduction = factory->continousProductionCap - 2.0f;  // room for two
  Tap();
  EXPECT_EQ(houses.reserved.size(), 2u);
  EXPECT_EQ(Warnings(), std::vector<W>{W::WarningPodOutOfSpace});
  EXPECT_EQ(Refusals(), 1);  // the third, judged before its request
  EXPECT_TRUE(factory->sheepSpawnedFromPressing);

  // Below 1 a tap still clones once.
  EventManager::DoInterstitialReward(0);
  factory->continousProduction = 0.0f;
  const std::size_t before = houses.reserved.size();
  Tap();
  EXPECT_EQ(houses.reserved.size(), before + 1);
}

TEST_F(CloneButtonTest, TheBoostClicksAtOnceClonesWithoutAPressAndItsEndLetsTheBarDrain) {
  factory->refillRate = 2.5f;
  for (bool heldAtTheEnd : {false, true}) {
    SCOPED_TRACE(heldAtTheEnd);
    const int before = Requests();
    Boost(true);
    EXPECT_TRUE(button->unlimitedSpawning);
    EXPECT_EQ(Requests(), before + 1);  // the boost's own click
    EXPECT_TRUE(factory->sheepSpawnedFromPressing);
    const float rate = 1.0f / factory->holdButtonSpawnTime;
    Run(1.0);
    EXPECT_NEAR(Requests() - before - 1, rate, 1.5f);
    EXPECT_TRUE(factory->sheepSpawnedFromHolding);

    if (heldAtTheEnd) button->OnPointerDown(data);
    Boost(false);
    EXPECT_FALSE(button->unlimitedSpawning);
    EXPECT_EQ(factory->sheepSpawnedFromHolding, heldAtTheEnd);
    factory->continousProduction = 10.0f;
    Run(1.0);  // past the tap's 0.5 s
    const float mark = factory->continousProduction;
    if (heldAtTheEnd) {
      EXPECT_GE(mark, 10.0f);  // still held: it clones into the bar and holds it
      button->OnPointerUp(data);
      Run(0.5);
      EXPECT_LT(factory->continousProduction, mark);
    } else {
      EXPECT_LT(mark, 10.0f);
    }
    const int after = Requests();
    Run(1.0);
    EXPECT_EQ(Requests(), after);  // no more clones of its own
    factory->continousProduction = 0.0f;
  }
}

TEST_F(CloneButtonTest, TheTimerOfTheInputThatTappedLastClearsThePressFlag) {
  // Seconds from the first tap: the second tap, and when the flag is down.
  struct Case {
    bool buttonFirst;
    double secondTapAt;
    double clearedBy;
  } cases[] = {
      {true, 0.1, 0.35},   // the building's 0.25 s from its tap
      {false, 0.1, 0.6},   // the button's 0.5 s, not the building's earlier end
      {true, 0.4, 0.65},   // the building's, not the button's 0.5 s
      {false, 0.2, 0.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.buttonFirst << " " << c.secondTapAt);
    auto tap = [&](bool onButton) {
      if (onButton)
        Tap();
      else
        building->OnPress(glm::vec3(0.0f));
    };
    tap(c.buttonFirst);
    Run(c.secondTapAt);
    tap(!c.buttonFirst);
    Run(c.clearedBy - c.secondTapAt - 0.07);
    EXPECT_TRUE(factory->sheepSpawnedFromPressing);
    Run(0.1);
    EXPECT_FALSE(factory->sheepSpawnedFromPressing);
    Run(1.0);
  }
}

TEST_F(CloneButtonTest, ABuildingTapClonesPunchesAndRefusesAudiblyWhenFullAfterIt) {
  struct Case {
    float room;
    double freePlaces;
    bool boost;
    int refusals;
  } cases[] = {
      {2.0f, 100, false, 0},
      {1.0f, 100, false, 1},  // this tap fills the bar: cloned, and the refusal sound
      {0.0f, 100, true, 0},   // the boost ignores the bar
      {5.0f, 0, false, 1},    // houses full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    audio->ClearRecords();
    Warnings().clear();
    houses.freePlaces = c.freePlaces;
    factory->unlimitedSheepBoostEnabled = c.boost;
    factory->continousProduction = factory->continousProductionCap - c.room;
    const std::size_t before = houses.reserved.size();
    building->OnPress(glm::vec3(0.0f));
    EXPECT_EQ(houses.reserved.size() - before, c.freePlaces > 0 ? 1u : 0u);
    EXPECT_EQ(Refusals(), c.refusals);
    EXPECT_TRUE(factory->sheepSpawnedFromPressing);
    EXPECT_TRUE(engine::Tweens::IsTweening(building->transform()));
    Run(0.5);
    EXPECT_NEAR(building->transform()->localScale().x, 1.0f, 1e-4f);
  }
}

TEST_F(CloneButtonTest, NothingBeforeTheGameHasLoadedButTheClickAnalyticsAndTheExit) {
  Game().gameLoaded = false;
  factory->sheepSpawnedFromHolding = true;
  button->OnPointerDown(data);
  EXPECT_FALSE(button->pressed);
  button->HenButtonClicked();
  building->OnPress(glm::vec3(0.0f));
  Run(0.5);
  EXPECT_EQ(Requests(), 0);
  button->OnPointerExit(data);
  EXPECT_FALSE(factory->sheepSpawnedFromHolding);
}

// --- The bar's look and the warning, as the HUD builds them ------------------------------------

class CloningBarTest : public CloneButtonTest {
 protected:
  void SetUp() override {
    CloneButtonTest::SetUp();
    hud = hud_scene::BuildHud();
    bar = hud->factoryBar->GetComponent<ClickerController>();
    pod = hud->cloningPodWarningController.Get();
    hud->barFillSpeed = 0.0f;  // the slider keeps what a test gives it
    Frame();
  }
  HudPanelViewController* hud = nullptr;
  ClickerController* bar = nullptr;
  CloningPodWarningController* pod = nullptr;
};

TEST_F(CloningBarTest, FillImagesFollowTheSliderAndTheGlowsPulseOnlyWhileFull) {
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->imagesToFill.size(), 2u);
  ASSERT_EQ(bar->borderGlow.size(), 2u);
  engine::ui::Image* glow = bar->borderGlow[0].Get();
  hud->factoryBar->SetValue(0.5f);
  Frame();
  for (auto& image : bar->imagesToFill) EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  Run(0.2);
  EXPECT_NEAR(glow->color().a, ClickerController::kDimAlpha, 1e-3f);

  hud->factoryBar->SetValue(1.0f);
  float low = 1.0f, high = 0.0f;
  for (int i = 0; i < 90; ++i) {  // three seconds: up, down and up again
    Frame();
    low = std::min(low, glow->color().a);
    high = std::max(high, glow->color().a);
  }
  EXPECT_FLOAT_EQ(bar->imagesToFill[1]->fillAmount(), 1.0f);
  EXPECT_GT(high, 0.95f);
  EXPECT_LT(low, 0.5f);
  EXPECT_GT(glow->color().a, 0.6f);  // on its way up again at 3 s

  hud->factoryBar->SetValue(0.9f);
  Run(0.3);
  for (auto& g : bar->borderGlow) EXPECT_NEAR(g->color().a, ClickerController::kDimAlpha, 1e-3f);

  // Full, below full for a single frame (a small clone, refilled at once), full again: it glows.
  hud->factoryBar->SetValue(1.0f);
  Run(1.0);
  hud->factoryBar->SetValue(0.999f);
  Frame();
  hud->factoryBar->SetValue(1.0f);
  Run(1.0);
  EXPECT_GT(glow->color().a, 0.9f);
}

TEST_F(CloningBarTest, TheWarningTextsOutlineRiseAndARestartBeginsAtTheStart) {
  ASSERT_NE(pod, nullptr);
  const std::vector<engine::ui::Text*> texts = {pod->warningText.Get(), pod->warningTextTop.Get(),
                                                pod->warningTextLeft.Get(), pod->warningTextRight.Get(),
                                                pod->warningTextBottom.Get()};
  for (auto* text : texts) EXPECT_FALSE(text->gameObject()->activeSelf());
  EXPECT_EQ(pod->transform()->localScale(), glm::vec3(0.95f));

  hud->ShowHudWarning(W::WarningHouseOutOfSpace);
  Run(1.0);
  EXPECT_GT(pod->transform()->localPosition().y, pod->initialPos.y + 20.0f);
  EXPECT_NEAR(pod->transform()->localScale().x, 1.0f, 1e-4f);
  hud->ShowHudWarning(W::InternetNotAvailable);  // within 2 s: from the start, new text
  EXPECT_EQ(pod->transform()->localPosition(), pod->initialPos);
  EXPECT_EQ(pod->transform()->localScale(), glm::vec3(0.95f));
  for (auto* text : texts) {
    EXPECT_TRUE(text->gameObject()->activeSelf());
    EXPECT_EQ(text->text(), Language::Instance()->GetText("InternetWarningText"));
  }
  EXPECT_EQ(texts[0]->color(), engine::Color::White());
  for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_EQ(texts[i]->color(), engine::Color::Black());
  Run(2.05);
  for (auto* text : texts) EXPECT_FALSE(text->gameObject()->activeSelf());
  EXPECT_EQ(pod->transform()->localPosition(), pod->initialPos);

  // Right after one ends, the next is not faded by the last one's fade-out.
  hud->ShowHudWarning(W::LoadingAds);
  Run(0.3);
  for (auto* text : texts) EXPECT_FLOAT_EQ(text->color().a, 1.0f);
}

TEST_F(CloningBarTest, EachKindOfWarningHasItsText) {
  struct Case {
    W warning;
    const char* key;
  } cases[] = {{W::WarningPodOutOfSpace, "TapErrorTextBarEmpty"},
               {W::WarningHouseOutOfSpace, "TapErrorTextHouseFull"},
               {W::LoadingAds, "LoadingVideo"},
               {W::InternetNotAvailable, "InternetWarningText"}};
  for (const Case& c : cases) {
    const std::string text = CloningPodWarningController::GetText(c.warning);
    EXPECT_EQ(text, Language::Instance()->GetText(c.key));
    EXPECT_NE(text, c.key);  // the language file has it
  }
}

}  // namespace
