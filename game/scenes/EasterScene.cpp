/*
 * Builds the Easter event's views and props and connects them to the controllers that run them.
 * RegisterEasterViews stores builders for the two bubble views, while AttachEasterHud and
 * BuildEasterProps add their parts at once to an existing HUD and an existing props holder.
 * Pointers to the finished parts are stored in the controllers, and the egg button, the card and
 * the props are then switched off until the event needs them. Buttons in the bubbles call their
 * own view; those on the HUD go through Bind to the panel's Easter controller.
 */
#include "game/scenes/EasterScene.h"

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Shape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/offers/EasterIsoController.h"
#include "game/offers/EasterViewController.h"
#include "game/scenes/FarmScene.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/EasterDogNotificationView.h"
#include "game/ui/EasterStorkNotificationView.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/NotificationViewController.h"
#include "game/ui/NotificationViewType.h"

namespace easter_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kPink(0.94f, 0.55f, 0.71f, 1.0f);
const Color kDim(0.0f, 0.0f, 0.0f, 0.6f);

// The button comes back without a handler, so the caller has to subscribe one. The cross is 40
// wide inside a button of 60, which leaves a touch area larger than the mark.
GameObject* CloseCross(const char* name, Transform* parent, vec2 at) {
  GameObject* close = Element(name, parent, at, {60, 60});
  auto* image = SlicedImage(close, "Views/Button", kRed);
  close->AddComponent<engine::ui::Button>()->SetTargetGraphic(image);
  FittedPicture("Cross", close->transform(), {0, 0}, {40, 40}, "Views/Cross");
  return close;
}

std::string NotificationPath(NotificationViewType type) { return "NotificationViews/" + std::string(NotificationViewTypeName(type)); }

// --- The bubbles' views ------------------------------------------------------------------------

void BuildDogView(GameObject& root) {
  auto* view = root.AddComponent<EasterDogNotificationView>();
  const vec2 size{600, 560};
  Transform* p = MakePanel(root, size)->transform();
  view->headerText = TitleBand(p, size, kPink);
  FittedPicture("Dog", p, {0, 95}, {170, 170}, "Easter/BunnyDog");
  GameObject* price = Element("Price", p, {0, -20}, {220, 44});
  FittedPicture("Icon", price->transform(), {-70, 0}, {36, 36}, "Hud/GoldenWool");
  view->dogCostText = Label("Value", price->transform(), {20, 0}, {150, 40}, 26, kInk, true);
  view->timerText = Label("Timer", p, {0, -70}, {size.x - 60, 40}, 22, kInk);
  // Both buttons are 240 wide, at x -140 and 140, so they span -260 to -20 and 20 to 260. That
  // leaves 40 between them and 40 to each edge of the 600 wide panel.
  MadeButton notify = MakeButton("EasterDogNotifyButton", p, {-140, -190}, {240, 80}, kGreen);
  notify.button->onClick.Subscribe(view, &EasterDogNotificationView::OnPressNotifyButton);
  view->notifyText = notify.label;
  MadeButton buy = MakeButton("EasterDogBuyButton", p, {140, -190}, {240, 80}, palette::kOrange);
  buy.button->onClick.Subscribe(view, &EasterDogNotificationView::OnPressBuyButton);
  view->buyText = buy.label;
  AddClickSounds(root);
}

void BuildStorkView(GameObject& root) {
  auto* view = root.AddComponent<EasterStorkNotificationView>();
  const vec2 size{600, 480};
  Transform* p = MakePanel(root, size)->transform();
  view->headerText = TitleBand(p, size, kPink);
  FittedPicture("Stork", p, {0, 60}, {190, 190}, "Easter/Stork");
  MadeButton ok = MakeButton("EasterStorkButton", p, {0, -160}, {280, 80}, kGreen);
  ok.button->onClick.Subscribe(view, &EasterStorkNotificationView::OnPressCloseButton);
  // The single button closes the view, so the text in notifyText is the close button's caption.
  view->notifyText = ok.label;
  AddClickSounds(root);
}

