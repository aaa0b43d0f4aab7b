#include "game/scenes/HudScene.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Texture.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/ViewsScene.h"
#include "game/ui/HUDIndicatorsController.h"
#include "game/ui/ClickerController.h"
#include "game/ui/ClickerEventHandler.h"
#include "game/ui/CloningPodWarningController.h"
#include "game/ui/HudEventHandler.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/UIAnimateHUD.h"

namespace hud_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Transform;

const Color kBarColor(0.27f, 0.45f, 0.24f, 0.92f);
const Color kChip(0.16f, 0.28f, 0.14f, 0.85f);
const Color kGold(1.0f, 0.80f, 0.25f, 1.0f);

constexpr Color32 kGoldInk{255, 204, 64, 255};
constexpr Color32 kDarkGold{196, 140, 20, 255};
constexpr Color32 kCashGreen{86, 170, 80, 255};
constexpr Color32 kDark{60, 45, 30, 255};
constexpr Color32 kWool{250, 248, 240, 255};
constexpr Color32 kPink{240, 150, 170, 255};
constexpr Color32 kOrbBlue{110, 180, 250, 255};
constexpr Color32 kRedBox{220, 80, 70, 255};

// A sheep: a woolly body of circles, a dark head and legs.
void DrawSheep(engine::Texture& t, Color32 wool) {
  Paint(t, RoundedBox(18, 8, 24, 26, 3), kDark);
  Paint(t, RoundedBox(40, 8, 46, 26, 3), kDark);
  for (auto [x, y, r] : {std::tuple{22.f, 34.f, 11.f}, {32.f, 38.f, 12.f}, {42.f, 34.f, 11.f}, {32.f, 28.f, 12.f}})
    Paint(t, Circle(x, y, r), wool);
  Paint(t, Circle(52, 38, 8), kDark);
}

engine::ui::Image* Icon(const char* name, Transform* parent, glm::vec2 position, float size, const char* sprite,
                        bool raycast = false) {
  GameObject* object = Element(name, parent, position, {size, size});
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->raycastTarget = raycast;
  return image;
}

engine::ui::Text* LeftLabel(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, int fontSize,
                            Color color, bool bold) {
  engine::ui::Text* text = Label(name, parent, position, size, fontSize, color, bold);
  text->alignment = engine::TextAnchor::MiddleLeft;
  return text;
}

engine::ui::Button* ButtonOn(GameObject* object, engine::ui::Image* graphic) {
  auto* button = object->AddComponent<engine::ui::Button>();
  if (graphic) {
    graphic->raycastTarget = true;
    button->SetTargetGraphic(graphic);
  }
  return button;
}

GameObject* Chip(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, Color color = kChip) {
  GameObject* object = Element(name, parent, position, size);
  SlicedImage(object, "Hud/Chip", color);
  return object;
}

// One indicator of the left column: a chip with an icon and a value text; it starts out of
// view to the left of its slot.
Transform* Indicator(const char* name, Transform* column, const char* sprite, engine::ui::Text** value) {
  GameObject* chip = Chip(name, column, {-265.0f, 0.0f}, {136.0f, 44.0f});
  Icon("Icon", chip->transform(), {-46.0f, 0.0f}, 36.0f, sprite);
  *value = LeftLabel("Value", chip->transform(), {18.0f, 0.0f}, {92.0f, 36.0f}, 22, Color::White(), true);
  return chip->transform();
}

