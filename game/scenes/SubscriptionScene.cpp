/*
 * Builds the gift, offer and congratulation dialogs as templates and wires them to one
 * GameSubscriptionHandler. The template builders lay out objects and give them names;
 * BuildSubscription then instantiates the templates, finds the pieces by those names, stores them
 * in the handler and subscribes the handler's methods to the buttons. The object names are
 * therefore the contract between the two halves: a name changed in a builder must change in the
 * lookups too. The dialogs start hidden, and the handler's object stays inactive until its wiring
 * is complete.
 */
#include "game/scenes/SubscriptionScene.h"

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/offers/GameSubscriptionHandler.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/ViewsScene.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/Language.h"

namespace subscription_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kBand(0.48f, 0.30f, 0.69f, 1.0f);
const Color kGold(0.93f, 0.72f, 0.18f, 1.0f);
constexpr vec2 kDialogSize{600, 520};
constexpr int kSortingOrder = views_scene::kViewsSortingOrder + 5;  // over the views, under rewards

std::string Text(const char* key) { return Language::Instance()->GetText(key); }

// A dialog's panel with its title band, picture, body and a close cross; the caller binds the
// cross. Gives the panel.
Transform* Dialog(GameObject& root, const char* headingKey, const char* bodyKey, const char* sprite,
                  const char* closeName, MadeButton& close) {
  // Over the farm and the HUD: a dim backdrop that takes the touches.
  GameObject* dim = Fill("Backdrop", root.transform());
  dim->AddComponent<engine::ui::Image>()->SetColor(Color(0, 0, 0, 0.45f));
  Transform* p = MakePanel(root, kDialogSize)->transform();
  TitleBand(p, kDialogSize, kBand)->SetText(Text(headingKey));
  Picture("Art", p, {0, 100}, {140, 140}, sprite);
  Label("Body", p, {0, -10}, {kDialogSize.x - 60, 80}, 22, kInk)->SetText(Text(bodyKey));
  // The cross sits 40 units in from the top right corner: for the 600 x 520 panel its middle is
  // (260, 220), so its 56-unit square ends 12 units short of both edges.
  close = MakeButton(closeName, p, {kDialogSize.x / 2 - 40, kDialogSize.y / 2 - 40}, {56, 56}, kRed);
  close.label->gameObject()->SetActive(false);
  Picture("Cross", close.object->transform(), {0, 0}, {36, 36}, "Views/Cross");
  return p;
}

void BuildGiftDialog(GameObject& root) {
  // Dialog fills this in, but the cross gets its click later, when BuildSubscription looks it up
  // by the name passed here.
  MadeButton close{};
  Transform* p = Dialog(root, "SubscriptionGiftHeading", "SubscriptionGiftBody", "Subscription/Gift",
                        "SubscriptionCloseButton", close);
  // A subscriber's gift: the claim button, or the countdown to the next gift.
  GameObject* congrats = Element("GiftState", p, {0, -140}, {560, 160});
  // The claim and timer buttons share one place and size, so only one of them should be active at
  // a time. The same holds for their parent GiftState and PriceObj below, which cover the same
  // area of the panel.
  MadeButton claim = MakeButton("SubscriptionClaimButton", congrats->transform(), {0, -20}, {280, 84}, kGreen);
  claim.label->SetText(Text("SubscriptionClaim"));
  MadeButton timer = MakeButton("SubscriptionTimerButton", congrats->transform(), {0, -20}, {280, 84}, kInfoBlue);
  Picture("Clock", timer.object->transform(), {-100, 0}, {44, 44}, "Subscription/Clock");
  // The label makes room for the clock: the picture spans x -122 to -78 in the button, and a
  // 200-unit label centred on 24 spans -76 to 124, so the two do not touch.
  auto* timeLabel = Rt(timer.label->gameObject());
  timeLabel->SetAnchoredPosition({24, 0});
  timeLabel->SetSizeDelta({200, 60});
  // Without a subscription: its price and the button to the offer.
  GameObject* price = Element("PriceObj", p, {0, -140}, {560, 160});
  Label("Price", price->transform(), {0, 50}, {300, 44}, 30, kInk, true);
  MadeButton offer = MakeButton("SubscriptionGetOfferButton", price->transform(), {0, -30}, {300, 84}, kGold);
  offer.label->SetText(Text("SubscriptionOfferHeading"));
  root.SetActive(false);

  // The handler binds the buttons when it takes the dialog (BuildSubscription).
  root.SetName("SubscriptionDialogue");
}

void BuildOfferDialog(GameObject& root) {
  MadeButton close{};
  Transform* p = Dialog(root, "SubscriptionOfferHeading", "SubscriptionOfferBody", "Subscription/Crown",
                        "SubscriptionOfferCloseButton", close);
  MadeButton buy = MakeButton("SubscriptionBuyButton", p, {0, -150}, {340, 90}, kGreen);
  buy.label->SetText(Text("SubscriptionOfferButton"));
  Label("Price", p, {0, -85}, {300, 40}, 28, kInk, true);
  root.SetName("SubsciptionOfferDialogue");
  root.SetActive(false);
}

void BuildCongratsDialog(GameObject& root) {
  MadeButton close{};
  Transform* p = Dialog(root, "SubscriptionCongratsHeading", "SubscriptionCongratsBody", "Subscription/Congrats",
                        "SubscriptionCongratsCloseButton", close);
  MadeButton ok = MakeButton("SubscriptionCongratsOkButton", p, {0, -150}, {260, 84}, kGreen);
  ok.label->SetText(Text("OK"));
  root.SetName("CongratulationDialogue");
  root.SetActive(false);
}