// A button on the HUD whose handler lives in the panel's Easter part; it is heard while the
// panel lives.
template <void (EasterViewController::*Handler)()>
void Bind(engine::ui::Button* button, HudPanelViewController& hud) {
  // The Easter controller is a member of the panel, so the handler is reached through the panel.
  // The lambda keeps its own copy of the panel's address, which stays usable after Bind returns.
  HudPanelViewController* panel = &hud;
  button->onClick.Subscribe([panel] { (panel->easterViewController.*Handler)(); }, hud.LifetimeToken());
}

}  // namespace

void RegisterEasterViews() {
  UseGameSprites();
  // These replace the stand-ins of the views whichever registered first.
  engine::Templates::Register(NotificationPath(NotificationViewType::EasterDogView), BuildDogView);
  engine::Templates::Register(NotificationPath(NotificationViewType::EasterStorkView), BuildStorkView);
}

void AttachEasterHud(HudPanelViewController& hud, NotificationViewController* column) {
  UseGameSprites();
  EasterViewController& easter = hud.easterViewController;
  Transform* root = hud.transform();

  // The bubble column under a panel that the event moves: the anchor holds the column's
  // place less the panel's y without the event.
  if (column) {
    GameObject* anchor = GameObject::Create("NotificationPanelAnchor", root, std::make_unique<engine::ui::RectTransform>());
    auto* rect = static_cast<engine::ui::RectTransform*>(anchor->transform());
    rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({1.0f, 1.0f});
    // With no width or height the anchor is a single point at the parent's top right corner, so a
    // child's own anchors resolve to that point whatever they are.
    rect->SetSizeDelta({0.0f, 0.0f});
    // The anchor goes down by the event-off height and the panel inside it goes up by the same
    // amount: with 50, -50 + 50 = 0, and the column starts where it was. A panel y of 0 would put
    // the column 50 lower. Change the two lines together.
    rect->SetAnchoredPosition({0.0f, -EasterViewController::kNotificationPanelYEventOff});
    GameObject* panel = GameObject::Create("NotificationPanel", anchor->transform(), std::make_unique<engine::ui::RectTransform>());
    auto* panelRect = static_cast<engine::ui::RectTransform*>(panel->transform());
    panelRect->SetSizeDelta({0.0f, 0.0f});
    panelRect->SetLocalPosition({0.0f, EasterViewController::kNotificationPanelYEventOff, 0.0f});
    column->transform()->SetParent(panel->transform(), false);
    // Without a column this field is left as it was, while the egg button and the card are still
    // built.
    easter.notificationPanel = panel->transform();
  }

  // The egg button, hidden until the event shows it.
  GameObject* egg = Element("EasterEggButton", root, kEggButtonPosition, {kEggButtonSize, kEggButtonSize});
  auto* eggImage = egg->AddComponent<engine::ui::Image>();
  eggImage->SetSprite("Easter/EggButton");
  eggImage->raycastTarget = true;
  auto* eggButton = egg->AddComponent<engine::ui::Button>();
  eggButton->SetTargetGraphic(eggImage);
  Bind<&EasterViewController::OnEggButtonPress>(eggButton, hud);
  easter.eggButton = egg->transform();
  egg->SetActive(false);

  // The card over a backdrop that takes every touch round it.
  GameObject* overlay = Fill("EasterCard", root);
  auto* dim = overlay->AddComponent<engine::ui::Image>();
  dim->SetColor(kDim);
  // The backdrop has no Button, so a touch beside the card is taken without closing it.
  dim->raycastTarget = true;
  easter.overlayBgImage = overlay;

  GameObject* card = Element("Card", overlay->transform(), {0.0f, 40.0f}, {480.0f, 600.0f});
  auto* cardImage = card->AddComponent<engine::ui::Image>();
  cardImage->SetSprite("Easter/Card");
  cardImage->raycastTarget = true;
  card->transform()->SetLocalScale(glm::vec3(EasterViewController::kCardScale));
  Transform* c = card->transform();
  easter.viewPanel = c;

  easter.greetingText = Label("Greeting", c, {0, 220}, {400, 80}, 44, Color(0.59f, 0.31f, 0.48f, 1.0f), true);
  GameObject* stars = Element("Stars", c, {0, 40}, {400, 300});
  // Positions are measured from the container, which sits 40 above the card's middle: the fifth
  // star, at (0, 150), is at (0, 190) on the card. Adding a point means raising kCardStarCount, or
  // the list will not compile.
  const vec2 starAt[kCardStarCount] = {{-150, 110}, {150, 120}, {-170, -40}, {165, -60}, {0, 150}};
  for (int i = 0; i < kCardStarCount; ++i)
    FittedPicture(("Star" + std::to_string(i + 1)).c_str(), stars->transform(), starAt[i], {40, 40}, "Easter/Star");
  easter.starsContainer = stars->transform();
  easter.eweSheep = FittedPicture("Ewe", c, {0, 10}, {220, 190}, "Easter/Ewe")->transform();

  MadeButton share = MakeButton("EasterShareButton", c, {0, -210}, {300, 90}, kGreen);
  share.label->fontSize = 30;
  Bind<&EasterViewController::OnShareLoveButtonPress>(share.button, hud);
  easter.shareButton = share.object->transform();
  easter.shareTheLoveText = share.label;

  // At (200, 260) with a size of 60 the button reaches (230, 290), just inside the card's corner
  // at (240, 300). CloseCross adds the Button itself, so the lookup below is not checked.
  GameObject* close = CloseCross("EasterCardClose", c, {200, 260});
  Bind<&EasterViewController::OnCloseCardButtonPress>(close->GetComponent<engine::ui::Button>(), hud);
  AddClickSounds(*overlay);
  AddClickSounds(*egg);
  // Hides the backdrop and the card together, since the card is its child.
  overlay->SetActive(false);
}

