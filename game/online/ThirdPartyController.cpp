/*
 * Decides, after a platform sign-in, whether the local or the cloud state of the player wins, and
 * when cloud backups may begin. A login leads to LoginSuccessCallback, which compares the platform
 * account with the device account, and a fetch of the cloud state then picks the road: keep,
 * restore or ask the player. Two members carry the decision between these asynchronous steps:
 * readyForBackup, the gate for backups, and restoreRemoteUserState, which tells the link's
 * completion whether to reload. Callbacks that touch the controller hold a weak reference to
 * alive_ and end quietly once it is gone.
 */
#include "game/online/ThirdPartyController.h"

#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformSignIn.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/UserStateGatherer.h"
#include "game/core/Utility.h"
#include "game/online/AnalyticsController.h"
#include "game/online/GPSignInController.h"
#include "game/online/ServerController.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoMessageType.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"
#include "game/ui/TextFill.h"

namespace {

using LC = LanguageConstants;

// A flag in the local database, not an entry of the cloud state: while it is true, the next login
// to the device's own account sends the local state up without looking at the cloud's.
constexpr const char* kBackupUserStateKey = "BackupUserState";
// This and the next name are entries inside the parsed cloud state, read from the record's map and
// not from the local database.
constexpr const char* kServerSyncEntry = "Server_Sync";
constexpr const char* kLifetimeCashEntry = "CashOver_LifeTime";
// The digest of the last cloud state restored on the back end's request ("Server_Sync" 1).
constexpr const char* kServerSyncRestoredKey = "ServerSyncRestoredState";
const glm::vec3 kDialogPosition(0.0f, 1.0f, 0.0f);

// The pairs of a record's "UserState" entry; none when there is no such entry or it cannot
// be read (a broken record is treated as no cloud state, with an error log).
std::optional<Utility::StringMap> ParseUserState(const UserDataRecords* userData) {
  if (!userData) return std::nullopt;
  const auto entry = userData->find(UserStateGatherer::kUserStateEntry);
  if (entry == userData->end()) return std::nullopt;
  try {
    return Utility::CustomStringtoDictionary(entry->second.Value);
  } catch (const std::exception& e) {
    engine::Log::Errorf("The cloud user state cannot be read ({}); it counts as none", e.what());
    return std::nullopt;
  }
}

// Empty for an absent entry and for an unreadable one, the second with an error log. The callers
// differ in what they make of it: the same-account road skips its comparison, the other road
// counts it as 0.
std::optional<double> CloudNumber(const Utility::StringMap& state, const char* entry) {
  const auto it = state.find(entry);
  if (it == state.end()) return std::nullopt;
  if (auto value = engine::Culture::Current()->TryParseDouble(it->second)) return value;
  engine::Log::Errorf("The cloud user state's \"{}\" is not a number; it counts as absent", entry);
  return std::nullopt;
}

// Null when there is no game instance or it has no dialog controller, so callers must check before
// showing anything.
InfoController* Dialogs() {
  if (!GameController::HasSharedInstance()) return nullptr;
  return GameController::SharedInstance().infoController.Get();
}

}  // namespace

ThirdPartyController::ThirdPartyController() = default;
ThirdPartyController::~ThirdPartyController() = default;

// The gate starts closed. It opens only once a fetch, a link, a forced backup or the player's
// choice has settled which state counts, so that an undecided local state does not replace the
// cloud's.
void ThirdPartyController::Create() { readyForBackup = false; }

// Asks the platform's sign-in, not the back end's session: this can be true while the back-end
// login is still under way or has failed.
bool ThirdPartyController::IsUserSignedIn() const { return engine::PlatformSignIn::Current().IsAuthenticated(); }

// Two logins in a row: the platform's first, then the back end's with the authorisation code the
// platform gave. Failing at either step sends the guest event and closes the gate.
void ThirdPartyController::SignInUser() {
  engine::PlatformSignIn::Current().Authenticate([weak = std::weak_ptr<int>(alive_), this](bool success) {
    // The answer can come after the controller is destroyed. The captured this may be used only
    // after this check, and the same holds for the other callbacks here.
    if (!weak.lock()) return;
    if (!success) {
      AnalyticsController::SendGuestUserEvent();
      readyForBackup = false;
      return;
    }
    const std::string code = engine::PlatformSignIn::Current().ServerAuthCode();
    ServerController::SharedInstance().LoginWithGoogleAccount(
        code,
        [weak, this](const ServerController::LoginResult& login) {
          if (weak.lock()) LoginSuccessCallback(login.PlayFabId, login.NewlyCreated);
        },
        [weak, this](const std::string& error) {
          if (weak.lock()) LoginFailureCallback(error);
        });
    // Depends on the platform's success alone; the back end's login may still fail after the
    // permission is marked as granted.
    if (GameController::HasSharedInstance())
      if (GPSignInController* signIn = GameController::SharedInstance().gpSignInController.Get())
        signIn->SetSignInPermissionGranted();
  });
}

