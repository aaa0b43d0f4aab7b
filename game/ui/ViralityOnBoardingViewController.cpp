/*
 * Runs a call for help and then a three-panel story, with storyIndex as the shared position: 1 to
 * 3 name the panel on show, 4 means the story is ending. LoadStory resets it and starts a tween
 * sequence, whose callback slides in the first panel and starts the Advance routine. From there
 * the timer and the tap both go through NextStory, which replaces the pending routine with a new
 * one, until EndStory slides the panels out and closes the view after a delay. The handles
 * advance_ and ending_ name the pending steps, so closing early can cancel them.
 */
#include "game/ui/ViralityOnBoardingViewController.h"

#include <any>

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/ViralityController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/SoundController.h"
#include "game/ui/ViewController.h"

namespace {

void SetText(const engine::Handle<engine::ui::Text>& label, std::string_view key) {
  if (engine::ui::Text* t = label.Get()) t->SetText(Language::Instance()->GetText(key));
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Where story panel i waits off screen: the first and the third on the left, the second on
// the right.
float OffScreenX(int panel) {
  return panel == 1 ? ViralityOnBoardingViewController::kOffScreenX : -ViralityOnBoardingViewController::kOffScreenX;
}

ViralityController* Virality() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().viralityController.Get() : nullptr;
}

// The live level comes first; without a controller the stored one serves, or 1 when none is
// stored.
int WoolLevel() {
  if (GameController::HasSharedInstance())
    if (const LevelProgressionController* levels = GameController::SharedInstance().levelProgressionController.Get())
      return levels->WoolLevel();
  return DatabaseManager::GetInt("WoolLevel", 1);
}

}  // namespace

void ViralityOnBoardingViewController::OnOpen(const ViewObject& viewObject) {
  // A payload that is not a bool leaves the flag as it was.
  if (const bool* solve = std::any_cast<bool>(&viewObject)) isSolvePuzzleUser = *solve;
  // Once the story has been seen, the view shows as it was left.
  if (DatabaseManager::GetBool(Constants::ViralitySeenTheStory, false)) return;

  SetText(helpMeDescriptionText, "ViralityHelpMeDescription");
  SetText(helpMeButtonText, "HelpMe");
  engine::GameObject* panel = helpMePanel.Get();
  if (!panel) return;
  engine::Transform* t = panel->transform();
  // A tween left from an earlier opening would fight the reset to zero scale below.
  engine::Tweens::Kill(t);
  t->SetLocalScale(glm::vec3(0.0f));
  panel->SetActive(true);
  Show(storyPanel, false);
  for (const auto& bubble : thoughtBubbles)
    if (engine::ui::Image* image = bubble.Get()) {
      engine::Tweens::Kill(image);
      image->SetAlpha(0.0f);
    }

  engine::Sequence pop = engine::Tweens::NewSequence();
  pop.Append(engine::TransformTweens::Scale(t, 1.0f, kPanelPopSeconds).SetEase(engine::Ease::OutBack));
  // The first bubble fades in from 0.5 to 0.8 s, right after the panel's pop. The others sit at
  // fixed times, 0.65 to 0.95 s and 0.8 to 1.0 s, so each starts while the one before is still
  // fading, and a missing bubble does not shift the rest.
  if (engine::ui::Image* first = thoughtBubbles[0].Get()) pop.Append(engine::ui::UiTweens::Fade(first, 1.0f, 0.3f));
  if (engine::ui::Image* second = thoughtBubbles[1].Get()) pop.Insert(0.65f, engine::ui::UiTweens::Fade(second, 1.0f, 0.3f));
  if (engine::ui::Image* third = thoughtBubbles[2].Get()) pop.Insert(0.8f, engine::ui::UiTweens::Fade(third, 1.0f, 0.2f));
}

void ViralityOnBoardingViewController::HelpButtonClicked() {
  AnalyticsController::SendZovadUIEngagementAnalytics(WoolLevel());
  DatabaseManager::SetBool(Constants::IsUserTakenToKennel, true);
  LoadStory();
}

void ViralityOnBoardingViewController::LoadStory() {
  StopAdvance();
  storyIndex = 1;
  Show(tapToContinueButton, false);
  // EndStory hides this text's object, so a second run has to bring it back.
  if (engine::ui::Text* tap = tapToContinueText.Get()) tap->gameObject()->SetActive(true);
  SetText(tapToContinueText, "TapToContinue");
  Show(helpMePanel, false);
  Show(storyPanel, true);
  SoundController::PlayStoryBGSound();
  // Stored at the start of the story, so one closed halfway counts as seen and the next OnOpen
  // skips the help panel.
  DatabaseManager::SetBool(Constants::ViralitySeenTheStory, true);
  for (int i = 0; i < kStoryCount; ++i)
    if (engine::ui::RectTransform* panel = storyPanels[i].Get()) {
      // A slide still running would carry the panel away from the waiting place set next.
      engine::Tweens::Kill(panel);
      panel->SetAnchoredPosition({OffScreenX(i), panel->anchoredPosition().y});
    }

  engine::Sequence start = engine::Tweens::NewSequence();
  start.AppendInterval(kStoryBackgroundDelay);
  if (engine::ui::Image* background = storyBackground.Get()) {
    engine::Tweens::Kill(background);
    background->SetAlpha(0.0f);
    start.Append(engine::ui::UiTweens::Fade(background, 1.0f, kStoryBackgroundFadeSeconds));
  } else {
    // Without a background the same second passes, so the first panel still comes in 0.2 + 1.0 +
    // 0.5 = 1.7 s after the start.
    start.AppendInterval(kStoryBackgroundFadeSeconds);
  }
  start.AppendInterval(kFirstPanelDelay);
  // The callback runs later, when the view may be gone, so it holds a handle and checks it.
  engine::Handle<ViralityOnBoardingViewController> self(this);
  start.AppendCallback([self] {
    ViralityOnBoardingViewController* view = self.Get();
    if (!view) return;
    view->SlideIn(0);
    Show(view->tapToContinueButton, true);
    view->StartAdvance();
  });
  // With the view as target, Kill(this) in OnPressCloseBtn can cancel the sequence before its
  // callback starts the story.
  start.SetTarget(engine::TweenTarget(this));
}

