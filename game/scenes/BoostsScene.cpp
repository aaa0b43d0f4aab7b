/*
 * Builds the boosts page with its seven rows and the dialog that announces an available boost. A
 * shared row maker creates the widgets and returns plain pointers; the page builder stores those
 * the view may change in BoostsRef and connects each row's button to its handler. Rows without a
 * price or a name hide the unused widgets and leave them out of the refs. Price and remaining time
 * share the right side of a row, so a row must show one or the other.
 */
#include "game/scenes/BoostsScene.h"

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/BoostNotificationView.h"
#include "game/ui/BoostsEventHandler.h"
#include "game/ui/BoostsRef.h"
#include "game/ui/BoostsViewController.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/NotificationViewType.h"

namespace boosts_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kRowColor(0.98f, 0.88f, 0.62f, 1.0f);
const Color kSpinColor(0.91f, 0.45f, 0.35f, 1.0f);
const Color kWarpColor(0.62f, 0.52f, 0.86f, 1.0f);
const Color kBirdsColor(0.25f, 0.725f, 0.517f, 1.0f);
const Color kRunningColor(237.0f / 255.0f, 203.0f / 255.0f, 69.0f / 255.0f, 1.0f);
const Color kShadow(0.0f, 0.0f, 0.0f, 0.18f);

constexpr vec2 kPanelSize{680.0f, 510.0f};
constexpr vec2 kRowSize{640.0f, 56.0f};
// Row 1 is 56 high, so its top edge is at 176 + 28 = 204, just below the header's box, which ends
// at 230 - 22 = 208.
constexpr float kFirstRowY = 176.0f;  // under the header band
// The row height of 56 plus a gap of 6. Row 7 is centred at 176 - 6 * 62 = -196 and ends at -224,
// inside the panel's edge at -255; an eighth row would not fit.
constexpr float kRowPitch = 62.0f;

// What one row's template gives its view: the handles the refs take.
struct Row {
  // Plain pointers for passing on within the builder. The objects belong to the scene, and what
  // has to last is copied into the handles of the refs.
  engine::ui::Button* button;
  engine::ui::Image* background;
  engine::ui::Text* name;
  engine::ui::Text* detail;
  GameObject* woolIcon;
  engine::ui::Text* woolCount;
  engine::ui::Text* timeLeft;
};

// A boost row: the whole row is its button ("BoostRow<n>"), with the boost's picture on the
// left, name and detail in the middle and the golden-wool price (or the time left) on the
// right.
Row MakeRow(int number, Transform* panel, const char* icon, Color color) {
  const std::string name = "BoostRow" + std::to_string(number);
  // Rows count from 1, so row 3 is centred at 176 - 2 * 62 = 52.
  GameObject* object = Element(name.c_str(), panel, {0.0f, kFirstRowY - kRowPitch * float(number - 1)}, kRowSize);
  Row row{};
  row.background = SlicedImage(object, "Views/Button", color);
  row.button = object->AddComponent<engine::ui::Button>();
  // The background must exist before this, as the button uses it as its target graphic.
  row.button->SetTargetGraphic(row.background);
  Transform* t = object->transform();
  FittedPicture("Icon", t, {-288.0f, 0.0f}, {52.0f, 52.0f}, std::string("Boosts/") + icon);
  // Name and detail take the row's middle, from the picture to the price.
  row.name = Label("Name", t, {-50.0f, 13.0f}, {400.0f, 26.0f}, 20, kInk, true);
  // Name and detail are both 26 high and sit at 13 and -13, so their boxes meet at the row's
  // middle without overlapping.
  row.detail = Label("Detail", t, {-50.0f, -13.0f}, {400.0f, 26.0f}, 15, kInk);
  row.woolIcon = FittedPicture("WoolIcon", t, {200.0f, 0.0f}, {36.0f, 36.0f}, icons_scene::kGoldenWool)->gameObject();
  row.woolCount = Label("WoolCount", t, {262.0f, 0.0f}, {80.0f, 40.0f}, 24, kInk, true);
  // Covers x from 156 to 316, the same ground as the wool icon (182 to 218) and the count (222 to
  // 302).
  row.timeLeft = Label("TimeLeft", t, {236.0f, 0.0f}, {160.0f, 56.0f}, 15, kInk, true);
  // Starts hidden so that it doesn't lie over the price; whoever shows it has to hide the price's
  // icon and count.
  row.timeLeft->gameObject()->SetActive(false);
  return row;
}

