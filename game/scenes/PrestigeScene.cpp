/*
 * Builds the prestige page, two notifications, the monument view and the monument itself on the
 * farm. Each view builder first adds the components that will run the view, because the buttons
 * made after them subscribe to their methods, and then stores labels, bars and images in their
 * fields for later updates. The monument's builder registers these views, refills the icon list if
 * there is one, and sets up a controller with an empty building container and a tap area. It
 * finally publishes the controller through the scene's shared reference.
 */
#include "game/scenes/PrestigeScene.h"

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/farm/IsoRef.h"
#include "game/progression/PrestigeAvailableNotificationView.h"
#include "game/progression/PrestigeEventHandler.h"
#include "game/progression/PrestigeMonumentController.h"
#include "game/progression/PrestigeMonumentNotificationView.h"
#include "game/progression/PrestigeMonumentViewController.h"
#include "game/progression/PrestigeRefs.h"
#include "game/scenes/FarmScene.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/InputScene.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/GenericIsoEventHandler.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/IsoObject.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/View.h"

namespace prestige_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

using palette::kOrange;
const Color kPurple(0.45f, 0.33f, 0.70f, 1.0f);
const Color kSliderBack(0.80f, 0.76f, 0.68f, 1.0f);
const Color kSliderFill(0.55f, 0.42f, 0.85f, 1.0f);
// Holds the same values as kSliderBack but is a constant of its own, so the arrows' background can
// change without the sliders.
const Color kArrowBack(0.80f, 0.76f, 0.68f, 1.0f);
const Color kArrowSecondary(0.78f, 0.70f, 0.95f, 1.0f);
const Color kInfoBack(1.0f, 1.0f, 0.94f, 1.0f);
const Color kGrey(0.55f, 0.52f, 0.48f, 1.0f);

// --- Pieces ----------------------------------------------------------------------------------

// A bar filled from the left by fillAmount.
engine::ui::Image* ArrowFill(const char* name, Transform* parent, vec2 at, vec2 size, Color color) {
  GameObject* object = Element(name, parent, at, size);
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  // Type, method and origin work together: at a fill amount of 0.25, a bar 192 wide shows its left
  // 48 units. The amount starts at 0, so a new bar is empty until the view sets it.
  image->type = engine::ui::ImageType::Filled;
  image->fillMethod = engine::ui::FillMethod::Horizontal;
  image->fillOrigin = int(engine::ui::OriginHorizontal::Left);
  image->SetFillAmount(0.0f);
  image->raycastTarget = false;
  return image;
}

// A label beside a spirit-wool icon, the pair centred on `at`.
engine::ui::Text* SpiritWoolFigure(const char* name, Transform* parent, vec2 at, int fontSize) {
  // The row is 220 wide, from -110 to 110: the icon covers -100 to -60 and the label -61 to 109.
  // The label alone is returned, as the icon never changes; a caller that wants to hide the pair
  // needs the label's parent.
  GameObject* row = Element(name, parent, at, {220, 48});
  FittedPicture("Icon", row->transform(), {-80, 0}, {40, 40}, icons_scene::kSpiritWool);
  return Label("Value", row->transform(), {24, 0}, {170, 44}, fontSize, kInk, true);
}

// The cross comes without a click handler: callers fetch the Button from the returned object and
// subscribe their own close method.
GameObject* CloseCross(const char* name, Transform* parent, vec2 at) {
  GameObject* close = Element(name, parent, at, {60, 60});
  auto* image = SlicedImage(close, "Views/Button", kRed);
  close->AddComponent<engine::ui::Button>()->SetTargetGraphic(image);
  FittedPicture("Cross", close->transform(), {0, 0}, {40, 40}, "Views/Cross");
  return close;
}

// --- The prestige screen -----------------------------------------------------------------------

