/*
 * Builds the research tab, its list rows and two hint popups out of UI objects, and keeps pointers
 * to their parts in refs and view components, so that other code can fill them without searching
 * the tree. RegisterResearchViews files the builders under template paths, and objects appear only
 * when a builder runs on a root. The tab names its rows by template path, and BuildRow makes both
 * kinds of row from one layout. Button presses go to components added in the same builder.
 */
#include "game/scenes/ResearchScene.h"

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "game/progression/ResearchEventHandler.h"
#include "game/progression/ResearchItemEventHandler.h"
#include "game/progression/ResearchItemRefs.h"
#include "game/progression/ResearchNotificationView.h"
#include "game/progression/ResearchRefs.h"
#include "game/progression/ResearchRowAnimation.h"
#include "game/progression/ResearchViewController.h"
#include "game/scenes/UiBuild.h"
#include "game/progression/RESEARCH_TYPE.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/NotificationViewType.h"

namespace research_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kRowShade(1.0f, 1.0f, 1.0f, 0.45f);
const Color kCover(0.35f, 0.35f, 0.35f, 0.6f);
const Color kTrack(0.80f, 0.76f, 0.66f, 1.0f);
const Color kBarFill(0.30f, 0.64f, 0.30f, 1.0f);
const Color kPageButton(0.42f, 0.66f, 0.36f, 1.0f);
const Color kEpicButton(0.57f, 0.34f, 0.58f, 1.0f);
const Color kHeaderBand(0.36f, 0.60f, 0.31f, 1.0f);
const Color kListBack(0.93f, 0.88f, 0.78f, 1.0f);

// The page's band in the tab panel (as the other tab pages).
constexpr vec2 kPageSize{680.0f, 510.0f};
constexpr float kPageY = 45.0f;
constexpr vec2 kListSize{660.0f, 420.0f};
constexpr float kListY = -35.0f;
constexpr vec2 kBuySize{170.0f, 78.0f};

// Raycasts are off unless asked for, so that a plain picture doesn't take a press or drag meant
// for what lies behind it. Only the info icon and the tier cover pass true.
engine::ui::Image* Picture(GameObject* object, bool raycast = false) {
  auto* image = object->AddComponent<engine::ui::Image>();
  image->raycastTarget = raycast;
  return image;
}

engine::ui::Slider* LevelBar(Transform* parent, vec2 at, vec2 size) {
  auto* slider = ReadOnlyBar("LevelBar", parent, at, size, "Views/Button", kTrack, kBarFill);
  // Its value still moves the fill; switched off, it skips a selectable's state each frame.
  slider->SetEnabled(false);
  return slider;
}

