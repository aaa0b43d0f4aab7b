#pragma once
// The silos' pause and resume handler, added to the silos object once the game has launched
// (or the update prompt has closed). A pause or quit of a loaded game stamps the time,
// schedules the reminders and saves, once until the next resume; a resume (and the launch)
// turns the time away, within the silos' cap, into a payout that the welcome-back view
// offers. The switch (`silosEnabled`) stops the payout while a rewarded video plays.
//
// The back key is answered by the view stack's own per-frame step (ViewController): it asks
// the stack to close its top view and opens the quit prompt when nothing closed, which is
// this handler's back-key duty too, so the key is read in one place only.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class ViewController;

class SiloApplicationController : public engine::Component {
 public:
  void Start() override;
  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationQuit() override;

  void ApplicationPaused();
  void ApplicationResumed();
  void SendFTUEventsOnPaused();
  void GameOpenEvent();
  void GameQuitEvent();
  void ShowGameQuitDialogue();
  void GameResumedFromLocalNotification() {}

  bool EnableSilos() const { return silosEnabled; }
  void SetEnableSilos(bool value) { silosEnabled = value; }
  // False from a pause (and from the launch) until the resume after it has been handled:
  // meanwhile the stored pause stamp still measures the time away, so nothing else may move
  // it. A resume that pays nothing (the tutorial, the switch off) counts as handled.
  bool TimeAwayCounted() const { return awayCounted && !applicationPaused; }

  engine::Handle<ViewController> viewController;
  bool silosEnabled = true;
  bool applicationPaused = false;
  bool awayCounted = false;

  static constexpr float kResumeDelay = 0.5f;
  // Spans of at most this many minutes pay nothing.
  static constexpr float kShortestPayout = 2.0f;
};