void BuildPrestigePage(GameObject& root) {
  // The work is split over two components on the same root: this one holds the pointers to the
  // page's parts, the handler receives the clicks.
  auto* view = root.AddComponent<PrestigeRefs>();
  auto* handler = root.AddComponent<PrestigeEventHandler>();

  // The page's band in the tab panel: from just above the bar to under the panel's top.
  const vec2 size{680.0f, 510.0f};
  // Centred at y 45 and 510 high, the panel covers y -210 to 300 of the page. Positions further
  // down are relative to the panel, not to the page.
  GameObject* panel = Element("Panel", root.transform(), {0, 45}, size);
  SlicedImage(panel, "Views/Panel", kPanel);
  Transform* p = panel->transform();

  view->headerText = Label("Header", p, {0, 205}, {460, 50}, 30, kInk, true);
  // Top left: the tab panel keeps its own close button in the top right corner.
  GameObject* close = CloseCross("PrestigeCloseButton", p, {-292, 212});
  close->GetComponent<engine::ui::Button>()->onClick.Subscribe(handler, &PrestigeEventHandler::CloseBtnClicked);
  view->descText = Label("Description", p, {0, 140}, {600, 76}, 19, kInk);

  // What the player holds, and the bonus it gives.
  view->currentSpiritWoolText = Label("CurrentSpiritWoolCaption", p, {-160, 70}, {300, 36}, 20, kInk);
  view->totalSpiritWool = SpiritWoolFigure("TotalSpiritWool", p, {-160, 30}, 26);
  view->earningsBonusText = Label("EarningsBonusCaption", p, {160, 70}, {300, 36}, 20, kInk);
  view->earningBonus = Label("EarningBonus", p, {160, 30}, {300, 44}, 26, kPurple, true);

  // The spirit wool a prestige gives now, and the way to the next one.
  view->spiritWool = SpiritWoolFigure("SpiritWoolToGain", p, {0, -40}, 34);
  view->slider = ReadOnlyBar("RemainderSlider", p, {0, -90}, {420, 24}, "Views/Panel", kSliderBack, kSliderFill);

  // Named once because the prestige button and the notice that replaces it stand on the same spot;
  // moving one alone would make the page jump when they swap.
  const vec2 buttonAt{0, -170}, buttonSize{340, 84};
  MadeButton prestige = MakeButton("PrestigeNowButton", p, buttonAt, buttonSize, kPurple);
  prestige.button->onClick.Subscribe(handler, &PrestigeEventHandler::PrestigeBtnClicked);
  prestige.label->fontSize = 28;
  view->prestigeAndCollectText = prestige.label;
  view->prestigeBtn = prestige.button;
  view->prestigeBtnObject = prestige.object;

  // The notice is a button as well, so a tap on it reaches a handler of its own instead of doing
  // nothing.
  GameObject* unavailable = Element("PrestigeNotAvailable", p, buttonAt, {520, 84});
  auto* unavailableImage = SlicedImage(unavailable, "Views/Panel", kGrey);
  auto* info = unavailable->AddComponent<engine::ui::Button>();
  info->SetTargetGraphic(unavailableImage);
  info->onClick.Subscribe(handler, &PrestigeEventHandler::PrestigeNotAvailableBtnClicked);
  view->prestigeNotAvailable = Label("Text", unavailable->transform(), {0, 0}, {500, 76}, 20, engine::Color::White(), true);
  view->prestigeNotAvailableObject = unavailable;
  // The page starts with the prestige button shown and the notice hidden. Both objects are in the
  // view's fields, so they can be swapped without a search.
  unavailable->SetActive(false);

  // A development build's quick spirit wool; a release build has none of these buttons.
  if (engine::Device::Current().IsDevelopmentBuild()) {
    GameObject* adds = Element("AddSpiritWoolButtons", p, {0, -228}, {420, 40});
    struct Add {
      const char* name;
      const char* label;
      void (PrestigeEventHandler::*handler)();
    };
    // A row pairs a button's name and caption with the member function it calls. A new row also
    // needs a higher loop bound below and a new spacing.
    const Add buttons[] = {{"AddSpiritWool1", "+1", &PrestigeEventHandler::AddBtnClicked},
                           {"AddSpiritWool10", "+10", &PrestigeEventHandler::Add10BtnClicked},
                           {"AddSpiritWool1000", "+1000", &PrestigeEventHandler::Add1000BtnClicked}};
    // The centres fall at -140, 0 and 140. With buttons 120 wide that leaves gaps of 20, and the
    // row spans 400 of its parent's 420.
    for (int i = 0; i < 3; ++i) {
      MadeButton add = MakeButton(buttons[i].name, adds->transform(), {-140.0f + 140.0f * i, 0}, {120, 36}, kOrange);
      add.button->onClick.Subscribe(handler, buttons[i].handler);
      add.label->fontSize = 18;
      add.label->SetText(buttons[i].label);
    }
    view->addButtons = adds;
  }
  AddClickSounds(root);
}

// --- The prestige-available notification ---------------------------------------------------------

void BuildPrestigeAvailableView(GameObject& root) {
  auto* view = root.AddComponent<PrestigeAvailableNotificationView>();
  // The parts stack without overlap: the icon from y 130 to 10, the body from 0 to -100 and the
  // button from -130 to -210, above the panel's lower edge at -240.
  const vec2 size{600, 480};
  Transform* p = MakePanel(root, size)->transform();
  view->titleText = TitleBand(p, size, kPurple);
  view->icon = FittedPicture("Icon", p, {0, 70}, {120, 120}, icons_scene::kSpiritWool);
  view->warningText = Label("Body", p, {0, -50}, {size.x - 60, 100}, 22, kInk);
  MadeButton ok = MakeButton("PrestigeNotificationOK", p, {0, -170}, {280, 80}, kGreen);
  ok.button->onClick.Subscribe(view, &PrestigeAvailableNotificationView::OnPressCloseBtn);
  view->btnText = ok.label;
  AddClickSounds(root);
}

