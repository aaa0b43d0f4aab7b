#pragma once
// The platform account and the cloud backup built on it. Signing in with the platform
// account logs the back-end client in with that account; when it is not the device's own
// account, the device identifier is linked to it so that later start-ups land there. Before
// the first backup the cloud state is compared with the local one: a cloud state clearly
// ahead (lifetime cash more than 10,000 higher) lets the player choose which to keep.
//
// The backup gate (`ReadyForBackup`) opens once that choice is settled; while it is closed
// GameController::BackupUserStateOnServer sends nothing. Everything runs on the main thread:
// the platform and the back-end client answer there.

#include <memory>
#include <string>

#include "game/core/UserDataRecord.h"

class ThirdPartyController {
 public:
  // The analytics label of the platform account.
  static constexpr const char* kPlatformName = "Google Plus";
  // Cloud lifetime cash must be ahead of the local one by more than this to ask the player.
  static constexpr double kCloudAheadThreshold = 10000.0;

  ThirdPartyController();
  ~ThirdPartyController();
  ThirdPartyController(const ThirdPartyController&) = delete;
  ThirdPartyController& operator=(const ThirdPartyController&) = delete;

  // Closes the gate and readies the platform account.
  void Create();
  // Authenticates with the platform; on success logs the back end in with the server code
  // and records the sign-in permission as granted.
  void SignInUser();
  // Signs out of the platform, closes the gate and forgets a pending remote restore.
  void SignOutUser();
  bool IsUserSignedIn() const;
  bool ReadyForBackup() const { return readyForBackup; }
  std::string GetPlatform() const { return kPlatformName; }

  // When the stored "BackupUserState" is true: stores it false and sends a backup; true only
  // when the backup was sent (the back end logged in). Its success opens the gate; after a
  // failure the flag is set again, so a later sign-in retries.
  bool ForceBackupUserStateOnServer();

  // --- back-end answers (public so that the platform's odd routes and tests reach them) --
  void LoginSuccessCallback(const std::string& playFabId, bool newlyCreated);
  void LoginFailureCallback(const std::string& error);
  // The device account's cloud state (same account) and the platform account's (other).
  void FetchLocalUserStateSuccessCallback(const UserDataRecords* userData);
  void FetchLocalUserStateErrorCallback(const std::string& error);
  void FetchRemoteUserStateSuccessCallback(const UserDataRecords* userData);
  void FetchRemoteUserStateErrorCallback(const std::string& error);
  // The four answers of the choice dialog.
  void KeepServerState();
  void KeepLocalState();
  void KeepRemoteServerState();
  void KeepRemoteLocalState();
  void LinkSuccessCallback();
  void LinkFailureCallback(const std::string& error);

  // --- routes of other platforms, kept without a live caller ---------------------------
  void FetchLocalUserStateAmazon();
  void AuthTokenCallback(const std::string& code, const std::string& token);
  void LoginWithGameCenter(const std::string& playerId);
  void CreateFBServices() {}
  void CreateTapDaq() {}
  void ShowAds() {}
  void AdClicked();
  void AdClosed();

  // The backup gate.
  bool readyForBackup = false;
  bool hasShowedInterstitial = false;
  // Whether the platform account's cloud state is restored once the device is linked to it.
  bool restoreRemoteUserState = false;

 private:
  // The local lifetime cash (0 before the currencies exist).
  static double LocalLifetimeCash();
  void ShowChoiceDialog(double cloudCash, bool sameAccount);
  void LinkDevice();

  // Dropped with the controller, so an answer arriving after a reload does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
