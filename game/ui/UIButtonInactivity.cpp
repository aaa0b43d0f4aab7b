/*
 * Runs an endless schedule of idle hops for one button. Start or a later enable leads to Resume,
 * which first polls until the game is loaded, then initializes once. From there
 * InvokePlayAnimation queues PlayAnimation, which asks the subclass, perhaps hops, and queues the
 * next check. A press or a re-enable replaces the queued check, so one is pending at a time.
 */
#include "game/ui/UIButtonInactivity.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"

float UIButtonInactivity::Now() { return static_cast<float>(engine::Time::GameTime()); }

std::string UIButtonInactivity::RemainingTimeKey() const { return "RemainingTimeForKey" + gameObject()->Name(); }

void UIButtonInactivity::Start() {
  started_ = true;
  Resume();
}

void UIButtonInactivity::OnEnable() {
  if (started_) Resume();
}

// The routines end with the disable, so their flags must go too: a stale waiting_ would keep
// Resume from starting the load wait again.
void UIButtonInactivity::OnDisable() {
  hopPending_ = false;
  waiting_ = false;
}

void UIButtonInactivity::Resume() {
  if (initialized_) {
    InvokePlayAnimation();
  } else if (!waiting_) {
    waiting_ = true;
    StartCoroutine(InitializeWhenLoaded());
  }
}

engine::Routine UIButtonInactivity::InitializeWhenLoaded() {
  while (!GameController::SharedInstance().gameLoaded) co_await engine::WaitForSeconds(0.1);
  waiting_ = false;
  Initialize();
}

void UIButtonInactivity::Initialize() {
  initialized_ = true;
  remainingTime = DatabaseManager::GetFloat(RemainingTimeKey(), 0.0f);
  // OnInit comes before the copy into delay because the subclass may change delayAfterClick there.
  OnInit();
  delay = delayAfterClick;
  lastTimeButtonClicked = Now() + delay - remainingTime;
  InvokePlayAnimation();
}

void UIButtonInactivity::UseInactivityRow(int buttonId) {
  try {
    inactivityData = GameController::SharedInstance().gameMetaData->GetHUDInactivityModel(buttonId);
  } catch (const std::exception& e) {
    engine::Log::Error("UIButtonInactivity: no inactivity row " + std::to_string(buttonId) + ": " + e.what());
    inactivityData = nullptr;
  }
  // A row of 1.5 minutes gives 90 s.
  if (inactivityData) delayAfterClick = inactivityData->time * 60.0f;
}

void UIButtonInactivity::SetUpNextAnimation() {
  lastTimeButtonClicked = Now();
  InvokePlayAnimation();
}

void UIButtonInactivity::InvokePlayAnimation() {
  if (hopPending_) StopCoroutine(pendingHop_);
  offset = static_cast<float>(engine::Random::Range(0, 5));
  const float now = Now();
  timeLeft = lastTimeButtonClicked - now;
  // After a hop the reference is now, so a delay of 5 and an offset of 3 wait 8 s. Re-enabled 4 s
  // after that hop with an offset of 2, the wait is -4 + 2 + 5 = 3 s.
  remainingTime = lastTimeButtonClicked - now + offset + delay;
  hopPending_ = true;
  pendingHop_ = Invoke(
      [this] {
        // Cleared first, so the rescheduling inside PlayAnimation does not try to stop the routine
        // it is running in.
        hopPending_ = false;
        PlayAnimation();
      },
      remainingTime);
}

void UIButtonInactivity::PlayAnimation() {
  if (CanPlayAnimation()) {
    // Only a real hop switches to the shorter pace; a refused one leaves the delay as it was, so
    // the next check keeps the after-press wait.
    delay = animationDelay;
    // A hop still in the air lands first, so hops never drift off the button's place.
    jump_.Complete();
    engine::Transform* t = transform();
    jump_ = engine::TransformTweens::LocalJump(t, t->localPosition(), kJumpPower, kJumps, kJumpTime);
    ++hops_;
  }
  lastTimeButtonClicked = Now();
  InvokePlayAnimation();
}

void UIButtonInactivity::OnPointerDown(engine::ui::PointerEventData& eventData) {
  (void)eventData;
  remainingTime = 0.0f;
  ++clickCount;
  delay = delayAfterClick;
  DatabaseManager::SetFloat(RemainingTimeKey(), 0.0f);
  lastTimeButtonClicked = Now();
  InvokePlayAnimation();
}

void UIButtonInactivity::OnApplicationPause(bool paused) {
  if (!paused) return;  // nothing on resume
  const float now = Now();
  timeLeft = lastTimeButtonClicked - now;
  remainingTime = lastTimeButtonClicked - now + offset;
  DatabaseManager::SetFloat(RemainingTimeKey(), remainingTime);
}