// --- The monument notification ---------------------------------------------------------------------

void BuildMonumentNotificationView(GameObject& root) {
  auto* view = root.AddComponent<PrestigeMonumentNotificationView>();
  const vec2 size{600, 500};
  Transform* p = MakePanel(root, size)->transform();
  view->headerText = TitleBand(p, size, kPurple);
  // At 190 against the picture's 160 the glow shows as a rim of 15 on each side. It is made before
  // the picture so that it lies behind it.
  GameObject* glow = Element("Glow", p, {0, 70}, {190, 190});
  auto* glowImage = SlicedImage(glow, "Views/Panel", kArrowSecondary);
  glowImage->raycastTarget = false;
  view->glow = glow;
  // Level 1 is a starting picture; the view holds the image and can replace its sprite.
  view->buildingImage = FittedPicture("Building", p, {0, 70}, {160, 160}, MonumentSprite(1));
  view->descText = Label("Body", p, {0, -70}, {size.x - 60, 90}, 22, kInk);
  MadeButton go = MakeButton("MonumentNotificationButton", p, {0, -180}, {280, 80}, kPurple);
  go.button->onClick.Subscribe(view, &PrestigeMonumentNotificationView::OnPressNotifyButton);
  view->notifyText = go.label;
  AddClickSounds(root);
}

// --- The monument view ---------------------------------------------------------------------------

void BuildMonumentView(GameObject& root) {
  auto* view = root.AddComponent<PrestigeMonumentViewController>();
  const vec2 size{640, 640};
  Transform* p = MakePanel(root, size)->transform();
  view->headerText = TitleBand(p, size, kPurple, 460.0f);
  // For this panel the centre comes to (272, 274), so the 60 wide cross ends at 302 and 304,
  // inside the edges at 320.
  GameObject* close = CloseCross("MonumentClose", p, {size.x / 2 - 48, size.y / 2 - 46});
  close->GetComponent<engine::ui::Button>()->onClick.Subscribe(view, &PrestigeMonumentViewController::OnPressCloseButton);

  // The current building, the arrows towards the next one, and the next building.
  view->cuurentBuildingImage = FittedPicture("CurrentBuilding", p, {-200, 140}, {160, 160}, MonumentSprite(0));
  view->nextBuildingImage = FittedPicture("NextBuilding", p, {200, 140}, {160, 160}, MonumentSprite(1));
  // Has the same place and size as the next building's picture, so it can stand there instead of
  // it. It starts hidden, with the picture showing.
  GameObject* mark = Element("NextBuildingQM", p, {200, 140}, {160, 160});
  Label("Text", mark->transform(), {0, 0}, {160, 160}, 96, kPurple, true)->SetText("?");
  view->nextBuildingQMText = mark;
  mark->SetActive(false);
  // The two pictures' inner edges are at x -120 and 120, so a bar 200 wide leaves 20 free on both
  // sides.
  GameObject* arrows = Element("Arrows", p, {0, 140}, {200, 40});
  SlicedImage(arrows, "Views/Panel", kArrowBack)->raycastTarget = false;
  // Both fills have the same place and size, and the primary one is made second so that it lies on
  // top. With the secondary at 0.5 and the primary at 0.25, the first 48 units show the primary
  // colour and the next 48 the secondary.
  view->arrowSecondaryFillImage = ArrowFill("ArrowSecondaryFill", arrows->transform(), {0, 0}, {192, 32}, kArrowSecondary);
  view->arrowPrimaryFillImage = ArrowFill("ArrowPrimaryFill", arrows->transform(), {0, 0}, {192, 32}, kSliderFill);
  MadeButton arrowInfo = MakeButton("MonumentArrowInfo", p, {0, 190}, {48, 48}, kInfoBlue);
  arrowInfo.label->SetText("i");
  arrowInfo.button->onClick.Subscribe(view, &PrestigeMonumentViewController::OnPressArrowInfoButton);

  view->descText = Label("Description", p, {0, -5}, {size.x - 60, 90}, 22, kInk);
  view->spiritWoolRemainderSlider = ReadOnlyBar("RemainderSlider", p, {0, -80}, {420, 24}, "Views/Panel", kSliderBack, kSliderFill);

  MadeButton prestige = MakeButton("MonumentPrestigeButton", p, {0, -190}, {400, 110}, kPurple);
  prestige.button->onClick.Subscribe(view, &PrestigeMonumentViewController::OnPressPrestigeButton);
  // The caption moves to the button's upper half, y 0 to 44, so that the wool figure fits below
  // it, from -46 to -2. Without this the two would overlap in the middle.
  auto* caption = Rt(prestige.label->gameObject());
  caption->SetAnchoredPosition({0, 22});
  caption->SetSizeDelta({380, 44});
  prestige.label->fontSize = 26;
  view->btnDescText = prestige.label;
  // Parented to the button's object, so the figure moves and hides together with it.
  GameObject* figure = Element("SpiritWool", prestige.object->transform(), {0, -24}, {220, 44});
  FittedPicture("Icon", figure->transform(), {-60, 0}, {36, 36}, icons_scene::kSpiritWool);
  view->btnSpiritWoolText = Label("Value", figure->transform(), {24, 0}, {140, 40}, 26, Color::White(), true);
  view->prestigeButton = prestige.button;

  // The arrows' explanation, over the view until tapped.
  GameObject* info = Fill("InfoDialogue", root.transform());
  auto* catcher = info->AddComponent<engine::ui::Image>();
  catcher->SetColor(Color(0, 0, 0, 0.3f));
  auto* hide = info->AddComponent<engine::ui::Button>();
  hide->SetTargetGraphic(catcher);
  hide->onClick.Subscribe(view, &PrestigeMonumentViewController::HideInfoDialogue);
  GameObject* box = Element("InfoContainer", info->transform(), {0, 60}, {480, 200});
  // The box's image lets taps through to the full-size catcher behind it, so tapping the
  // explanation hides it too.
  SlicedImage(box, "Views/Panel", kInfoBack)->raycastTarget = false;
  view->infoText = Label("InfoText", box->transform(), {0, 0}, {440, 170}, 22, kInk);
  view->infoContainer = box->transform();
  view->infoDailogue = info;
  // Hidden after everything in it is built and stored, so opening it later is just a matter of
  // making the object active.
  info->SetActive(false);
  AddClickSounds(root);
}

}  // namespace