void BuildTopBar(HudPanelViewController& hud, Transform* root, HudEventHandler& handler) {
  GameObject* bar = Element("TopBar", root, {0.0f, 440.0f}, {740.0f, 80.0f});
  SlicedImage(bar, "Hud/Chip", kBarColor);
  Transform* t = bar->transform();

  GameObject* cash = Chip("Cash", t, {-245.0f, 0.0f}, {236.0f, 68.0f});
  hud.cashIcon = Icon("CashIcon", cash->transform(), {-92.0f, 0.0f}, 46.0f, "Hud/Cash")->transform();
  hud.cashText = LeftLabel("CashText", cash->transform(), {26.0f, 12.0f}, {180.0f, 34.0f}, 26, Color::White(), true);
  hud.cashPerSecondText =
      LeftLabel("CashPerSecondText", cash->transform(), {26.0f, -17.0f}, {180.0f, 26.0f}, 18, kGold, false);

  GameObject* wool = Chip("GoldenWool", t, {-20.0f, 0.0f}, {190.0f, 56.0f});
  Icon("GoldenWoolIcon", wool->transform(), {-70.0f, 0.0f}, 42.0f, "Hud/GoldenWool");
  hud.goldenWoolText =
      LeftLabel("GoldenWoolText", wool->transform(), {15.0f, 0.0f}, {120.0f, 34.0f}, 24, Color::White(), true);
  ButtonOn(wool, wool->GetComponent<engine::ui::Image>())
      ->onClick.Subscribe(&handler, &HudEventHandler::AddGoldenWoolBtnClicked);

  GameObject* sheep = Chip("Sheep", t, {180.0f, 0.0f}, {190.0f, 56.0f});
  Icon("SheepIcon", sheep->transform(), {-70.0f, 0.0f}, 42.0f, "Hud/Sheep");
  hud.sheepText = LeftLabel("SheepText", sheep->transform(), {15.0f, 0.0f}, {120.0f, 34.0f}, 24, Color::White(), true);

  auto* level = Icon("WoolLevelIcon", t, {325.0f, 0.0f}, 68.0f, "Icons/WoolLevel1", true);
  hud.woolLevelIcon = level;
  hud.woolLevelUpgradeObjectForAnimation = level->transform();
  ButtonOn(level->gameObject(), level)->onClick.Subscribe(&handler, &HudEventHandler::LevelProgressionBtnClicked);

  // The support badge (no message service counts replies yet).
  GameObject* badge = Chip("SupportCountBubble", t, {352.0f, 28.0f}, {30.0f, 30.0f}, Color(0.85f, 0.2f, 0.2f, 1.0f));
  hud.supportResponseCountText =
      Label("Count", badge->transform(), {0.0f, 0.0f}, {30.0f, 28.0f}, 18, Color::White(), true);
  hud.supportCountBubble = badge;
  hud.helpshiftMessageCount = hud.supportResponseCountText;
  badge->SetActive(false);

  engine::ui::Text* error = Label("ErrorMessage", t, {0.0f, -60.0f}, {500.0f, 30.0f}, 18, Color::White());
  hud.errorMessageText = error;
  error->gameObject()->SetActive(false);
  engine::ui::Text* fps = Label("Fps", t, {-330.0f, -60.0f}, {80.0f, 26.0f}, 18, Color::White());
  hud.fpsObj = fps->gameObject();
  fps->gameObject()->SetActive(false);
}

Transform* BuildLeftColumn(HudPanelViewController& hud, HUDIndicatorsController& column, Transform* root) {
  GameObject* left = Element("LeftIcons", root, {-290.0f, 260.0f}, {150.0f, 280.0f});
  Transform* t = left->transform();
  GameObject* start = Element("IndicatorStart", t, {0.0f, 110.0f}, {10.0f, 10.0f});
  column.leftIndicatorsStartPosition = start->transform();

  engine::ui::Text* text = nullptr;
  hud.videoDoubleBonus = Indicator("DoubleCash", t, "Hud/DoubleCash", &text);
  hud.xCashValueText = text;
  hud.runningSheepBonus = Indicator("RunningSheepBonus", t, "Hud/RunningSheep", &text);
  hud.runningSheepBonusText = text;
  // The count sits under the chip's icon.
  hud.runningSheepValueText =
      Label("Count", hud.runningSheepBonus->transform(), {-46.0f, -4.0f}, {40.0f, 24.0f}, 18, Color::White(), true);
  auto* bonusImage = hud.runningSheepBonus->gameObject()->GetComponent<engine::ui::Image>();
  ButtonOn(hud.runningSheepBonus->gameObject(), bonusImage)
      ->onClick.Subscribe(&hud, &HudPanelViewController::ShowRunningBonusInfo);
  hud.infiniteSheepTimerObj = Indicator("UnlimitedSheep", t, "Hud/UnlimitedSheep", &text);
  hud.infiteSheepTimerValueText = text;
  hud.infiniteBirdsTimerObj = Indicator("UnlimitedBirds", t, "Hud/UnlimitedBirds", &text);
  hud.infiteBirdsTimerValueText = text;
  hud.runningBonusTimerObj = Indicator("RunningBonusBoost", t, "Hud/RunningBonusBoost", &text);
  hud.runningBonusBoostTimerValueText = text;
  return t;
}

