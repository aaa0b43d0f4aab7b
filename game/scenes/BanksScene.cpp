/*
 * Builds the piggy bank page, the orb bank page and the bank-level dialog as templates. Each
 * builder adds its view component to the root, creates the widgets and stores in the view the ones
 * it has to change later; texts are mostly left for the view to fill. Both pages share the helpers
 * for a figure with its icon and for the two-line crack button. Registration ties each builder to
 * the path under which its view is looked up.
 */
#include "game/scenes/BanksScene.h"

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/BankLevelNotificationView.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/OrbBankView.h"
#include "game/ui/PiggyBankView.h"

namespace banks_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kCrack(160.0f / 255.0f, 75.0f / 255.0f, 190.0f / 255.0f, 1.0f);
const Color kBand(0.86f, 0.42f, 0.56f, 1.0f);
const Color kDiscount(0.85f, 0.20f, 0.20f, 1.0f);

// A figure beside its icon, the pair centred on `at`.
engine::ui::Text* Figure(const char* name, Transform* parent, vec2 at, const char* icon, int fontSize) {
  // Icon and number hang under one row object, so their offsets hold wherever the row is placed.
  // The number's text alone is returned; the icon stays as built.
  GameObject* row = Element(name, parent, at, {260, 52});
  FittedPicture("Icon", row->transform(), {-90, 0}, {44, 44}, icon);
  return Label("Value", row->transform(), {24, 0}, {200, 48}, fontSize, kInk, true);
}

// The crack button: a caption over its price.
MadeButton CrackButton(const char* name, Transform* parent, vec2 at, engine::ui::Text** caption,
                       engine::ui::Text** price) {
  // Both out pointers are written without a check, so callers must pass real addresses.
  MadeButton crack = MakeButton(name, parent, at, {340, 100}, kCrack);
  auto* label = Rt(crack.label->gameObject());
  // Makes room for the price in the 100-high button: the caption's box now runs from -2 to 42, and
  // the price's, centred at -24 and 40 high, from -44 to -4, so the two don't overlap.
  label->SetAnchoredPosition({0, 20});
  label->SetSizeDelta({320, 44});
  crack.label->fontSize = 26;
  *caption = crack.label;
  *price = Label("Price", crack.object->transform(), {0, -24}, {300, 40}, 24, Color::White(), true);
  return crack;
}

void BuildPiggyBankPage(GameObject& root) {
  auto* view = root.AddComponent<PiggyBankView>();
  GameObject* panel = Element("Panel", root.transform(), {0, 45}, {680, 510});
  SlicedImage(panel, "Views/Panel", kPanel);
  Transform* p = panel->transform();
  view->headerText = Label("Header", p, {0, 205}, {460, 50}, 30, kInk, true);
  FittedPicture("PiggyBankIcon", p, {-220, 110}, {128, 128}, kPiggyBankIcon);
  view->piggyBankDescText = Label("Description", p, {90, 130}, {440, 100}, 19, kInk);
  view->goldenWool = Figure("GoldenWool", p, {-120, 30}, icons_scene::kGoldenWool, 30);

  MadeButton info = MakeButton("BankLevelInfoButton", p, {150, 70}, {220, 40}, kInfoBlue);
  info.button->onClick.Subscribe(view, &PiggyBankView::ShowBankLevelBonusInfo);
  info.label->fontSize = 20;
  // The info button's own label doubles as the level bonus text, so whatever the view writes there
  // appears on the button.
  view->levelBonusText = info.label;
  view->levelGoldenWool = Figure("LevelGoldenWool", p, {150, 25}, icons_scene::kGoldenWool, 26);

  engine::ui::Text* caption = nullptr;
  engine::ui::Text* price = nullptr;
  MadeButton crack = CrackButton("PiggyCrackButton", p, {0, -120}, &caption, &price);
  // A lambda is needed because the call takes a shop index. It captures a plain pointer to the
  // view, so the view's lifetime token goes with it to keep the subscription from outliving the
  // view.
  crack.button->onClick.Subscribe([view] { view->OpenPiggyBank(PiggyBankView::kCrackShopIndex); }, view->LifetimeToken());
  view->buyPiggyBankBtn = crack.button;
  // The button's background is on the same object as the button; the view gets both, so it can
  // change the look as well as the button.
  view->buyPiggyBankImage = crack.object->GetComponent<engine::ui::Image>();
  view->CrackPiggyBankText = caption;
  view->CrackPiggyBankPriceText = price;
  // A child of the price text, so it moves with it. It lies over the crack button and therefore
  // must not be a raycast target, or it would catch taps meant for the button.
  GameObject* line = Element("StrikeThrough", price->transform(), {0, 0}, {110, 4});
  SlicedImage(line, "Views/Panel", Color::White())->raycastTarget = false;
  view->lineObject = line;
  line->SetActive(false);

  // The card gacha's discount: percent, the discounted price and its countdown.
  GameObject* discount = Element("Discount", p, {0, -215}, {600, 60});
  // Three columns 180 wide at -200, 0 and 200 leave gaps of 20 and span -290 to 290, inside the
  // 600-wide row.
  view->discountPercentText = Label("Percent", discount->transform(), {-200, 0}, {180, 50}, 24, kDiscount, true);
  view->discountedPrice = Label("DiscountedPrice", discount->transform(), {0, 0}, {180, 50}, 26, kDiscount, true);
  view->timer = Label("Timer", discount->transform(), {200, 0}, {180, 50}, 22, kInk);
  view->discountObject = discount;
  // Hidden together with the strike-through line: without a discount the plain price stands alone.
  discount->SetActive(false);
  AddClickSounds(root);
}