void ThirdPartyController::SignOutUser() {
  engine::PlatformSignIn::Current().SignOut();
  readyForBackup = false;
  restoreRemoteUserState = false;
  AnalyticsController::SendGuestUserEvent();
}

// True means a backup was sent and the caller must not fetch the cloud state as well. False means
// either that none was asked for or that no session exists, and then nothing has changed.
bool ThirdPartyController::ForceBackupUserStateOnServer() {
  if (!DatabaseManager::ReadBool(kBackupUserStateKey, false)) return false;
  ServerController& server = ServerController::SharedInstance();
  // Sent only while logged in; until then the flag stays for a later sign-in.
  if (!server.IsUserSignedIn()) return false;
  // Cleared before the send, so that a failure callback, however early it runs, writes the flag
  // last. Clearing it afterwards could wipe out the renewed request.
  DatabaseManager::SetBool(kBackupUserStateKey, false);
  DatabaseManager::Save();
  server.BackupUserState(
      nullptr,
      [weak = std::weak_ptr<int>(alive_), this] {
        if (weak.lock()) readyForBackup = true;
      },
      [](const std::string&) {
        engine::Log::Warning("The forced backup failed; it is asked for again at the next sign-in");
        DatabaseManager::SetBool(kBackupUserStateKey, true);
        DatabaseManager::Save();
      });
  return true;
}

void ThirdPartyController::LoginSuccessCallback(const std::string& playFabId, bool newlyCreated) {
  AnalyticsController::SendSignInUserEvent(kPlatformName);
  ServerController& server = ServerController::SharedInstance();
  auto weak = std::weak_ptr<int>(alive_);
  // An empty device account (an offline start) differs from every account: the platform
  // account's road, which ends as the same account's when its state is not ahead.
  if (playFabId != server.PlayFabID()) {
    // An account created by this very login has no earlier state to compare, so the fetch is
    // skipped and the device is linked with its local state.
    if (newlyCreated) {
      KeepRemoteLocalState();
      return;
    }
    server.FetchUserState(
        playFabId,
        [weak, this](const UserDataRecords* data) {
          if (weak.lock()) FetchRemoteUserStateSuccessCallback(data);
        },
        [weak, this](const std::string& error) {
          if (weak.lock()) FetchRemoteUserStateErrorCallback(error);
        });
    return;
  }
  // Comes before the fetch: a forced backup means the local state wins, so neither a server
  // request nor a richer cloud state is considered.
  if (ForceBackupUserStateOnServer()) return;
  server.FetchUserState(
      playFabId,
      [weak, this](const UserDataRecords* data) {
        if (weak.lock()) FetchLocalUserStateSuccessCallback(data);
      },
      [weak, this](const std::string& error) {
        if (weak.lock()) FetchLocalUserStateErrorCallback(error);
      });
}

void ThirdPartyController::LoginFailureCallback(const std::string& error) {
  engine::Log::Warningf("The back-end login with the platform account failed: {}", error);
  AnalyticsController::SendGuestUserEvent();
  readyForBackup = false;
}

// Without a game or a currency controller this is 0, so the whole cloud figure then counts as the
// cloud's lead.
double ThirdPartyController::LocalLifetimeCash() {
  if (!GameController::HasSharedInstance()) return 0.0;
  const CurrencyController* currency = GameController::SharedInstance().currencyController.Get();
  return currency ? currency->CashOverLifeTime() : 0.0;
}

