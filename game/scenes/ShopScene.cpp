/*
 * Builds the shop's tab page as a tree of UI objects and hands the parts that change later to the
 * ShopView on the page's root. Registration stores only the builder function under the page's
 * template path. When the builder runs, it makes the panel and header, then the scroll list, and
 * then fills the list from the top down with product cells, tags and bank rows. The cells write
 * their handles into the view's product arrays, and a later step finds a cell through them, so the
 * order counts. Clicks go straight to the view's handlers.
 */
#include "game/scenes/ShopScene.h"

#include <array>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/ShopView.h"

namespace shop_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

// The shop's page, in the tab panel's units (its middle the origin): from just above the tab
// bar up to the shop's higher top.
constexpr float kPageBottom = -210.0f;
// Together with the bottom this gives a page 635 units tall whose middle lies at 107.5, which is
// where BuildShopPage puts the panel.
constexpr float kPageTop = 425.0f;
constexpr float kPageWidth = 680.0f;
// Centred at -30 in the 635-unit panel, the list reaches from -300 to 240. Its top stays clear of
// the header, whose lower edge is at 252.5.
constexpr vec2 kListSize{640.0f, 540.0f};
constexpr vec2 kCellSize{240.0f, 220.0f};
constexpr vec2 kBiscuitCellSize{240.0f, 200.0f};
// As wide as both columns of cells with the gap between them: 240 + 10 + 240 = 490, so the bank
// rows line up with the cells' outer edges.
constexpr vec2 kBankSize{490.0f, 170.0f};
// Distance of each column's centre from the middle. Cells 240 wide then run from 5 to 245 on their
// side, which leaves a gap of 10.
constexpr float kCellX = 125.0f;

const Color kCellBack(1.0f, 0.90f, 0.72f, 1.0f);
const Color kBankBack(0.98f, 0.84f, 0.88f, 1.0f);
const Color kOrbBack(0.84f, 0.92f, 0.80f, 1.0f);
const Color kBuy(0.30f, 0.64f, 0.30f, 1.0f);
const Color kBank(160.0f / 255.0f, 75.0f / 255.0f, 190.0f / 255.0f, 1.0f);
const Color kDiscount(0.85f, 0.20f, 0.20f, 1.0f);

// The product pictures by golden-wool cell, then the two biscuit cells.
constexpr std::array<const char*, 4> kWoolIcons = {"Shop/Sackfull", "Shop/Box", "Shop/ShinyBox", "Shop/Wagonload"};
constexpr std::array<const char*, 2> kBiscuitIcons = {"Shop/FieryStrongbox", "Shop/BurningTrunk"};

// A child of the scroll content placed by its centre's distance from the content's top, so
// the cells stay put when the builder-orb area makes the content taller.
GameObject* FromTop(const char* name, Transform* content, float x, float yFromTop, vec2 size) {
  GameObject* object = Element(name, content, {0, 0}, size);
  engine::ui::RectTransform* rect = Rt(object);
  // Both anchors are the same point, the middle of the content's top edge, so the object keeps its
  // size when the content's height changes. Positive y points up, hence the minus below: a
  // yFromTop of 170 becomes -170.
  rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect->SetAnchoredPosition({x, -yFromTop});
  return object;
}

