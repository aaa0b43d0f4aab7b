/*
 * Builds and animates the cards of one offer. Open fills the view and the card list,
 * ShowCardReward turns one card, and then either RearrangeAllCards or PlayCardClaimAnimation takes
 * that card out of the list. cardsRefsList and selectedCardIndex are the state these steps share;
 * RackPosition also reads the two rack counts, so they must match the list before a re-deal. Timed
 * steps are coroutines started on the F2PRefs component. They look objects up again through
 * handles after a wait, because a card or the view may be gone by then.
 */
#include "game/ui/F2PViewController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Culture.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/offers/F2PController.h"
#include "game/ui/F2PCardRefs.h"
#include "game/ui/F2PRefs.h"
#include "game/ui/F2pCardEventHandler.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/TabViewController.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Handle;
using engine::Transform;
using engine::TransformTweens;

// An empty handle is skipped here and in SetActive, so a view with a part left unassigned still
// opens and works without it.
void SetText(const Handle<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

void SetActive(const Handle<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

// Changes only the horizontal scale and keeps y and z, which is what makes a side look as if it
// turned about its vertical axis.
void SetScaleX(Transform* t, float x) {
  if (!t) return;
  glm::vec3 scale = t->localScale();
  scale.x = x;
  t->SetLocalScale(scale);
}

std::string CardName(int index) { return "F2PCard" + std::to_string(index); }

}  // namespace

// --- Opening ---------------------------------------------------------------------------------

void F2PViewController::Open(F2PRefs& refs, const ViewObject& viewObject) {
  // The handle has to be set before LoadCardsData, which reaches the view through Refs(), and lang
  // before the first Text() call, which would otherwise give back the bare key.
  f2pRefs = Handle<F2PRefs>(&refs);
  lang = Language::Instance();
  gamecontroller = GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr;
  f2pController = gamecontroller ? gamecontroller->f2Pcontroller.Get() : nullptr;
  // Whether a record is held here decides later which way Close takes the view down.
  nModel = BaseView::NotificationOf(viewObject);
  SetText(refs.title, Text("LuckyDraw"));
  SetText(refs.tryYourLuck, Text("TapNTryYourLuck"));
  SetActive(refs.tryAgainButtonObject, false);
  SetActive(refs.tryYourLuckObject, true);
  // ClaimRoutine shrinks the whole view to scale 0, so a view object that is opened again has to
  // be brought back to full size.
  refs.transform()->SetLocalScale(glm::vec3(1.0f));
  LoadCardsData();
}

void F2PViewController::LoadCardsData() {
  F2PRefs* refs = Refs();
  Transform* container = refs ? refs->cardObjectContainer.Get() : nullptr;
  if (!container) return;
  // A view that was not closed through Close still holds its old cards.
  for (Transform* child : container->Children())
    if (child->gameObject()->GetComponent<F2PCardRefs>()) engine::Destroy(child->gameObject());
  cardsRefsList.clear();
  selectedCardIndex = -1;

  // An odd card goes to the upper rack: 6 cards split 3 and 3, 5 cards 3 and 2. The counts are set
  // before the loop because RackPosition needs them to place each card.
  const int total = F2PController::totalCards;
  cardsInUperRack = (total + 1) / 2;
  cardsInLowerRack = total / 2;
  for (int i = 0; i < total; ++i) {
    GameObject* object = engine::Templates::Instantiate(refs->cardObject, container);
    F2PCardRefs* card = object ? object->GetComponent<F2PCardRefs>() : nullptr;
    // A copy without F2PCardRefs cannot be filled or turned, so it is destroyed and never enters
    // the list.
    if (!card) {
      if (object) engine::Destroy(object);
      continue;
    }
    object->SetName(CardName(i));
    Transform* t = object->transform();
    t->SetLocalScale(glm::vec3(1.0f));
    // RackPosition counts from 1, the loop from 0.
    t->SetLocalPosition(RackPosition(i + 1));
    object->SetActive(true);
    if (auto* handler = object->GetComponent<F2pCardEventHandler>()) handler->cardindex = i;
    if (Transform* back = card->cardBack.Get()) {
      back->SetLocalScale(glm::vec3(1.0f));
      back->gameObject()->SetActive(true);
    }
    // A card starts with its back at full width and its front both flat and switched off, the
    // state from which Flip can turn it to the front.
    if (Transform* front = card->cardFront.Get()) {
      front->SetLocalScale({0.0f, 1.0f, 1.0f});
      front->gameObject()->SetActive(false);
    }
    SetActive(card->claimButtonObject, false);
    cardsRefsList.emplace_back(card);
  }
  // The overlay is moved into the cards' container and placed last, after the cards just created
  // there. It stays off until a card is turned.
  if (GameObject* overlay = refs->cardsOverLay.Get()) {
    overlay->transform()->SetParent(container, false);
    overlay->transform()->SetAsLastSibling();
    overlay->SetActive(false);
  }
}

// Cards stand 160 apart, and each card missing from a rack of three shifts the row 78 to the
// right, about half a step, which keeps a shorter row roughly centred. With 5 cards (3 up, 2 down)
// card 4 stands at low.x + 78 + 0 and card 5 at low.x + 78 + 160 = low.x + 238. A missing anchor
// counts as the origin.
glm::vec3 F2PViewController::RackPosition(int n) const {
  const F2PRefs* refs = Refs();
  const Transform* upper = refs ? refs->firstCardPositonOnUperRack.Get() : nullptr;
  const Transform* lower = refs ? refs->firstCardPositonOnLowerRack.Get() : nullptr;
  const glm::vec3 up = upper ? upper->localPosition() : glm::vec3(0.0f);
  const glm::vec3 low = lower ? lower->localPosition() : glm::vec3(0.0f);
  if (n > cardsInUperRack)
    return {low.x + cardsFlexibleDistance * float(maxCardsOnRack - cardsInLowerRack) +
                cardDifference * float(n - cardsInUperRack - 1),
            low.y, low.z};
  return {up.x + cardsFlexibleDistance * float(maxCardsOnRack - cardsInUperRack) + cardDifference * float(n - 1), up.y,
          up.z};
}

// --- Card faces ------------------------------------------------------------------------------

std::string F2PViewController::ShopPriceText(int shopIndex) {
  std::string_view product;
  switch (shopIndex) {
    case 5: product = Constants::kIapIdPiggyBank; break;
    case 6: product = Constants::kIapIdSiloPermit; break;
    case 21: product = Constants::kIapIdPiggyBankDiscount_1; break;
    case 22: product = Constants::kIapIdSiloPermitDiscount_1; break;
    case 23: product = Constants::kIapIdSiloPermitDiscount_2; break;
    default: return "-";
  }
  const auto it = Constants::IAPPriceTable.find(product);
  if (it == Constants::IAPPriceTable.end()) return "-";
  // The number is formatted by the current culture, while the dollar sign in front is fixed.
  return "$ " + engine::Culture::Current()->ToString(it->second);
}

void F2PViewController::SetCardData(F2PCardRefs& card, F2PRewardType type) {
  // The front is made flat before its contents change, so the new face stays unseen until Flip
  // widens it.
  if (Transform* front = card.cardFront.Get()) SetScaleX(front, 0.0f);
  SetText(card.tryAgainText, Text("TryAgain"));
  // A losing card needs no price, icon or background, so it stops here with only the unlucky side
  // of the face switched on.
  if (type == F2PRewardType::UnLucky) {
    SetActive(card.unluckyCardObject, true);
    SetActive(card.luckyCardObject, false);
    return;
  }
  SetActive(card.luckyCardObject, true);
  SetActive(card.unluckyCardObject, false);
  SetText(card.offPriceText, Text("PercentOff"));
  SetText(card.discountPercentText, std::to_string(f2pController ? f2pController->GetDiscount(type, 0) : 0));

  const UIIconsData* icons = UIIconsData::Instance();
  // SetNativeSize comes before the scaling, so the factor applies to the sprite's own size and
  // does not build up when a card is filled again: a sprite 100 wide at 0.7 gives 70 each time. An
  // index past the end of the icon list leaves the image as it was.
  auto item = [&](std::size_t index, float scale) {
    engine::ui::Image* image = card.offerItemImage.Get();
    if (!image || !icons || index >= icons->F2PIconSprites.size()) return;
    image->SetSprite(icons->F2PIconSprites[index]);
    image->SetNativeSize();
    if (scale != 1.0f)
      if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(image->transform()))
        rect->SetSizeDelta(rect->sizeDelta() * scale);
  };
  auto background = [&](const engine::Color& color) {
    if (engine::ui::Image* bg = card.cardBgImage.Get()) bg->SetColor(color);
  };
  switch (type) {
    case F2PRewardType::SiloPermit: {
      SetActive(card.goldenWoolObject, false);
      SetActive(card.discountedObject, true);
      background(purpleCardColor);
      // Discount level 0 shows the price of product 22, any other level that of 23; the original
      // price beside it is product 6 in both cases.
      const int level = f2pController ? f2pController->siloDiscountLevel : 0;
      SetText(card.discountedPriceText, ShopPriceText(level == 0 ? 22 : 23));
      SetText(card.originalPrice, ShopPriceText(6));
      item(1, 1.0f);
      break;
    }
    case F2PRewardType::PiggyBank:
      background(purpleCardColor);
      SetActive(card.goldenWoolObject, false);
      SetActive(card.discountedObject, true);
      SetText(card.discountedPriceText, ShopPriceText(21));
      SetText(card.originalPrice, ShopPriceText(5));
      item(2, 1.0f);
      break;
    case F2PRewardType::InApps:
      SetText(card.goldenWoolText, Text("OnGoldenWool"));
      SetActive(card.goldenWoolObject, true);
      SetActive(card.discountedObject, false);
      item(0, 0.7f);
      background(blurCardColor);
      break;
    default:
      break;
  }
}