void ViralityOnBoardingViewController::SlideIn(int panel) {
  if (engine::ui::RectTransform* rect = storyPanels[panel].Get())
    engine::ui::UiTweens::AnchorPosX(rect, 0.0f, kSlideInSeconds).SetEase(engine::Ease::OutSine);
  SoundController::PlayStorySwipeSound();
}

void ViralityOnBoardingViewController::SetTapEnabled(bool enabled) {
  if (engine::GameObject* tap = tapToContinueButton.Get())
    if (auto* button = tap->GetComponent<engine::ui::Button>()) button->SetInteractable(enabled);
}

void ViralityOnBoardingViewController::StartAdvance() {
  // Only one advance may be pending; a second timer would move the story on too early.
  StopAdvance();
  advance_ = StartCoroutine(Advance());
}

void ViralityOnBoardingViewController::StopAdvance() {
  if (advance_) StopCoroutine(advance_);
  advance_ = {};
}

// The tap stays locked for the first second, longer than the 0.34 s slide, so a quick double tap
// cannot skip the panel coming in. On the third panel the routine ends after the unlock and leaves
// the next step to the tap.
engine::Routine ViralityOnBoardingViewController::Advance() {
  SetTapEnabled(false);
  co_await engine::WaitForSeconds(kTapLockSeconds);
  SetTapEnabled(true);
  if (storyIndex > 2) co_return;
  co_await engine::WaitForSeconds(waitBetweenStories);
  // advance_ names this very routine; clearing it first keeps StopAdvance in NextStory from
  // stopping the code that is running.
  advance_ = {};
  NextStory();
}

// From 1 a call moves to 2 and slides in storyPanels[1]; from 3 it moves to 4, past the last
// panel, and ends the story.
void ViralityOnBoardingViewController::NextStory() {
  if (storyIndex > kStoryCount) return;  // the story is ending already
  ++storyIndex;
  StopAdvance();
  if (storyIndex <= kStoryCount) {
    SlideIn(storyIndex - 1);
    StartAdvance();
    return;
  }
  EndStory();
}

void ViralityOnBoardingViewController::EndStory() {
  SoundController::ResumeBGMusic();
  for (int i = 0; i < kStoryCount; ++i)
    if (engine::ui::RectTransform* panel = storyPanels[i].Get())
      engine::ui::UiTweens::AnchorPosX(panel, OffScreenX(i), kSlideOutSeconds).SetEase(engine::Ease::Linear);
  if (engine::ui::Image* background = storyBackground.Get())
    engine::ui::UiTweens::Fade(background, 0.0f, kStoryEndSeconds);
  if (engine::ui::Text* tap = tapToContinueText.Get()) tap->gameObject()->SetActive(false);
  const bool solve = isSolvePuzzleUser;
  // The 0.5 s wait covers both the 0.3 s slide out and the 0.5 s fade. The flag is copied, so the
  // hand-over after the close does not read it from the view.
  ending_ = Invoke(
      [this, solve] {
        // Cleared first, since OnPressCloseBtn would otherwise stop the call it is running in.
        ending_ = {};
        OnPressCloseBtn();
        if (ViralityController* virality = Virality()) virality->OnBoardViewButtonClicked(solve);
      },
      kStoryEndSeconds);
}

// Also runs for OnClose, possibly in the middle of the story, so it cancels whichever step is
// pending: the start, the advance or the ending.
void ViralityOnBoardingViewController::OnPressCloseBtn() {
  engine::Tweens::Kill(this);  // the story's start, should it not have run yet
  StopAdvance();
  if (ending_) StopCoroutine(ending_);
  ending_ = {};
  if (GameController::HasSharedInstance())
    if (NotificationController* notes = GameController::SharedInstance().notificationController.Get())
      notes->RemoveNotification(NotificationType::ViralityOnBoardingNotification);
  ViewController::Instance().RemoveView();
}

// Drops the handles without stopping anything, so a later StopAdvance or close finds no old
// routine to stop.
void ViralityOnBoardingViewController::OnDisable() {
  advance_ = {};
  ending_ = {};
}
