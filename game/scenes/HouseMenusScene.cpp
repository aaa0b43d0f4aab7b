/*
 * Builds the houses' menus as templates: RegisterHouseMenus ties a builder function to each path,
 * and a builder fills the root object it is handed. The builders add a controller or view to that
 * root, create the widgets with the ui_build helpers, store them in the component's fields and
 * subscribe the button clicks to its methods. The four house slots share one HouseViewController
 * and differ by their houseIndex. The upgrade list knows its row by template path, so that path
 * has to be registered as well.
 */
#include "game/scenes/HouseMenusScene.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/math/Rotation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/farm/HouseInternalRefs.h"
#include "game/farm/HouseRefs.h"
#include "game/farm/HouseUpgradeCellView.h"
#include "game/farm/HouseUpgradeEventHandler.h"
#include "game/farm/HouseUpgradeViewController.h"
#include "game/farm/HouseViewController.h"
#include "game/farm/HouseWarningView.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/TabsScene.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/UIButtonSound.h"

namespace house_menus_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;

// --- Layout (units of the 640 x 360 page, its middle the origin) ----------------------------

constexpr float kSlotPitch = 160.0f;
// At a pitch of 160 this leaves 10 units between slots; four of them span 3 * 160 + 150 = 630 of
// the page's 640.
constexpr glm::vec2 kSlotSize{150.0f, 264.0f};
// Fits inside the upgrade list's scroll area, which is 630 wide.
constexpr glm::vec2 kRowSize{600.0f, 92.0f};

const Color kSlotColor(0.95f, 0.89f, 0.76f, 1.0f);
const Color kRowColor(0.93f, 0.86f, 0.72f, 1.0f);
const Color kMaxLevelColor(0.86f, 0.70f, 0.30f, 1.0f);
const Color kSliderBack(0.55f, 0.45f, 0.35f, 1.0f);
const Color kSliderFill(0.40f, 0.72f, 0.36f, 1.0f);

// --- Pieces ---------------------------------------------------------------------------------

MadeButton Press(const char* name, Transform* parent, glm::vec2 at, glm::vec2 size, Color color, int fontSize) {
  MadeButton made = MakeButton(name, parent, at, size, color);
  made.label->fontSize = fontSize;
  made.object->AddComponent<UIButtonSound>();
  return made;
}

// The tutorial arrow: an anchor at `at`, turned so that its local x points the arrow's way,
// with the arrow on it at the anchor's origin (the swing starts from there).
Transform* TutorialArrow(Transform* parent, glm::vec2 at, float turn) {
  // The turn goes on the anchor, so the arrow's own offset follows the pointing direction. At a
  // turn of -90 local x points down, and the arrow's offset of -20 puts its middle 20 units above
  // the anchor.
  GameObject* anchor = Element("TutorialArrowAnchor", parent, at, {10.0f, 10.0f});
  anchor->transform()->SetLocalRotation(engine::Rotation::Euler(0.0f, 0.0f, turn));
  engine::ui::Image* arrow = FittedPicture("TutorialArrow", anchor->transform(), {-20.0f, 0.0f}, {44.0f, 44.0f}, kArrowSprite);
  // Hidden at first. The arrow's transform is returned and not the anchor's, so a caller that
  // activates its object shows the right one.
  arrow->gameObject()->SetActive(false);
  return arrow->transform();
}

// --- The houses' page -------------------------------------------------------------------------