// --- Turning ---------------------------------------------------------------------------------

void F2PViewController::ShowCardReward(F2PRewardType type, int cardIndex) {
  F2PRefs* refs = Refs();
  F2PCardRefs* card = Card(cardIndex);
  if (!refs || !card) return;
  SetCardData(*card, type);
  Transform* container = refs->cardObjectContainer.Get();
  // The card leaves the container, which also holds the overlay, and becomes the last child of the
  // container's parent, so the overlay covers the remaining cards but not this one.
  // RevealRoutine's move to local zero is then measured from that parent.
  if (Transform* parent = container ? container->parent() : nullptr) {
    card->transform()->SetParent(parent, true);
    card->transform()->SetAsLastSibling();
  }
  const bool discount = IsDiscount(type);
  // Only discount cards get a claim text, and their frame is stretched to make room for the
  // button.
  if (discount) {
    for (Transform* corner : {card->cardBorderBottomLeft.Get(), card->cardBorderBottomRight.Get()}) {
      if (!corner) continue;
      glm::vec3 p = corner->localPosition();
      p.y = kBorderY;
      corner->SetLocalPosition(p);
    }
    // The growth is added to the current height, so it must be applied once per card; a second
    // pass would add another 20.
    if (engine::ui::RectTransform* bg = card->cardBgRect.Get())
      bg->SetSizeDelta(bg->sizeDelta() + glm::vec2(0.0f, kBackgroundGrowth));
    SetText(card->claimText, Text("Claim"));
  }
  // Set before the routine starts, because ShowOthersRoutine uses it to leave the turned card out.
  selectedCardIndex = cardIndex;
  SetActive(refs->tryYourLuckObject, false);
  SetActive(refs->cardsOverLay, true);
  // The button is switched on at scale 0 for any reward, but RevealRoutine enlarges it only for a
  // discount, so on other cards it stays invisible.
  if (GameObject* claim = card->claimButtonObject.Get()) {
    claim->transform()->SetLocalScale(glm::vec3(0.0f));
    claim->SetActive(true);
  }
  // The routine receives the controller as a shared pointer, which keeps it alive while the
  // routine is suspended; the card goes in as a handle and may vanish.
  refs->StartCoroutine(RevealRoutine(shared_from_this(), Handle<F2PCardRefs>(card), discount));
}

