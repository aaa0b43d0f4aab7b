/*
 * Turns a kind into its name by using the enumerator's number as an index into a fixed table,
 * after a range check.
 */
#pragma once
// The name of a notification kind as the analytics events report it ("HouseWarningNotification"
// and so on); empty for a value outside the enumeration.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/ui/NotificationType.h"

// Gives the table its size and the lookup its upper bound, so it has to grow with the enumeration.
inline constexpr int kNotificationTypeCount = 36;
// The last kind is number 35, one below the count; a kind inserted before it breaks the build
// until the count follows.
static_assert(int(NotificationType::PuzzlePieceFoundNotification) == kNotificationTypeCount - 1);

inline std::string_view NotificationTypeName(NotificationType type) {
  // Rows stand in enumeration order, because only the position links a name to its kind. The views
  // point at string literals, so a returned name stays valid for the whole run.
  static constexpr std::array<std::string_view, kNotificationTypeCount> names = {
      "HouseWarningNotification",
      "ShipingDepotWarningNotification",
      "PackageNotification",
      "NewsNotification",
      "ResearchNotification",
      "DailyBonusNotification",
      "AdsNotification",
      "TapResearchSurveyNotification",
      "HatcheryFillNotification",
      "HatcheryEmptyNotification",
      "MissionCompletedNotification",
      "PrestigeAvailableNotification",
      "LevelUpgradeAvialableNotification",
      "BoostAvailableNotification",
      "F2PNotification",
      "ShareScreenShotNotification",
      "EpicResearchNotification",
      "EasterDogNotification",
      "EasterStorkNotification",
      "PermitshopkNotification",
      "DragonDenNotification",
      "BankLevelNotification",
      "StarterPackNotification",
      "RandomPackNotification",
      "TrophyCabnetNotificationBronze",
      "TrophyCabnetNotificationSilver",
      "TrophyCabnetNotificationPlatinum",
      "TrophyCabnetNotificationGold",
      "PrestigeMonumentNotification",
      "DogKennelNotification",
      "PermitShopNotification",
      "BaseBuildingNotification",
      "BaseBuildingUpgradeNotification",
      "GPSignInNotification",
      "ViralityOnBoardingNotification",
      "PuzzlePieceFoundNotification",
  };
  const auto index = static_cast<std::int32_t>(type);
  // Both bounds matter, as a cast from a stored number can give any value: -1 and 36 both yield an
  // empty view.
  return index >= 0 && index < kNotificationTypeCount ? names[std::size_t(index)] : std::string_view();
}
