#pragma once
// The introduction bubbles over the farm map: once a mission beyond the third is completed,
// the dog den's and the permit shop's introductions are offered until the player has seen
// them (their notification views report the closing). Made by the game load and held by the
// registry; it hears mission completions for its whole life.

class MissionModel;

class MapNotificationsController {
 public:
  static constexpr int kFirstMissionWithIntroductions = 4;

  MapNotificationsController();
  ~MapNotificationsController();
  MapNotificationsController(const MapNotificationsController&) = delete;
  MapNotificationsController& operator=(const MapNotificationsController&) = delete;

  void HandleMissionCompletedNotification(MissionModel& mModel);
  void CheckToShowDragonDenViewNotification(int missionId);
  void CheckToShowPermitShopViewNotification(int missionId);
  // The introduction views closed: stored, never offered again.
  void DragonDenShown();
  void PermitShopShown();

  bool dragonDenOpened = false;
  bool permitShopOpened = false;
};