void BuildOrbBankPage(GameObject& root) {
  auto* view = root.AddComponent<OrbBankView>();
  GameObject* panel = Element("Panel", root.transform(), {0, 45}, {680, 510});
  SlicedImage(panel, "Views/Panel", kPanel);
  Transform* p = panel->transform();
  view->headerText = Label("Header", p, {0, 205}, {460, 50}, 30, kInk, true);
  FittedPicture("OrbBankIcon", p, {-220, 110}, {128, 128}, kOrbBankIcon);
  view->orbBankDescText = Label("Description", p, {90, 130}, {440, 100}, 19, kInk);
  view->orbValue = Figure("BuilderOrbs", p, {0, 20}, icons_scene::kOrbBuilder, 32);
  engine::ui::Text* caption = nullptr;
  engine::ui::Text* price = nullptr;
  MadeButton crack = CrackButton("OrbCrackButton", p, {0, -120}, &caption, &price);
  // Unlike the piggy bank's constant, the index is read from the view at the moment of the press,
  // so a value set after building counts.
  crack.button->onClick.Subscribe([view] { view->OpenOrbBank(view->crackShopIndex); }, view->LifetimeToken());
  view->buyOrbBankBtn = crack.button;
  view->buyOrbBankImage = crack.object->GetComponent<engine::ui::Image>();
  view->CrackOrbBankText = caption;
  view->CrackOrbBankPriceText = price;
  AddClickSounds(root);
}

void BuildBankLevelView(GameObject& root) {
  auto* view = root.AddComponent<BankLevelNotificationView>();
  const vec2 size{600, 460};
  Transform* p = MakePanel(root, size)->transform();
  // The band stays as plain decoration. The view's headerText is the body text further down, so
  // the view has no handle to the band's own text.
  TitleBand(p, size, kBand)->SetText("");
  FittedPicture("Icon", p, {0, 70}, {128, 128}, kPiggyBankIcon);
  // The width is 600 - 60 = 540, a margin of 30 on both sides.
  view->headerText = Label("Body", p, {0, -50}, {size.x - 60, 100}, 22, kInk);
  MadeButton go = MakeButton("BankLevelButton", p, {0, -160}, {280, 80}, kCrack);
  go.button->onClick.Subscribe(view, &BankLevelNotificationView::OnPressNotifyButton);
  view->notifyText = go.label;
  AddClickSounds(root);
}

}  // namespace

void RegisterBankViews() {
  // The builders name their pictures by path, so the sprites are made known before a template can
  // be built.
  UseGameSprites();
  engine::Templates::Register(HudViewTemplatePath(HudView::PiggyBankNewView), BuildPiggyBankPage);
  engine::Templates::Register(HudViewTemplatePath(HudView::OrbBankView), BuildOrbBankPage);
  engine::Templates::Register("NotificationViews/" + std::string(NotificationViewTypeName(NotificationViewType::BankLevelView)),
                              BuildBankLevelView);
}

}  // namespace banks_scene