// Runs in two halves of flipTime each, so a whole turn takes twice flipTime. The second half
// starts from the completion of the first, and both sides are held by handle in case the card is
// destroyed between them.
void F2PViewController::Flip(F2PCardRefs& card, bool toFront) {
  Handle<Transform> from(toFront ? card.cardBack.Get() : card.cardFront.Get());
  Handle<Transform> to(toFront ? card.cardFront.Get() : card.cardBack.Get());
  const float seconds = card.flipTime;
  // The side turned away is switched off as well: its texts would still be drawn edge-on.
  auto second = [from, to, seconds] {
    if (Transform* t = from.Get()) t->gameObject()->SetActive(false);
    Transform* t = to.Get();
    if (!t) return;
    SetScaleX(t, 0.0f);
    t->gameObject()->SetActive(true);
    TransformTweens::ScaleX(t, 1.0f, seconds).SetEase(Ease::Linear);
  };
  // With no side to turn away there is no tween whose end could start the second half, so it is
  // started directly.
  Transform* f = from.Get();
  if (!f) {
    second();
    return;
  }
  // Ends a tween still running on this side, which would otherwise pull its scale against the new
  // one.
  engine::Tweens::Kill(f);
  TransformTweens::ScaleX(f, 0.0f, seconds).SetEase(Ease::Linear).OnComplete(second);
}