void BuildPopOuts(HudPanelViewController& hud, Transform* root) {
  // Placed where they show; hidden, they sit 265 units further right, off the canvas.
  GameObject* piggy = Chip("SheepyBank", root, {250.0f, 330.0f}, {230.0f, 60.0f});
  Icon("Icon", piggy->transform(), {-82.0f, 0.0f}, 44.0f, "Hud/PiggyBank");
  hud.sheepyBankValueText =
      LeftLabel("Value", piggy->transform(), {20.0f, 0.0f}, {150.0f, 34.0f}, 24, Color::White(), true);
  hud.sheepyBankObj = piggy->transform();

  GameObject* orb = Chip("OrbBank", root, {250.0f, 262.0f}, {230.0f, 60.0f});
  Icon("Icon", orb->transform(), {-82.0f, 0.0f}, 44.0f, "Hud/Orb");
  hud.orbBankValueText = LeftLabel("Value", orb->transform(), {20.0f, 0.0f}, {150.0f, 34.0f}, 24, Color::White(), true);
  hud.orbBankObj = orb->transform();
}

void BuildOffersAndPacks(HudPanelViewController& hud, Transform* root, HudEventHandler& handler) {
  // The offer container moves between x -400 (out of view) and -240.
  // Anchored 60 units left of the middle, so that at -400 the icon is wholly off the canvas.
  GameObject* offerAnchor = Element("OfferAnchor", root, {-60.0f, 150.0f}, {10.0f, 10.0f});
  GameObject* offer = Element("LiveOpsOffer", offerAnchor->transform(), {-400.0f, 0.0f}, {90.0f, 90.0f});
  auto* offerImage = Icon("OfferImage", offer->transform(), {0.0f, 0.0f}, 86.0f, "Images/LiveOpsLoadingIcon", true);
  ButtonOn(offerImage->gameObject(), offerImage)->onClick.Subscribe(&handler, &HudEventHandler::OpenLiveOps);
  hud.liveOpsOfferContainer = offer->transform();
  hud.liveOpsOfferImage = offerImage;
  hud.LiveOpsImage = offerImage;

  // The boost buttons' row (the boosts fill it); it moves down when an offer shows.
  GameObject* powerAnchor = Element("PowerUpsAnchor", root, {-290.0f, -40.0f}, {10.0f, 10.0f});
  hud.PowerUpsContainer =
      Element("PowerUpsContainer", powerAnchor->transform(), {0.0f, 0.0f}, {150.0f, 60.0f})->transform();

  // Pack buttons slide in from the right edge to x -197.
  GameObject* packs = Element("Packs", root, {370.0f, 140.0f}, {10.0f, 10.0f});
  auto pack = [&](const char* name, float y, engine::ui::Text** time, engine::Handle<GameObject>* container,
                  engine::Handle<engine::ui::Image>* initial, engine::Handle<GameObject>* after,
                  void (HudEventHandler::*opener)(), float x) {
    GameObject* button = Element(name, packs->transform(), {x, y}, {120.0f, 96.0f});
    auto* image = button->AddComponent<engine::ui::Image>();
    image->SetSprite("Hud/Pack");
    if (opener) ButtonOn(button, image)->onClick.Subscribe(&handler, opener);
    if (initial) *initial = image;
    GameObject* timeBox = Chip("TimeContainer", button->transform(), {0.0f, -48.0f}, {120.0f, 30.0f});
    *time = Label("Time", timeBox->transform(), {0.0f, 0.0f}, {116.0f, 28.0f}, 18, Color::White(), true);
    if (container) *container = timeBox;
    if (after) {
      GameObject* afterImage =
          Icon("AfterImage", button->transform(), {40.0f, 36.0f}, 30.0f, "Hud/Clock")->gameObject();
      afterImage->SetActive(false);
      *after = afterImage;
    }
    return button->transform();
  };
  engine::ui::Text* time = nullptr;
  hud.starterPackNotification = pack("StarterPack", 0.0f, &time, &hud.starterPackTimeContainer,
                                     &hud.starterPackInitialImage, &hud.starterPackAfterImage,
                                     &HudEventHandler::OpenStarterPack, 70.0f);
  hud.starterPackTime = time;
  hud.randomPackNotification = pack("RandomPack", -120.0f, &time, &hud.randomPackTimeContainer,
                                    &hud.randomPackInitialImage, &hud.RandomPackAfterImage,
                                    &HudEventHandler::OpenRandomPack, 70.0f);
  hud.randomPackTime = time;
  // The subscriber gift's button grows in place when a pack's counter starts.
  Transform* subscription = pack("SubscriptionPack", -240.0f, &time, nullptr, nullptr, nullptr, nullptr, -197.0f);
  subscription->SetLocalScale(glm::vec3(0.0f));
  hud.SubscriptionPackNotification = subscription;
}