// The two shadow images of rows 1 and 2: set here, not driven by the view.
GameObject* Shadow(const char* name, Transform* row, vec2 at, vec2 size) {
  GameObject* shadow = Element(name, row, at, size);
  // The shadow is a child of the row's button and would take its taps if it were a raycast target.
  SlicedImage(shadow, "Views/Panel", kShadow)->raycastTarget = false;
  return shadow;
}

void BuildBoostsPage(GameObject& root) {
  auto* refs = root.AddComponent<BoostsRef>();
  // Added without keeping the pointer, since nothing is handed to it here. The handler is kept
  // because the buttons subscribe to it.
  root.AddComponent<BoostsViewController>();
  auto* handler = root.AddComponent<BoostsEventHandler>();

  GameObject* panel = Element("Panel", root.transform(), {0, 45}, kPanelSize);
  SlicedImage(panel, "Views/Panel", kPanel);
  Transform* p = panel->transform();
  refs->headerText = Label("Header", p, {0, 230}, {460, 44}, 30, kInk, true);

  GameObject* close = Element("BoostsCloseButton", p, {-300, 230}, {44, 44});
  auto* closeImage = SlicedImage(close, "Views/Button", kRed);
  // Put together by hand because this button carries a cross picture, while MakeButton would bring
  // a text label.
  auto* closeButton = close->AddComponent<engine::ui::Button>();
  closeButton->SetTargetGraphic(closeImage);
  closeButton->onClick.Subscribe(handler, &BoostsEventHandler::OnCrossClick);
  FittedPicture("Cross", close->transform(), {0, 0}, {34, 34}, "Views/Cross");

  // Which button calls which handler; OnWatchAdsClick has no button.
  Row r1 = MakeRow(1, p, "UnlimitedSheep", kRowColor);
  r1.button->onClick.Subscribe(handler, &BoostsEventHandler::OnUnlimitedSheepProductionClick);
  refs->item1Btn = r1.button;
  refs->item1BgImage = r1.background;
  refs->item1NameText = r1.name;
  refs->item1DetalText = r1.detail;
  refs->item1WoolIcon = r1.woolIcon;
  refs->item1WoolCount = r1.woolCount;
  refs->item1TimeLeft = r1.timeLeft;
  // At -28 the shadow is centred on the row's lower edge. Being 6 high, it reaches 3 units into
  // the gap of 6 before the next row.
  refs->item1LongShadow = Shadow("LongShadow", r1.button->transform(), {0, -28}, {kRowSize.x, 6});
  // Covers just the price column: 160 wide around 236, the same span as the time left.
  refs->item1ShortShadow = Shadow("ShortShadow", r1.button->transform(), {236, -28}, {160, 6});

  Row r2 = MakeRow(2, p, "SpinWheel", kSpinColor);
  r2.button->onClick.Subscribe(handler, &BoostsEventHandler::OnSpinWheelClick);
  refs->item2Btn = r2.button;
  refs->item2BgImage = r2.background;
  refs->item2NameText = r2.name;
  refs->item2DetalText = r2.detail;
  refs->item2TimeLeft = r2.timeLeft;
  // The spin row has no price: its button text stands where the others show theirs.
  r2.woolIcon->SetActive(false);
  // Neither widget goes into the refs, so the view cannot bring them back through those.
  r2.woolCount->gameObject()->SetActive(false);
  // Takes the same box as the row's time left, so these two must not show together either.
  refs->item2VideoText = Label("VideoText", r2.button->transform(), {236, 0}, {160, 56}, 17, Color::White(), true);
  refs->item2LongShadow = Shadow("LongShadow", r2.button->transform(), {0, -28}, {kRowSize.x, 6});
  refs->item2ShortShadow = Shadow("ShortShadow", r2.button->transform(), {236, -28}, {160, 6});

  // One warp row as data. Pointers to members let a single loop fill fields that differ only by
  // their number in BoostsRef.
  struct Warp {
    int number;
    const char* icon;
    void (BoostsEventHandler::*click)();
    engine::Handle<engine::ui::Button> BoostsRef::*btn;
    engine::Handle<engine::ui::Image> BoostsRef::*bg;
    engine::Handle<engine::ui::Text> BoostsRef::*name;
    engine::Handle<engine::ui::Text> BoostsRef::*detail;
    engine::Handle<GameObject> BoostsRef::*woolIcon;
    engine::Handle<engine::ui::Text> BoostsRef::*woolCount;
  };
  // Within an entry, the row number, the handler and the item fields must belong together. The
  // compiler can't catch a mix-up, because the fields for rows 3, 4 and 5 have the same types: a
  // wrong name would make the view update another row.
  const Warp warps[] = {
      {3, "Warp1Hour", &BoostsEventHandler::OnWARP1HourClick, &BoostsRef::item3Btn, &BoostsRef::item3BgImage,
       &BoostsRef::item3NameText, &BoostsRef::item3DetalText, &BoostsRef::item3WoolIcon, &BoostsRef::item3WoolCount},
      {4, "Warp4Hour", &BoostsEventHandler::OnWARP4HourClick, &BoostsRef::item4Btn, &BoostsRef::item4BgImage,
       &BoostsRef::item4NameText, &BoostsRef::item4DetalText, &BoostsRef::item4WoolIcon, &BoostsRef::item4WoolCount},
      {5, "Warp8Hour", &BoostsEventHandler::OnWARP8HoursClick, &BoostsRef::item5Btn, &BoostsRef::item5BgImage,
       &BoostsRef::item5NameText, &BoostsRef::item5DetalText, &BoostsRef::item5WoolIcon, &BoostsRef::item5WoolCount},
  };
  for (const Warp& w : warps) {
    Row row = MakeRow(w.number, p, w.icon, kWarpColor);
    row.button->onClick.Subscribe(handler, w.click);
    // The dot binds tighter than the member-pointer operator, so this reads the pointer from the
    // table entry first and then applies it to refs.
    refs->*w.btn = row.button;
    refs->*w.bg = row.background;
    refs->*w.name = row.name;
    refs->*w.detail = row.detail;
    refs->*w.woolIcon = row.woolIcon;
    // The warp entries have no field for the time left, so that label stays hidden and the price
    // keeps its place.
    refs->*w.woolCount = row.woolCount;
  }

  Row r6 = MakeRow(6, p, "UnlimitedBirds", kBirdsColor);
  r6.button->onClick.Subscribe(handler, &BoostsEventHandler::OnUnlimitedBirdsClick);
  refs->item6Btn = r6.button;
  refs->item6BgImage = r6.background;
  refs->item6NameText = r6.name;
  refs->item6DetalText = r6.detail;
  refs->item6WoolIcon = r6.woolIcon;
  refs->item6WoolCount = r6.woolCount;
  // Like rows 1, 2 and 7, this one hands over its time left, so the view can swap it with the
  // price.
  refs->item6TimeLeft = r6.timeLeft;

  // The running bonus row has one text: its detail says the factor and the minutes.
  Row r7 = MakeRow(7, p, "RunningBonus", kRunningColor);
  r7.button->onClick.Subscribe(handler, &BoostsEventHandler::OnRunningBonusClick);
  // The name is not stored in the refs, so it stays hidden whatever the view does through them.
  r7.name->gameObject()->SetActive(false);
  refs->item7Btn = r7.button;
  refs->item7BgImage = r7.background;
  refs->item7DetalText = r7.detail;
  refs->item7WoolIcon = r7.woolIcon;
  refs->item7WoolCount = r7.woolCount;
  refs->item7TimeLeft = r7.timeLeft;
  // No click sounds added: the handlers play the normal or the refused one themselves.
}

void BuildBoostAvailableView(GameObject& root) {
  auto* view = root.AddComponent<BoostNotificationView>();
  // Receives the view along with the root and returns the panel's button, so connecting the press
  // is what remains to be done here.
  MadeButton ok = BuildWarningPanel(root, *view);
  ok.button->onClick.Subscribe(view, &BoostNotificationView::OnPressCloseBtn);
  AddClickSounds(root);
}

}  // namespace

void RegisterBoostViews() {
  // Both builders name sprites by path, so the sprites must be known before either template is
  // built.
  UseGameSprites();
  engine::Templates::Register(HudViewTemplatePath(HudView::BoostsNewView), BuildBoostsPage);
  engine::Templates::Register(
      "NotificationViews/" +
          std::string(NotificationViewTypeName(NotificationViewType::BoostAvailableNotificationView)),
      BuildBoostAvailableView);
}

}  // namespace boosts_scene