// A row cell: the research layout, the cover of a locked tier and (common rows) the tier
// header layout. The cell itself is the template root's one child; the list takes it out.
ResearchItemRefs* BuildRow(GameObject& root, bool epic) {
  // The height has to match what the list reserves for a row: the epic value is also handed to the
  // view in BuildResearchTab, and the common one belongs to ResearchViewController. Change it
  // there, not here, or rows overlap or leave gaps.
  const float height = epic ? kEpicRowHeight : ResearchViewController::kCommonResearchRowHeight;
  GameObject* cellObject = Element(epic ? "EpicResearchRow" : "CommonResearchRow", root.transform(), {0, 0},
                                   {kListSize.x, height});
  auto* cell = cellObject->AddComponent<ResearchItemRefs>();
  cell->isEpic = epic;
  auto* pulse = cellObject->AddComponent<ResearchRowAnimation>();
  Transform* c = cellObject->transform();

  GameObject* shade = Fill("WhiteBg", c);
  Picture(shade)->SetColor(kRowShade);
  cell->researchesWhiteBg = shade;

  GameObject* normal = Fill("Normal", c);
  cell->normalObject = normal;
  Transform* n = normal->transform();
  // Positions are measured from the cell's centre, so the left edge is -660 / 2 = -330. The
  // picture at left + 56 is centred on -274 and runs from -318 to -230, a margin of 12.
  const float left = -kListSize.x / 2.0f;
  cell->image = Picture(Element("Picture", n, {left + 56.0f, 0.0f}, {88.0f, 88.0f}));
  cell->researchName = Label("Name", n, {-50.0f, 38.0f}, {320.0f, 30.0f}, 22, kInk, true);
  cell->researchDescription = Label("Description", n, {-50.0f, 9.0f}, {320.0f, 34.0f}, 15, kInk);
  cell->factor = Label("Gain", n, {-100.0f, -26.0f}, {220.0f, 24.0f}, 17, kInk, true);
  cell->level = Label("Level", n, {70.0f, -26.0f}, {80.0f, 24.0f}, 17, kInk);
  cell->slider = LevelBar(n, {-50.0f, -46.0f}, {320.0f, 10.0f});

  GameObject* info = Element("InfoButton", n, {left + 100.0f, 36.0f}, {32.0f, 32.0f});
  auto* infoImage = Picture(info, true);
  infoImage->SetSprite("Views/DialogIcon");
  infoImage->SetColor(kInfoBlue);
  auto* infoButton = info->AddComponent<engine::ui::Button>();
  infoButton->SetTargetGraphic(infoImage);
  cell->infoButton = info;

  MadeButton buy = MakeButton(epic ? "EpicResearchBuy" : "CommonResearchBuy", n, {220.0f, 0.0f}, kBuySize,
                              epic ? kEpicButton : kGreen);
  // The button's own label is moved up to make room for the price. Two lines of height 30 at y 16
  // and -16 span 1 to 31 and -31 to -1, within the button's half height of 39.
  auto* nameLabel = Rt(buy.label->gameObject());
  nameLabel->SetAnchoredPosition({0.0f, 16.0f});
  nameLabel->SetSizeDelta({150.0f, 30.0f});
  buy.label->fontSize = 20;
  cell->researchButtonNameText = buy.label;
  cell->researchButtonPriceText = Label("Price", buy.object->transform(), {0.0f, -16.0f}, {150.0f, 30.0f}, 20, Color::White(), true);
  // Both fields point at one label, so a write through either changes the price shown.
  cell->upgradeCost = cell->researchButtonPriceText;
  cell->researchBtn = buy.button;
  cell->researchBtnImage = buy.object->GetComponent<engine::ui::Image>();
  cell->upgradeBtn = buy.object;
  // The handler sits on the buy button, but the info button subscribes to it too, so one component
  // holding this cell's refs serves both. It must be added before the subscriptions below.
  auto* handler = buy.object->AddComponent<ResearchItemEventHandler>();
  handler->itemRefs = cell;
  handler->rowAnimation = pulse;
  if (epic) {
    buy.button->onClick.Subscribe(handler, &ResearchItemEventHandler::EpicResearchItemClicked);
    infoButton->onClick.Subscribe(handler, &ResearchItemEventHandler::EpicInfoButtonClicked);
  } else {
    infoButton->onClick.Subscribe(handler, &ResearchItemEventHandler::CommonInfoButtonClicked);
  }

  // Same place and size as the buy button, since it stands in for it when the research is
  // complete. Whoever shows it has to hide the button as well, as nothing here ties the two
  // together.
  GameObject* max = Element("Max", n, {220.0f, 0.0f}, kBuySize);
  Label("MaxText", max->transform(), {0, 0}, kBuySize, 26, kInk, true);
  max->SetActive(false);
  cell->researchCompleted = max;

  // An epic row gets none of these objects, so its tier and unlock fields aren't set here. Code
  // that handles both kinds has to look at isEpic or at the pointers first.
  if (!epic) {
    // Over the research layout while its tier is locked: it shows and takes the presses.
    GameObject* cover = Fill("TierCover", c);
    Picture(cover, true)->SetColor(kCover);
    cover->SetActive(false);
    cell->tierDisablerObj = cover;

    // The header fills the same cell as the research layout, so one common template can act as a
    // research row or as a tier header. A fresh cell is a research row, because the header starts
    // hidden.
    GameObject* tier = Fill("TierHeader", c);
    Picture(tier)->SetColor(kHeaderBand);
    cell->tierObject = tier;
    cell->tierText = Label("TierText", tier->transform(), {left + 90.0f, 0.0f}, {160.0f, 30.0f}, 20, Color::White(), true);
    // The two texts touch: around the centre at 120, the count runs from -45 to 105 and the words
    // from 105 to 295. A wider count box would run into the words.
    GameObject* unlock = Element("NextTierUnlock", tier->transform(), {120.0f, 0.0f}, {360.0f, 30.0f});
    cell->nextTierUnlockObj = unlock;
    cell->nextTierUnlockCountText = Label("Count", unlock->transform(), {-90.0f, 0.0f}, {150.0f, 30.0f}, 18, Color::White(), true);
    cell->nextTierUnlockText = Label("ToUnlock", unlock->transform(), {80.0f, 0.0f}, {190.0f, 30.0f}, 18, Color::White());
    tier->SetActive(false);
  }
  AddClickSounds(*cellObject);
  return cell;
}

engine::ui::TableView* MakeTable(const char* name, Transform* parent) {
  GameObject* list = Element(name, parent, {0.0f, 0.0f}, kListSize);
  SlicedImage(list, "Views/Panel", kListBack);  // takes the drags between the cells
  return VerticalTable(list);
}

MadeButton PageButton(const char* name, Transform* parent, vec2 at, Color color) {
  MadeButton button = MakeButton(name, parent, at, {150.0f, 56.0f}, color);
  button.label->fontSize = 22;
  return button;
}