void BuildInterstitialAndBase(HudPanelViewController& hud, Transform* root, HudEventHandler& handler) {
  GameObject* container = Element("InterstitialContainer", root, {300.0f, -130.0f}, {120.0f, 120.0f});
  hud.interstitialContainer = container;
  GameObject* notice = Element("RewardedInterstitial", container->transform(), {0.0f, 0.0f}, {110.0f, 110.0f});
  notice->transform()->SetLocalScale(glm::vec3(0.0f));
  hud.rewardedInterstitialAdNotification = notice->transform();
  auto* noticeImage = notice->AddComponent<engine::ui::Image>();
  noticeImage->SetSprite("Hud/Video");
  auto* button = ButtonOn(notice, noticeImage);
  button->onClick.Subscribe(&handler, &HudEventHandler::ShowRewardedInterstitialAd);
  hud.interstitialButton = button;
  GameObject* timer = Chip("Timer", notice->transform(), {0.0f, -50.0f}, {110.0f, 30.0f});
  hud.interstitialTimer = Label("Time", timer->transform(), {0.0f, 0.0f}, {106.0f, 28.0f}, 18, Color::White(), true);
  hud.interstitialTimerObject = timer;
  timer->SetActive(false);
  hud.interstitialRewardObject = Icon("Reward", notice->transform(), {34.0f, 34.0f}, 34.0f, "Hud/Cash")->gameObject();
  GameObject* tutorial = Chip("Tutorial", container->transform(), {-150.0f, 0.0f}, {220.0f, 90.0f});
  hud.interstitialTutorialText =
      Label("Text", tutorial->transform(), {0.0f, 0.0f}, {210.0f, 84.0f}, 18, Color::White());
  hud.interstitialTutorialObject = tutorial;
  tutorial->SetActive(false);

  GameObject* base = Element("GoToBaseButton", root, {300.0f, 20.0f}, {96.0f, 96.0f});
  auto* baseImage = base->AddComponent<engine::ui::Image>();
  baseImage->SetSprite("Hud/Island");
  auto* baseButton = ButtonOn(base, baseImage);
  baseButton->onClick.Subscribe(&handler, &HudEventHandler::GoToBaseBuilding);
  hud.gotoBaseButton = baseButton;
  GameObject* items = Chip("UpgradeableItems", base->transform(), {36.0f, 36.0f}, {34.0f, 34.0f},
                           Color(0.85f, 0.2f, 0.2f, 1.0f));
  hud.upgradeableItems = Label("Count", items->transform(), {0.0f, 0.0f}, {34.0f, 30.0f}, 18, Color::White(), true);
  hud.upgradeableItemsObj = items;
  items->SetActive(false);
  base->SetActive(false);
}

