/*
 * Builds the widget trees of the card gacha in code: one builder makes a single card, the other
 * the offer view that is given the card's template path. Each builder puts a refs component and an
 * event handler on its root, makes the children, and stores pointers to them in the refs, which is
 * how other code reaches the parts. Button clicks are subscribed to the handler on the same root.
 * Parts revealed later start inactive, and those that grow or turn into view also start at zero
 * scale. Both builders are registered as templates, so a tree comes into being when its template
 * is instantiated.
 */
#include "game/scenes/F2PScene.h"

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
#include "game/ui/F2PCardRefs.h"
#include "game/ui/F2PEventHandler.h"
#include "game/ui/F2PRefs.h"
#include "game/ui/F2pCardEventHandler.h"
#include "game/ui/View.h"

namespace f2p_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kCardBack(0.27f, 0.36f, 0.62f, 1.0f);
const Color kCardFace(1.0f, 0.98f, 0.92f, 1.0f);
const Color kUnlucky(0.55f, 0.52f, 0.48f, 1.0f);
const Color kPurple(0.45f, 0.33f, 0.70f, 1.0f);
const Color kBlue(0.27f, 0.56f, 0.86f, 1.0f);
const Color kOverlay(0.0f, 0.0f, 0.0f, 0.55f);
const Color kGold(0.95f, 0.75f, 0.20f, 1.0f);

constexpr vec2 kCardSize{140.0f, 200.0f};
constexpr vec2 kPanelSize{620.0f, 800.0f};

// Raycasts are off unless asked for, so a decorative picture does not swallow a tap meant for a
// button. The dimming overlay passes true because it has to block the cards behind it.
engine::ui::Image* Plain(GameObject* object, Color color, bool raycast = false) {
  auto* image = SlicedImage(object, "Views/Panel", color);
  image->raycastTarget = raycast;
  return image;
}

// --- The card ------------------------------------------------------------------------------------