void BuildResearchTab(GameObject& root) {
  auto* view = root.AddComponent<ResearchRefs>();
  auto* events = root.AddComponent<ResearchEventHandler>();
  // Both fields take the same path, because a common row carries the tier header as well as the
  // research layout.
  view->commonResearchItem = kCommonRowTemplate;
  view->commonResearchTierItem = kCommonRowTemplate;
  view->epicResearchItem = kEpicRowTemplate;
  view->epicRowHeight = kEpicRowHeight;

  GameObject* panel = Element("Panel", root.transform(), {0.0f, kPageY}, kPageSize);
  SlicedImage(panel, "Views/Panel", kPanel);
  Transform* p = panel->transform();
  // 510 / 2 - 42 = 213, so the buttons, 56 high, span 185 to 241. The list, 420 high around -35,
  // ends at 175, ten units below them.
  const float top = kPageSize.y / 2.0f - 42.0f;

  // The page buttons on the left, the header beside them; the tab panel's close button
  // sits in the corner on the right.
  MadeButton common = PageButton("ResearchCommonPage", p, {-245.0f, top}, kPageButton);
  common.button->onClick.Subscribe(events, &ResearchEventHandler::CommonResearchTabClicked);
  view->commonTxt = common.label;
  view->bgTabCommonImage = common.object->GetComponent<engine::ui::Image>();
  // Buttons 150 wide, centred on -245 and -85, leave a gap of ten. The header then runs from 0 to
  // 230, which keeps 110 units free at the right for the close button.
  MadeButton epic = PageButton("ResearchEpicPage", p, {-85.0f, top}, kEpicButton);
  epic.button->onClick.Subscribe(events, &ResearchEventHandler::EpicResearchTabClicked);
  view->epicText = epic.label;
  view->bgTabEpicImage = epic.object->GetComponent<engine::ui::Image>();
  view->headerText = Label("Header", p, {115.0f, top}, {230.0f, 44.0f}, 24, kInk, true);

  GameObject* commonPage = Element("CommonResearchPage", p, {0.0f, kListY}, kListSize);
  engine::ui::TableView* commonList = MakeTable("CommonResearchList", commonPage->transform());
  view->commonResearchesTab = commonPage;
  view->common_tableView = commonList;
  // This lookup and the next rely on VerticalTable having put a ScrollRect on the list object
  // itself and a child named "Content" under it.
  view->commonResearchScrollRect = commonList->gameObject()->GetComponent<engine::ui::ScrollRect>();
  view->commonResearchItemsContainer = commonList->gameObject()->transform()->Find("Content");

  GameObject* epicPage = Element("EpicResearchPage", p, {0.0f, kListY}, kListSize);
  engine::ui::TableView* epicList = MakeTable("EpicResearchList", epicPage->transform());
  view->epicResearchesTab = epicPage;
  view->epic_tableView = epicList;
  view->epicResearchScrollRect = epicList->gameObject()->GetComponent<engine::ui::ScrollRect>();
  view->epicResearchItemsContainer = epicList->gameObject()->transform()->Find("Content");
  // Both pages lie at the same spot, so only one may be active at a time; the common one is shown
  // first.
  epicPage->SetActive(false);
  AddClickSounds(root);
}

// A research hint: title band, pulsing icon, text and an OK button.
template <class View>
void BuildHint(GameObject& root, const char* icon, const char* buttonName) {
  // Any class with titleText, icon, warningText, btnText and OnPressCloseBtn fits as View; no
  // shared base is needed.
  auto* view = root.AddComponent<View>();
  const vec2 size{600.0f, 480.0f};
  Transform* p = MakePanel(root, size)->transform();
  view->titleText = TitleBand(p, size, kTopBar, 540.0f, 30);
  engine::ui::Image* picture = Picture(Element("Icon", p, {0.0f, 70.0f}, {120.0f, 120.0f}));
  picture->SetSprite(icon);
  view->icon = picture;
  view->warningText = Label("Body", p, {0.0f, -50.0f}, {size.x - 60.0f, 100.0f}, 22, kInk);
  MadeButton ok = MakeButton(buttonName, p, {0.0f, -170.0f}, {280.0f, 80.0f}, kGreen);
  ok.button->onClick.Subscribe(view, &View::OnPressCloseBtn);
  view->btnText = ok.label;
  AddClickSounds(root);
}

}  // namespace

void BuildCommonRow(GameObject& root) { BuildRow(root, false); }
void BuildEpicRow(GameObject& root) { BuildRow(root, true); }

void RegisterResearchViews() {
  // Comes first so that the sprite names used by the builders are known by the time a view is
  // built.
  UseGameSprites();
  engine::Templates::Register(kCommonRowTemplate, BuildCommonRow);
  engine::Templates::Register(kEpicRowTemplate, BuildEpicRow);
  engine::Templates::Register(HudViewTemplatePath(HudView::ResearchesNewView), BuildResearchTab);
  // The path is put together from the view type's name, so the two can't drift apart. A lambda is
  // needed to bind the icon and button name, as a builder receives nothing but the root.
  engine::Templates::Register(
      "NotificationViews/" + std::string(NotificationViewTypeName(NotificationViewType::ResearchNotificationView)),
      [](GameObject& root) { BuildHint<ResearchNotificationView>(root, "Notifications/researchSprite", "ResearchHintOK"); });
  engine::Templates::Register(
      "NotificationViews/" + std::string(NotificationViewTypeName(NotificationViewType::EpicResearchNotificationView)),
      [](GameObject& root) {
        BuildHint<EpicReasearchNotificatioView>(root, "Notifications/epicResearchSprite", "EpicResearchHintOK");
      });
}

}  // namespace research_scene
