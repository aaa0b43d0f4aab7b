/*
 * Numbers the notification kinds from 0 to 35 by their place in the list, since no enumerator sets
 * a value of its own.
 */
#pragma once
// The kinds of notification; the stored "NotificationType" values are these numbers, so the
// order is fixed.

#include <cstdint>

enum class NotificationType : std::int32_t {
  HouseWarningNotification,
  ShipingDepotWarningNotification,
  // Stored as 2; a kind inserted above it would make it 3, and saved entries would then be read as
  // the wrong kind.
  PackageNotification,
  NewsNotification,
  ResearchNotification,
  DailyBonusNotification,
  AdsNotification,
  TapResearchSurveyNotification,
  HatcheryFillNotification,
  HatcheryEmptyNotification,
  MissionCompletedNotification,
  PrestigeAvailableNotification,
  LevelUpgradeAvialableNotification,
  BoostAvailableNotification,
  F2PNotification,
  ShareScreenShotNotification,
  EpicResearchNotification,
  EasterDogNotification,
  EasterStorkNotification,
  PermitshopkNotification,
  DragonDenNotification,
  BankLevelNotification,
  StarterPackNotification,
  RandomPackNotification,
  TrophyCabnetNotificationBronze,
  TrophyCabnetNotificationSilver,
  TrophyCabnetNotificationPlatinum,
  TrophyCabnetNotificationGold,
  PrestigeMonumentNotification,
  DogKennelNotification,
  PermitShopNotification,
  BaseBuildingNotification,
  BaseBuildingUpgradeNotification,
  GPSignInNotification,
  ViralityOnBoardingNotification,
  // A new kind goes after this one, as 36, together with a new name, count and assertion in
  // NotificationTypeName.h.
  PuzzlePieceFoundNotification,
};
