#pragma once
// The Easter event. Stand-in until the event arrives: its calls are recorded, the card is
// open only when a test says so, and the time left is the span a test sets.

#include <string>

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class EasterController : public engine::Component {
 public:
  void Initialize() { StandInCalls::Record("EasterController.Initialize"); }
  void LoadEaster() { StandInCalls::Record("EasterController.LoadEaster"); }
  bool IsEasterCardOpen() const { return easterCardOpen; }
  // Seconds left of the event.
  double GetRemainingTime() const { return remainingTime; }
  // The time left as "D:HH:MM:SS" (days first; no days part under one day: "HH:MM:SS").
  std::string GetRemainingTimeString() const;
  bool easterCardOpen = false;
  double remainingTime = 0.0;
};

inline std::string EasterController::GetRemainingTimeString() const {
  const long long total = remainingTime > 0.0 ? static_cast<long long>(remainingTime) : 0;
  const long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
  auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  std::string text = two(hours) + ":" + two(minutes) + ":" + two(seconds);
  return days > 0 ? std::to_string(days) + ":" + text : text;
}
