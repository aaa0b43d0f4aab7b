/*
 * Runs one dialog for two timed packs, with starter_ choosing the pack, the dog and the entrance
 * moves. Opening finds the pack, fills the texts, starts the countdown and plays the entrance. The
 * countdown then refreshes the clock and any missing prices twice a second, and removes the view
 * when the time is up. Claiming plays a flash whose final callback tells the pack and closes the
 * dialog. The pack pointer is not owned and is looked up again on each opening.
 */
#include "game/ui/PackViewController.h"

#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/offers/IAPManager.h"
#include "game/offers/RandomPackController.h"
#include "game/offers/StarterPack.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationTypeName.h"
#include "game/ui/SoundController.h"
#include "game/ui/ViewController.h"

namespace {

using engine::Ease;
using engine::TransformTweens;
using engine::Tweens;

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (auto* t = text.Get()) t->SetText(value);
}

// The store's price text of a shop index, "-" while it has none.
std::string PriceOf(int shopIndex) {
  // The dash is also a signal: UpdatePrices takes it to mean the price is still missing and tries
  // again later.
  if (!IAPManager::IsInitialized()) return "-";
  // Shop indices count from 1 and the store's products from 0, so shop index 4 asks for product 3.
  const std::string price = IAPManager::GetProductPriceText(shopIndex - 1);
  return price.empty() ? "-" : price;
}

}  // namespace

TimedPack* PackViewController::FindPack() const {
  if (!GameController::HasSharedInstance()) return nullptr;
  GameController& game = GameController::SharedInstance();
  if (starter_) return game.starterPack.Get();
  return game.randomPack.Get();
}

// The order matters: the pack comes first because nearly everything after it reads the pack, and
// the timer is brought up to date before the texts print it.
void PackViewController::OnOpen(const ViewObject&) {
  // OfferClaimedAnimationEvent leaves this set when it finishes, so a kept view accepts a new
  // claim only after it is cleared here.
  claiming = false;
  pack = FindPack();
  // Without a pack the dialog keeps the texts it had, and no countdown is started.
  if (!pack) return;
  // Seen during the offer; an ended offer (its dialog closes at the first count) stays ended.
  if (!pack->IsClaimed() && pack->StoredRunning()) pack->MarkClaimed();
  // The dialog shows the HUD's last figure; before the HUD has counted one, it counts now.
  if (pack->Timer() <= 0.0 && pack->StoredRunning()) pack->PackTimer();
  SetTexts();
  // Done once in the view's life, since the view survives between openings. Later openings rely on
  // DogReset to swap the dog when the pack's choice has changed.
  if (!isInitialized) {
    if (starter_) ShowDog(pack->DogId());
    isInitialized = true;
  }
  // Guards against a second routine if the dialog is opened again while still active; OnDisable
  // and the end of the countdown clear the flag.
  if (!countdownRunning) {
    countdownRunning = true;
    countdown_ = StartCoroutine(Countdown());
  }
  // Forces the prices to be read afresh on each opening, even if both were known the last time.
  isIapInitialized = false;
  UpdatePrices();

  if (engine::Transform* button = offerClaimButton.Get()) button->SetLocalScale(glm::vec3(1.0f));
  SoundController::PlayDeliveryNotificationClickSound();
  if (starter_) DogReset();
  PlayEntrance();

  const std::string_view firstOpened = pack->config().firstOpenedKey;
  // The viewed events are sent once per pack: the flag is saved under the pack's own key, so later
  // openings and later sessions skip them.
  if (!DatabaseManager::ReadBool(firstOpened, false)) {
    AnalyticsController::SendUINotificationViewedAnalytics(std::string(NotificationTypeName(pack->config().notificationKind)));
    if (starter_)
      AnalyticsController::SendUIStarterPackAnalytics();
    else
      AnalyticsController::SendUIRandomPackAnalytics();
    DatabaseManager::SetBool(firstOpened, true);
  }
}