// The first object of that name at or under the root.
Transform* FindDeep(Transform* root, std::string_view name) {
  // Depth first, the root before its children and each child's whole subtree before the next
  // child. The name must match exactly, so "Price" does not stop at "PriceObj"; with duplicate
  // names the first in this order wins.
  if (root->gameObject()->Name() == name) return root;
  for (Transform* child : root->Children())
    if (Transform* found = FindDeep(child, name)) return found;
  return nullptr;
}

engine::ui::Button* ButtonAt(GameObject* root, const char* name) {
  Transform* found = FindDeep(root->transform(), name);
  return found ? found->gameObject()->GetComponent<engine::ui::Button>() : nullptr;
}

engine::ui::Text* TextAt(GameObject* root, const char* name) {
  // The text may sit on the named object's descendants, which is how a button's name leads to its
  // label. Gives null when the name or the text is not found.
  Transform* found = FindDeep(root->transform(), name);
  return found ? found->gameObject()->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

GameObject* ObjectAt(GameObject* root, const char* name) {
  Transform* found = FindDeep(root->transform(), name);
  return found ? found->gameObject() : nullptr;
}

}  // namespace

void RegisterSubscriptionViews() {
  UseGameSprites();
  engine::Templates::Register(kGiftDialogTemplate, BuildGiftDialog);
  engine::Templates::Register(kOfferDialogTemplate, BuildOfferDialog);
  engine::Templates::Register(kCongratsDialogTemplate, BuildCongratsDialog);
}

GameSubscriptionHandler* BuildSubscription(HudPanelViewController& hud, Transform* ui) {
  // The gift template stands for all three in this check, because RegisterSubscriptionViews
  // registers them together.
  if (!engine::Templates::Exists(kGiftDialogTemplate)) RegisterSubscriptionViews();
  engine::ui::Canvas* canvas = views_scene::MakeUICanvas("SubscriptionDialogs", kSortingOrder, ui);
  Transform* c = canvas->transform();
  GameObject* gift = engine::Templates::Instantiate(kGiftDialogTemplate, c);
  GameObject* offer = engine::Templates::Instantiate(kOfferDialogTemplate, c);
  GameObject* congrats = engine::Templates::Instantiate(kCongratsDialogTemplate, c);

  // The handler wakes with its references set: its timer starts at once.
  GameObject* holder = GameObject::Create("GameSubscriptionHandler", c);
  holder->SetActive(false);
  auto* handler = holder->AddComponent<GameSubscriptionHandler>();
  handler->_subscriptionDialogue = gift;
  handler->_subsciptionOfferDialogue = offer;
  handler->_congratulationDialogue = congrats;
  handler->_claimButton = ObjectAt(gift, "SubscriptionClaimButton");
  handler->_timerButton = ObjectAt(gift, "SubscriptionTimerButton");
  handler->_timerText = TextAt(gift, "SubscriptionTimerButton");
  handler->_getOfferButton = ObjectAt(gift, "SubscriptionGetOfferButton");
  handler->PriceObj = ObjectAt(gift, "PriceObj");
  // Despite the field's name this is the subscriber's part of the gift dialog, not the
  // congratulation dialog, which went into _congratulationDialogue above.
  handler->CongratsObj = ObjectAt(gift, "GiftState");
  if (GameObject* price = ObjectAt(gift, "PriceObj")) handler->IAPPricetext = TextAt(price, "Price");
  handler->offerPriceText = TextAt(offer, "Price");
  handler->SubscriptionPackNotification = hud.SubscriptionPackNotification.Get();

  // A name that finds no button is skipped without any error, so a misspelled or renamed button
  // shows up only as one that does not respond.
  auto bind = [handler](GameObject* root, const char* name, void (GameSubscriptionHandler::*call)()) {
    if (engine::ui::Button* button = ButtonAt(root, name)) button->onClick.Subscribe(handler, call);
  };
  bind(gift, "SubscriptionClaimButton", &GameSubscriptionHandler::ClaimSubscriptionReward);
  bind(gift, "SubscriptionTimerButton", &GameSubscriptionHandler::clickOnSubscriptionButton);
  bind(gift, "SubscriptionGetOfferButton", &GameSubscriptionHandler::clickOnSubscriptionOfferButton);
  bind(gift, "SubscriptionCloseButton", &GameSubscriptionHandler::clickOnCrossButtonOfSubscription);
  bind(offer, "SubscriptionBuyButton", &GameSubscriptionHandler::BuySubscription);
  bind(offer, "SubscriptionOfferCloseButton", &GameSubscriptionHandler::clickOnCrossButtonOfOfferDialogue);
  bind(congrats, "SubscriptionCongratsOkButton", &GameSubscriptionHandler::clickOnCrossButtonOfCongrates);
  bind(congrats, "SubscriptionCongratsCloseButton", &GameSubscriptionHandler::clickOnCrossButtonOfCongrates);
  for (GameObject* dialog : {gift, offer, congrats}) AddClickSounds(*dialog);

  // The HUD's button opens the gift dialog.
  if (Transform* button = hud.SubscriptionPackNotification.Get()) {
    GameObject* object = button->gameObject();
    auto* image = object->GetComponent<engine::ui::Image>();
    auto* click = object->GetComponent<engine::ui::Button>();
    // An existing Button keeps its own graphic and touch settings. When one is added here, the
    // image, if there is one, must be made a raycast target, or touches on it would not reach the
    // button.
    if (!click) {
      click = object->AddComponent<engine::ui::Button>();
      if (image) {
        image->raycastTarget = true;
        click->SetTargetGraphic(image);
      }
    }
    click->onClick.Subscribe(handler, &GameSubscriptionHandler::OpenGiftDialog);
  }
  // Must stay after the references and bindings above: activating the holder is what wakes the
  // handler, and it would otherwise start with empty fields.
  holder->SetActive(true);
  return handler;
}

}  // namespace subscription_scene
