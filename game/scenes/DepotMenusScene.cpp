/*
 * Builds the depot's two Build tab pages, the cell and row their lists use, and the capacity
 * warning, all as templates. Each builder adds a view component to its root, lays out the parts
 * and stores pointers to them in the view, while button presses are subscribed back to the view's
 * methods. The pages know their cell and row only by template path, so those must be registered
 * before a list is filled. Positions are measured from the middle of the page or cell, with y
 * growing upwards.
 */
#include "game/scenes/DepotMenusScene.h"

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/ColorConstants.h"
#include "game/farm/HireVehicleCellView.h"
#include "game/farm/ShippingDepotViewController.h"
#include "game/farm/ShippingDepotWarningView.h"
#include "game/farm/VehicleCellView.h"
#include "game/farm/VehicleUpgardeCellView.h"
#include "game/farm/VehicleUpgradeViewController.h"
#include "game/scenes/TabsScene.h"
#include "game/scenes/UiBuild.h"

namespace depot_menus_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;

// The Build tab's page area, its middle the origin.
constexpr float kHalfWidth = tabs_scene::kBuildPageWidth / 2.0f;
// For a page 360 units high this is 180: the top edge lies at y = 180 and the bottom edge at -180.
constexpr float kHalfHeight = tabs_scene::kBuildPageHeight / 2.0f;
constexpr float kListWidth = tabs_scene::kBuildPageWidth - 20.0f;
// Ten units narrower than the list on either side: a 640 wide page gives a 620 wide list and 600
// wide cells.
constexpr float kCellWidth = kListWidth - 20.0f;

const Color kListBack(0.94f, 0.89f, 0.78f, 1.0f);
const Color kEvenRow(0.99f, 0.93f, 0.80f, 1.0f);
const Color kTrack(0.78f, 0.72f, 0.62f, 1.0f);
const Color kFill(0.96f, 0.66f, 0.20f, 1.0f);

// Pictures let presses through unless asked otherwise; one that serves as a button's target has to
// pass true.
engine::ui::Image* Picture(GameObject* object, bool raycast = false) {
  auto* image = object->AddComponent<engine::ui::Image>();
  image->raycastTarget = raycast;
  return image;
}

// A vertical list: a masked viewport that scrolls a content anchored to its top.
struct MadeList {
  engine::ui::ScrollRect* scroll;
  // Cells go under this rect, and its height decides how far the list can scroll.
  engine::ui::RectTransform* content;
};

// One object serves as background, mask, scroller and viewport at once. The content starts empty
// and with no height, so the page that fills it must also set its height, or there is nothing to
// scroll.
MadeList MakeList(Transform* parent, glm::vec2 position, glm::vec2 size) {
  GameObject* list = Element("List", parent, position, size);
  SlicedImage(list, "Views/Panel", kListBack);  // takes the drags between the cells
  list->AddComponent<engine::ui::Mask>();
  auto* scroll = list->AddComponent<engine::ui::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ui::MovementType::Clamped;
  GameObject* content = engine::GameObject::Create("Content", list->transform(),
                                                   std::make_unique<engine::ui::RectTransform>());
  engine::ui::RectTransform* rect = Rt(content);
  // Anchored to both top corners, with the pivot on the top edge, the content takes the list's
  // width, and a greater height extends it downwards while the first cell stays in place.
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  scroll->SetViewport(Rt(list));
  scroll->SetContent(rect);
  return {scroll, rect};
}

// A round "i" button beside a caption.
engine::ui::Button* InfoButton(Transform* parent, glm::vec2 position) {
  GameObject* object = Element("InfoButton", parent, position, {40.0f, 40.0f});
  // Raycasts are on here because this image is what the button is pressed through.
  auto* image = Picture(object, true);
  image->SetSprite("Views/DialogIcon");
  image->SetColor(kInfoBlue);
  auto* button = object->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(image);
  return button;
}

// --- The depot page -------------------------------------------------------------------------

