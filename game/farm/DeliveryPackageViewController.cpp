/*
 * Opening the view takes the package model and a snapshot of the multiplier, then fills in the
 * amount, icon, picture and labels. Claiming uses the same snapshot, so a live-ops change while
 * the view is open can't make the credited amount differ from the one shown. Claiming then records
 * the reward, removes the notification and closes the view.
 */
#include "game/farm/DeliveryPackageViewController.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/farm/DeliveryPackageController.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/PackageNotificationModel.h"
#include "game/ui/RewardViewController.h"
#include "game/ui/SoundController.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/ViewController.h"

namespace {

DeliveryPackageViewController::SpriteRef Pick(const std::vector<DeliveryPackageViewController::SpriteRef>& pictures) {
  // An empty list gives no picture; without this check the index would be drawn from an empty
  // range.
  if (pictures.empty()) return nullptr;
  return pictures[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pictures.size())))];
}

}  // namespace

double DeliveryPackageViewController::Amount() const { return nModel ? nModel->quantity * boxReward : 0.0; }

void DeliveryPackageViewController::OnOpen(const ViewObject& viewObject) {
  GameController& gc = GameController::SharedInstance();
  boxReward = gc.deliveryPackageController ? gc.deliveryPackageController->boxReward : 1.0f;
  // The cast gives null for any other kind of notification. The method then leaves the widgets as
  // they were, and a later claim credits nothing.
  nModel = std::dynamic_pointer_cast<PackageNotificationModel>(NotificationOf(viewObject));
  if (!nModel) return;
  if (auto* text = rewardAmountText.Get()) text->SetText(Utility::ConvertToUIString(Amount(), true));
  SpriteRef icon;
  SpriteRef picture;
  switch (nModel->rewardType) {
    case RewardType::Cash:
      icon = dollarIcon;
      picture = Pick(moneyImages);
      break;
    case RewardType::GoldenWool:
      icon = goldenWoolIcon;
      picture = Pick(goldenWoolImages);
      break;
    // Every kind other than cash and golden wool is shown as builder orbs, matching the default in
    // ClaimReward.
    default:
      if (const UIIconsData* icons = UIIconsData::Instance()) icon = icons->OrbBuilderSprite;
      picture = Pick(builderOrbImages);
      break;
  }
  if (auto* image = rewardIcon.Get()) image->SetSprite(icon);
  if (auto* image = giftImage.Get()) image->SetSprite(picture);
  if (const Language* language = Language::Instance()) {
    if (auto* text = headerText.Get()) text->SetText(language->GetText("RandomGift"));
    if (auto* text = collectText.Get()) text->SetText(language->GetText("Collect"));
  }
}

void DeliveryPackageViewController::ClaimReward() {
  GameController& gc = GameController::SharedInstance();
  // Taking the model out first means a repeated call, including one through OnClose, finds none
  // and can't credit twice. The local pointer also keeps the model alive while its notification is
  // removed.
  std::shared_ptr<PackageNotificationModel> model = std::move(nModel);
  nModel = nullptr;
  if (model) {
    // Amount() can't be used here: nModel is already empty, so it would return 0.
    const double amount = model->quantity * boxReward;
    RewardType credited = RewardType::builderOrbs;
    if (model->rewardType == RewardType::GoldenWool) {
      credited = RewardType::GoldenWool;
      // Analytics gets whole units while the reward keeps its fraction: 5 times 2.5 is reported as
      // 12 and credited as 12.5.
      AnalyticsController::SourceGoldenWoolAnalytics(std::trunc(amount), "Random Gift", "");
    } else if (model->rewardType == RewardType::Cash) {
      credited = RewardType::Cash;
    }
    if (ViewController* views = gc.viewController.Get())
      if (RewardViewController* rewards = views->rewardViewController.Get()) rewards->AnimateReward(amount, credited);
    if (gc.deliveryPackageController) gc.deliveryPackageController->collected.push_back({credited, amount});
    if (gc.notificationController) gc.notificationController->RemoveNotification(*model);
  }
  ViewController::Instance().RemoveView();
  SoundController::PlayRewardCollectionSound();
}