void BuildSlot(Transform* grid, HouseViewController* menu, int houseIndex) {
  const std::string name = "House" + std::to_string(houseIndex);
  // Centres the row of four on the grid: houses 1 to 4 land at x = -240, -80, 80 and 240.
  GameObject* slotObject = Element(name.c_str(), grid, {kSlotPitch * (houseIndex - 2.5f), 0.0f}, kSlotSize);
  SlicedImage(slotObject, "Views/Panel", kSlotColor)->raycastTarget = false;
  auto* slot = slotObject->AddComponent<HouseInternalRefs>();
  slot->houseIndex = houseIndex;
  Transform* s = slotObject->transform();

  // ActiveState and EmptyState both fill the whole slot, so one has to be hidden while the other
  // shows. A new slot starts with the active one visible.
  GameObject* active = Fill("ActiveState", s);
  Transform* a = active->transform();
  slot->activeState = active;
  slot->buildingName = Label("BuildingName", a, {0.0f, 104.0f}, {140.0f, 48.0f}, 18, kInk, true);
  slot->buildingImage = FittedPicture("BuildingImage", a, {0.0f, 44.0f}, {72.0f, 72.0f}, icons_scene::HouseLevelName(1));
  slot->capacityText = Label("CapacityText", a, {0.0f, -8.0f}, {140.0f, 28.0f}, 20, kInk, true);
  slot->slider = ReadOnlyBar("Slider", a, {0.0f, -36.0f}, {124.0f, 14.0f}, "Views/Panel", kSliderBack, kSliderFill);
  MadeButton upgrade = Press("UpgradeButton", a, {0.0f, -90.0f}, {136.0f, 64.0f}, kGreen, 18);
  slot->upgradeBtn = upgrade.object;
  slot->upgradeBtnText = upgrade.label;
  // Has the same position and size as the upgrade button, so the two cover each other exactly if
  // both are shown.
  GameObject* maxLevels = Element("MaxLevels", a, {0.0f, -90.0f}, {136.0f, 64.0f});
  SlicedImage(maxLevels, "Views/Panel", kMaxLevelColor)->raycastTarget = false;
  slot->maxLevels = maxLevels;
  slot->maxLevelsText = Label("MaxLevelsText", maxLevels->transform(), {0.0f, 0.0f}, {124.0f, 56.0f}, 18,
                              Color::White(), true);

  GameObject* empty = Fill("EmptyState", s);
  Transform* e = empty->transform();
  slot->emptyState = empty;
  FittedPicture("EmptyPlot", e, {0.0f, 62.0f}, {96.0f, 96.0f}, kEmptyPlotSprite);
  MadeButton build = Press("BuildButton", e, {0.0f, -62.0f}, {136.0f, 120.0f}, kInfoBlue, 18);
  slot->buildNewHouseBtnText = build.label;
  empty->SetActive(false);

  // Both buttons open the same path: each has its own handler, but the two handlers hold the same
  // menu and slot, and the slot's houseIndex tells which house was pressed.
  for (const MadeButton& button : {upgrade, build}) {
    auto* handler = button.object->AddComponent<HouseUpgradeEventHandler>();
    handler->houseViewController = menu;
    handler->refs = slot;
    button.button->onClick.Subscribe(handler, &HouseUpgradeEventHandler::OnUpgradeClick);
  }
}

void BuildHousesPage(GameObject& root) {
  auto* menu = root.AddComponent<HouseViewController>();
  auto* refs = root.AddComponent<HouseRefs>();
  Transform* r = root.transform();
  refs->headerText = Label("HeaderText", r, {0.0f, 156.0f}, {420.0f, 44.0f}, 28, kInk, true);
  refs->maxCapacityText = Label("MaxCapacityText", r, {-222.0f, 112.0f}, {190.0f, 44.0f}, 18, kInk);
  refs->maxCapacity = Label("MaxCapacity", r, {-52.0f, 112.0f}, {150.0f, 44.0f}, 20, kInk, true);
  refs->utilizationText = Label("UtilizationText", r, {110.0f, 112.0f}, {150.0f, 44.0f}, 18, kInk);
  refs->utilizationSlider = ReadOnlyBar("UtilizationSlider", r, {252.0f, 112.0f}, {120.0f, 18.0f}, "Views/Panel", kSliderBack, kSliderFill);
  // The slots are 264 high around y = -46, so they reach from 86 down to -178: just under the
  // labels above, which end at 112 - 22 = 90, and just inside the page's bottom at -180.
  GameObject* grid = Element("InternalGrid", r, {0.0f, -46.0f}, {640.0f, kSlotSize.y});
  refs->internalGrid = grid->transform();
  // House 2 lands at x = 160 * (2 - 2.5) = -80, the x written out for the arrow below; a change to
  // kSlotPitch has to move that arrow too.
  for (int houseIndex = 1; houseIndex <= 4; ++houseIndex) BuildSlot(grid->transform(), menu, houseIndex);
  // Over house 2's plot, pointing down at its build button: the tutorial's first build.
  refs->tutorialArrow = TutorialArrow(r, {-80.0f, -8.0f}, -90.0f);
}

// --- The build-or-upgrade list ----------------------------------------------------------------

void BuildUpgradeCell(GameObject& root) {
  auto* cell = root.AddComponent<HouseUpgradeCellView>();
  GameObject* body = Element("Row", root.transform(), {0.0f, 0.0f}, kRowSize);
  cell->rootObject = &root;
  Transform* b = body->transform();
  GameObject* bg = Fill("Bg", b);
  // The background lets the pointer through, so a drag that starts on a row's empty part can reach
  // the viewport behind it.
  SlicedImage(bg, "Views/Panel", kRowColor)->raycastTarget = false;
  cell->bg = bg;
  cell->houseImage = FittedPicture("HouseImage", b, {-254.0f, 0.0f}, {76.0f, 76.0f}, icons_scene::HouseLevelName(1));
  cell->houseName = Label("HouseName", b, {-110.0f, 18.0f}, {210.0f, 52.0f}, 18, kInk, true);
  FittedPicture("CapacityIcon", b, {-194.0f, -22.0f}, {30.0f, 30.0f}, kCapacitySprite);
  cell->houseCapacity = Label("HouseCapacity", b, {-96.0f, -22.0f}, {160.0f, 32.0f}, 20, kInk);
  FittedPicture("CashIcon", b, {0.0f, 0.0f}, {34.0f, 34.0f}, icons_scene::kCash);
  cell->houseCost = Label("HouseCost", b, {88.0f, 0.0f}, {140.0f, 40.0f}, 20, kInk, true);
  MadeButton buy = Press("CostButton", b, {230.0f, 0.0f}, {128.0f, 64.0f}, kGreen, 22);
  cell->costBtn = buy.button;
  cell->costBtnImage = buy.object->GetComponent<engine::ui::Image>();
  cell->btnText = buy.label;
  buy.button->onClick.Subscribe(cell, &HouseUpgradeCellView::OnPressUpgradeBtn);
  root.SetActive(false);  // the template row waits hidden; each copy is shown
}