void BuildDepotPage(GameObject& root) {
  auto* view = root.AddComponent<ShippingDepotViewController>();
  // A path, not an object: the view makes its cells from the template registered under it.
  view->cell = kVehicleCellTemplate;
  Transform* p = root.transform();
  view->headerText = Label("Header", p, {0.0f, kHalfHeight - 22.0f}, {600.0f, 40.0f}, 28, kInk, true);

  // Three figures under the header: the rate, the fleet and the utilisation bar.
  const float captionY = kHalfHeight - 66.0f;
  // With a half height of 180 the captions stand at y = 114 and the values at 84, each value
  // directly below its caption.
  const float valueY = kHalfHeight - 96.0f;
  view->maxShippingRateText = Label("MaxShippingRateText", p, {-210.0f, captionY}, {170.0f, 28.0f}, 18, kInk);
  view->maxShippingRate = Label("MaxShippingRate", p, {-210.0f, valueY}, {200.0f, 32.0f}, 22, kInk, true);
  InfoButton(p, {-100.0f, captionY})->onClick.Subscribe(view, &ShippingDepotViewController::ShowMaxShippingRateInfo);
  view->fleetSizeText = Label("FleetSizeText", p, {0.0f, captionY}, {170.0f, 28.0f}, 18, kInk);
  view->fleetSize = Label("FleetSize", p, {0.0f, valueY}, {200.0f, 32.0f}, 22, kInk, true);
  InfoButton(p, {105.0f, captionY})->onClick.Subscribe(view, &ShippingDepotViewController::ShowFleetSizeInfo);
  view->utilizationText = Label("UtilizationText", p, {210.0f, captionY}, {200.0f, 28.0f}, 18, kInk);
  GameObject* sliderObject = Element("UtilizationSlider", p, {210.0f, valueY}, {180.0f, 22.0f});
  SlicedImage(sliderObject, "Views/Button", kTrack)->raycastTarget = false;
  // The fill lies in an area stretched over the whole track, so the slider can size it as a share
  // of the full 180 units: a value of 0.5 covers 90.
  GameObject* area = Fill("FillArea", sliderObject->transform());
  GameObject* fill = Fill("Fill", area->transform());
  SlicedImage(fill, "Views/Button", kFill)->raycastTarget = false;
  auto* slider = sliderObject->AddComponent<engine::ui::Slider>();
  slider->SetFillRect(Rt(fill));
  // The value is a fraction, not a percentage: a depot loaded to 75 percent is shown with 0.75.
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(1.0f);
  slider->SetInteractable(false);  // it shows the depot's load; the player does not set it
  slider->transition = engine::ui::Transition::None;
  view->utilizationSlider = slider;

  // The values are 32 high, so they end 16 below valueY, and the list starts 8 units lower. On a
  // 360 high page it runs from y = 60 down to -180.
  const float listTop = valueY - 24.0f;
  const float listBottom = -kHalfHeight;
  // The list is placed by its middle, so both edges are turned into a centre and a height: 60 and
  // -180 give -60 and 240.
  MadeList list = MakeList(p, {0.0f, (listTop + listBottom) / 2.0f}, {kListWidth, listTop - listBottom});
  view->scroller = list.scroll;
  view->content = list.content;
}

// The cell: an owned vehicle's part and the hire part; each made cell shows one.
void BuildVehicleCell(GameObject& root) {
  // The root is the cell's middle; the list places it.
  Transform* t = Element("Cell", root.transform(), {0.0f, 0.0f},
                         {kCellWidth, ShippingDepotViewController::kCellHeight - 6.0f})->transform();

  // This part and the hire part stretch over the same cell and neither is switched off here, so
  // whoever fills a cell has to hide one of them or they overlap.
  GameObject* vehiclePart = Fill("Vehicle", t);
  auto* cell = vehiclePart->AddComponent<VehicleCellView>();
  Transform* v = vehiclePart->transform();
  // Made before the other children, so that the picture, texts and button are drawn over it.
  GameObject* bg = Fill("Background", v);
  SlicedImage(bg, "Views/Panel", kEvenRow)->raycastTarget = false;
  cell->bg = bg;
  // In a 600 wide cell the picture's middle is at x = -244 and it reaches -202; the texts begin at
  // -200, just clear of it.
  cell->vehicleImage = Picture(Element("VehicleImage", v, {-kCellWidth / 2.0f + 56.0f, 0.0f}, {84.0f, 84.0f}));
  cell->nameText = Label("Name", v, {-50.0f, 20.0f}, {300.0f, 36.0f}, 24, kInk, true);
  cell->capacityText = Label("Capacity", v, {-50.0f, -20.0f}, {300.0f, 30.0f}, 20, kInk);
  MadeButton upgrade = MakeButton("UpgradeButton", v, {kCellWidth / 2.0f - 100.0f, 0.0f}, {170.0f, 64.0f},
                                  ColorConstants::customBlue);
  upgrade.label->fontSize = 22;
  upgrade.button->onClick.Subscribe(cell, &VehicleCellView::OnPressUpgradeBtn);
  cell->upgradeBtn = upgrade.object;
  cell->upgradeText = upgrade.label;
  engine::ui::Text* maxLevel =
      Label("MaxLevel", v, {kCellWidth / 2.0f - 100.0f, 0.0f}, {180.0f, 40.0f}, 22, kGreen, true);
  cell->maxLevelText = maxLevel;
  // The text shares the upgrade button's place, so it starts hidden; showing it calls for hiding
  // the button.
  maxLevel->gameObject()->SetActive(false);

  GameObject* hirePart = Fill("Hire", t);
  auto* hire = hirePart->AddComponent<HireVehicleCellView>();
  MadeButton hireButton = MakeButton("HireButton", hirePart->transform(), {0.0f, 0.0f}, {320.0f, 72.0f}, kGreen);
  hireButton.label->fontSize = 24;
  // Hiring goes to this part's own view, apart from the upgrade press that VehicleCellView
  // handles.
  hireButton.button->onClick.Subscribe(hire, &HireVehicleCellView::OnPressHireBtn);
  hire->hireNewVehicleText = hireButton.label;
}

