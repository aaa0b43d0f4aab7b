/*
 * Shows the waiting notifications as a column of bubbles. AddNotification only queues a model;
 * Update takes the queue's front when enough time has passed and there is room, and
 * CreateNotificationUI builds its bubble and lets it fly to the next slot. The dictionary finds a
 * bubble by its model, while the stack's order decides the slots, so both have to change together.
 * Removing a model drops its bubble and closes the gap, or takes it out of the queue. The queue
 * and the dictionary hold plain pointers and keep no record alive.
 */
#include "game/ui/NotificationViewController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationItemViewController.h"
#include "game/ui/NotificationModel.h"
#include "game/ui/NotificationRefs.h"
#include "game/ui/NotificationTypeName.h"
#include "game/ui/SoundController.h"
#include "game/ui/ViewController.h"

namespace {

using NT = NotificationType;

// The list's own record of a model, or (when the registry does not list it) a handle that
// does not own it.
std::shared_ptr<NotificationModel> SharedRecord(NotificationModel& model) {
  if (GameController::HasSharedInstance())
    if (NotificationController* notes = GameController::SharedInstance().notificationController.Get())
      for (const auto& listed : notes->notificationList())
        if (listed.get() == &model) return listed;
  // The handle shares no ownership: it points at the model and tests as non-null, but does not
  // keep it alive.
  return std::shared_ptr<NotificationModel>(std::shared_ptr<NotificationModel>(), &model);
}

}  // namespace

void NotificationViewController::Init() {
  // The entry points call Init themselves, so the column works whichever comes first; the guard
  // keeps later calls from emptying the queue and the bubbles.
  if (prepared_) return;
  prepared_ = true;
  timePassed = 0.0f;
  notificationQueue.clear();
  notificationStack.clear();
  notificationDict.clear();
  // Without such a component on this object, the reference already set stays in use.
  if (auto* own = GetComponent<NotificationRefs>()) notificationRefs = own;
  const glm::vec2 size = ViewController::Instance().screenSize;
  screenSize = {size.x, size.y, 0.0f};
}

bool NotificationViewController::StillListed(const NotificationModel& nModel) {
  // With no registry to ask, a model counts as listed, so the column can still show it.
  if (!GameController::HasSharedInstance()) return true;
  NotificationController* notes = GameController::SharedInstance().notificationController.Get();
  if (!notes) return true;
  const auto& list = notes->notificationList();
  // Only addresses are compared and nothing is read from the record, since a queued pointer may
  // belong to one that was already dropped.
  return std::any_of(list.begin(), list.end(), [&](const auto& m) { return m.get() == &nModel; });
}

// --- Pacing ----------------------------------------------------------------------------------

void NotificationViewController::Update() {
  if (!prepared_ || !GameController::HasSharedInstance()) return;
  const GameController& game = GameController::SharedInstance();
  // Time does not count while the game loads or the tutorial runs, so these periods do not use up
  // the wait before the next bubble.
  if (!game.gameLoaded || game.IsTutorialMode) return;
  timePassed += engine::Time::DeltaTime();
  // The count is tested before adding, so bubbles can reach kMaxShownBeforeAdding + 1: with a
  // limit of 3, a fourth is still added and a fifth waits. The clock runs on while the column is
  // full, so a freed place can be filled at the next update.
  if (timePassed <= kSecondsBetweenBubbles || int(notificationStack.size()) > kMaxShownBeforeAdding) return;
  // The controller retires every record it drops; one dropped behind the column's back (a
  // list made anew) is skipped rather than shown.
  while (!notificationQueue.empty() && !StillListed(*notificationQueue.front()))
    notificationQueue.erase(notificationQueue.begin());
  // The clock is not reset here: after a long quiet spell, a newly queued model appears at the
  // next update.
  if (notificationQueue.empty()) return;
  NotificationModel* next = notificationQueue.front();
  notificationQueue.erase(notificationQueue.begin());
  CreateNotification(*next);
  timePassed = 0.0f;
}