engine::Routine F2PViewController::RevealRoutine(std::shared_ptr<F2PViewController> self, Handle<F2PCardRefs> card,
                                                 bool discount) {
  if (F2PCardRefs* c = card.Get()) {
    Transform* t = c->transform();
    // The card as a whole grows and moves while Flip scales only its two sides, so the tweens work
    // on different transforms and can run together.
    TransformTweens::Scale(t, kTurnScale, kTurnSeconds).SetEase(Ease::OutBack);
    TransformTweens::LocalMove(t, glm::vec3(0.0f), kTurnSeconds).SetEase(Ease::OutBack);
    Flip(*c, true);
  }
  // The two waits add up to the turn time: the others start after 0.3 s, and after 0.2 s more the
  // turned card has arrived at 0.5 s and its claim button may grow.
  co_await engine::WaitForSeconds(kOthersAfter);
  if (F2PRefs* refs = self->Refs()) refs->StartCoroutine(ShowOthersRoutine(self));
  co_await engine::WaitForSeconds(kTurnSeconds - kOthersAfter);
  if (!discount) co_return;
  if (F2PCardRefs* c = card.Get())
    if (GameObject* claim = c->claimButtonObject.Get())
      TransformTweens::Scale(claim->transform(), kClaimButtonScale, kButtonSeconds).SetEase(Ease::OutBack);
}

engine::Routine F2PViewController::ShowOthersRoutine(std::shared_ptr<F2PViewController> self) {
  // The faces are filled in one pass before the first card turns. next advances only for cards
  // that get a face, so the rewards are asked for as 0, 1, 2 and so on without a gap for the
  // turned card.
  const int n = int(self->cardsRefsList.size());
  int next = 0;
  for (int i = 0; i < n; ++i)
    if (i != self->selectedCardIndex)
      if (F2PCardRefs* card = self->Card(i))
        self->SetCardData(*card, self->f2pController ? self->f2pController->GetNextCardToShow(next++)
                                                     : F2PRewardType::UnLucky);
  // The wait also falls on the turned card's place, so card i starts at i times 0.1 s; with six
  // cards the last can start at 0.5 s. The try-again button follows right after that start,
  // without waiting for the flip to end.
  for (int i = 0; i < n; ++i) {
    if (i > 0) co_await engine::WaitForSeconds(kCardStep);
    if (i == self->selectedCardIndex) continue;
    if (F2PCardRefs* card = self->Card(i)) Flip(*card, true);
  }
  self->ShowTryAgainButton();
}

void F2PViewController::ShowTryAgainButton() {
  F2PRefs* refs = Refs();
  if (!refs || !f2pController) return;
  const auto& deck = f2pController->Deck();
  // A further turn is worth offering only while something can still be won: several cards left, or
  // a single one that is not UnLucky. A negative price also means no button.
  const bool turnLeft = deck.size() > 1 || (deck.size() == 1 && deck[0].f2pRewardType != F2PRewardType::UnLucky);
  const int price = f2pController->NextTurnPrice();
  GameObject* button = refs->tryAgainButtonObject.Get();
  if (!turnLeft || price < 0 || !button) return;
  button->transform()->SetLocalScale(glm::vec3(0.0f));
  button->SetActive(true);
  TransformTweens::Scale(button->transform(), kClaimButtonScale, kButtonSeconds).SetEase(Ease::OutBack);
  const CurrencyController* currencies = gamecontroller ? gamecontroller->currencyController.Get() : nullptr;
  // Enough golden wool shows the paid button, otherwise the video one. The price itself is enough:
  // at a price of 5, 5 wool shows the paid button and 4 the video. Without a currency controller
  // it is the video.
  const bool paid = currencies && currencies->GoldenWool() >= price;
  SetActive(refs->woolObject, paid);
  SetActive(refs->watchAdObject, !paid);
  if (paid) {
    SetText(refs->tryAgainWoolButtonText, Text("TryAgain"));
    SetText(refs->woolValue, std::to_string(price));
  } else {
    SetText(refs->tryAgainAdsButtonText, Text("WatchVideoToTryAgain"));
  }
}

