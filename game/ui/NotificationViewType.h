/*
 * Gives each notification view a fixed number and a matching name. The enumeration runs without
 * gaps from 0, so a view's number doubles as its place in the name table, and the lookup is a
 * plain range check and index. The enumerators, the count and the table therefore change together,
 * in the same order.
 */
#pragma once
// The notification views: the screens behind the bubbles, the message dialog and a few
// prompts. Each id's template is "NotificationViews/" followed by its name
// (NotificationViewTypeName). None is no view at all: a record that opens nothing.

#include <array>
#include <cstdint>
#include <string_view>

// Entries after HouseWarningView take the next number each, so inserting or removing one in the
// middle renumbers all that follow; a new view is least disruptive at the end.
enum class NotificationViewType : std::int32_t {
  None = -1,
  HouseWarningView = 0,
  ShippingDepotWarningView,
  DeliveryPackageView,
  NewsView,
  ResearchNotificationView,
  WatchVideoView,
  TapResearchSurveyView,
  DailyBonusView,
  HatcheryFillNotificationView,
  HatcheryEmptyNotificationView,
  MissionCompletedView,
  PrestigeAvailableNotificationView,
  LevelUpgradeAvialableNotificationView,
  BoostAvailableNotificationView,
  F2PNotificationViewNew,
  MapScreenShotView,
  EpicResearchNotificationView,
  DialogView,
  EasterDogView,
  EasterStorkView,
  PermitShopView,
  DragonDenView,
  BankLevelView,
  StarterPackView,
  RandomPackView,
  TrophyCabnetView,
  PrestigeMonumentNotificationView,
  DogKennelView,
  BaseBuildingNotificationView,
  BaseBuildingUpgradeNotificationView,
  GPSignInNotificationView,
  ViralityOnBoardingView,
  ShareUnlockedNewPet,
};

// Must equal the last enumerator plus one: ShareUnlockedNewPet is 32, so the count is 33.
inline constexpr int kNotificationViewTypeCount = 33;
// Pins one entry in the middle and the last one, so an insertion or removal that shifts either
// stops the build. Two neighbours swapped elsewhere would still pass.
static_assert(int(NotificationViewType::DialogView) == 17 &&
              int(NotificationViewType::ShareUnlockedNewPet) == kNotificationViewTypeCount - 1);

// The id's name; empty for None and for a value outside the enumeration.
inline std::string_view NotificationViewTypeName(NotificationViewType type) {
  // Listed in enumerator order. A name too many fails to compile, but a name too few does not: the
  // array's tail is then filled with empty views. The spelling is part of the template path and
  // has to match the template letter for letter.
  static constexpr std::array<std::string_view, kNotificationViewTypeCount> names = {
      "HouseWarningView",
      "ShippingDepotWarningView",
      "DeliveryPackageView",
      "NewsView",
      "ResearchNotificationView",
      "WatchVideoView",
      "TapResearchSurveyView",
      "DailyBonusView",
      "HatcheryFillNotificationView",
      "HatcheryEmptyNotificationView",
      "MissionCompletedView",
      "PrestigeAvailableNotificationView",
      "LevelUpgradeAvialableNotificationView",
      "BoostAvailableNotificationView",
      "F2PNotificationViewNew",
      "MapScreenShotView",
      "EpicResearchNotificationView",
      "DialogView",
      "EasterDogView",
      "EasterStorkView",
      "PermitShopView",
      "DragonDenView",
      "BankLevelView",
      "StarterPackView",
      "RandomPackView",
      "TrophyCabnetView",
      "PrestigeMonumentNotificationView",
      "DogKennelView",
      "BaseBuildingNotificationView",
      "BaseBuildingUpgradeNotificationView",
      "GPSignInNotificationView",
      "ViralityOnBoardingView",
      "ShareUnlockedNewPet",
  };
  const auto index = static_cast<std::int32_t>(type);
  // The lower bound catches None, whose -1 would otherwise turn into a huge unsigned index.
  return index >= 0 && index < kNotificationViewTypeCount ? names[std::size_t(index)] : std::string_view();
}
