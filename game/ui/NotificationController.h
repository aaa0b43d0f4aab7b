#pragma once
// Keeps the list of notifications that are waiting for the player, adds them from the
// features' events under each kind's de-duplication rule, hands them to the bubble column
// and keeps the finished-mission ones across a reload.

#include <functional>
#include <memory>
#include <vector>

#include "game/core/RewardType.h"
#include "game/online/GPSignInTriggerPlacement.h"
#include "game/ui/NotificationModel.h"

class GPSignInNotificationModel;
class MissionModel;
class NotificationColumn;
class PackageNotificationModel;
struct SponsorData;

class NotificationController {
 public:
  // column may be null (tests, start-up before the column exists): then nothing is shown,
  // every bubble counts as arrived and no view as open.
  explicit NotificationController(NotificationColumn* column = nullptr);
  ~NotificationController();
  NotificationController(const NotificationController&) = delete;
  NotificationController& operator=(const NotificationController&) = delete;

  void AddNotification(std::shared_ptr<NotificationModel> nModel);
  void RemoveNotification(NotificationModel& nModel);
  void RemoveNotification(NotificationType type);
  bool IsNotificationAdded(NotificationType type) const;
  int NotificationAddedCount(NotificationType type) const;
  NotificationModel* GetNotificationModel(NotificationType type) const;
  bool IsViewShown(const NotificationModel& nModel) const;
  void TapNotification(NotificationModel& nModel);

  std::shared_ptr<PackageNotificationModel> CreatePackageDeliveryNotification(RewardType type, double rewardQuantity);
  std::shared_ptr<GPSignInNotificationModel> CreateGPSignInNotification(GPSignInTriggerPlacement placement);

  // Called by features directly.
  void HandleDragonDenNotification();
  void HandlePermiShopNotification();
  void HandleTapResearchSurveyNotification(RewardType rewardType, double rewardQuantity);
  void HandleEasterDogNotification();
  void HandleEasterStorkNotification();
  void HandleBaseBuildingNotification();
  void HandleBaseBuildingUpgradeNotification();
  void HandleBanklevelNotification();

  // Event handlers.
  void HandleHouseWarningNotification(bool enable, float utilizationPercentage, bool animateScale);
  void HandleShippingDepotWarningNotification(bool enable, float utilizationPercentage);
  void HandlePackageDeliveryNotification(RewardType type, double rewardQuantity);
  void HandleDailyBonusNotification(double rewardQuantity);
  void HandleAdsNotification(RewardType rewardType, double rewardQuantity, SponsorData& spData);
  void HandleNewsNotification(int newsId);
  void HandleResearchNotification();
  void HandleHatcheryFillNotification();
  void HandleHatcheryEmptyNotification();
  void HandleMissionCompletedNotification(MissionModel& mModel);
  void HandleNextLevelUpgradeAvailableNotification();
  void HandlePrestigeNotification();
  void HandleBoostAvailAbleNotification();
  void HandleF2PNotification();
  void HandleViralityOnBoardingNotification();
  void HandlePuzzlePieceFoundNotification();
  void HandleShareScreenShotNotification();
  void HandleEpicResearchNotification();
  void HandleStarterPackNotification();
  void HandleRandomPackNotification();
  void HandleTrophyCabnetNotificationSilver();
  void HandleTrophyCabnetNotificationPlatinum();
  void HandleTrophyCabnetNotificationBronze();
  void HandleTrophyCabnetNotificationGold();
  void HandleDogKennelNotification();
  void HandlePermitShopNotification();
  void HandleGPSignInNotification();

  void SaveState();
  void LoadState();
  void ResetState();

  const std::vector<std::shared_ptr<NotificationModel>>& notificationList() const { return list; }

  // Builds the empty record of a saved finished-mission or sign-in entry for LoadState in
  // place of DefaultSavedModel (tests set it). When it gives none, the entry is skipped.
  using SavedModelFactory = std::function<std::shared_ptr<NotificationModel>(NotificationType)>;
  static void SetSavedModelFactory(SavedModelFactory factory);
  // Without a factory: a MissionNotificationModel for a finished mission, a
  // GPSignInNotificationModel for a sign-in offer, none for any other kind. A restored mission entry whose mission is gone is dropped with an error log.
  static std::shared_ptr<NotificationModel> DefaultSavedModel(NotificationType type);

  // Unsubscribes every handler the constructor subscribed (again on destruction; a second
  // call does nothing).
  void UnRegisterEvents();

 private:
  static SavedModelFactory& Factory();
  void RegisterEvents();
  bool IsListed(const NotificationModel& nModel) const;
  bool IsBubbleInPlace(const NotificationModel& nModel) const;
  // Adds a record of a kind that may be listed once.
  void AddOnce(NotificationType type, NotificationViewType viewType, const engine::Color& color);
  // Adds the trophy record of a tier (tierText "0" bronze .. "3" platinum), once per tier.
  void AddTrophy(NotificationType type, const char* tierText);
  // Writes entries 0.. of the given models that a reload restores, and their count.
  static int WriteEntries(const std::vector<std::shared_ptr<NotificationModel>>& models);

  std::vector<std::shared_ptr<NotificationModel>> list;
  NotificationColumn* notificationViewController;
};