// --- Entry points ----------------------------------------------------------------------------

void NotificationViewController::AddNotification(NotificationModel& nModel) {
  Init();
  // Models are shown in the order they were queued.
  notificationQueue.push_back(&nModel);
}

void NotificationViewController::RemoveNotification(NotificationModel& nModel) {
  Init();
  RemoveItemOnAnimationCompletion(nModel);
}

void NotificationViewController::RemoveItemOnAnimationCompletion(NotificationModel& nModel) {
  Init();
  auto found = notificationDict.find(&nModel);
  if (found != notificationDict.end()) {
    NotificationItemViewController* item = found->second.Get();
    notificationDict.erase(found);
    // Handles that no longer resolve are cleared out along with the removed bubble.
    std::erase_if(notificationStack, [&](const auto& h) { return !h || h.Get() == item; });
    if (item) {
      // Gone for the player now; the engine frees the object at the frame's end.
      engine::Tweens::Kill(item->transform());
      item->gameObject()->SetActive(false);
      engine::Destroy(item->gameObject());
    }
    RepositionItems();
    return;
  }
  // A model without a bubble can only be waiting; each of its queue entries goes, and an unknown
  // model changes nothing.
  std::erase(notificationQueue, &nModel);
}

NotificationItemViewController* NotificationViewController::ItemOf(const NotificationModel& nModel) const {
  auto found = notificationDict.find(&nModel);
  // Null means either that the model has no bubble or that the bubble's object is gone, so callers
  // need only one check.
  return found == notificationDict.end() ? nullptr : found->second.Get();
}

void NotificationViewController::PlayPunchNotificationAnimation(NotificationModel& nModel) {
  Init();
  NotificationItemViewController* item = ItemOf(nModel);
  // A bubble still flying in is left alone, because completing its tweens below would end the
  // flight early.
  if (!item || !item->ReachedDestination()) return;
  engine::Transform* t = item->transform();
  engine::Tweens::Complete(t);
  // Each punch starts from full size, so punches in quick succession do not add up.
  t->SetLocalScale(glm::vec3(1.0f));
  engine::TransformTweens::PunchScale(t, glm::vec3(0.2f), 0.2f, 10.0f, 1.0f);
}

void NotificationViewController::ShowNotificationView(NotificationModel& nModel) { OpenNotificationView(nModel); }

void NotificationViewController::OpenNotificationView(NotificationModel& nModel) {
  // Opening goes through the bubble's own press, so the same rule holds as for a tap: one that has
  // not arrived ignores it.
  Init();
  // A model still queued (or already gone) has no bubble to press: nothing opens.
  if (NotificationItemViewController* item = ItemOf(nModel)) item->OnPress();
}

bool NotificationViewController::IsViewShown(const NotificationModel& nModel) const {
  const NotificationItemViewController* item = ItemOf(nModel);
  // The flag stays set while the hidden bubble remains in the column; once the bubble is removed,
  // the answer is false.
  return item && item->tapped;
}

bool NotificationViewController::HasReachedDestination(const NotificationModel& nModel) const {
  const NotificationItemViewController* item = ItemOf(nModel);
  return item && item->ReachedDestination();
}

void NotificationViewController::OpenBaseBuildingNotification() {
  Init();
  // CreateNotificationUI remembers this model when it shows a base-building bubble; before the
  // first one there is nothing to open.
  if (!baseBuildingNotificationModel) return;
  NotificationModel& model = *baseBuildingNotificationModel;
  if (NotificationItemViewController* item = ItemOf(model)) {
    item->OnPress();
    return;
  }
  // Its bubble went with the notice, so the notice is listed again: closing the view it
  // opens must take the new bubble away too.
  if (!StillListed(model)) {
    // StillListed gives false only when the registry exists, so it can be used here without
    // another check.
    GameController::SharedInstance().notificationController->AddNotification(baseBuildingNotificationModel);
    // Adding the model also queues it in this column. As its bubble is made right below, a
    // leftover entry would have Update take it up a second time and report it to analytics again.
    std::erase(notificationQueue, &model);
  }
  // This bubble comes at once, outside the waiting time and the limit that Update applies.
  CreateNotification(model);
}