// The buy button of a cell, "ShopBuyButton" and its shop index: the full-price group and the
// discounted group (the struck full price over the discounted one), one of them shown.
void BuyButton(ShopView* view, Transform* cell, int pid, float y, ShopProductModelRefs& refs, bool discountable) {
  const std::string name = "ShopBuyButton" + std::to_string(pid);
  MadeButton buy = MakeButton(name.c_str(), cell, {0, y}, {200, 56}, kBuy);
  // The lambda holds a bare pointer to the view, so the subscription is tied to the view's
  // lifetime token.
  buy.button->onClick.Subscribe([view, pid] { view->BuyButtonClicked(pid); }, view->LifetimeToken());
  // The price texts below take the place of the button's own label, which is blanked so that it
  // doesn't show through them.
  buy.label->SetText("");
  GameObject* original = Fill("Original", buy.object->transform());
  refs.originalBuyButtonObject = original;
  refs.productPriceText = Label("Price", original->transform(), {0, 0}, {190, 44}, 24, Color::White(), true);
  // Cells without a discount stop here, so their refs get neither the discounted group nor its two
  // price texts. Code that goes over such cells must allow for those handles being unset.
  if (!discountable) return;
  GameObject* discounted = Fill("Discounted", buy.object->transform());
  refs.discountedBuyButtonObject = discounted;
  refs.originalPriceText = Label("FullPrice", discounted->transform(), {-50, 0}, {90, 40}, 18, Color::White());
  // A child of the full price, so the bar is centred on that text and moves with it.
  GameObject* line = Element("StrikeThrough", refs.originalPriceText->transform(), {0, 0}, {70, 3});
  SlicedImage(line, "Views/Panel", Color::White())->raycastTarget = false;
  refs.discountedPriceText = Label("DiscountedPrice", discounted->transform(), {40, 0}, {110, 44}, 24, Color::White(), true);
  // The full-price group is the one shown at first. Both groups fill the whole button, so showing
  // one means hiding the other.
  discounted->SetActive(false);
}

// Shop indices count from 1, while the view's product array and the picture table count from 0:
// index 3 uses slot 2 and "Shop/ShinyBox". The table has pictures for 1 to 4 only, and an index of
// 0 would wrap round to a huge slot number.
void GoldenWoolCell(ShopView* view, Transform* content, int pid, float x, float yFromTop) {
  ShopProductModelRefs& refs = view->shopProducts[static_cast<std::size_t>(pid - 1)];
  const std::string name = "ShopProduct" + std::to_string(pid);
  GameObject* cell = FromTop(name.c_str(), content, x, yFromTop, kCellSize);
  SlicedImage(cell, "Views/Panel", kCellBack);
  Transform* c = cell->transform();
  refs.productNameText = Label("Name", c, {0, 88}, {220, 34}, 20, kInk, true);
  refs.productIcon = FittedPicture("Icon", c, {0, 28}, {96, 84}, kWoolIcons[static_cast<std::size_t>(pid - 1)]);
  GameObject* amount = Element("Amount", c, {0, -36}, {200, 36});
  FittedPicture("Icon", amount->transform(), {-60, 0}, {30, 30}, icons_scene::kGoldenWool);
  refs.productAmountText = Label("Value", amount->transform(), {16, 0}, {140, 34}, 22, kInk, true);
  // The card gacha's discount: its percent over the icon and the time left under the name.
  GameObject* percent = Element("DiscountPercent", c, {-70, 50}, {96, 30});
  SlicedImage(percent, "Views/Panel", kDiscount)->raycastTarget = false;
  refs.discountPercentText = Label("Value", percent->transform(), {0, 0}, {92, 28}, 16, Color::White(), true);
  refs.discountPercentObject = percent;
  percent->SetActive(false);
  refs.timer = Label("Timer", c, {60, 50}, {110, 26}, 15, kDiscount);
  BuyButton(view, c, pid, -80, refs, true);
}

// Takes a position in the biscuit arrays, not a shop index. The position picks the slot and the
// picture, and the view's table turns it into the shop index used for the object's name and its
// clicks. These cells have no discount, so the percent and timer refs are left unset.
void BiscuitCell(ShopView* view, Transform* content, int i, float x, float yFromTop) {
  ShopProductModelRefs& refs = view->biscuitProducts[static_cast<std::size_t>(i)];
  const int pid = ShopView::kBiscuitShopIndices[static_cast<std::size_t>(i)];
  const std::string name = "ShopProduct" + std::to_string(pid);
  GameObject* cell = FromTop(name.c_str(), content, x, yFromTop, kBiscuitCellSize);
  SlicedImage(cell, "Views/Panel", kCellBack);
  Transform* c = cell->transform();
  refs.productNameText = Label("Name", c, {0, 78}, {220, 34}, 20, kInk, true);
  refs.productIcon = FittedPicture("Icon", c, {-50, 20}, {84, 76}, kBiscuitIcons[static_cast<std::size_t>(i)]);
  FittedPicture("BiscuitIcon", c, {30, 20}, {30, 30}, icons_scene::kBiscuit);
  refs.productAmountText = Label("Amount", c, {74, 20}, {70, 34}, 22, kInk, true);
  BuyButton(view, c, pid, -66, refs, false);
}