bool F2PViewController::HasTurnedCard() const { return Card(selectedCardIndex) != nullptr; }

// --- Re-deal ---------------------------------------------------------------------------------

void F2PViewController::RearrangeAllCards() {
  F2PRefs* refs = Refs();
  if (!refs) return;
  // The button may still be growing, so its tween is ended before it is hidden.
  if (GameObject* button = refs->tryAgainButtonObject.Get()) {
    engine::Tweens::Kill(button->transform());
    button->SetActive(false);
  }
  SetActive(refs->cardsOverLay, false);
  if (F2PCardRefs* turned = Card(selectedCardIndex)) {
    // The turned card leaves the list at once but its object lives on until the shrink ends. The
    // callback therefore holds the object itself, since the index already belongs to another card
    // by then.
    Handle<GameObject> object(turned->gameObject());
    TransformTweens::Scale(turned->transform(), 0.0f, kShrinkSeconds).SetEase(Ease::InBack).OnComplete([object] {
      if (GameObject* o = object.Get()) engine::Destroy(o);
    });
    cardsRefsList.erase(cardsRefsList.begin() + selectedCardIndex);
  }
  selectedCardIndex = -1;
  // Both must follow the erase and precede the routine: the racks are recounted for RackPosition,
  // and the handlers' indexes closed up. After card 2 of six goes, the old card 3 reports taps as
  // 2.
  RecountRacks();
  RenumberCards();
  refs->StartCoroutine(RedealRoutine(shared_from_this()));
}

void F2PViewController::RecountRacks() {
  const int n = int(cardsRefsList.size());
  cardsInUperRack = (n + 1) / 2;
  cardsInLowerRack = n / 2;
}

void F2PViewController::RenumberCards() {
  for (std::size_t i = 0; i < cardsRefsList.size(); ++i) {
    F2PCardRefs* card = cardsRefsList[i].Get();
    if (!card) continue;
    card->gameObject()->SetName(CardName(int(i)));
    if (auto* handler = card->gameObject()->GetComponent<F2pCardEventHandler>()) handler->cardindex = int(i);
  }
}

// The list order does not change here: card i gathers at the deck and returns to place i + 1. With
// 5 cards this takes 0.4 + 0.1 s for the flips, 0.6 s at the deck and 0.5 s to deal, 1.6 s in
// total.
engine::Routine F2PViewController::RedealRoutine(std::shared_ptr<F2PViewController> self) {
  const int n = int(self->cardsRefsList.size());
  if (n > 1) {
    for (int i = 0; i < n; ++i) {
      if (i > 0) co_await engine::WaitForSeconds(kCardStep);
      if (F2PCardRefs* card = self->Card(i)) Flip(*card, false);
    }
    co_await engine::WaitForSeconds(kCardStep);
    glm::vec3 deck(0.0f);
    if (F2PRefs* refs = self->Refs())
      if (Transform* anchor = refs->deckPosition.Get()) deck = anchor->localPosition();
    for (int i = 0; i < n; ++i) {
      if (F2PCardRefs* card = self->Card(i)) {
        TransformTweens::LocalMove(card->transform(), deck, kToDeckSeconds);
        TransformTweens::Scale(card->transform(), kDeckScale, kToDeckSeconds);
      }
    }
    co_await engine::WaitForSeconds(kToDeckSeconds + kDeckPause);
    for (int i = 0; i < n; ++i) {
      if (F2PCardRefs* card = self->Card(i)) {
        TransformTweens::LocalMove(card->transform(), self->RackPosition(i + 1), kToRackSeconds);
        TransformTweens::Scale(card->transform(), 1.0f, kToRackSeconds);
      }
      co_await engine::WaitForSeconds(kToRackSeconds);
    }
  } else if (n == 1) {
    if (F2PCardRefs* card = self->Card(0)) Flip(*card, false);
  }
  if (F2PRefs* refs = self->Refs()) SetActive(refs->tryYourLuckObject, true);
  // Comes last, so that cards are released only after the dealing; it is reached with an empty
  // list too.
  if (self->f2pController) self->f2pController->UnblockCards();
}

