/*
 * Builds the HUD's object tree and connects it to the components that run it. Small helpers make
 * icons, labels, chips and buttons; the Build functions each lay out one area, store what changes
 * later in the panel's fields and subscribe taps. The panel, tap handler, indicator column and
 * slide-in sit on the canvas root, so most taps lead to a component of the same tree's top object.
 * Positions are offsets from the parent's centre on a 740 x 960 canvas, whose edges lie at x 370
 * and y 480 either way from the middle.
 */
#include "game/scenes/HudScene.h"

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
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
#include "game/ui/HudMissionBarController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/UIAnimateHUD.h"

namespace hud_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;

const Color kBarColor(0.27f, 0.45f, 0.24f, 0.92f);
const Color kChip(0.16f, 0.28f, 0.14f, 0.85f);
const Color kGold(1.0f, 0.80f, 0.25f, 1.0f);

// Makes a square image with sides of the given size and returns its Image, from which callers
// reach the object or transform. Raycasts are off unless asked for, so an icon lying on a button
// does not take the tap meant for the button.
engine::ui::Image* Icon(const char* name, Transform* parent, glm::vec2 position, float size, const char* sprite,
                        bool raycast = false) {
  GameObject* object = Element(name, parent, position, {size, size});
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->raycastTarget = raycast;
  return image;
}

// Left alignment keeps the first digit beside the icon while the number grows to the right. In the
// cash chip, for example, the icon ends at x -69 and the 180-wide label centred at 26 begins at
// -64.
engine::ui::Text* LeftLabel(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, int fontSize,
                            Color color, bool bold) {
  engine::ui::Text* text = Label(name, parent, position, size, fontSize, color, bold);
  text->alignment = engine::TextAnchor::MiddleLeft;
  return text;
}

// Makes the graphic both the tap area and the button's target graphic. Raycasts are switched on
// here because Icon leaves them off by default. A null graphic is accepted and gives a button with
// no target graphic set.
engine::ui::Button* ButtonOn(GameObject* object, engine::ui::Image* graphic) {
  auto* button = object->AddComponent<engine::ui::Button>();
  if (graphic) {
    graphic->raycastTarget = true;
    button->SetTargetGraphic(graphic);
  }
  return button;
}

// The background image sits on the chip's own object, so a caller can fetch it from there and turn
// the whole chip into a button, as the golden-wool chip does.
GameObject* Chip(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, Color color = kChip) {
  GameObject* object = Element(name, parent, position, size);
  SlicedImage(object, "Hud/Chip", color);
  return object;
}

// One indicator of the left column: a chip with an icon and a value text; it starts out of
// view to the left of its slot.
Transform* Indicator(const char* name, Transform* column, const char* sprite, engine::ui::Text** value) {
  // The column is centred at x -290, so the chip's centre starts at -555 and its right edge at
  // -487, beyond the canvas edge at -370. Every indicator is made at this same spot, so they
  // overlap until they are placed.
  GameObject* chip = Chip(name, column, {-265.0f, 0.0f}, {136.0f, 44.0f});
  Icon("Icon", chip->transform(), {-46.0f, 0.0f}, 36.0f, sprite);
  *value = LeftLabel("Value", chip->transform(), {18.0f, 0.0f}, {92.0f, 36.0f}, 22, Color::White(), true);
  return chip->transform();
}

// Fills the bar from left to right. The three chips span x -363 to -127, -115 to 75 and 85 to 275,
// and the level icon 291 to 359, so widening one means moving its neighbours within the bar's
// half-width of 370.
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
  // Both panel fields hold the same label, so text written through either one shows in the badge.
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
  // An empty object that only marks a position. Its local y of 110 is canvas y 370, so a 44-high
  // chip centred there reaches up to 392 and stays below the top bar's edge at 400.
  GameObject* start = Element("IndicatorStart", t, {0.0f, 110.0f}, {10.0f, 10.0f});
  column.leftIndicatorsStartPosition = start->transform();

  // Each Indicator call overwrites this one variable, so its value must be copied into the panel
  // before the next call.
  engine::ui::Text* text = nullptr;
  hud.videoDoubleBonus = Indicator("DoubleCash", t, "Hud/DoubleCash", &text);
  hud.xCashValueText = text;
  hud.runningSheepBonus = Indicator("RunningSheepBonus", t, "Hud/RunningSheep", &text);
  hud.runningSheepBonusText = text;
  // The count sits under the chip's icon.
  hud.runningSheepValueText =
      Label("Count", hud.runningSheepBonus->transform(), {-46.0f, -4.0f}, {40.0f, 24.0f}, 18, Color::White(), true);
  // The only indicator that gets a button: its chip background is the graphic, and the tap goes
  // straight to the panel instead of the HudEventHandler.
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