// --- Bubbles ---------------------------------------------------------------------------------

void NotificationViewController::CreateNotification(NotificationModel& nModel) {
  Init();
  CreateNotificationUI(nModel);
  AnalyticsController::SendUINotificationAnalytics(std::string(NotificationTypeName(nModel.type)));
}

glm::vec3 NotificationViewController::SlotPosition(int index) const {
  // Slots run downwards: index 0 lies at firstItemPos and index 2 lies 2 * itemSize below it.
  return firstItemPos + glm::vec3(0.0f, -1.0f, 0.0f) * itemSize * float(index);
}

void NotificationViewController::CreateNotificationUI(NotificationModel& nModel) {
  // A second bubble for one model would leave the first one behind for ever.
  if (ItemOf(nModel)) return;
  // Taken before the new bubble joins the stack, so it is also its slot index: with three shown,
  // the new one gets index 3, the fourth place.
  const int shown = int(notificationStack.size());
  engine::GameObject* object = engine::Templates::Instantiate(notificationItemTemplate, transform());
  if (!object) return;  // the engine has logged the missing template
  auto* item = object->GetComponent<NotificationItemViewController>();
  if (!item) {
    engine::Destroy(object);
    return;
  }
  item->Setup(GetSprite(nModel.type), nModel);
  // A bubble goes by its kind's name, so scripts and tests can find it.
  object->SetName(std::string(NotificationTypeName(nModel.type)));
  // Init may have run before the screen had a size. It is read again here, with a reference height
  // as the last resort, because the start position depends on it.
  if (screenSize.y <= 0.0f) {
    const glm::vec2 size = ViewController::Instance().screenSize;
    screenSize = {size.x, size.y > 0.0f ? size.y : kReferenceLongSide, 0.0f};
  }
  engine::Transform* t = object->transform();
  t->SetLocalScale(glm::vec3(1.0f));
  // The start lies below the column by the screen height plus kStartBelow; for a height of 1920
  // that is y = -kStartBelow - 1920.
  const glm::vec3 start(kStartX, -kStartBelow - screenSize.y, 0.0f);
  t->SetLocalPosition(start);
  object->SetActive(true);

  notificationDict[&nModel] = item;
  notificationStack.emplace_back(item);

  const glm::vec3 target = SlotPosition(shown);
  // The time follows from the distance, so bubbles for different slots fly at the same average
  // speed: 2000 units at an itemSpeed of 1000 take 2 s. A speed of zero or less gives no duration
  // instead of a division by zero.
  const float seconds = itemSpeed > 0.0f ? glm::length(target - start) / itemSpeed : 0.0f;
  // The callback holds a handle, not a pointer, because the bubble may be removed before it
  // arrives.
  engine::Handle<NotificationItemViewController> arrived(item);
  engine::TransformTweens::LocalMove(t, target, seconds)
      .SetEase(engine::Ease::OutCubic)
      .OnComplete([arrived] {
        if (NotificationItemViewController* i = arrived.Get()) i->EnableTouches(true);
      });
  SoundController::PlaySFXAfterDelay(kSlideSoundDelay);
  // Kept beyond the bubble's life so that OpenBaseBuildingNotification can bring the notice back
  // later.
  if (nModel.type == NT::BaseBuildingNotification) baseBuildingNotificationModel = SharedRecord(nModel);
}

