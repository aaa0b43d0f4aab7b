#pragma once
// The Easter event, switched on remotely (Configs::kEasterEnabled). While it runs the Easter
// dog is on sale in the kennel for `SaleHours` from the player's first launch in the event,
// then free; two bubbles introduce the dog and the richer bird gifts; and the HUD's egg
// button opens a greeting card to share. A component on the world root; the sale clock is
// kept here, the egg button and the card by the HUD's EasterViewController.
//
// Saved: "EasterSaleStartTimeKeyNew" (the sale's start, kept for later events too),
// "EasterDogNotificationCountKeyNew" and "EasterStorkNotificationCountKeyNew" (how many more
// times each bubble may come, 1 by default).

#include <string>

#include "engine/core/DateTime.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"

class EasterViewController;
class HudPanelViewController;

class EasterController : public engine::Component {
 public:
  // The card in the built-in resources, and the file it is written to for sharing.
  static constexpr const char* kCardResource = "Files/HappyEaster";
  static constexpr const char* kCardFileName = "HappyEaster.gif";
  static constexpr const char* kShareSubject = "Happy Easter!";
  static constexpr float kFreeDogCheckSeconds = 0.2f;
  static constexpr float kShareDelaySeconds = 0.1f;

  // Starts the sale clock at the first launch with the event on; 0.2 s later the free-dog check.
  void Initialize();
  // At the end of the load: the HUD's part, then (event on) the bubbles still due.
  void LoadEaster();
  // Seconds left of the sale: `SaleHours` less the time since its start (negative once over).
  double GetRemainingTime() const;
  // The time left as "HH:MM:SS", with "D:" before it from one day up; "00:00:00" once over.
  std::string GetRemainingTimeString() const;
  float GetEasterDogCost() const;
  // The kennel's page of the Easter dog.
  void BuyEasterDog();
  // False without the HUD's part, else whether its card is open.
  bool IsEasterCardOpen() const;
  // Writes the card to the persistent data folder and, 0.1 s later, hands it to the share
  // sheet. A missing resource or a failed write is logged and the share still runs.
  void ShareEasterCard();
  void EasterDogNotificationClosed();
  void EasterStorkNotificationClosed();
  // While the event is on: frees the dog once the sale is over, else looks again in 0.2 s.
  void UpdateFreeDogStatus();
  void NotifyForEasterDog() {}

  // The HUD's part, or null.
  EasterViewController* View() const;

  engine::DateTime easterStartTime;
  float SaleHours = 24.0f;
  // The HUD panel that holds the egg button and the card (taken by LoadEaster).
  engine::Handle<HudPanelViewController> easterViewController;
  // The card's file, once shared.
  std::string path;

 private:
  void ScheduleFreeDogCheck();

  engine::RoutineHandle freeDogCheck_;
};