// A bank's row: its picture, name, content and an info line, and its button.
GameObject* BankRow(const char* name, Transform* content, float yFromTop, Color back, const char* icon,
                    const char* valueIcon, engine::Handle<engine::ui::Text>& title, engine::Handle<engine::ui::Text>& value,
                    engine::Handle<engine::ui::Text>& info, MadeButton& button, const char* buttonName) {
  // The texts go straight into the caller's handles, and the button goes out through its own
  // reference so that the caller can subscribe the click handler that belongs to this bank.
  GameObject* row = FromTop(name, content, 0, yFromTop, kBankSize);
  SlicedImage(row, "Views/Panel", back);
  Transform* r = row->transform();
  FittedPicture("Icon", r, {-175, 0}, {120, 120}, icon);
  title = Label("Title", r, {20, 55}, {260, 36}, 24, kInk, true);
  GameObject* figure = Element("Value", r, {20, 8}, {220, 40});
  FittedPicture("Icon", figure->transform(), {-70, 0}, {32, 32}, valueIcon);
  value = Label("Value", figure->transform(), {16, 0}, {160, 38}, 24, kInk, true);
  info = Label("Info", r, {20, -34}, {260, 28}, 16, kInk);
  button = MakeButton(buttonName, r, {175, -50}, {120, 56}, kBank);
  button.label->SetText(">");
  return row;
}

