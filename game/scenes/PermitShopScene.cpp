/*
 * Makes the permit shop's interface templates, its icon list and its building on the farm. The tab
 * page is built without cells: it gets an empty container and the path of the cell template, and
 * its controller works from those. A cell carries a component with pointers to its parts, and its
 * buy button calls back into that component. The building is a set of plain solids in local
 * coordinates, and the call that makes it also refills the icon list when one exists.
 */
#include "game/scenes/PermitShopScene.h"

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/offers/PermitShopController.h"
#include "game/scenes/FarmScene.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/ModelParts.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/PermitCellRefs.h"
#include "game/ui/PermitShopNotificatioView.h"
#include "game/ui/PermitShopViewController.h"
#include "game/ui/UIIconsData.h"

namespace permit_shop_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kBand(0.55f, 0.36f, 0.62f, 1.0f);
const Color kCellBack(0.98f, 0.92f, 0.80f, 1.0f);
const Color kReduction(0.80f, 0.32f, 0.27f, 1.0f);

// The shop's colours in the world.
const Color kShopWall(0.86f, 0.78f, 0.62f, 1.0f);
const Color kShopRoof(0.48f, 0.30f, 0.55f, 1.0f);
const Color kAwning(0.92f, 0.86f, 0.30f, 1.0f);
const Color kSign(0.96f, 0.94f, 0.88f, 1.0f);
const Color kSeal(0.80f, 0.22f, 0.20f, 1.0f);
const Color kDoor(0.30f, 0.20f, 0.12f, 1.0f);
const Color kFoundation(0.62f, 0.60f, 0.56f, 1.0f);

constexpr vec2 kPageSize{680.0f, 510.0f};
constexpr vec2 kCellSize{640.0f, 132.0f};

// `at` is still the centre of the text's box; only the text inside moves to the left. A cell's
// name at x -40, 320 wide, therefore starts at -200, 10 to the right of the icon's edge.
engine::ui::Text* LeftText(const char* name, Transform* parent, vec2 at, vec2 size, int fontSize, bool bold = false) {
  engine::ui::Text* text = Label(name, parent, at, size, fontSize, kInk, bold);
  text->alignment = engine::TextAnchor::MiddleLeft;
  return text;
}

void BuildCell(GameObject& root) {
  auto* cell = root.AddComponent<PermitCellRefs>();
  GameObject* back = Element("Back", root.transform(), {0, 0}, kCellSize);
  SlicedImage(back, "Views/Panel", kCellBack)->raycastTarget = false;
  Transform* p = back->transform();
  // Permit 1's icon is just the starting picture; the image is kept in the cell's component so
  // that another permit's icon can replace it.
  cell->iconImage = Picture("Icon", p, {-260, 0}, {100, 100}, PermitIconSprite(1));
  cell->nameText = LeftText("Name", p, {-40, 38}, {320, 40}, 24, true);
  cell->descriptionText = LeftText("Description", p, {-40, -12}, {320, 60}, 17);
  cell->reductionText = Label("Reduction", p, {-260, -44}, {90, 30}, 20, kReduction, true);

  MadeButton buy = MakeButton("PermitBuyButton", p, {230, 0}, {150, 70}, kGreen);
  buy.button->onClick.Subscribe(cell, &PermitCellRefs::BuyPermit);
  Picture("Icon", buy.object->transform(), {-45, 0}, {40, 40}, icons_scene::kGoldenWool);
  // Makes room for the wool icon inside the button. The icon covers x -65 to -25, and the label,
  // 90 wide and centred at 18, now runs from -27 to 63, inside the button's right edge at 75.
  auto* price = Rt(buy.label->gameObject());
  price->SetAnchoredPosition({18, 0});
  price->SetSizeDelta({90, 56});
  cell->priceText = buy.label;
  cell->buyButton = buy.object;

  // Shares the buy button's spot, so the two are alternatives: a new cell shows the button and
  // hides the stamp.
  engine::ui::Image* stamp = Picture("PurchasedStamp", p, {230, 0}, {120, 120}, kStampSprite);
  cell->purchasedImage = stamp;
  stamp->gameObject()->SetActive(false);
}

void BuildPermitShopPage(GameObject& root) {
  auto* view = root.AddComponent<PermitShopViewController>();
  // The page stores a path, not a cell, so it has to be the one that RegisterPermitShopViews
  // registers.
  view->permitCell = kCellTemplate;
  GameObject* panel = Element("Panel", root.transform(), {0, 45}, kPageSize);
  SlicedImage(panel, "Views/Panel", kPanel);
  Transform* p = panel->transform();
  view->headerText = Label("Heading", p, {0, 222}, {480, 44}, 30, kInk, true);

  GameObject* close = Element("PermitShopCloseButton", p, {292, 212}, {60, 60});
  auto* closeImage = SlicedImage(close, "Views/Button", kRed);
  auto* closeButton = close->AddComponent<engine::ui::Button>();
  closeButton->SetTargetGraphic(closeImage);
  closeButton->onClick.Subscribe(view, &PermitShopViewController::CloseBtnPressed);
  Picture("Cross", close->transform(), {0, 0}, {40, 40}, "Views/Cross");

  // The cells stand one under the other from the container's top (the page places them).
  GameObject* container = Element("PermitCells", p, {0, 118}, {kCellSize.x, 10});
  view->permitCellContainer = container->transform();
  AddClickSounds(root);
}