// Uses the pack unchecked, so it may be called only once OnOpen has found one.
void PackViewController::SetTexts() {
  SetText(goldenWoolAmount, std::to_string(pack->GoldenWoolAmount()));
  // The amount counts millions, so 25 reads "25 Million".
  SetText(cashAmount, std::to_string(pack->CashAmount()) + " Million");
  SetText(multiplierValue, std::to_string(pack->MultiplierValue()) + "x Value");
  const Language* language = Language::Instance();
  const char* bubble = starter_ ? "StarterPackBubble" : "RandomPackBubble";
  // Without a language table the key itself is shown.
  SetText(SpeechBubbleText, language ? language->GetText(bubble) : std::string(bubble));
  SetText(timerClock, HudPanelViewController::PackTimerText(pack->Timer()));
}

// Called on opening and on each countdown step, so prices that arrive late appear within about
// half a second. Once both are known, the calls return at once until the next opening.
void PackViewController::UpdatePrices() {
  if (isIapInitialized || !pack) return;
  const std::string price = PriceOf(pack->config().shopIndex);
  const std::string multiplier = PriceOf(kMultiplierShopIndex);
  SetText(purchasePrice, price);
  SetText(multiplierPrice, multiplier);
  // Both prices must be real: if only one is a dash, both are read again on the next step.
  isIapInitialized = price != "-" && multiplier != "-";
}

void PackViewController::OnClose() { ViewController::Instance().RemoveView(); }

void PackViewController::OnDisable() {
  // The routine stops with the dialog; the next opening starts it again.
  countdownRunning = false;
  countdown_ = {};
}

// Ends by closing the dialog itself, without claiming anything. The pack owns the time; this
// routine only reads it, so a late step cannot make the clock drift.
engine::Routine PackViewController::Countdown() {
  while (true) {
    // A missing pack counts as no time left and ends the loop.
    const double seconds = pack ? pack->Timer() : 0.0;
    if (seconds == 0.0) break;
    SetText(timerClock, HudPanelViewController::PackTimerText(seconds));
    UpdatePrices();
    co_await engine::WaitForSeconds(kCountdownSeconds);
  }
  countdownRunning = false;
  countdown_ = {};
  ViewController::Instance().RemoveView();
}

// --- The dog -------------------------------------------------------------------------------------

void PackViewController::ShowDog(int id) {
  SetText(DogBottomText, Language::Instance() ? Language::Instance()->GetText("Free") : std::string("Free"));
  if (dogTemplates.empty()) return;
  // The old dog goes before the new one is made, so the holder never keeps two.
  if (engine::GameObject* shown = SelectedDog.Get()) engine::Destroy(shown);
  // Ids count from 1. With five templates, id 3 picks index 2, while ids 0 and 6 both fall back to
  // index 0. Testing id >= 1 first keeps a negative id from becoming a huge unsigned number.
  const std::size_t index = id >= 1 && std::size_t(id) <= dogTemplates.size() ? std::size_t(id - 1) : 0;
  engine::GameObject* dog = engine::Templates::Instantiate(dogTemplates[index], dogHolder.Get());
  if (!dog) return;
  dog->transform()->SetLocalPosition(glm::vec3(0.0f));
  dog->transform()->SetLocalScale(glm::vec3(1.0f));
  SelectedDog = dog;
}

// Waits for isInitialized, so the first dog comes from OnOpen and this only handles changes.
void PackViewController::DogReset() {
  if (!pack || !isInitialized) return;
  const int id = pack->PurchasableDogId();
  // The dog is rebuilt when the id differs, or when the id is the same but no dog is on show.
  if (id == pack->dogID && SelectedDog) return;
  pack->dogID = id;
  ShowDog(id);
}

// --- Animations ----------------------------------------------------------------------------------