// --- Claim and close -----------------------------------------------------------------------------

void F2PViewController::PlayCardClaimAnimation() {
  F2PRefs* refs = Refs();
  F2PCardRefs* card = Card(selectedCardIndex);
  // With nothing to animate the offer is still closed, just without the flight.
  if (!refs || !card) {
    if (f2pController) f2pController->Close();
    return;
  }
  SetActive(card->imageBackGlow, true);
  // The card moves out to the view's parent, so that it does not shrink together with the view.
  if (Transform* viewParent = refs->transform()->parent()) {
    card->transform()->SetParent(viewParent, true);
    card->transform()->SetAsLastSibling();
  }
  // The card now lives beside the view, not in its list.
  cardsRefsList.erase(cardsRefsList.begin() + selectedCardIndex);
  selectedCardIndex = -1;
  refs->StartCoroutine(ClaimRoutine(shared_from_this(), Handle<F2PCardRefs>(card)));
}

engine::Routine F2PViewController::ClaimRoutine(std::shared_ptr<F2PViewController> self, Handle<F2PCardRefs> card) {
  if (F2PCardRefs* c = card.Get()) {
    // Stops a turn still in progress, whose scale tween would compete with the growth to 2.
    engine::Tweens::Kill(c->transform());
    TransformTweens::Scale(c->transform(), 2.0f, kClaimGrowSeconds);
    if (GameObject* claim = c->claimButtonObject.Get()) {
      engine::Tweens::Kill(claim->transform());
      TransformTweens::Scale(claim->transform(), 0.0f, 0.1f);
    }
  }
  if (F2PRefs* refs = self->Refs()) TransformTweens::Scale(refs->transform(), 0.0f, kViewShrinkSeconds);
  co_await engine::WaitForSeconds(kClaimGrowSeconds);
  if (F2PCardRefs* c = card.Get()) {
    Transform* t = c->transform();
    TransformTweens::Scale(t, 0.0f, kFlySeconds).SetEase(Ease::InCirc);
    TabViewController* tabs = nullptr;
    if (self->gamecontroller)
      if (ViewController* views = self->gamecontroller->viewController.Get()) tabs = views->tabViewController.Get();
    Transform* bar = tabs ? tabs->btnsContainer.Get() : nullptr;
    // The flight needs a child at index 4, so at least five in the bar. Without that target the
    // card simply shrinks away where it is.
    if (bar && bar->ChildCount() > std::size_t(kShopButtonIndex))
      TransformTweens::Move(t, bar->GetChild(kShopButtonIndex)->position(), kFlySeconds).SetEase(Ease::InBack);
  }
  co_await engine::WaitForSeconds(kFlySeconds);
  // The card no longer belongs to the view, so it has to be destroyed here. Closing comes after
  // it, 1.6 s into the routine, because the routine runs on the view's component.
  if (F2PCardRefs* c = card.Get()) engine::Destroy(c->gameObject());
  if (self->f2pController) self->f2pController->Close();
}

void F2PViewController::Close() {
  ViewController* views = gamecontroller ? gamecontroller->viewController.Get() : nullptr;
  if (!views) return;
  // A view opened from a notification takes its record off the list and drops the matching view
  // object; one opened without a record is destroyed by its view kind. The record is used before
  // it is released, and RemoveView ends both paths.
  if (nModel) {
    if (gamecontroller->notificationController) gamecontroller->notificationController->RemoveNotification(*nModel);
    views->RemoveNotificationViewObject(NotificationViewType::F2PNotificationViewNew);
    nModel.reset();
  } else {
    views->DestoryView(View::F2PNotificationViewNew);
  }
  views->RemoveView();
}

// --- Helpers ---------------------------------------------------------------------------------

std::string F2PViewController::Text(const char* key) const { return lang ? lang->GetText(key) : std::string(key); }

F2PRefs* F2PViewController::Refs() const { return f2pRefs.Get(); }

// Returns null both for an index outside the list and for a card already destroyed, so callers
// test only the pointer. The -1 that stands for no selection passes through here as well.
F2PCardRefs* F2PViewController::Card(int index) const {
  if (index < 0 || index >= int(cardsRefsList.size())) return nullptr;
  return cardsRefsList[index].Get();
}