void BuildIntroductionView(GameObject& root) {
  auto* view = root.AddComponent<PermitShopNotificatioView>();
  // The shared helper lays out the dialog and returns its parts; what remains is to hand the texts
  // to the view and connect the button.
  const IntroDialog dialog = BuildIntroDialog(root, kBand, "Permit", PermitIconSprite(1), "PermitNotificationButton");
  view->titleText = dialog.title;
  view->bodyText = dialog.body;
  view->btnText = dialog.button.label;
  dialog.button.button->onClick.Subscribe(view, &PermitShopNotificatioView::OnPressCloseBtn);
  AddClickSounds(root);
}

// --- The building -------------------------------------------------------------------------

void BuildShopModel(Transform* shop) {
  using namespace model_parts;
  // Heights build up from y 0: the foundation ends at 0.3, the walls at 3.1 and the roof's ridge
  // at 4.5. Later parts are placed from these values, so a change here moves them along.
  const float w = 5.0f, d = 4.2f, wall = 2.8f, base = 0.3f;
  Box("Foundation", shop, {0, 0, 0}, {w + 0.8f, base, d + 0.8f}, kFoundation);
  Walls("Walls", shop, {0, base, 0}, {w, wall, d}, kShopWall);
  // The roof is larger than the walls, so it overhangs by 0.25 at the gable ends and 0.35 at the
  // eaves.
  MeshPart("Roof", shop, GableRoof(w + 0.5f, d + 0.7f, 1.4f, base + wall), kShopRoof);
  // The front faces the farm's camera (-z): the door, a striped awning and the sign with
  // its red seal.
  Box("Door", shop, {-1.2f, base, -d * 0.5f - 0.05f}, {1.0f, 1.7f, 0.1f}, kDoor);
  // Its centre lies half its depth in front of the wall, so its back is flush with the wall at z
  // -2.1.
  Box("Counter", shop, {1.0f, base, -d * 0.5f - 0.3f}, {2.2f, 1.0f, 0.6f}, kShopRoof);
  // Strips 0.55 wide at steps of 0.55 touch without gaps, from x -0.025 to 2.175, roughly the
  // counter's width. Odd and even strips alternate in colour.
  for (int k = 0; k < 4; ++k)
    Box("Awning", shop, {0.25f + 0.55f * float(k), base + 2.0f, -d * 0.5f - 0.45f}, {0.55f, 0.12f, 0.9f},
        k % 2 ? kSign : kAwning);
  Box("Sign", shop, {0, base + wall + 1.45f, -d * 0.2f}, {2.6f, 0.9f, 0.15f}, kSign);
  // Ball takes a centre, not a base. Its y of 5.0 is the sign's middle, and its back sinks 0.015
  // into the sign's front so that no gap shows.
  Ball("Seal", shop, {0.9f, base + wall + 1.9f, -d * 0.2f - 0.12f}, {0.45f, 0.45f, 0.12f}, kSeal);
}

}  // namespace

std::string PermitIconSprite(int permit) { return "Permits/Permit" + std::to_string(permit); }

void RegisterPermitShopViews() {
  UseGameSprites();
  engine::Templates::Register(kCellTemplate, BuildCell);
  engine::Templates::Register(HudViewTemplatePath(HudView::PermitShopView), BuildPermitShopPage);
  engine::Templates::Register(
      "NotificationViews/" + std::string(NotificationViewTypeName(NotificationViewType::PermitShopView)),
      BuildIntroductionView);
}

// Clearing first keeps repeated calls from piling up entries. The list counts from 0 and the
// permits from 1, so entry 0 is permit 1.
void FillPermitIcons(UIIconsData& icons) {
  UseGameSprites();
  icons.PermitIconSprites.clear();
  for (int i = 1; i <= kPermitIcons; ++i) icons.PermitIconSprites.push_back(engine::ui::Sprites::Find(PermitIconSprite(i)));
}

// Without a UIIconsData instance the icons are skipped and the building is still made. The
// object's own transform serves as the controller's `building`, so the controller acts on the
// whole shop, foundation included.
PermitShopController* BuildPermitShop(Transform* parent, const glm::vec3& position) {
  if (UIIconsData* icons = UIIconsData::Instance()) FillPermitIcons(*icons);
  GameObject* object = FarmScene::Empty("PermitShop", parent, position);
  BuildShopModel(object->transform());
  auto* shop = object->AddComponent<PermitShopController>();
  shop->building = object->transform();
  return shop;
}

}  // namespace permit_shop_scene