void BuildCard(GameObject& root) {
  // The handler has to exist before the buttons further down subscribe to its methods.
  auto* card = root.AddComponent<F2PCardRefs>();
  auto* handler = root.AddComponent<F2pCardEventHandler>();
  Transform* r = root.transform();

  // Made first, so it lies behind the card. At 260 square it reaches 60 units past the 140 wide
  // card on the left and right, and 30 past its 200 height above and below.
  GameObject* glow = Element("ImageBackGlow", r, {0, 0}, {260, 260});
  auto* glowImage = glow->AddComponent<engine::ui::Image>();
  glowImage->SetSprite("Celebration/Glow");
  glowImage->raycastTarget = false;
  glow->SetActive(false);
  card->imageBackGlow = glow;

  GameObject* back = Element("CardBack", r, {0, 0}, kCardSize);
  Plain(back, kCardBack);
  Label("Mark", back->transform(), {0, 0}, {120, 120}, 72, Color::White(), true)->SetText("?");
  card->cardBack = back->transform();

  GameObject* front = Element("CardFront", r, {0, 0}, kCardSize);
  card->cardFront = front->transform();
  Transform* f = front->transform();
  GameObject* bg = Element("CardBg", f, {0, 0}, kCardSize);
  card->cardBgImage = Plain(bg, kCardFace);
  card->cardBgRect = Rt(bg);
  // Eight units larger than the card in both directions, 148 by 208, so 4 units show on each side.
  // The open centre matters: the border comes after the face's background and would otherwise
  // cover it.
  GameObject* blue = Element("BlueBorder", f, {0, 0}, kCardSize + vec2(8, 8));
  Plain(blue, kBlue)->fillCenter = false;
  blue->SetActive(false);
  card->blueBorder = blue;
  GameObject* purple = Element("PurpleBorder", f, {0, 0}, kCardSize + vec2(8, 8));
  Plain(purple, kPurple)->fillCenter = false;
  purple->SetActive(false);
  card->purpleBorder = purple;
  // These markers sit exactly in the card's lower corners: 60 + 10 reaches the half width of 70,
  // and 90 + 10 the half height of 100. Changing kCardSize means moving them too.
  card->cardBorderBottomLeft = Element("BorderBottomLeft", f, {-60, -90}, {20, 20})->transform();
  card->cardBorderBottomRight = Element("BorderBottomRight", f, {60, -90}, {20, 20})->transform();

  // The discount face.
  GameObject* lucky = Element("LuckyCard", f, {0, 0}, kCardSize);
  card->luckyCardObject = lucky;
  Transform* l = lucky->transform();
  GameObject* item = Element("OfferItem", l, {0, 40}, {96, 96});
  auto* itemImage = item->AddComponent<engine::ui::Image>();
  itemImage->preserveAspect = true;
  itemImage->raycastTarget = false;
  card->offerItemImage = itemImage;
  card->discountPercentText = Label("DiscountPercent", l, {-22, -22}, {60, 34}, 28, kRed, true);
  card->offPriceText = Label("OffText", l, {30, -22}, {70, 30}, 18, kRed, true);
  GameObject* prices = Element("DiscountedObject", l, {0, -60}, {130, 40});
  card->discountedObject = prices;
  card->originalPrice = Label("OriginalPrice", prices->transform(), {-32, 0}, {64, 30}, 15, kUnlucky);
  card->discountedPriceText = Label("DiscountedPrice", prices->transform(), {32, 0}, {70, 30}, 17, kInk, true);
  // Takes the same strip as the price pair above, so the two are alternatives; shown together
  // their texts would overlap.
  GameObject* wool = Element("GoldenWoolObject", l, {0, -60}, {130, 40});
  card->goldenWoolObject = wool;
  FittedPicture("GoldenWoolIcon", wool->transform(), {-48, 0}, {28, 28}, icons_scene::kGoldenWool);
  card->goldenWoolText = Label("GoldenWoolText", wool->transform(), {14, 0}, {96, 36}, 15, kInk, true);

  // The unlucky face.
  GameObject* unlucky = Element("UnluckyCard", f, {0, 0}, kCardSize);
  card->unluckyCardObject = unlucky;
  Plain(Element("UnluckyBg", unlucky->transform(), {0, 0}, kCardSize), kUnlucky);
  Label("Cloud", unlucky->transform(), {0, 30}, {120, 80}, 60, Color::White(), true)->SetText(":(");
  card->tryAgainText = Label("TryAgainText", unlucky->transform(), {0, -50}, {130, 60}, 20, Color::White(), true);
  // The discount face stays active and this one is hidden, so a fresh card defaults to the
  // discount.
  unlucky->SetActive(false);

  // The whole card is the tap target (its pictures are not); its claim button lies above.
  GameObject* hitObject = Element("CardHit", r, {0, 0}, kCardSize);
  auto* hit = hitObject->AddComponent<engine::ui::Image>();
  // Zero alpha: the image receives taps over the whole card without tinting the faces below it.
  hit->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
  auto* tap = hitObject->AddComponent<engine::ui::Button>();
  tap->SetTargetGraphic(hit);
  tap->onClick.Subscribe(handler, &F2pCardEventHandler::F2PCardClicked);

  // Shown on the turned discount, under the card (it grows to half scale).
  MadeButton claim = MakeButton("F2PCardClaimButton", r, {0, -150}, {240, 90}, kGreen);
  claim.button->onClick.Subscribe(handler, &F2pCardEventHandler::F2PCardClaim);
  // Large because the button comes to rest at half scale: 40 then reads as 20, and the 240 by 90
  // button covers 120 by 45.
  claim.label->fontSize = 40;
  card->claimText = claim.label;
  card->claimButtonObject = claim.object;
  claim.object->transform()->SetLocalScale(glm::vec3(0.0f));
  claim.object->SetActive(false);
  // Zero width at full height is a card seen edge-on, so widening x back to 1 reads as turning it
  // over.
  front->transform()->SetLocalScale({0.0f, 1.0f, 1.0f});
  front->SetActive(false);
}

// --- The offer view ------------------------------------------------------------------------------