void BuildShopPage(GameObject& root) {
  auto* view = root.AddComponent<ShopView>();
  const float height = kPageTop - kPageBottom;
  GameObject* panel = Element("Panel", root.transform(), {0.0f, (kPageTop + kPageBottom) / 2.0f}, {kPageWidth, height});
  SlicedImage(panel, "Views/Panel", kPanel);
  Transform* p = panel->transform();
  // Children of the panel are placed from its middle, so half the height is its top edge: 317.5 -
  // 40 puts the header and the gems button at 277.5.
  view->headerText = Label("Header", p, {0, height / 2 - 40}, {460, 50}, 32, kInk, true);
  MadeButton freeGems = MakeButton("FreeGemsButton", p, {250, height / 2 - 40}, {140, 48}, kInfoBlue);
  freeGems.button->onClick.Subscribe(view, &ShopView::FreeGemsButtonClicked);
  freeGems.label->fontSize = 18;
  view->freeGemsText = freeGems.label;
  view->freeGemsButton = freeGems.object;
  freeGems.object->SetActive(false);  // no free offers in the shop

  GameObject* list = Element("MarketItemsScroll", p, {0, -30}, kListSize);
  SlicedImage(list, "Views/Panel", kPanel);  // takes the drags between the cells
  // The rows below reach down to 1177 units from the content's top, while the list shows 540 at a
  // time. The mask cuts off what lies outside, and the scroll rect moves the content up and down
  // without passing its ends.
  list->AddComponent<engine::ui::Mask>();
  auto* scroll = list->AddComponent<engine::ui::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ui::MovementType::Clamped;
  GameObject* contentObject = GameObject::Create("Content", list->transform(), std::make_unique<engine::ui::RectTransform>());
  engine::ui::RectTransform* content = Rt(contentObject);
  content->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  // With the pivot on the top edge like the anchors, a change of height grows the content
  // downwards and leaves in place the edge that FromTop measures from.
  content->SetPivot({0.5f, 1.0f});
  content->SetAnchoredPosition({0, 0});
  content->SetSizeDelta({ShopView::kContentWidth, ShopView::kContentHeight});
  scroll->SetContent(content);
  view->marketItemsScroll = scroll;
  view->scrollArea = content;
  Transform* c = contentObject->transform();

  // Golden wool: two rows of two, the tags on the shiny box and the wagonload.
  view->marketText = Label("MarketHeader", FromTop("Market", c, 0, 28, {480, 44})->transform(), {0, 0}, {480, 44}, 26, kInk, true);
  // Odd indices go to the left column and even ones to the right. The cells are 220 tall, so the
  // rows cover 60 to 280 and 310 to 530.
  for (int pid = 1; pid <= 4; ++pid)
    GoldenWoolCell(view, c, pid, pid % 2 == 1 ? -kCellX : kCellX, pid <= 2 ? 170.0f : 420.0f);
  // The tag is 32 tall and spans 282 to 314, so it fills the gap between the rows and laps over
  // the top edge of the cell below. Both tags are made after the cells they overlap.
  GameObject* popular = FromTop("MostPopularTag", c, -kCellX, 298, {150, 32});
  auto* popularImage = popular->AddComponent<engine::ui::Image>();
  popularImage->SetSprite("Shop/MostPopularTag");
  popularImage->raycastTarget = false;
  view->mostPopularTagText = Label("Text", popular->transform(), {0, 0}, {140, 30}, 15, Color::White(), true);
  GameObject* best = FromTop("BestValueTag", c, kCellX, 298, {150, 32});
  auto* bestImage = best->AddComponent<engine::ui::Image>();
  bestImage->SetSprite("Shop/BestValueTag");
  bestImage->raycastTarget = false;
  view->bestValueTagText = Label("Text", best->transform(), {0, 0}, {140, 30}, 15, Color::White(), true);
  // The shiny box's biscuits, beside its golden wool.
  Transform* shiny = view->shopProducts[2].productNameText->transform()->parent();
  // The cell is reached through the name label that GoldenWoolCell stored in slot 2, so this can
  // run only after the loop above.
  GameObject* extra = Element("Biscuits", shiny, {70, 28}, {80, 34});
  FittedPicture("Icon", extra->transform(), {-20, 0}, {28, 28}, icons_scene::kBiscuit);
  view->superCrateBiscuitsText = Label("Value", extra->transform(), {18, 0}, {44, 32}, 20, kInk, true);

  // Golden biscuits.
  view->goldenBiscuitsHeaderText =
      Label("Header", FromTop("GoldenBiscuitsHeader", c, 0, 552, {480, 40})->transform(), {0, 0}, {480, 40}, 24, kInk, true);
  // The picture table has two entries, so the cell count must not exceed 2.
  for (int i = 0; i < ShopView::kBiscuitCells; ++i) BiscuitCell(view, c, i, i == 0 ? -kCellX : kCellX, 674);

  // The banks.
  MadeButton piggy{};
  // The returned row is not kept, so the view holds the piggy bank's texts but no handle to the
  // row as a whole.
  BankRow("PiggyBank", c, 868, kBankBack, "Shop/PiggyBank", icons_scene::kGoldenWool, view->piggyBankText,
          view->piggyBankGoldenWool, view->piggyBankInfoText, piggy, "ShopPiggyBankButton");
  piggy.button->onClick.Subscribe(view, &ShopView::PiggyBankClicked);
  // The builder-orb area is two objects in the content, this header and the row below, so both
  // have to be shown or hidden together. They come last, from 965 to 1177, and no other row has to
  // move when they go.
  view->builderOrbsHeader = FromTop("BuilderOrbsHeader", c, 0, 985, {480, 40});
  view->orbBankHeadingText = Label("Header", view->builderOrbsHeader->transform(), {0, 0}, {480, 40}, 24, kInk, true);
  MadeButton orbs{};
  view->builderOrbsContainer = BankRow("OrbBank", c, 1092, kOrbBack, "Shop/OrbBank", icons_scene::kOrbBuilder,
                                       view->orbBankText, view->orbBankValue, view->orbBankInfoText, orbs, "ShopOrbBankButton");
  orbs.button->onClick.Subscribe(view, &ShopView::OrbBankClicked);
  // It is given nothing but the root, so it comes after the last button has been made.
  AddClickSounds(root);
}

}  // namespace

void RegisterShopViews() {
  UseGameSprites();
  engine::Templates::Register(HudViewTemplatePath(HudView::ShopNewView), BuildShopPage);
}

}  // namespace shop_scene