// --- The hire and upgrade page ------------------------------------------------------------

void BuildUpgradePage(GameObject& root) {
  auto* view = root.AddComponent<VehicleUpgradeViewController>();
  view->cellView = kUpgradeRowTemplate;
  Transform* p = root.transform();
  view->headerText = Label("Header", p, {0.0f, kHalfHeight - 22.0f}, {600.0f, 40.0f}, 28, kInk, true);
  const float listTop = kHalfHeight - 48.0f;
  // Only a header stands above this list, so it starts higher than the depot page's: on a 360 high
  // page it runs from y = 132 to -180, which gives a centre of -24 and a height of 312.
  MadeList list = MakeList(p, {0.0f, (listTop - kHalfHeight) / 2.0f}, {kListWidth, listTop + kHalfHeight});
  view->scrollRect = list.scroll;
  view->content = list.content;
}

void BuildUpgradeRow(GameObject& root) {
  auto* row = root.AddComponent<VehicleUpgardeCellView>();
  // The root is the row's middle; the list places it.
  Transform* t = Element("Row", root.transform(), {0.0f, 0.0f},
                         {kCellWidth, VehicleUpgradeViewController::kRowHeight - 6.0f})->transform();
  GameObject* bg = Fill("Background", t);
  SlicedImage(bg, "Views/Panel", kEvenRow)->raycastTarget = false;
  row->bg = bg;
  row->vehicleImage = Picture(Element("VehicleImage", t, {-kCellWidth / 2.0f + 56.0f, 0.0f}, {84.0f, 84.0f}));
  // Narrower than in the depot's cell, since the cost column on the right is 180 wide: in a 600
  // wide row the name ends at x = 80 and the cost begins at 110.
  row->nameText = Label("Name", t, {-60.0f, 20.0f}, {280.0f, 36.0f}, 24, kInk, true);
  row->capacityText = Label("Capacity", t, {-60.0f, -20.0f}, {280.0f, 30.0f}, 20, kInk);
  const float right = kCellWidth / 2.0f - 100.0f;
  row->costText = Label("Cost", t, {right, 28.0f}, {180.0f, 30.0f}, 22, kInk, true);
  // The button reaches up to y = 12 and the cost's box down to 13, so making either taller makes
  // them overlap.
  MadeButton buy = MakeButton("UpgradeButton", t, {right, -16.0f}, {170.0f, 56.0f}, ColorConstants::customBlue);
  buy.label->fontSize = 22;
  buy.button->onClick.Subscribe(row, &VehicleUpgardeCellView::OnPressUpgradeBtn);
  // The row sets the colour itself: blue when the cash covers the price, grey when not.
  buy.button->transition = engine::ui::Transition::None;
  row->upgradeBtn = buy.button;
  // MakeButton's result is not used for the image; it is taken from the button's own object, so
  // the row can recolour it.
  row->upgradeBtnImage = buy.button->gameObject()->GetComponent<engine::ui::Image>();
  row->upgradeText = buy.label;
}

// --- The warning dialog -------------------------------------------------------------------

void BuildWarningView(GameObject& root) {
  auto* view = root.AddComponent<ShippingDepotWarningView>();
  // The panel helper returns the dialog's button, and its press is wired to the view here.
  BuildWarningPanel(root, *view).button->onClick.Subscribe(view, &ShippingDepotWarningView::OnPressCloseBtn);
}

}  // namespace

void RegisterDepotMenus() {
  UseGameSprites();
  // The flag tells the two pages of sub-tab 1 apart: false gives the depot page's path, true that
  // of the hire and upgrade page.
  engine::Templates::Register(tabs_scene::BuildPageTemplatePath(1, false), BuildDepotPage);
  engine::Templates::Register(tabs_scene::BuildPageTemplatePath(1, true), BuildUpgradePage);
  engine::Templates::Register(kVehicleCellTemplate, BuildVehicleCell);
  engine::Templates::Register(kUpgradeRowTemplate, BuildUpgradeRow);
  engine::Templates::Register(kWarningViewTemplate, BuildWarningView);
}

}  // namespace depot_menus_scene