void PackViewController::PlayEntrance() {
  auto* itemMid = ItemMid.Get();
  auto* itemRight = ItemRight.Get();
  auto* priceLeft = PriceLeft.Get();
  auto* priceMid = PriceMid.Get();
  auto* priceRight = PriceRight.Get();
  auto* submit = SubmitButton.Get();
  auto* bubble = speechBubble.Get();
  // Tweens left from an earlier opening would go on writing to these transforms and fight the
  // starting values set below.
  for (engine::Transform* t : {itemMid, itemRight, priceLeft, priceMid, priceRight, submit, bubble})
    if (t) Tweens::Kill(t);
  for (engine::Transform* t : {itemMid, itemRight, submit, bubble})
    if (t) t->SetLocalScale(glm::vec3(0.0f));
  // Only the starter face brings the side prices in from the sides, so only it moves them out to
  // their starting places.
  if (starter_) {
    if (priceMid) priceMid->SetLocalScale(glm::vec3(0.0f));
    if (priceLeft) priceLeft->SetLocalPosition({-586.0f, 93.0f, 0.0f});
    if (priceRight) priceRight->SetLocalPosition({468.0f, 93.0f, 0.0f});
  }
  // With all parts present: a 0.2 s wait, the items grow until 0.8 s, the prices and button arrive
  // together until 1.1 s, and the speech bubble ends it at 1.4 s.
  engine::Sequence entrance = Tweens::NewSequence();
  entrance.AppendInterval(0.2f);
  if (itemMid) entrance.Append(TransformTweens::Scale(itemMid, 0.45f, 0.6f).SetEase(Ease::OutBack));
  if (itemRight) entrance.Join(TransformTweens::Scale(itemRight, 0.6f, 0.6f).SetEase(Ease::OutBack));
  bool first = true;
  // The first part present opens a new step and the rest run beside it. Any part may be missing,
  // so the opener cannot be fixed in advance.
  auto together = [&](const engine::Tween& tween) {
    if (first)
      entrance.Append(tween);
    else
      entrance.Join(tween);
    first = false;
  };
  if (starter_ && priceLeft) together(TransformTweens::LocalMoveX(priceLeft, -143.0f, 0.3f).SetEase(Ease::OutBack));
  if (priceMid) together(TransformTweens::Scale(priceMid, glm::vec3(0.4f, 0.6f, 0.5f), 0.3f).SetEase(Ease::OutBack));
  if (starter_ && priceRight) together(TransformTweens::LocalMoveX(priceRight, 133.0f, 0.3f).SetEase(Ease::OutBack));
  if (submit) together(TransformTweens::Scale(submit, 1.0f, 0.3f).SetEase(Ease::OutBack));
  if (bubble) entrance.Append(TransformTweens::Scale(bubble, 1.0f, 0.3f).SetEase(Ease::OutBack));
}

// The claim waits for the flash: 0.07 s up, 0.15 s down and a 0.2 s pause, 0.42 s in all. Without
// the flash image only the pause remains.
void PackViewController::OfferClaimedAnimationEvent() {
  if (claiming) return;
  claiming = true;
  engine::Sequence flash = Tweens::NewSequence();
  if (engine::ui::Image* image = offerClaimedFlash.Get()) {
    image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    flash.Append(engine::ui::UiTweens::Color(image, engine::Color(1.0f, 1.0f, 1.0f, 200.0f / 255.0f), 0.07f));
    flash.Append(engine::ui::UiTweens::Fade(image, 0.0f, 0.15f));
  }
  flash.AppendInterval(0.2f);
  // The sequence can outlive the view, so the callback holds a handle and checks it instead of
  // keeping a bare this.
  engine::Handle<PackViewController> self(this);
  flash.AppendCallback([self] {
    PackViewController* view = self.Get();
    // A dialog closed while it flashed has been dismissed, not claimed.
    if (!view || !view->gameObject()->activeInHierarchy()) return;
    if (TimedPack* p = view->pack) p->OfferClaimed();
    ViewController::Instance().RemoveView();
  });
}

void RandomPackViewController::GiveReward() {
  if (pack) pack->RewardCallback();
}

// --- Close buttons and the dog's animator -------------------------------------------------------

void StarterPackEventManager::OnPressCrossBtn() { ViewController::Instance().RemoveView(); }

void RandomPackEventManager::OnPressCrossBtn() { ViewController::Instance().RemoveView(); }

void StarterPAckDragonAnimaController::Start() {
  // A reference set in the scene wins; only an empty one is looked up on the same object.
  if (!anim) anim = gameObject()->GetComponent<engine::Animator>();
  if (!clips) clips = gameObject()->GetComponent<engine::Animation>();
  engine::Animator* a = anim.Get();
  if (!a) return;
  a->SetInteger(kIdParameter, 0);
  // The state's name doubles as the clip's name, so the two must be kept the same.
  if (engine::Animation* player = clips.Get()) player->Play(a->CurrentStateName());
}
