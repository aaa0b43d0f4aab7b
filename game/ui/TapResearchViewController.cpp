/*
 * Presents a survey offer in two states, the offer and the collect button. OnOpen takes the reward
 * from the notification and shows the offer, the survey button passes that reward to the survey
 * controller, and the completion event switches to the collect state. The currency is added only
 * when the collect button is pressed. Every way out goes through Close, which removes the
 * notification and then the view.
 */
#include "game/ui/TapResearchViewController.h"

#include "engine/objects/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyController.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/RewardType.h"
#include "game/core/Utility.h"
#include "game/offers/TapjoySurveyController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/OfferViewFill.h"
#include "game/ui/SoundController.h"
#include "game/ui/TapResearchSurveyNotificationModel.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"
#include "game/ui/ViewTransition.h"

namespace {

using offer_view::AnyOf;
using offer_view::SetSprite;
using offer_view::SetText;

TapjoySurveyController* Survey() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().tapjoySurveyController.Get() : nullptr;
}

}  // namespace

// Listening lasts only while the view is enabled, so a reward event does not reach a disabled
// view.
void TapResearchViewController::OnEnable() {
  EventManager::GiveRewardOnTapResearchSurvey.Subscribe(this, &TapResearchViewController::OnGiveReward);
}

void TapResearchViewController::OnDisable() {
  EventManager::GiveRewardOnTapResearchSurvey.Unsubscribe(this, &TapResearchViewController::OnGiveReward);
}

void TapResearchViewController::OnOpen(const ViewObject& viewObject) {
  // The cast gives null for another kind of notification, and the view then shows a cash offer of
  // 0.
  nModel = std::dynamic_pointer_cast<TapResearchSurveyNotificationModel>(NotificationOf(viewObject));
  const RewardType kind = nModel ? nModel->rewardType : RewardType::Cash;
  const double quantity = nModel ? nModel->quantity : 0.0;
  const Language* language = Language::Instance();
  SetText(rewardAmountText, Utility::ConvertToUIString(quantity, true));
  SetText(watchVideoText, language->GetText("CompleteSurveyFor"));
  SetText(noBtnText, language->GetText("NoThanks"));
  SetText(watchBtnText, language->GetText("Survey"));
  if (kind == RewardType::Cash) {
    SetSprite(rewardImage, AnyOf(moneyImages));
    SetSprite(rewardIcon, dollarIcon);
    SetText(headerText, language->GetText("NeedCash"));
    SetText(pileOfCashText, language->GetText("PileOfCash"));
  } else {
    SetSprite(rewardIcon, goldenWoolIcon);
    SetSprite(rewardImage, AnyOf(goldenWoolImages));
    SetText(headerText, language->GetText("NeedGoldenWool"));
    SetText(pileOfCashText, language->GetText("CrateOfWool"));
  }
  // Puts the offer's objects back in case an earlier completion left the collect button showing.
  ShowCollectState(false);
}

// The two groups are always set opposite to each other, so the offer's buttons and the collect
// button do not appear together.
void TapResearchViewController::ShowCollectState(bool collect) {
  for (auto& object : nonCollectObjs)
    if (auto* o = object.Get()) o->SetActive(!collect);
  if (auto* o = collectBtn.Get()) o->SetActive(collect);
}

void TapResearchViewController::OnPressTapResearchSurvey() {
  if (!engine::Device::Current().IsInternetReachable()) {
    // Going offline ends the offer: its notification is removed along with the view before the
    // warning is created.
    Close();
    ViewController::Instance().CreateView(
        ViewController::GetViewModel(View::InternetWarningView, ViewTransition::BounceView));
    return;
  }
  // The survey itself would be shown by the survey service, which reports back through
  // the controller's completion entries.
  if (TapjoySurveyController* survey = Survey(); survey && nModel) survey->ShowSurvey(nModel->rewardType, nModel->quantity);
}

// The event's own kind and amount are ignored. The payment comes from nModel when the player
// collects, so what is paid matches what was offered.
void TapResearchViewController::OnGiveReward(RewardType, double) {
  if (startPosition == glm::vec3(0, 0, 0)) startPosition = transform()->localPosition();
  ShowCollectState(true);
  const Language* language = Language::Instance();
  SetText(collectBtnText, language->GetText("Collect"));
  SetText(headerText, language->GetText("Reward") + "!");
}

void TapResearchViewController::OnPressCollectBtn() {
  // Close clears nModel, so this copy keeps the reward at hand, and its record alive, for the
  // payment below. Closing first also means a second press finds no model and pays nothing.
  const auto model = nModel;
  Close();
  if (!model) return;
  if (GameController::HasSharedInstance())
    if (CurrencyController* currencies = GameController::SharedInstance().currencyController.Get())
      currencies->AddReward(model->rewardType, model->quantity);
  if (model->rewardType == RewardType::Cash) SoundController::PlayRewardCollectionSound();
}

void TapResearchViewController::OnPressCancel() {
  Close();
  // Only cancelling clears this flag here; collecting and the offline exit leave it as it is.
  if (TapjoySurveyController* survey = Survey()) survey->surveyTriggered = false;
}

void TapResearchViewController::Close() {
  if (GameController::HasSharedInstance())
    if (NotificationController* notifications = GameController::SharedInstance().notificationController.Get()) {
      // With a model, that very record is removed; without one, the notification is removed by its
      // type.
      if (nModel)
        notifications->RemoveNotification(*nModel);
      else
        notifications->RemoveNotification(NotificationType::TapResearchSurveyNotification);
    }
  nModel = nullptr;
  ViewController::Instance().RemoveView();
}