void BuildMiddle(HudPanelViewController& hud, Transform* root) {
  // The free card-draw timer moves between local y -120 (hidden) and 27.
  // Hidden at -120 it lies below the canvas's bottom edge; shown, just above the tab bar.
  GameObject* f2pAnchor = Element("F2PTimerAnchor", root, {-270.0f, -400.0f}, {10.0f, 10.0f});
  GameObject* f2p = Chip("F2PTimer", f2pAnchor->transform(), {0.0f, -120.0f}, {150.0f, 40.0f});
  hud.f2pRemainingTime = Label("Time", f2p->transform(), {0.0f, 0.0f}, {146.0f, 36.0f}, 20, Color::White(), true);
  hud.f2pTimerObject = f2p->transform();

  GameObject* mission = Chip("MissionBar", root, {0.0f, 370.0f}, {560.0f, 44.0f});
  hud.missionText = Label("MissionText", mission->transform(), {0.0f, 0.0f}, {540.0f, 40.0f}, 20, Color::White());
  hud.missionBar = mission;
  GameObject* skip = Chip("SkipMission", mission->transform(), {300.0f, 0.0f}, {44.0f, 44.0f});
  hud.skipMissionBtn = skip;
  mission->SetActive(false);

  GameObject* spinner = Icon("Spinner", root, {0.0f, 0.0f}, 80.0f, "Hud/Spinner")->gameObject();
  hud.spinnerObject = spinner;
  spinner->SetActive(false);
}

// One text of the warning: the white text itself or a black copy of it offset for the outline.
engine::ui::Text* WarningText(const char* name, Transform* parent, glm::vec2 offset, Color color) {
  engine::ui::Text* text = Label(name, parent, offset, {600.0f, 36.0f}, 24, color, true);
  text->gameObject()->SetActive(false);
  return text;
}

// The warning floating over the bar: four black copies around the white text make its
// outline; the text is the last child, drawn over them.
CloningPodWarningController* BuildWarning(Transform* bar) {
  GameObject* anchor = Element("WarningAnchor", bar, {0.0f, 92.0f}, {10.0f, 10.0f});
  GameObject* object = Element("CloningPodWarning", anchor->transform(), {0.0f, 0.0f}, {600.0f, 40.0f});
  Transform* t = object->transform();
  constexpr float kOutline = 2.0f;
  engine::ui::Text* top = WarningText("Top", t, {0.0f, kOutline}, Color::Black());
  engine::ui::Text* left = WarningText("Left", t, {-kOutline, 0.0f}, Color::Black());
  engine::ui::Text* right = WarningText("Right", t, {kOutline, 0.0f}, Color::Black());
  engine::ui::Text* bottom = WarningText("Bottom", t, {0.0f, -kOutline}, Color::Black());
  engine::ui::Text* main = WarningText("Text", t, {0.0f, 0.0f}, Color::White());
  auto* warning = object->AddComponent<CloningPodWarningController>();
  warning->warningText = main;
  warning->warningTextTop = top;
  warning->warningTextLeft = left;
  warning->warningTextRight = right;
  warning->warningTextBottom = bottom;
  // Its start state, now that it has its texts.
  warning->Reset();
  return warning;
}

engine::ui::Image* BarImage(const char* name, Transform* parent, const char* sprite, Color color) {
  GameObject* object = Fill(name, parent);
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  image->type = engine::ui::ImageType::Filled;
  image->fillMethod = engine::ui::FillMethod::Horizontal;
  image->fillOrigin = 0;  // from the left
  image->raycastTarget = false;
  return image;
}

