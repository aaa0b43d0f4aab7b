/*
 * Shows a trophy's reward on opening and pays it on claiming. OnOpen keeps the notification and
 * the cabinet controller in members, and ClaimedButtonClicked works from those two. The controller
 * itself holds the reward being shown, so SetTrophyHistory has to run before the amount and the
 * sprite are read from it.
 */
#include "game/ui/rewardTrophyCabnetView.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/farm/IsoController.h"
#include "game/progression/TrophyCabnetController.h"
#include "game/ui/InfoController.h"
#include "game/ui/Language.h"
#include "game/ui/SoundController.h"
#include "game/ui/TrophyNotificationModel.h"
#include "game/ui/ViewController.h"

namespace {

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (auto* t = text.Get()) t->SetText(value);
}

// Without a language table the key itself is shown.
std::string Text(const char* key) {
  const Language* language = Language::Instance();
  return language ? language->GetText(key) : std::string(key);
}

void Show(const engine::Handle<engine::ui::Image>& image, bool shown) {
  if (auto* i = image.Get()) i->gameObject()->SetActive(shown);
}

}  // namespace

void rewardTrophyCabnetView::OnOpen(const ViewObject& viewObject) {
  // A notification of another kind gives null here. The headings are still filled in, the reward
  // part is skipped, and a claim then closes the view without paying.
  nModel = std::dynamic_pointer_cast<TrophyNotificationModel>(NotificationOf(viewObject));
  IsoController* world = GameController::HasSharedInstance() ? GameController::SharedInstance().isoController.Get() : nullptr;
  trophhycabnetcontroller = world ? world->trophyCabnet.Get() : nullptr;
  SetText(Heading, Text("TrophyRewardHeading"));
  SetText(RewardText, Text("Reward"));
  SetText(ClaimButtonText, Text("TrophyRewardClaimText"));
  if (!nModel || !trophhycabnetcontroller) return;
  // Stays true if the lookup throws, so exactly one of the two wool pictures is shown in either
  // case.
  bool golden = true;
  try {
    trophhycabnetcontroller->SetTrophyHistory(nModel->trophyType, nModel->woolLevel);
    golden = trophhycabnetcontroller->IsRewardTypeGoldenWoolForWool(nModel->woolLevel);
  } catch (const std::exception& error) {
    engine::Log::Errorf("the trophy of wool level {} has no reward row: {}", nModel->woolLevel, error.what());
  }
  rewardPriceInt = trophhycabnetcontroller->openedTrophyReward;
  SetText(RewardPrice, Utility::ToNumberString(rewardPriceInt, 2));
  if (auto* image = trophy.Get()) image->SetSprite(trophhycabnetcontroller->RewardedTrophySprite());
  Show(GoldenWool, golden);
  Show(SpiritWool, !golden);
}

// Moving the model out also empties the member, so a second click before the view is gone finds no
// model and pays nothing.
void rewardTrophyCabnetView::ClaimedButtonClicked() {
  // Taken first: the claim removes the bubble, which may hold the last other owner.
  std::shared_ptr<TrophyNotificationModel> model = std::move(nModel);
  nModel = nullptr;
  if (model && trophhycabnetcontroller) {
    try {
      trophhycabnetcontroller->ClaimTrophy(*model);
    } catch (const std::exception& error) {
      engine::Log::Errorf("the trophy of wool level {} could not be paid: {}", model->woolLevel, error.what());
    }
    SoundController::PlayRewardCollectionSound();
  }
  // Taking the bubble off the list is the info controller's work; without one, only the view is
  // removed.
  if (GameController::HasSharedInstance())
    if (InfoController* info = GameController::SharedInstance().infoController.Get()) {
      info->RemoveCurrentFromQueue();
      return;
    }
  ViewController::Instance().RemoveView();
}
