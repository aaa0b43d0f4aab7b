#pragma once
// The notification views a bubble can open. The view stack owns the templates; the records
// only name the one a tap opens.

#include <cstdint>

enum class NotificationViewType : std::int32_t {
  None,
  HouseWarningView,
  ShippingDepotWarningView,
  DeliveryPackageView,
  NewsView,
  ResearchNotificationView,
  DailyBonusView,
  WatchVideoView,
  TapResearchSurveyView,
  HatcheryFillNotificationView,
  HatcheryEmptyNotificationView,
  MissionCompletedView,
  PrestigeAvailableNotificationView,
  LevelUpgradeAvialableNotificationView,
  BoostAvailableNotificationView,
  F2PNotificationViewNew,
  MapScreenShotView,
  EpicResearchNotificationView,
  EasterDogView,
  EasterStorkView,
  PermitShopView,
  DragonDenView,
  BankLevelView,
  StarterPackView,
  RandomPackView,
  TrophyCabnetView,
  DogKennelView,
  BaseBuildingNotificationView,
  BaseBuildingUpgradeNotificationView,
  GPSignInNotificationView,
};
