#pragma once
// The base of HUD buttons that hop now and then while the player leaves them alone. The next
// hop is scheduled from a reference time (the last press or hop), a random 0 to 4 s and a
// delay that depends on what happened last; the subclass says whether a hop is wanted. The
// time still to wait is kept across app pauses under "RemainingTimeForKey" + the object's
// name. All times are game seconds.

#include <memory>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "game/core/HUDInactivityData.h"

class UIButtonInactivity : public engine::Component, public engine::ui::IPointerDownHandler {
 public:
  static constexpr float kJumpPower = 8.0f;
  static constexpr int kJumps = 2;
  static constexpr float kJumpTime = 0.7f;
  // The HUD buttons' row of "[HUD INACTIVITY ANIMATION TIME]".
  static constexpr int kHudButtonsRow = 1;

  float lastTimeButtonClicked = 0.0f;
  float delay = 2.0f;
  float delayAfterClick = 15.0f;
  float animationDelay = 5.0f;
  int clickCount = 0;
  std::shared_ptr<HUDInactivityData> inactivityData;
  float remainingTime = 0.0f;
  float offset = 0.0f;
  float timeLeft = 0.0f;

  // A press: the wait starts again from now with the after-press delay.
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  virtual bool CanPlayAnimation() = 0;
  virtual void OnInit() = 0;

  void SetUpNextAnimation();
  // Cancels a pending hop and schedules the next one.
  void InvokePlayAnimation();
  // Hops when the subclass wants it, then schedules again.
  void PlayAnimation();

  std::string RemainingTimeKey() const;
  bool HopPending() const { return hopPending_; }
  int HopCount() const { return hops_; }

 protected:
  void Start() override;
  // Routines stop while the button is hidden: shown again, it waits for the load or
  // schedules its next hop afresh, so a hidden HUD does not silence it for good.
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

  // For OnInit: takes the table row and delayAfterClick = its time in minutes x 60. A
  // missing row keeps the compiled delay (with an error logged): the button still hops.
  void UseInactivityRow(int buttonId);

 private:
  engine::Routine InitializeWhenLoaded();
  void Initialize();
  void Resume();
  static float Now();

  bool started_ = false;
  bool waiting_ = false;
  bool initialized_ = false;

  engine::RoutineHandle pendingHop_{};
  bool hopPending_ = false;
  int hops_ = 0;
  engine::Tween jump_;
};
