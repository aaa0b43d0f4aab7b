#pragma once
// Local notifications. Stand-in until they arrive: its calls are recorded.

#include "game/core/StandInCalls.h"

class LocalNotificationController {
 public:
  LocalNotificationController() { StandInCalls::Record("LocalNotificationController()"); }
  void RegisterNotifications() { StandInCalls::Record("LocalNotificationController.RegisterNotifications"); }
  void CancelNotifications() { StandInCalls::Record("LocalNotificationController.CancelNotifications"); }
  void CreateNotifications() { StandInCalls::Record("LocalNotificationController.CreateNotifications"); }
};