Transform* BuildClickerBar(HudPanelViewController& hud, Transform* root) {
  GameObject* bar = Element("ClickerBar", root, {0.0f, -290.0f}, {740.0f, 160.0f});
  Transform* t = bar->transform();

  // Behind the bar: its border glow, dim until the bar is full.
  GameObject* glow = Element("BorderGlow", t, {0.0f, 56.0f}, {440.0f, 50.0f});
  auto* borderGlow = SlicedImage(glow, "Hud/BarGlow", Color(1.0f, 0.9f, 0.35f, ClickerController::kDimAlpha));
  borderGlow->raycastTarget = false;

  GameObject* sliderObject = Element("FactoryBar", t, {0.0f, 56.0f}, {420.0f, 30.0f});
  SlicedImage(sliderObject, "Hud/Chip", kChip)->raycastTarget = false;
  auto* slider = sliderObject->AddComponent<engine::ui::Slider>();
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(1.0f);
  // The player cannot drag it: it shows the factory's bar, drawn by the fill images.
  slider->SetInteractable(false);
  slider->transition = engine::ui::Transition::None;
  slider->SetValue(1.0f);
  hud.factoryBar = slider;
  engine::ui::Image* fill = BarImage("Fill", sliderObject->transform(), "Hud/BarFill", Color(0.96f, 0.78f, 0.25f, 1.0f));
  engine::ui::Image* shine = BarImage("Shine", sliderObject->transform(), "Hud/BarShine", Color::White());

  GameObject* iconGlow = Element("IconGlow", sliderObject->transform(), {-226.0f, 0.0f}, {60.0f, 60.0f});
  auto* iconGlowImage = iconGlow->AddComponent<engine::ui::Image>();
  iconGlowImage->SetSprite("Hud/IconGlow");
  iconGlowImage->SetColor(Color(1.0f, 0.9f, 0.35f, ClickerController::kDimAlpha));
  iconGlowImage->raycastTarget = false;
  hud.sheepIconFactoryBar = Icon("SheepIcon", sliderObject->transform(), {-226.0f, 0.0f}, 40.0f, "Hud/Sheep");

  auto* clicker = sliderObject->AddComponent<ClickerController>();
  clicker->targetSlider = slider;
  clicker->imagesToFill = {fill, shine};
  clicker->borderGlow = {borderGlow, iconGlowImage};

  hud.cloningPodWarningController = BuildWarning(t);

  GameObject* clone = Element("ClickerButton", t, {0.0f, -22.0f}, {140.0f, 108.0f});
  auto* image = clone->AddComponent<engine::ui::Image>();
  image->SetSprite("Hud/CloneButton");
  auto* button = clone->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(image);
  auto* handler = clone->AddComponent<ClickerEventHandler>();
  handler->bgImage = image;
  handler->sheepIcon = Icon("SheepIcon", clone->transform(), {0.0f, 8.0f}, 64.0f, "Hud/Sheep");
  button->onClick.Subscribe(handler, &ClickerEventHandler::HenButtonClicked);
  hud.clickerBtn = clone->transform();
  return t;
}

}  // namespace