void ThirdPartyController::FetchLocalUserStateSuccessCallback(const UserDataRecords* userData) {
  const std::optional<Utility::StringMap> state = ParseUserState(userData);
  if (!state) {
    readyForBackup = true;
    return;
  }
  // The presence of this entry settles the matter whatever its value: the lifetime cash below is
  // not compared and no dialog appears.
  if (const auto sync = state->find(kServerSyncEntry); sync != state->end()) {
    const std::optional<int> value = engine::Culture::Current()->TryParseInt32(sync->second);
    // Text that is no integer leaves the optional empty, which is not equal to 1. It takes the
    // same road as a value of 0: no restore, and the gate is left as it was.
    if (value == 1) {
      // The back end asks for this state to be restored. The restore reloads and the next
      // launch signs in again to the same answer, so each such state is restored once.
      const std::string restored = Utility::Md5Sum(userData->at(UserStateGatherer::kUserStateEntry).Value);
      if (DatabaseManager::GetString(kServerSyncRestoredKey, "") == restored) {
        // The farm is that state now: backing up again replaces the request with it, so
        // the player is not left without backups for as long as the request stays there.
        engine::Log::Info("The cloud state asked for is restored already; backups go on");
        readyForBackup = true;
        return;
      }
      // Must be stored before the restore is asked for; the sign-in after the reload compares
      // against it, and without it the same state would be restored over and over.
      DatabaseManager::SetString(kServerSyncRestoredKey, restored);
      GameController::SharedInstance().RestoreServerStateByReload();
    } else {
      // Put there by the back end to hold this device's backups for the session.
      engine::Log::Info("The cloud state asks for no backup this session");
    }
    return;
  }
  // The lead must exceed the threshold: a cloud figure of exactly local cash plus threshold brings
  // no dialog. A missing figure also falls through, and the local state is kept.
  if (const auto cloudCash = CloudNumber(*state, kLifetimeCashEntry);
      cloudCash && *cloudCash - LocalLifetimeCash() > kCloudAheadThreshold) {
    ShowChoiceDialog(*cloudCash, true);
    return;
  }
  readyForBackup = true;
}

// A failed fetch opens the gate here, unlike on the other account's road, because this is the
// device's own account and no link is at stake.
void ThirdPartyController::FetchLocalUserStateErrorCallback(const std::string& error) {
  engine::Log::Warningf("The cloud state of the device account was not fetched ({}); the local state is kept", error);
  readyForBackup = true;
}

void ThirdPartyController::FetchRemoteUserStateSuccessCallback(const UserDataRecords* userData) {
  const std::optional<Utility::StringMap> state = ParseUserState(userData);
  if (!state) {
    KeepRemoteLocalState();
    return;
  }
  const double cloudCash = CloudNumber(*state, kLifetimeCashEntry).value_or(0.0);
  if (cloudCash - LocalLifetimeCash() > kCloudAheadThreshold) {
    ShowChoiceDialog(cloudCash, false);
    return;
  }
  // Not ahead: as with no cloud state, the local state stays and moves to that account.
  KeepRemoteLocalState();
}

void ThirdPartyController::FetchRemoteUserStateErrorCallback(const std::string& error) {
  // Nothing is known of that account's state, so nothing is linked or overwritten; the gate
  // stays closed for this session.
  engine::Log::Warningf("The cloud state of the platform account was not fetched ({}); nothing is linked", error);
}

// The player's answer is routed by sameAccount: with the same account it restores or backs up
// directly, with another account the device is linked first. Without a dialog service no choice is
// made, and neither the gate nor the link changes.
void ThirdPartyController::ShowChoiceDialog(double cloudCash, bool sameAccount) {
  InfoController* dialogs = Dialogs();
  if (!dialogs) {
    engine::Log::Warning("the cloud state choice needs the dialog service");
    return;
  }
  const Language* language = Language::Instance();
  std::string text = TextFill::Format(language->GetText(LC::CloudStateMessage), Utility::ConvertToUIString(cloudCash, true));
  if (Utility::DebugUtility::isDebugBuild()) text = (sameAccount ? "Local User :" : "Remote User :") + text;
  auto weak = std::weak_ptr<int>(alive_);
  auto restore = [weak, this, sameAccount] {
    if (!weak.lock()) return;
    if (sameAccount) KeepServerState();
    else KeepRemoteServerState();
  };
  auto keep = [weak, this, sameAccount] {
    if (!weak.lock()) return;
    if (sameAccount) KeepLocalState();
    else KeepRemoteLocalState();
  };
  dialogs->ShowDialog("", text, InfoMessageType::Warning, kDialogPosition, language->GetText(LC::RestoreCloudState),
                      std::move(restore), language->GetText(LC::KeepCurrentState), std::move(keep));
}