void BuildUpgradePage(GameObject& root) {
  auto* list = root.AddComponent<HouseUpgradeViewController>();
  Transform* r = root.transform();
  // A path and not an object: it must stay the one RegisterHouseMenus registers BuildUpgradeCell
  // under.
  list->upgradeHouseCell = kUpgradeCellTemplate;
  list->headerText = Label("HeaderText", r, {0.0f, 156.0f}, {500.0f, 44.0f}, 28, kInk, true);
  // A picture without a label, so it is put together here instead of through Press, which sets a
  // label's font size.
  GameObject* back = Element("CrossButton", r, {290.0f, 150.0f}, {52.0f, 52.0f});
  auto* backImage = back->AddComponent<engine::ui::Image>();
  backImage->SetSprite("Views/Cross");
  auto* backButton = back->AddComponent<engine::ui::Button>();
  backButton->SetTargetGraphic(backImage);
  back->AddComponent<UIButtonSound>();
  backButton->onClick.Subscribe(list, &HouseUpgradeViewController::OnPressCrossBtn);

  GameObject* scrollObject = Element("Scroll", r, {0.0f, -28.0f}, {630.0f, 300.0f});
  auto* scroll = scrollObject->AddComponent<engine::ui::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  scroll->movementType = engine::ui::MovementType::Clamped;
  GameObject* viewport = Fill("Viewport", scrollObject->transform());
  SlicedImage(viewport, "Views/Panel", Color(1.0f, 1.0f, 1.0f, 0.01f));  // takes the drags between rows
  // The mask still clips the rows to the viewport, but its own panel is not drawn.
  viewport->AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
  GameObject* content = engine::GameObject::Create("Content", viewport->transform(),
                                                   std::make_unique<engine::ui::RectTransform>());
  engine::ui::RectTransform* c = Rt(content);
  // Anchored along the viewport's top edge with the pivot at its top middle, the content is as
  // wide as the viewport and grows downwards. Its height starts at zero and has to be set for the
  // rows: at 400, say, the 300 high viewport leaves 100 to scroll.
  c->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  c->SetPivot({0.5f, 1.0f});
  c->SetSizeDelta({0.0f, 0.0f});
  c->SetAnchoredPosition({0.0f, 0.0f});
  scroll->SetViewport(Rt(viewport));
  scroll->SetContent(c);
  list->scrollRect = scroll;
  // The arrow below hangs on the page and not in this content, so it stays put while the rows
  // scroll. Its x of 230 is that of CostButton within a row.
  list->content = content->transform();
  // Over the first row's buy button, pointing down at it.
  list->arrow = TutorialArrow(r, {230.0f, 128.0f}, -90.0f);
}

// --- The house-full pop-up --------------------------------------------------------------------

void BuildWarningView(GameObject& root) {
  // BuildWarningPanel fills the root and the view and hands back the button; the click and the
  // sound are added here because this button does not come from Press.
  auto* view = root.AddComponent<HouseWarningView>();
  MadeButton ok = BuildWarningPanel(root, *view);
  ok.button->onClick.Subscribe(view, &HouseWarningView::OnPressCloseBtn);
  ok.object->AddComponent<UIButtonSound>();
}

// The first builder registered for a path wins, so repeated calls change nothing. The builder is
// taken by value and moved on only when it is used.
void RegisterOnce(const std::string& path, engine::Templates::Builder builder) {
  if (!engine::Templates::Exists(path)) engine::Templates::Register(path, std::move(builder));
}

}  // namespace

void RegisterHouseMenus() {
  UseGameSprites();
  RegisterOnce(tabs_scene::BuildPageTemplatePath(0, false), BuildHousesPage);
  RegisterOnce(tabs_scene::BuildPageTemplatePath(0, true), BuildUpgradePage);
  RegisterOnce(kUpgradeCellTemplate, BuildUpgradeCell);
  // The path is made from the enum's name, so the pop-up is found by its type; a changed name
  // changes the path with it.
  RegisterOnce("NotificationViews/" + std::string(NotificationViewTypeName(NotificationViewType::HouseWarningView)),
               BuildWarningView);
}

}  // namespace house_menus_scene
