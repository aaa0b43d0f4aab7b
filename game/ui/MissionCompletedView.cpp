/*
 * Fills a dialog from the mission notification that opened it and hands out the reward on collect.
 * OnOpen keeps shared references to the notification and its mission; CollectMission takes the
 * mission, handles it by reward type, records the collection and ends in OnPressCloseBtn, which
 * removes the notification and then the view. Both pointers are emptied as they are used, so a
 * repeated call finds null and skips that work.
 */
#include "game/ui/MissionCompletedView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/vec3.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/MissionModel.h"
#include "game/ui/Language.h"
#include "game/ui/MissionNotificationModel.h"
#include "game/ui/NotificationController.h"
#include "game/ui/RewardViewController.h"
#include "game/ui/SoundController.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/ViewController.h"

namespace {

const glm::vec3 kConfettiPosition{-3.52f, -1.44f, -92.58f};
const glm::vec3 kConfettiAngles{-110.0f, -90.0f, 90.0f};

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

// Clamps the index into the list: with 4 sprites, 9 gives the last and -1 the first. The empty
// test has to come first, since the upper bound would otherwise be -1, below the lower one.
UIIconsData::SpriteRef Pick(const UIIconsData::SpriteList& list, int index) {
  if (list.empty()) return nullptr;
  return list[std::size_t(std::clamp(index, 0, int(list.size()) - 1))];
}

void Animate(double quantity, RewardType type) {
  if (RewardViewController* rewards = ViewController::Instance().rewardViewController.Get())
    rewards->AnimateReward(quantity, type);
}

}  // namespace

// The list is created on the first call and lives until the program ends. It is returned by
// reference, so callers append to the one shared list.
std::vector<MissionCompletedView::Collected>& MissionCompletedView::CollectedRewards() {
  static std::vector<Collected> collected;
  return collected;
}

void MissionCompletedView::OnOpen(const ViewObject& viewObject) {
  // The cast gives null when the view was opened with another kind of notification, and the
  // mission is then null too.
  nModel = std::dynamic_pointer_cast<MissionNotificationModel>(NotificationOf(viewObject));
  mModel = nModel ? nModel->mModel : nullptr;
  const Language* language = Language::Instance();
  SetText(missionCompletedText, language->GetText("MissionCompleted") + "!");
  SetText(rewardText, language->GetText("Reward") + ":");
  SetText(collectText, language->GetText("Collect"));
  // Without a mission the two texts are blanked, so nothing from an earlier opening remains; the
  // images and the icon animation are not touched.
  if (!mModel) {
    SetText(missionDescText, "");
    SetText(rewardValueText, "");
    return;
  }
  const MissionData& row = mModel->Data;
  SetText(missionDescText, "\"" + language->StringForKey("MissionDescription", row.Id) + "\"");
  SetText(rewardValueText, Utility::ConvertToUIString(row.RewardQuantity, true));
  if (const UIIconsData* icons = UIIconsData::Instance()) {
    if (engine::ui::Image* image = rewardImage.Get()) image->SetSprite(Pick(icons->rewardIconSprites, int(row.RewardType)));
    // The mission sprites are stored from type value 1 on, hence the shift: a type of value 3
    // takes sprite 2. Value 0 would give -1, which Pick turns into the first sprite.
    if (engine::ui::Image* image = missionIcon.Get())
      image->SetSprite(Pick(icons->MissionIconSprites, int(row.Type) - 1));
  }
  Utility::PlayNotificationViewAnimation(icon.Get());
}

// The confetti is decoration: when the template is absent or cannot be built, this returns quietly
// and the collection goes on.
void MissionCompletedView::ThrowConfetti() {
  if (!engine::Templates::Exists(kConfettiTemplate)) return;
  engine::GameObject* confetti = engine::Templates::Instantiate(kConfettiTemplate);
  if (!confetti) return;
  confetti->transform()->SetPosition(kConfettiPosition);
  confetti->transform()->SetRotation(engine::Rotation::Euler(kConfettiAngles));
  if (auto* burst = confetti->GetComponent<engine::ParticleSystem>()) burst->Play();
  offerClaimedConfetti = confetti;
  // The view closes at once; the engine's delayed destroy outlives it.
  engine::Destroy(confetti, kConfettiSeconds);
}

void MissionCompletedView::CollectMission() {
  ThrowConfetti();
  // Taken before paying, so a second press before the view has gone pays nothing.
  std::shared_ptr<MissionModel> mission = std::move(mModel);
  mModel = nullptr;
  if (mission) {
    const MissionData& row = mission->Data;
    const double quantity = row.RewardQuantity;
    switch (row.RewardType) {
      case RewardType::Cash:
        Animate(quantity, RewardType::Cash);
        SoundController::PlayRewardCollectionSound();
        break;
      case RewardType::GoldenWool:
        Animate(quantity, RewardType::GoldenWool);
        // The reported amount loses its fraction, while the animation above gets the full
        // quantity: 2.7 is reported as 2.
        AnalyticsController::SourceGoldenWoolAnalytics(std::trunc(quantity), "Missions",
                                                       "Mission " + std::to_string(row.Id));
        break;
      case RewardType::SpiritWool:
      case RewardType::builderOrbs:
        Animate(quantity, row.RewardType);
        break;
      default:
        break;  // spins, card draws, biscuits and permits are not paid by missions
    }
    // Repeats the four types handled by the switch. A new paying type has to be added in both
    // places, or its record would show 0.
    const bool paid = row.RewardType == RewardType::Cash || row.RewardType == RewardType::GoldenWool ||
                      row.RewardType == RewardType::SpiritWool || row.RewardType == RewardType::builderOrbs;
    CollectedRewards().push_back({row.Id, row.RewardType, paid ? quantity : 0.0});
  }
  OnPressCloseBtn();
}

// Safe to reach twice: the fields are emptied before the outside calls, so a second pass has no
// model and skips the removal, though it still asks for the view to be removed. The local pointer
// keeps the model alive while RemoveNotification works on the reference.
void MissionCompletedView::OnPressCloseBtn() {
  std::shared_ptr<MissionNotificationModel> model = std::move(nModel);
  nModel = nullptr;
  mModel = nullptr;
  if (model && GameController::HasSharedInstance())
    if (NotificationController* notifications = GameController::SharedInstance().notificationController.Get())
      notifications->RemoveNotification(*model);
  ViewController::Instance().RemoveView();
}