// Both chips are 230 wide around x 250, so they span 135 to 365, just inside the canvas edge at
// 370. Moved 265 to the right, their left edge is at 400 and nothing shows. A wider chip needs
// this sum done again.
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
  // At -400 under the anchor the 86-wide image spans canvas x -503 to -417, beyond the edge at
  // -370; at -240 it spans -343 to -257. Without the anchor's 60 units the hidden image would end
  // at -357 and leave a 13-unit strip in view.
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
  // Builds one pack button with its time chip and, on request, a clock image that starts hidden.
  // The container, initial and after outputs may be null, but time is always written and must not
  // be. A null container still gets its time chip, only no reference is kept. A null opener means
  // that no Button is added. An x of 70 puts the 120-wide image at canvas x 380 to 500, just past
  // the right edge at 370.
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
  // The packs are 120 units apart, which leaves 9 units between one pack's hanging time chip and
  // the next image. At x -197 a pack spans canvas x 113 to 233, left of the interstitial container
  // at 240 and the base button at 252.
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
  // This pack is built at its shown place and stays active; the zero scale alone hides it, so
  // growing the scale brings it into view without a slide.
  subscription->SetLocalScale(glm::vec3(0.0f));
  hud.SubscriptionPackNotification = subscription;
}

// The tutorial box is a sibling of the video notice, not its child, because the notice starts at
// scale zero and everything under it vanishes with it. The timer and reward icon are meant to go
// with the notice; the tutorial can show without it.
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
  // Hidden, the chip's centre is at canvas y -520 and its top edge at -500, 20 units below the
  // canvas edge at -480.
  GameObject* f2p = Chip("F2PTimer", f2pAnchor->transform(), {0.0f, -120.0f}, {150.0f, 40.0f});
  hud.f2pRemainingTime = Label("Time", f2p->transform(), {0.0f, 0.0f}, {146.0f, 36.0f}, 20, Color::White(), true);
  hud.f2pTimerObject = f2p->transform();

  // The mission ticker just under the top bar, left of the bubble column; it comes and goes
  // with the top bar. Its texts wait off screen and slide through it, so it clips them.
  Transform* topBar = root->Find("TopBar");
  // The chip's position is relative to its parent, so the parent's y is taken off: with the top
  // bar at 440, 372 - 440 gives -68, which is canvas y 372 again. The 44-high chip then covers 350
  // to 394, under the bar's edge at 400. With no top bar the root is the parent and 372 is used as
  // it is.
  const float barY = topBar ? kMissionBarY - topBar->localPosition().y : kMissionBarY;
  GameObject* mission = Chip("MissionBar", topBar ? topBar : root, {-10.0f, barY}, {kMissionBarWidth, 44.0f});
  auto* missionBg = mission->GetComponent<engine::ui::Image>();
  missionBg->raycastTarget = false;
  mission->AddComponent<engine::ui::Mask>();
  auto* bar = mission->AddComponent<HudMissionBarController>();
  bar->missionBg = missionBg;
  hud.missionText = Label("MissionText", mission->transform(), {0.0f, 0.0f}, {kMissionBarWidth - 20.0f, 40.0f}, 20,
                          Color::White());
  bar->missionText = hud.missionText;
  bar->completionText = Label("CompletionText", mission->transform(), {0.0f, 0.0f}, {kMissionBarWidth - 20.0f, 40.0f},
                              22, Color(0.97f, 0.75f, 0.24f, 1.0f), true);
  hud.missionBar = mission;
  // Half the bar's width less half the button's, 270 - 22 = 248, sets the button flush with the
  // bar's right end. As a child of the masked bar it would be clipped if it stuck out.
  GameObject* skip = Chip("SkipMission", mission->transform(), {kMissionBarWidth / 2.0f - 22.0f, 0.0f}, {44.0f, 44.0f});
  hud.skipMissionBtn = skip;
  skip->SetActive(false);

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
  // The controller needs all five texts, since a new message has to reach the white text and each
  // black copy for the outline to fit the letters.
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
  // Created before the slider so that it is drawn beneath it. At 440 x 50 against the slider's 420
  // x 30, it shows as a rim 10 units wide on every side.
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

  // The slider's left end is at x -210, so the 40-wide icon centred at -226 straddles it. The glow
  // comes first to lie behind the icon, and its 60 units leave a halo of 10 around it.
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

  // The button reaches from y -76 to 32 within the bar, which keeps it 9 units below the slider's
  // lower edge at 41 and inside the bar's own lower edge at -80.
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

// The order matters. Sprites are made known first because the builders set images by name. The
// root components are added next, since the builders write to their fields and subscribe to them.
// BuildTopBar must run before BuildMiddle, or the mission bar finds no top bar and is placed under
// the root, where it no longer comes and goes with the bar.
HudPanelViewController* BuildHud() {
  UseGameSprites();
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

  // Covers y -480 to -380, which leaves 10 units to the clicker bar's lower edge at -370.
  GameObject* bottom = Element("BottomBar", t, {0.0f, -430.0f}, {740.0f, 100.0f});
  // The tab bar is placed here by the scene.
  Element("TabBar", bottom->transform(), {0.0f, 0.0f}, {740.0f, 100.0f});
  slide->bottomBar = bottom->transform();
  // BuildTopBar returns nothing, so the bar is looked up by its object name; a rename there has to
  // be repeated here and in BuildMiddle.
  slide->topBar = root->transform()->Find("TopBar");
  return hud;
}

}  // namespace hud_scene