void NotificationViewController::RepositionItems() {
  // Counts only bubbles that still exist, which leaves no gaps. If the first of three goes, the
  // second moves from slot 1 to 0 and the third from 2 to 1.
  int index = 0;
  for (const auto& handle : notificationStack) {
    NotificationItemViewController* item = handle.Get();
    if (!item) continue;
    engine::Transform* t = item->transform();
    const glm::vec3 target = SlotPosition(index++);
    const glm::vec3 before = t->localPosition();
    if (before == target) continue;
    // Completing the running moves marks a bubble still flying in as arrived.
    engine::Tweens::Complete(t);
    // Closing up runs at half the fly-in speed: with an itemSpeed of 1000, a shift of 300 units
    // takes 0.6 s.
    const float speed = itemSpeed * 0.5f;
    const float seconds = speed > 0.0f ? glm::length(target - before) / speed : 0.0f;
    engine::TransformTweens::LocalMove(t, target, seconds).SetEase(engine::Ease::InOutSine);
  }
}

std::shared_ptr<const engine::ui::Sprite> NotificationViewController::GetSprite(NotificationType type) const {
  const NotificationRefs* refs = notificationRefs.Get();
  // Without the icon set the bubble is still made, only with a null sprite.
  if (!refs) return nullptr;
  switch (type) {
    case NT::HouseWarningNotification:
    case NT::ShipingDepotWarningNotification: return refs->warningSprite;
    case NT::PackageNotification: return refs->packageSprite;
    case NT::NewsNotification: return refs->newsSprite;
    case NT::ResearchNotification: return refs->researchSprite;
    case NT::DailyBonusNotification: return refs->giftSprite;
    case NT::TapResearchSurveyNotification: return refs->surveySprite;
    case NT::HatcheryFillNotification: return refs->hatcheryFilledSprite;
    case NT::HatcheryEmptyNotification: return refs->hatcheryEmptySprite;
    case NT::MissionCompletedNotification: return refs->missionCompletedSprite;
    case NT::PrestigeAvailableNotification: return refs->PrestigeSprite;
    case NT::LevelUpgradeAvialableNotification: return refs->LevelUpgradeSprite;
    case NT::BoostAvailableNotification: return refs->BoostAvailableSprite;
    case NT::F2PNotification: return refs->F2PNotificationSprite;
    case NT::ShareScreenShotNotification: return refs->ShareScreenShotSprite;
    case NT::EpicResearchNotification: return refs->epicResearchSprite;
    case NT::EasterDogNotification: return refs->EasterDogSprite;
    case NT::EasterStorkNotification: return refs->EasterStorkSprite;
    case NT::PermitshopkNotification: return refs->PermitshopkSprite;
    case NT::DragonDenNotification: return refs->DragonDenSprite;
    case NT::BankLevelNotification: return refs->BankLevelSprite;
    case NT::StarterPackNotification: return refs->StarterPack;
    case NT::RandomPackNotification: return refs->RandomPack;
    case NT::TrophyCabnetNotificationBronze: return refs->TrophyCabnetSpriteBronze;
    case NT::TrophyCabnetNotificationSilver: return refs->TrophyCabnetSpriteSilver;
    case NT::TrophyCabnetNotificationPlatinum: return refs->TrophyCabnetSpritePlatinum;
    case NT::TrophyCabnetNotificationGold: return refs->TrophyCabnetSpriteGold;
    case NT::DogKennelNotification: return refs->DogKennelSprite;
    case NT::PermitShopNotification: return refs->PermitShopSprite;
    case NT::BaseBuildingNotification:
    case NT::BaseBuildingUpgradeNotification: return refs->baseBuildingSprite;
    case NT::GPSignInNotification: return refs->GPSignInNotificationSprite;
    case NT::ViralityOnBoardingNotification: return refs->ViralityStorySprite;
    case NT::PuzzlePieceFoundNotification: return refs->ViralityNewPieceSprite;
    // AdsNotification and PrestigeMonumentNotification have no case of their own and end here, as
    // does a new kind until it gets one.
    default: return refs->adsSprite;
  }
}
