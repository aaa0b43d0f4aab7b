/*
 * Presents the current live-ops offer and carries it from the accept button to its countdown or
 * end. OnOpen picks the button or the countdown from the stored OfferClaimed flag, and TimeUpdater
 * repeats that choice every second until the offer ends. PerformActionOnOfferButton closes
 * one-shot offers at once; for the others it stores the flag, plays the change from button to
 * countdown and clears releventMenuOpened. That member then lets the next close lead to the
 * offer's tab, once.
 */
#include "game/ui/LiveOpsViewController.h"

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Color.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/online/LiveOpsContoller.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"
#include "game/ui/SoundController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

const glm::vec3 kConfettiPosition{-3.52f, -1.44f, -92.58f};
const glm::vec3 kConfettiAngles{-110.0f, -90.0f, 90.0f};

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

engine::Transform* TransformOf(const engine::Handle<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  return o ? o->transform() : nullptr;
}

void SetScale(engine::Transform* t, float scale) {
  if (t) t->SetLocalScale(glm::vec3(scale));
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// The shared instance is tested before it is used, and a missing link in the chain gives null, so
// callers need a single check. Hud follows the same pattern.
TabViewController* Tabs() {
  if (!GameController::HasSharedInstance()) return nullptr;
  ViewController* views = GameController::SharedInstance().viewController.Get();
  return views ? views->tabViewController.Get() : nullptr;
}

HudPanelViewController* Hud() {
  if (!GameController::HasSharedInstance()) return nullptr;
  ViewController* views = GameController::SharedInstance().viewController.Get();
  return views ? views->hudPanelViewController.Get() : nullptr;
}

}  // namespace