void BuildEasterProps(EasterIsoController& controller) {
  // The marker's Shape is disabled rather than the whole holder, because an inactive holder would
  // keep the Props child hidden even after it is switched on. A holder without a Shape is
  // accepted.
  GameObject* holder = controller.gameObject();
  // The holder's marker box stands in for nothing now.
  if (auto* marker = holder->GetComponent<engine::Shape>()) marker->SetEnabled(false);
  // Under the holder's scale of 1.5: a nest of straw with three big painted eggs and two
  // small ones in the grass, moved in from the holder's spot at the farm's front right edge
  // and made large enough to read from the launch view.
  GameObject* props = FarmScene::Empty("Props", holder->transform(), {-5.0f, 0.0f, -3.0f});
  Transform* t = props->transform();
  // Scales multiply down the tree: 1.5 from the holder times 2 here makes 3, so the pink egg's
  // width of 0.9 becomes 2.7 in the world.
  t->SetLocalScale(glm::vec3(2.0f));
  FarmScene::Solid("Nest", t, {0.0f, -0.3f, 0.0f}, {2.6f, 0.35f, 2.6f}, Color(0.78f, 0.62f, 0.32f, 1.0f),
                   engine::ShapeKind::Cylinder);
  struct Egg {
    const char* name;
    glm::vec3 at;
    // The width; the height is 1.35 times as much, so 0.9 gives an egg 1.215 high.
    float size;
    Color color;
  };
  // The two small eggs have their centres at y -0.15, below the props' own origin, which sinks
  // them partly into the ground.
  const Egg eggs[] = {
      {"PinkEgg", {-0.55f, 0.45f, 0.1f}, 0.9f, Color(0.96f, 0.62f, 0.76f, 1.0f)},
      {"YellowEgg", {0.5f, 0.45f, -0.2f}, 0.85f, Color(1.0f, 0.86f, 0.36f, 1.0f)},
      {"BlueEgg", {0.05f, 0.5f, 0.55f}, 0.95f, Color(0.44f, 0.66f, 0.94f, 1.0f)},
      {"PurpleEgg", {2.1f, -0.15f, 1.1f}, 0.5f, Color(0.74f, 0.55f, 0.90f, 1.0f)},
      {"GreenEgg", {-1.9f, -0.15f, -1.2f}, 0.5f, Color(0.55f, 0.82f, 0.48f, 1.0f)},
  };
  for (const Egg& egg : eggs)
    FarmScene::Solid(egg.name, t, egg.at, {egg.size, egg.size * 1.35f, egg.size}, egg.color, engine::ShapeKind::Sphere);
  controller.propsObject = props;
  props->SetActive(false);
}

}  // namespace easter_scene
