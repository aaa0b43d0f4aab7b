#pragma once
// Local notifications. Stand-in until they arrive: its calls are recorded.

#include <string>

#include <fmt/format.h>

#include "game/core/StandInCalls.h"

class LocalNotificationController {
 public:
  LocalNotificationController() { StandInCalls::Record("LocalNotificationController()"); }
  void RegisterNotifications() { StandInCalls::Record("LocalNotificationController.RegisterNotifications"); }
  void CancelNotifications() { StandInCalls::Record("LocalNotificationController.CancelNotifications"); }
  void CreateNotifications() { StandInCalls::Record("LocalNotificationController.CreateNotifications"); }
  // One pack reminder: recorded as "LocalNotificationController.CreateStarterPackNotification(
  // id, minutes, title, text)".
  void CreateStarterPackNotification(int identifier, float delayMinutes, const std::string& text,
                                     const std::string& title) {
    StandInCalls::Record(fmt::format("LocalNotificationController.CreateStarterPackNotification({}, {}, {}, {})",
                                     identifier, delayMinutes, title, text));
  }
};