void ThirdPartyController::KeepServerState() {
  AnalyticsController::SendSameUserRestoreProgressEvent(true);
  GameController::SharedInstance().RestoreServerStateByReload();
}

void ThirdPartyController::KeepLocalState() {
  readyForBackup = true;
  AnalyticsController::SendSameUserRestoreProgressEvent(false);
  GameController::SharedInstance().BackupUserStateOnServer();
}

// Choosing the other account's state does not restore at once. The flag must be set before
// linking, because LinkSuccessCallback reads it to choose between the reload and opening the gate.
void ThirdPartyController::KeepRemoteServerState() {
  restoreRemoteUserState = true;
  LinkDevice();
  AnalyticsController::SendDiffUserRestoreProgressEvent(true);
}

// Also reached without a dialog, for a new account, a missing cloud state or one that is not
// ahead, so the event sent here does not prove that the player was asked.
void ThirdPartyController::KeepRemoteLocalState() {
  restoreRemoteUserState = false;
  LinkDevice();
  AnalyticsController::SendDiffUserRestoreProgressEvent(false);
}

void ThirdPartyController::LinkDevice() {
  auto weak = std::weak_ptr<int>(alive_);
  ServerController::SharedInstance().LinkThirdPartyWithPlabfabUser(
      [weak, this] {
        if (weak.lock()) LinkSuccessCallback();
      },
      [weak, this](const std::string& error) {
        if (weak.lock()) LinkFailureCallback(error);
      });
}

// On the restore road the gate is not opened, as the local state is about to be replaced;
// otherwise the local state now belongs to the linked account and may be backed up.
void ThirdPartyController::LinkSuccessCallback() {
  if (restoreRemoteUserState) {
    GameController::SharedInstance().RestoreServerStateByReload();
    return;
  }
  readyForBackup = true;
}

// A chosen restore is dropped too, since only a successful link leads to the reload. The local
// state stays, without backups, and the player is told if dialogs are available.
void ThirdPartyController::LinkFailureCallback(const std::string& error) {
  engine::Log::Warningf("Linking the device to the platform account failed: {}", error);
  readyForBackup = false;
  if (InfoController* dialogs = Dialogs())
    dialogs->ShowDialog("", Language::Instance()->GetText(LC::AccountLinkingFailed), InfoMessageType::Warning,
                        kDialogPosition);
}

// Skips the platform login and the account comparison: it fetches the device account's own state
// and joins the same-account road, including the server's restore request and the choice dialog.
void ThirdPartyController::FetchLocalUserStateAmazon() {
  ServerController& server = ServerController::SharedInstance();
  auto weak = std::weak_ptr<int>(alive_);
  server.FetchUserState(
      server.PlayFabID(),
      [weak, this](const UserDataRecords* data) {
        if (weak.lock()) FetchLocalUserStateSuccessCallback(data);
      },
      [weak, this](const std::string& error) {
        if (weak.lock()) FetchLocalUserStateErrorCallback(error);
      });
}

// Enters the road of SignInUser at its second step, with a token already obtained; the same two
// callbacks take over from there.
void ThirdPartyController::AuthTokenCallback(const std::string& code, const std::string& token) {
  (void)code;
  auto weak = std::weak_ptr<int>(alive_);
  ServerController::SharedInstance().LoginWithGoogleAccount(
      token,
      [weak, this](const ServerController::LoginResult& login) {
        if (weak.lock()) LoginSuccessCallback(login.PlayFabId, login.NewlyCreated);
      },
      [weak, this](const std::string& error) {
        if (weak.lock()) LoginFailureCallback(error);
      });
}

void ThirdPartyController::LoginWithGameCenter(const std::string& playerId) {
  auto weak = std::weak_ptr<int>(alive_);
  ServerController::SharedInstance().LoginWithGameCenter(
      playerId,
      [weak, this](const ServerController::LoginResult& login) {
        if (weak.lock()) LoginSuccessCallback(login.PlayFabId, login.NewlyCreated);
      },
      [weak, this](const std::string& error) {
        if (weak.lock()) LoginFailureCallback(error);
      });
}

// Click and close share one event and differ only in its argument: false for a click, true for a
// close.
void ThirdPartyController::AdClicked() { AnalyticsController::SendCrossPromotionAnalytics(false); }
void ThirdPartyController::AdClosed() { AnalyticsController::SendCrossPromotionAnalytics(true); }
