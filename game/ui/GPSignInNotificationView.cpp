/*
 * Fills the sign-in offer's texts and carries out the player's answer. Both buttons go through
 * Dismiss first, and only then start what the answer calls for, so the offer is already off the
 * screen stack and the list when the sign-in or the dialog begins.
 */
#include "game/ui/GPSignInNotificationView.h"

#include <glm/vec3.hpp>

#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/online/GPSignInController.h"
#include "game/online/ThirdPartyController.h"
#include "game/ui/GPSignInNotificationModel.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoMessageType.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"
#include "game/ui/NotificationController.h"
#include "game/ui/ViewController.h"

namespace {
using LC = LanguageConstants;

GameController* Game() { return GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr; }
}  // namespace

void GPSignInNotificationView::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  // A record of another kind, or none, gives null here and falls back to the active-user text.
  const auto* offer = dynamic_cast<const GPSignInNotificationModel*>(nModel.get());
  const bool fromShop = offer && offer->placement == GPSignInTriggerPlacement::IAP;
  const Language* language = Language::Instance();
  if (auto* t = titleText.Get()) t->SetText(language->GetText(LC::GPSignInTitleText));
  if (auto* t = warningText.Get()) t->SetText(language->GetText(fromShop ? LC::GPSignInIAPText : LC::GPSignInActiveUserText));
  if (auto* t = okBtnText.Get()) t->SetText(language->GetText(LC::GPSignInText));
  if (auto* t = cancelBtnText.Get()) t->SetText(language->GetText(LC::NoThanks));
}

void GPSignInNotificationView::Dismiss() {
  GameController* game = Game();
  if (NotificationController* notifications = game ? game->notificationController.Get() : nullptr) {
    // Without a record at hand the entry is removed by its type instead.
    if (nModel)
      notifications->RemoveNotification(*nModel);
    else
      notifications->RemoveNotification(NotificationType::GPSignInNotification);
  }
  nModel = nullptr;
  ViewController::Instance().RemoveView();
}

void GPSignInNotificationView::OnPressOkBtn() {
  Dismiss();
  GameController* game = Game();
  if (ThirdPartyController* platform = game ? game->thirdPartyController.Get() : nullptr) platform->SignInUser();
}

void GPSignInNotificationView::OnPressCancelBtn() {
  // RemoveView names no view, so it is called before the dialog is shown.
  Dismiss();
  GameController* game = Game();
  if (!game) return;
  if (InfoController* dialogs = game->infoController.Get()) {
    const Language* language = Language::Instance();
    dialogs->ShowDialog(language->GetText(LC::GPSignInTitleText), language->GetText(LC::GPSignInLaterDetailText),
                        InfoMessageType::Log, glm::vec3(0.0f));
  }
  // Stands outside the dialog's condition, so the refusal is noted even when no dialog could be
  // shown.
  if (GPSignInController* signIn = game->gpSignInController.Get()) signIn->SetSignInPermissionDenied();
}
