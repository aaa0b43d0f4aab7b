#pragma once
// The reminders that call the player back: when the silos will be full, one, three and seven
// days after leaving, when the next trophy goal is reached, before the Easter dog sale ends,
// and the starter pack's two before it expires. The whole set is scheduled when the game goes
// to the background and cancelled when the player is back, so a reminder only fires while
// the game is not being played. Made by the game's load, which registers the channel.

#include <string>
#include <string_view>

#include "engine/notify/LocalNotifications.h"

class LocalNotificationController {
 public:
  static constexpr int kSiloId = 1;
  static constexpr int kDailyBonusId = 2;
  static constexpr int kDay1Id = 3;
  static constexpr int kDay3Id = 4;
  static constexpr int kDay7Id = 5;
  static constexpr int kEasterDogId = 6;
  static constexpr int kTrophyCabnetId = 7;
  static constexpr double kDay1Seconds = 86'400.0;
  static constexpr double kDay3Seconds = 259'200.0;
  static constexpr double kDay7Seconds = 604'800.0;
  // The icons' sprites ("Reminders/<icon>"), written once into the data folder as
  // "<icon>.png" at the sizes the sprite index lists.
  static constexpr const char* kIconSpriteFolder = "Reminders";
  static constexpr int kSmallIconSide = 96;
  static constexpr int kLargeIconSide = 192;

  // Builds the channel and registers it; writes the icon files that are not there yet.
  LocalNotificationController();

  // Nothing: the channel is registered at creation.
  void RegisterNotifications() {}
  // Cancels everything, then schedules the set: silos, days 1, 3 and 7, the trophy goal,
  // the starter pack's reminders and, with the Easter event on, the dog sale.
  void CreateNotifications();
  void CancelNotifications();
  // One pack reminder under the caller's id, `delayMinutes` from now.
  void CreateStarterPackNotification(int identifier, float delayMinutes, const std::string& text,
                                     const std::string& title);
  void CreateRandomPackNotification(int identifier, float delayMinutes, const std::string& text,
                                    const std::string& title);
  // The daily gift's reminder; no pass schedules it.
  void CreateDailyBonusNOtifcation();
  void CreateSiloNOtifcation();
  void CreateDay1NOtifcation();
  void CreateDay3NOtifcation();
  void CreateDay7NOtifcation();
  void CreateTrophyCabnetNotification();
  void CreateEasterDogNotification();

  // Notification servers read the text as markup: "&", "<" and ">" are written as entities.
  static std::string EscapeMarkup(std::string_view text);

  engine::NotificationChannel channel;
  std::string smallIcon = "ic_stat_sheep";
  std::string largeIcon = "ic_launcher";

 private:
  void Schedule(int identifier, const std::string& title, const std::string& text, double delaySeconds);
  void WriteIcons() const;
};