void BuildOfferView(GameObject& root) {
  auto* view = root.AddComponent<F2PRefs>();
  auto* events = root.AddComponent<F2PEventHandler>();
  // A template path, not an object: the card's template must be registered by the time the view
  // makes its cards.
  view->cardObject = kCardTemplate;
  Transform* p = MakePanel(root, kPanelSize)->transform();
  view->title = TitleBand(p, kPanelSize, kPurple);

  // Half the panel is 310 by 400, which puts the centre at (270, 360). The 60 unit button then
  // ends 10 units inside the panel's top and right edges.
  GameObject* close = Element("F2PCloseButton", p, {kPanelSize.x / 2 - 40, kPanelSize.y / 2 - 40}, {60, 60});
  auto* closeImage = SlicedImage(close, "Views/Button", kRed);
  auto* closeButton = close->AddComponent<engine::ui::Button>();
  closeButton->SetTargetGraphic(closeImage);
  closeButton->onClick.Subscribe(events, &F2PEventHandler::CloseClicked);
  FittedPicture("Cross", close->transform(), {0, 0}, {40, 40}, "Views/Cross");

  GameObject* container = Element("CardContainer", p, {0, 30}, {600, 560});
  view->cardObjectContainer = container->transform();
  Transform* c = container->transform();
  // The racks are 240 apart for cards 200 high: the upper one spans 20 to 220 and the lower one
  // -220 to -20. That leaves a gap of 40 and stays within the container's half height of 280.
  view->firstCardPositonOnUperRack = Element("UpperRackAnchor", c, {-160, 120}, {10, 10})->transform();
  view->firstCardPositonOnLowerRack = Element("LowerRackAnchor", c, {-160, -120}, {10, 10})->transform();
  view->deckPosition = Element("DeckPosition", c, {0, 0}, {10, 10})->transform();

  // Dims the cards behind a turned one; it catches their taps as well.
  GameObject* overlay = Element("CardsOverLay", p, {0, 0}, kPanelSize);
  Plain(overlay, kOverlay, true);
  overlay->SetActive(false);
  view->cardsOverLay = overlay;

  GameObject* luck = Element("TryYourLuck", p, {0, -300}, {520, 60});
  view->tryYourLuckObject = luck;
  view->tryYourLuck = Label("Text", luck->transform(), {0, 0}, {520, 60}, 26, kInk, true);

  // Drawn at twice its size: it grows in to half scale.
  GameObject* again = Element("F2PTryAgainButton", p, {0, -330}, {560, 150});
  auto* againImage = SlicedImage(again, "Views/Button", kGreen);
  auto* againButton = again->AddComponent<engine::ui::Button>();
  againButton->SetTargetGraphic(againImage);
  againButton->onClick.Subscribe(events, &F2PEventHandler::TryAgainButtonClicked);
  Transform* a = again->transform();
  // The wool and video faces fill the same area of one button and share its single click
  // subscription, so the click itself does not tell which face was showing.
  GameObject* wool = Element("WoolObject", a, {0, 0}, {540, 140});
  view->woolObject = wool;
  view->tryAgainWoolButtonText = Label("TryAgainText", wool->transform(), {-80, 0}, {320, 120}, 44, Color::White(), true);
  FittedPicture("GoldenWoolIcon", wool->transform(), {130, 0}, {70, 70}, icons_scene::kGoldenWool);
  view->woolValue = Label("WoolValue", wool->transform(), {210, 0}, {100, 120}, 48, Color::White(), true);
  GameObject* ad = Element("WatchAdObject", a, {0, 0}, {540, 140});
  view->watchAdObject = ad;
  FittedPicture("VideoIcon", ad->transform(), {-210, 0}, {80, 80}, "Hud/Video");
  view->tryAgainAdsButtonText = Label("WatchAdText", ad->transform(), {40, 0}, {420, 120}, 36, Color::White(), true);
  view->buttonTexts = {view->tryAgainWoolButtonText, view->tryAgainAdsButtonText};
  again->transform()->SetLocalScale(glm::vec3(0.0f));
  again->SetActive(false);
  view->tryAgainButtonObject = again;
  // The card container again, so whatever is done to this object also affects the cards' parent.
  view->colliderObject = container;
  // Comes last because it is given just the root: the buttons have to be under it by then.
  AddClickSounds(root);
}

}  // namespace

void RegisterF2PViews() {
  UseGameSprites();
  engine::Templates::Register(kCardTemplate, BuildCard);
  // The path is put together from the view's enum name, so renaming the view changes the key under
  // which its template is found.
  engine::Templates::Register("NotificationViews/" + std::string(ViewName(View::F2PNotificationViewNew)),
                              BuildOfferView);
}

}  // namespace f2p_scene