std::string MonumentSprite(int level) { return "Monument/Level" + std::to_string(level); }

void RegisterPrestigeViews() {
  UseGameSprites();
  // These replace the stand-ins of the views and the tabs whichever registered first.
  engine::Templates::Register(HudViewTemplatePath(HudView::PrestigeNewView), BuildPrestigePage);
  // A generic lambda, because it serves two different name functions; it accepts whatever they
  // return as long as a std::string can be made from it.
  auto view = [](auto id) { return "NotificationViews/" + std::string(id); };
  engine::Templates::Register(view(NotificationViewTypeName(NotificationViewType::PrestigeAvailableNotificationView)),
                              BuildPrestigeAvailableView);
  engine::Templates::Register(view(NotificationViewTypeName(NotificationViewType::PrestigeMonumentNotificationView)),
                              BuildMonumentNotificationView);
  engine::Templates::Register(view(ViewName(View::PrestigeMonumentView)), BuildMonumentView);
}

void FillMonumentIcons(UIIconsData& icons) {
  UseGameSprites();
  // Emptied first so that the index stays equal to the level, from 0 up, however often this is
  // called.
  icons.prestigeMonumentSprites.clear();
  for (int level = 0; level < kMonumentSpriteCount; ++level)
    icons.prestigeMonumentSprites.push_back(engine::ui::Sprites::Find(MonumentSprite(level)));
}

PrestigeMonumentController* BuildMonument(FarmScene& scene) {
  // Done here so that building the monument is enough to have its views. Calling it again does no
  // harm, as registering a path replaces what was there.
  RegisterPrestigeViews();
  if (UIIconsData* icons = UIIconsData::Instance()) FillMonumentIcons(*icons);

  GameObject* monument = FarmScene::Empty(kMonumentName, scene.world, kMonumentPosition);
  Transform* m = monument->transform();
  auto* controller = monument->AddComponent<PrestigeMonumentController>();
  // Left empty here and kept apart from the tap area, so its content can be exchanged without
  // disturbing the collider.
  controller->buildingContainer = FarmScene::Empty("BuildingContainer", m)->transform();

  // The tap area: a box over the building, on the world layer; the placement hides it while
  // the monument does not stand.
  GameObject* tapArea = FarmScene::Empty("BuildingCollider", m, {0.0f, kTapAreaSize.y / 2.0f, 0.0f});
  // This comes before the size is set, because the box looked up next is expected on the object by
  // then. If there is none, the sizing is skipped.
  input_scene::MakeTappable(*tapArea, IsoObject::PrestigeMonument);
  // The object was raised by half this height, so the box stands on the monument's ground level
  // instead of being half sunk into it.
  if (auto* box = tapArea->GetComponent<engine::BoxCollider>()) box->size = kTapAreaSize;
  controller->buildingCollider = tapArea;

  // A scene without this reference still gets its monument; the returned pointer is then the
  // caller's way to the controller.
  if (scene.isoRef) scene.isoRef->prestigeMonumentController = controller;
  return controller;
}

}  // namespace prestige_scene
