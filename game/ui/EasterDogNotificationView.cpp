/*
 * Runs the dog's offer from opening to either button. OnOpen fills the labels and schedules
 * UpdateTimer, which schedules itself again after each refresh. Both buttons go through Close,
 * which stops the timer, removes the bubble and the view, and then tells the EasterController;
 * buying adds one more call after that.
 */
#include "game/ui/EasterDogNotificationView.h"

#include "engine/core/Culture.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/offers/EasterController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "game/ui/ViewController.h"

namespace {

// Looked up at each use, and null when there is no game, so callers check it each time.
EasterController* Easter() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().easterController.Get() : nullptr;
}

void SetText(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

// Takes the bubble's record off the list (by its kind when the view came without one).
void RemoveBubble(std::shared_ptr<NotificationModel>& model, NotificationType type) {
  // The record is moved out first, so the view no longer refers to it during the removal while
  // keep holds it alive until the end.
  std::shared_ptr<NotificationModel> keep = std::move(model);
  model = nullptr;
  if (!GameController::HasSharedInstance()) return;
  NotificationController* notifications = GameController::SharedInstance().notificationController.Get();
  if (!notifications) return;
  if (keep)
    notifications->RemoveNotification(*keep);
  else
    notifications->RemoveNotification(type);
}

}  // namespace

void EasterDogNotificationView::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  const Language* language = Language::Instance();
  // Kept in a member so that the timer need not look the word up five times a second.
  FreeInString = language->GetText("FreeIn");
  SetText(headerText, language->GetText("IntroducingBunny"));
  SetText(notifyText, language->GetText("NotifyWhenFree"));
  SetText(buyText, language->GetText("Buy"));
  const EasterController* easter = Easter();
  // Without a controller the price is shown as 0.
  SetText(dogCostText, engine::Culture::Current()->ToString(easter ? easter->GetEasterDogCost() : 0.0f));
  if (timer_) StopCoroutine(timer_);
  // The first refresh comes 0.2 s after opening; until then the timer label keeps the text it had.
  timer_ = Invoke([this] { UpdateTimer(); }, kTimerSeconds);
}

void EasterDogNotificationView::UpdateTimer() {
  const EasterController* easter = Easter();
  SetText(timerText, FreeInString + ": " + (easter ? easter->GetRemainingTimeString() : std::string()));
  // Each Invoke runs once, so the timer is armed again here and timer_ holds the wait that Close
  // has to cancel.
  timer_ = Invoke([this] { UpdateTimer(); }, kTimerSeconds);
}

void EasterDogNotificationView::OnDisable() { timer_ = {}; }

void EasterDogNotificationView::Close() {
  if (timer_) StopCoroutine(timer_);
  timer_ = {};
  RemoveBubble(nModel, NotificationType::EasterDogNotification);
  ViewController::Instance().RemoveView();
  if (EasterController* easter = Easter()) easter->EasterDogNotificationClosed();
}

void EasterDogNotificationView::OnPressNotifyButton() { Close(); }

void EasterDogNotificationView::OnPressBuyButton() {
  // Closing comes first because RemoveView names no view: called after BuyEasterDog, it could act
  // on the page that call opens.
  Close();
  if (EasterController* easter = Easter()) easter->BuyEasterDog();
}