void RegisterHudSprites() {
  RegisterSprite("Hud/Chip", [](engine::Texture& t) { Paint(t, RoundedBox(0, 0, 48, 48, 14), kWhite); }, 48, 16.0f);
  RegisterSprite("Hud/Cash", [](engine::Texture& t) {
    Paint(t, RoundedBox(4, 14, 60, 50, 6), kCashGreen);
    Paint(t, Circle(32, 32, 11), {200, 240, 190, 255});
    Paint(t, Circle(32, 32, 6), kCashGreen);
  }, 64);
  RegisterSprite("Hud/GoldenWool", [](engine::Texture& t) {
    Paint(t, Circle(32, 32, 28), kDarkGold);
    Paint(t, Circle(32, 32, 24), kGoldInk);
    Paint(t, Bar({14, 24}, {50, 40}, 4), kDarkGold);
    Paint(t, Bar({14, 40}, {50, 24}, 4), kDarkGold);
  }, 64);
  RegisterSprite("Hud/Sheep", [](engine::Texture& t) { DrawSheep(t, kWool); }, 64);
  RegisterSprite("Hud/UnlimitedSheep", [](engine::Texture& t) {
    DrawSheep(t, kWool);
    Paint(t, Circle(50, 54, 9), kGoldInk);
  }, 64);
  RegisterSprite("Hud/RunningSheep", [](engine::Texture& t) {
    DrawSheep(t, kWool);
    for (float y : {24.f, 34.f, 44.f}) Paint(t, Bar({2, y}, {10, y}, 3), kWool);
  }, 64);
  RegisterSprite("Hud/DoubleCash", [](engine::Texture& t) {
    Paint(t, RoundedBox(2, 16, 46, 48, 5), kCashGreen);
    Paint(t, RoundedBox(14, 8, 62, 40, 5), {120, 200, 110, 255});
    Paint(t, Bar({30, 16}, {46, 32}, 5), kWhite);
    Paint(t, Bar({30, 32}, {46, 16}, 5), kWhite);
  }, 64);
  RegisterSprite("Hud/UnlimitedBirds", [](engine::Texture& t) {
    Paint(t, Bar({6, 40}, {32, 26}, 7), kWool);
    Paint(t, Bar({58, 40}, {32, 26}, 7), kWool);
    Paint(t, Circle(32, 26, 8), kWool);
  }, 64);
  RegisterSprite("Hud/RunningBonusBoost", [](engine::Texture& t) {
    Paint(t, Triangle({36, 62}, {12, 28}, {34, 30}), kGoldInk);
    Paint(t, Triangle({28, 2}, {52, 36}, {30, 34}), kGoldInk);
  }, 64);
  RegisterSprite("Hud/PiggyBank", [](engine::Texture& t) {
    Paint(t, Circle(30, 30, 22), kPink);
    Paint(t, RoundedBox(48, 24, 60, 38, 4), kPink);
    Paint(t, RoundedBox(14, 4, 22, 14, 2), kPink);
    Paint(t, RoundedBox(36, 4, 44, 14, 2), kPink);
    Paint(t, RoundedBox(24, 44, 38, 48, 2), kDark);
  }, 64);
  RegisterSprite("Hud/Orb", [](engine::Texture& t) {
    Paint(t, Circle(32, 32, 26), kOrbBlue);
    Paint(t, Circle(24, 40, 8), {220, 240, 255, 255});
  }, 64);
  RegisterSprite("Hud/Pack", [](engine::Texture& t) {
    Paint(t, RoundedBox(8, 6, 56, 40, 4), kRedBox);
    Paint(t, RoundedBox(4, 38, 60, 50, 4), {240, 100, 90, 255});
    Paint(t, RoundedBox(28, 6, 36, 50, 1), kGoldInk);
    Paint(t, Circle(24, 54, 7), kGoldInk);
    Paint(t, Circle(40, 54, 7), kGoldInk);
  }, 64);
  RegisterSprite("Hud/Clock", [](engine::Texture& t) {
    Paint(t, Circle(32, 32, 28), kWhite);
    Paint(t, Bar({32, 32}, {32, 52}, 5), kDark);
    Paint(t, Bar({32, 32}, {46, 32}, 5), kDark);
  }, 64);
  RegisterSprite("Hud/Video", [](engine::Texture& t) {
    Paint(t, Circle(32, 32, 30), {80, 130, 220, 255});
    Paint(t, Triangle({24, 16}, {24, 48}, {50, 32}), kWhite);
  }, 64);
  RegisterSprite("Hud/Island", [](engine::Texture& t) {
    Paint(t, Circle(32, 32, 30), {90, 170, 230, 255});
    Paint(t, RoundedBox(10, 14, 54, 30, 8), {230, 200, 130, 255});
    Paint(t, Triangle({20, 28}, {44, 28}, {32, 52}), {70, 150, 70, 255});
  }, 64);
  RegisterSprite("Hud/Spinner", [](engine::Texture& t) {
    for (int i = 0; i < 8; ++i) {
      const float a = float(i) * 0.785398f;
      const glm::vec2 c{32.0f + 22.0f * std::cos(a), 32.0f + 22.0f * std::sin(a)};
      Paint(t, Circle(c.x, c.y, 3.0f + float(i) * 0.6f), kWhite);
    }
  }, 64);
  // The clone button's face; its sheep is an icon of its own, so that it can punch.
  RegisterSprite("Hud/CloneButton", [](engine::Texture& t) {
    Paint(t, RoundedBox(0, 0, 96, 76, 26), {40, 110, 40, 255});
    Paint(t, RoundedBox(0, 6, 96, 76, 26), {90, 190, 80, 255});
    Paint(t, RoundedBox(10, 50, 86, 70, 10), {130, 215, 115, 255});
  }, 96, 30.0f);
  // The cloning bar: its fill with a darker lower edge, the shine over its upper half, the
  // glow ring around it and the soft glow behind its sheep.
  RegisterSprite("Hud/BarFill", [](engine::Texture& t) {
    Paint(t, RoundedBox(0, 0, 64, 64, 10), kWhite);
    Paint(t, RoundedBox(0, 0, 64, 14, 6), {225, 225, 225, 255});
  }, 64);
  RegisterSprite("Hud/BarShine", [](engine::Texture& t) {
    Paint(t, RoundedBox(4, 38, 60, 54, 8), {255, 255, 255, 110});
  }, 64);
  RegisterSprite("Hud/BarGlow", [](engine::Texture& t) {
    Paint(t, RoundedBox(0, 0, 64, 64, 22), {255, 255, 255, 150});
    Punch(t, RoundedBox(8, 8, 56, 56, 16));
    Paint(t, RoundedBox(4, 4, 60, 60, 19), {255, 255, 255, 90});
    Punch(t, RoundedBox(10, 10, 54, 54, 14));
  }, 64, 22.0f);
  RegisterSprite("Hud/IconGlow", [](engine::Texture& t) {
    for (int i = 0; i < 5; ++i) Paint(t, Circle(32, 32, 30.0f - float(i) * 5.0f), {255, 255, 255, 60});
  }, 64);
  RegisterSprite("Images/LiveOpsLoadingIcon", [](engine::Texture& t) {
    Paint(t, RoundedBox(4, 4, 60, 60, 12), {250, 120, 60, 255});
    Paint(t, Triangle({32, 56}, {12, 16}, {52, 16}), kGoldInk);
    Paint(t, Circle(32, 26, 5), {250, 120, 60, 255});
  }, 64);
  // Stand-ins for the wool-level icons, used only when the icon catalogue has not drawn them:
  // a ball of wool, its yarn strands, and a dark band with one pip per level within its
  // group of five (a ring of gold marks levels 6 to 10, a star of strands 11 to 15).
  for (int level = 1; level <= 15; ++level) {
    RegisterSprite("Icons/WoolLevel" + std::to_string(level), [level](engine::Texture& t) {
      const auto shade = std::uint8_t(235 - level * 6);
      Paint(t, Circle(32, 36, 27), level > 5 ? kDarkGold : Color32{150, 120, 90, 255});
      Paint(t, Circle(32, 36, 23), {255, shade, std::uint8_t(120 + level * 4), 255});
      Paint(t, Bar({16, 28}, {44, 54}, 3), {170, 120, 60, 255});
      Paint(t, Bar({20, 20}, {50, 46}, 3), {170, 120, 60, 255});
      if (level > 10) Paint(t, Bar({14, 40}, {50, 24}, 3), {170, 120, 60, 255});
      Paint(t, RoundedBox(6, 0, 58, 14, 6), kDark);
      const int pips = (level - 1) % 5 + 1;
      for (int i = 0; i < pips; ++i) Paint(t, Circle(12.0f + float(i) * 10.0f, 7.0f, 3.5f), kGoldInk);
    }, 64);
  }
}