// Negative time counts as zero, and whole days are dropped from the hours. For 90061 seconds, 25 %
// 24 gives 1 hour, 1501 % 60 gives 1 minute and 1 second is left: "01:01:01".
std::string LiveOpsViewController::FormatTime(int seconds) {
  if (seconds < 0) seconds = 0;
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

// This test steers the whole flow: for these kinds OnOpen starts no timer, and accepting resets
// the offer instead of storing OfferClaimed.
bool LiveOpsViewController::IsOneShot(const std::string& displayKind) {
  return displayKind == "SimpleReward" || displayKind == Constants::OpenURL || displayKind == Constants::News;
}

LiveOpsContoller* LiveOpsViewController::Controller() const {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().liveOpsContoller.Get() : nullptr;
}

void LiveOpsViewController::SetMenuTimeShown(bool shown) {
  if (engine::ui::Text* text = menuTime.Get()) text->gameObject()->SetActive(shown);
}

void LiveOpsViewController::OnOpen(const ViewObject& viewObject) {
  (void)viewObject;
  LiveOpsContoller* controller = Controller();
  const std::string kind = controller ? controller->EventType() : "none";
  // The timerRunning_ test keeps a repeated OnOpen from starting a second loop beside the first.
  // Without a controller the kind is "none", which is not one-shot, so the loop starts and finds
  // that no offer is available.
  if (!timerRunning_ && !IsOneShot(kind)) timer_ = StartCoroutine(TimeUpdater(this));
  // The claim is read from the database, not from a member, so a newly built view of a claimed
  // offer still opens on its countdown.
  if (DatabaseManager::GetBool(Constants::OfferClaimed, false)) {
    SetActive(menuButton, false);
    SetMenuTimeShown(true);
    if (engine::ui::Text* text = menuTime.Get()) SetScale(text->transform(), kTimerScale);
    setTime();
    if (kind == Constants::HolidayBundle) SetScale(TransformOf(holidayBundleButton), kButtonScale);
  } else {
    SetMenuTimeShown(false);
    SetActive(menuButton, true);
    SetScale(TransformOf(menuButton), kButtonScale);
    SetScale(TransformOf(holidayBundleButton), 0.0f);
  }
  // The description and the header, stored as "description+header".
  const std::string stored = DatabaseManager::GetString(Constants::LiveOpsJsonData, "none");
  // Text after a second '+' is ignored. "Half price+Sale+x" has its marks at 10 and 15, so the
  // description is the first 10 characters and the header the 15 - 10 - 1 = 4 from position 11,
  // "Sale". The default "none" has no '+', which leaves both texts empty.
  const std::size_t plus = stored.find('+');
  std::string header, description;
  if (plus != std::string::npos) {
    description = stored.substr(0, plus);
    const std::size_t next = stored.find('+', plus + 1);
    header = stored.substr(plus + 1, next == std::string::npos ? std::string::npos : next - plus - 1);
  }
  SetText(HeaderText, header);
  SetText(DescriptionText, description);
  const std::string caption = controller ? controller->helpshiftButtonText : "";
  SetText(ButtonText, caption);
  SetText(holidayBundleText, caption);
  ShowCoverImage();
  ShowIconImage();
}

void LiveOpsViewController::ShowCoverImage() {
  LiveOpsContoller* controller = Controller();
  engine::ui::Image* image = CoverImage.Get();
  // Without a downloaded sprite the image keeps what it already shows. The sprite must be set
  // before SetNativeSize, because the size is taken from it; ShowIconImage leaves the icon's size
  // alone.
  if (!controller || !image || !controller->coverImageSprite) return;
  image->SetSprite(controller->coverImageSprite);
  image->SetNativeSize();
}

void LiveOpsViewController::ShowIconImage() {
  LiveOpsContoller* controller = Controller();
  engine::ui::Image* image = IconImage.Get();
  if (controller && image && controller->iconImageSprite) image->SetSprite(controller->iconImageSprite);
}

engine::Routine LiveOpsViewController::TimeUpdater(LiveOpsViewController* self) {
  // Ties timerRunning_ to the life of the coroutine: the destructor clears it at co_return and
  // also when a suspended coroutine is destroyed, so no exit path can leave it set and block the
  // next start.
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(self->timerRunning_);
  for (;;) {
    LiveOpsContoller* controller = self->Controller();
    if (controller && controller->IsOfferAvailable()) {
      // Once the offer is claimed this rewrites the text and touches no scale or visibility, so it
      // doesn't disturb buttonAnimation while that is running.
      if (DatabaseManager::GetBool(Constants::OfferClaimed, false)) {
        self->setTime();
      } else {
        SetActive(self->menuButton, true);
        SetScale(TransformOf(self->menuButton), kButtonScale);
        self->SetMenuTimeShown(false);
      }
    } else if (!IsOneShot(controller ? controller->EventType() : "none")) {
      self->ResetData("Event Ended");
      co_return;
    }
    co_await engine::WaitForSeconds(1.0);
  }
}

// Stops the loop along with the view and clears the handle and the flag, so that the next OnOpen
// can start a fresh one.
void LiveOpsViewController::OnDisable() {
  if (timer_) StopCoroutine(timer_);
  timer_ = {};
  timerRunning_ = false;
}

void LiveOpsViewController::setTime() {
  LiveOpsContoller* controller = Controller();
  const int seconds = controller ? controller->RemainingTime() : 0;
  SetText(menuTime, Language::Instance()->GetText(LanguageConstants::TimeRemaining) + " " + FormatTime(seconds));
}

// Leaves the layout of a claimed offer, with the time label visible and both buttons out of sight,
// but puts the message where the countdown was. TimeUpdater returns right after calling this, so
// no later tick overwrites the message.
void LiveOpsViewController::ResetData(const std::string& message) {
  SetActive(menuButton, false);
  SetScale(TransformOf(holidayBundleButton), 0.0f);
  SetMenuTimeShown(true);
  if (engine::ui::Text* text = menuTime.Get()) SetScale(text->transform(), kTimerScale);
  SetText(menuTime, message);
  releventMenuOpened = false;
  if (HudPanelViewController* hud = Hud()) hud->HideOffer();
}

// Does nothing if the template is missing. The burst is not destroyed here: the caller finds it
// through offerClaimedConfetti and schedules its removal.
void LiveOpsViewController::CreateConfetti() {
  if (!engine::Templates::Exists(kConfettiTemplate)) return;
  engine::GameObject* confetti = engine::Templates::Instantiate(kConfettiTemplate);
  if (!confetti) return;
  confetti->transform()->SetPosition(kConfettiPosition);
  confetti->transform()->SetRotation(engine::Rotation::Euler(kConfettiAngles));
  if (auto* burst = confetti->GetComponent<engine::ParticleSystem>()) burst->Play();
  offerClaimedConfetti = confetti;
}

void LiveOpsViewController::PerformActionOnOfferButton() {
  LiveOpsContoller* controller = Controller();
  if (!controller) return;
  CreateConfetti();
  SoundController::PlayLiveOpsSound();
  // The kind is copied before the controller acts, so the branches below judge the offer as it was
  // when the button was pressed.
  const std::string kind = controller->EventType();
  if (IsOneShot(kind)) {
    // releventMenuOpened starts out true, so closing a one-shot offer that was just opened doesn't
    // send the player to a tab.
    OnPressCrossBtn();
    controller->PerformActionOnOfferButton();
    controller->ResetOfferData();
    if (engine::GameObject* confetti = offerClaimedConfetti.Get()) engine::Destroy(confetti, kConfettiSeconds);
    return;
  }
  // Stored before the animation starts: otherwise the next pass of TimeUpdater would still see an
  // unclaimed offer and bring the button back at full scale.
  DatabaseManager::SetBool(Constants::OfferClaimed, true);
  controller->PerformActionOnOfferButton();
  releventMenuOpened = false;
  buttonAnimation();
  if (HudPanelViewController* hud = Hud()) hud->OfferNotification(false);
  // The engine's delayed destroy outlives the view.
  if (engine::GameObject* confetti = offerClaimedConfetti.Get()) engine::Destroy(confetti, kConfettiSeconds);
  if (kind == Constants::SpinWheel) {
    // releventMenuOpened has just been cleared, so this close goes straight on to the offer's menu
    // if the offer is still available.
    OnPressCrossBtn();
  } else if (kind == Constants::HolidayBundle) {
    // Hosted by the view stack: the view goes away before the routine ends.
    if (GameController::HasSharedInstance())
      if (ViewController* views = GameController::SharedInstance().viewController.Get())
        views->StartCoroutine(HolidayBundleRoutine(this));
  }
}

engine::Routine LiveOpsViewController::HolidayBundleRoutine(LiveOpsViewController* self) {
  // The handle is taken before RemoveView, since the view may be gone after the wait; a raw
  // pointer could then dangle. The purchase goes ahead if the handle still resolves.
  engine::Handle<LiveOpsViewController> view(self);
  ViewController::Instance().RemoveView();
  co_await engine::WaitForSeconds(kBundleDelay);
  if (LiveOpsViewController* v = view.Get()) v->HolidayBundleAcceptOffer();
}

void LiveOpsViewController::HolidayBundleAcceptOffer() {
  ViewController::Instance().RemoveView();
  if (LiveOpsContoller* controller = Controller()) EventManager::DoBuyProductById(controller->HolidayBundleReward);
}

// The steps run one after another: flash in and out (0.1 s each), button shrinking (0.4 s), a
// pause (0.2 s), so ActivateTimerObject is called at about 0.8 s, and the time label then grows
// for 0.4 s. A missing flash or button drops its steps and brings the rest forward.
void LiveOpsViewController::buttonAnimation() {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  if (engine::ui::Image* flash = offerClaimedFlash.Get()) {
    flash->SetColor(engine::Color(1, 1, 1, 0));
    sequence.Append(engine::ui::UiTweens::Fade(flash, 1.0f, 0.1f));
    sequence.Append(engine::ui::UiTweens::Fade(flash, 0.0f, 0.1f));
  }
  if (engine::ui::Text* text = menuTime.Get()) SetScale(text->transform(), 0.0f);
  if (engine::Transform* button = TransformOf(menuButton))
    sequence.Append(engine::TransformTweens::Scale(button, 0.0f, 0.4f).SetEase(engine::Ease::InBack));
  sequence.AppendInterval(0.2f);
  // The callback fires later, when the view may no longer exist, so it holds a handle instead of
  // the bare this.
  engine::Handle<LiveOpsViewController> self(this);
  sequence.AppendCallback([self] {
    if (LiveOpsViewController* v = self.Get()) v->ActivateTimerObject();
  });
  if (engine::ui::Text* text = menuTime.Get())
    sequence.Append(engine::TransformTweens::Scale(text->transform(), kTimerScale, 0.4f).SetEase(engine::Ease::OutBack));
  LiveOpsContoller* controller = Controller();
  if (controller && controller->IsEvent(EventTypes::Holiday_Bundle_Reward_Event))
    SetScale(TransformOf(holidayBundleButton), kButtonScale);
}

// Swaps the button for the countdown in the middle of buttonAnimation. The label is made active at
// scale zero so that it doesn't flash up at full size before the next tween enlarges it.
void LiveOpsViewController::ActivateTimerObject() {
  if (engine::ui::Text* text = menuTime.Get()) SetScale(text->transform(), 0.0f);
  SetMenuTimeShown(true);
  setTime();
  SetActive(menuButton, false);
}

// The view is removed before a tab is opened. OpenReleventMenu sets releventMenuOpened, so further
// closes only remove the view until the flag is cleared again.
void LiveOpsViewController::OnPressCrossBtn() {
  ViewController::Instance().RemoveView();
  LiveOpsContoller* controller = Controller();
  if (!releventMenuOpened && controller && controller->IsOfferAvailable()) OpenReleventMenu();
}

// Goes to the tab that matches the controller's action, which is the shop just for the holiday
// bundle. Unlike OnPressCrossBtn it checks neither releventMenuOpened nor whether the offer is
// still available.
void LiveOpsViewController::OpenShop() {
  ViewController::Instance().RemoveView();
  OpenReleventMenu();
}

void LiveOpsViewController::OpenReleventMenu() {
  // Set before the null checks, so an attempt that finds no controller or tabs also uses up the
  // one automatic opening.
  releventMenuOpened = true;
  LiveOpsContoller* controller = Controller();
  TabViewController* tabs = Tabs();
  if (!controller || !tabs) return;
  switch (controller->action) {
    case EventTypes::Piggy_Bank_Event:
    case EventTypes::Research_Cost_Event:
      tabs->OpenTab(int(HUDTabButtons::Research));
      break;
    case EventTypes::Premium_Research_Event:
      tabs->OpenTab(int(HUDTabButtons::Research), ViewObject(true));
      break;
    case EventTypes::Boost_Cost_Event:
    case EventTypes::Boost_Time_Event:
      tabs->OpenTab(int(HUDTabButtons::Boost));
      break;
    case EventTypes::Spin_Wheel_Probability_Event:
      tabs->OpenSubTab(HudView::SpinWheelView, HUDTabButtons::Boost, ViewObject(true));
      break;
    case EventTypes::Holiday_Bundle_Reward_Event:
      tabs->OpenTab(int(HUDTabButtons::Shop));
      break;
    default:
      break;
  }
}