HudPanelViewController* BuildHud() {
  RegisterHudSprites();
  engine::ui::Canvas* canvas = views_scene::MakeUICanvas("HUD", kHudSortingOrder);
  GameObject* root = canvas->gameObject();
  Transform* t = root->transform();

  auto* hud = root->AddComponent<HudPanelViewController>();
  auto* handler = root->AddComponent<HudEventHandler>();
  auto* column = root->AddComponent<HUDIndicatorsController>();
  auto* slide = root->AddComponent<UIAnimateHUD>();
  hud->hudIndicatorsController = column;
  hud->uiAnimateHUD = slide;

  BuildTopBar(*hud, t, *handler);
  slide->leftIcons = BuildLeftColumn(*hud, *column, t);
  BuildPopOuts(*hud, t);
  BuildOffersAndPacks(*hud, t, *handler);
  BuildInterstitialAndBase(*hud, t, *handler);
  BuildMiddle(*hud, t);
  slide->clickerBar = BuildClickerBar(*hud, t);

  GameObject* bottom = Element("BottomBar", t, {0.0f, -430.0f}, {740.0f, 100.0f});
  // The tab bar is placed here by the scene.
  Element("TabBar", bottom->transform(), {0.0f, 0.0f}, {740.0f, 100.0f});
  slide->bottomBar = bottom->transform();
  slide->topBar = root->transform()->Find("TopBar");
  return hud;
}

}  // namespace hud_scene
