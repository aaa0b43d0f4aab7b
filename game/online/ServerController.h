#pragma once
// The game's client of its back end (engine::BackendTransport::Current()).
//
// At start-up (`Create`, run by the loading scene) it signs the device in with its device
// identifier, reads the title data (the remote settings and the published paths of the
// language file and the data table), downloads a changed file into the cache folder,
// restores the cloud state when the last run asked for it, and asks for the shop's
// catalogue. A status check once a second on the loading controller ends the start through
// exactly one of the success and error callbacks; a failing back end never blocks it.
// After the start the same instance serves the cloud backup and account linking, the
// error-queue and store-page addresses, the sponsor list and the player's identifier.
//
// Without a back end (none configured, or the device reports no internet reachability)
// nothing is sent and the first status check, one second in, takes the failure road. In the stalling mode
// (`--backend stall`) nothing is sent and the start never ends, which the loading scene's
// time limit copes with.
//
// Logging: title data by key names only; no ticket, code, custom id or user value is ever
// logged. Main thread only.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/net/BackendProtocol.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include "game/core/Constants.h"
#include "game/core/UserDataRecord.h"

class IAPTransactionController;
namespace engine {
struct BackendResult;
}  // namespace engine

// The state of one start-up step. Zero is "no value yet".
enum class ServerAPIStatus { None = 0, Pending = 1, InProgress = 2, NotAvailable = 3, Completed = 4, Failed = 5 };
// "None", "Pending", "InProgress", "NotAvailable", "Completed", "Failed".
std::string_view ServerAPIStatusName(ServerAPIStatus status);

class ServerController {
 public:
  using Callback = std::function<void()>;
  using ProgressCallback = std::function<void(float percentageCompleted)>;
  using ErrorCallback = std::function<void(const std::string& message)>;
  // The player's user data; null when the answer carried none.
  using UserStateCallback = std::function<void(const UserDataRecords* userData)>;
  using TitleDataMap = std::map<std::string, std::string>;
  // A content fetch's end: the bytes when ok, else a short reason (never the address).
  using ContentCallback = std::function<void(bool ok, const std::string& bytes, const std::string& error)>;

  // What a session login returns.
  struct LoginResult {
    std::string PlayFabId;
    bool NewlyCreated = false;
  };

  // How the start-up went.
  enum class LoadingOutcome { Pending, Completed, Failed, Abandoned };
  // "pending", "completed", "failed", "abandoned".
  static std::string_view LoadingOutcomeName(LoadingOutcome outcome);

  // Where the back end is: none (offline), a base address, or a back end that never answers.
  // `Local` is the offline mode's former name.
  enum class Backend { Offline, Url, Stall, Local = Offline };
  // Set by the front end before the first start. With Url, `Create` configures the
  // transport with `baseUrl` (the title id "MRWBY").
  static void SetBackend(Backend backend, std::string baseUrl = {});
  static Backend CurrentBackend();
  static const std::string& BackendUrl();
  // "offline", "url", "stall".
  static std::string_view BackendName(Backend backend);

  // The title identifier every login carries.
  static constexpr std::string_view titleId = engine::backend::kTitleId;
  // What `platform` always holds.
  static constexpr std::string_view kPlatform = "AndroidGP";

  // The queue address is this launch's (the command line's --error-queue-url) when one was
  // given, else the stored "RillwatchURLKey" text, else empty: then no report is posted. The
  // store page is the stored "AppRatingURLKey" text, else Constants::AppRatingURL.
  ServerController();
  ~ServerController();
  ServerController(const ServerController&) = delete;
  ServerController& operator=(const ServerController&) = delete;

  static ServerController& SharedInstance();
  static bool HasSharedInstance();
  // Forgets the instance (the reload's teardown): what it has in flight is dropped.
  static void Destroy();

  // --- Start-up ----------------------------------------------------------------------------

  // Starts the client: the callbacks report its end (exactly one of success and error,
  // once) and its progress in percent; its status checks and downloads run on `host`.
  void Create(Callback success, Callback error, ProgressCallback progress, engine::Component* host);
  // Gives up on a client that did not finish: no more callbacks, the requests and downloads
  // in flight are dropped, no restore is written.
  void Abandon();
  bool IsFinished() const { return finished; }
  bool IsAbandoned() const { return abandoned; }
  LoadingOutcome Loading() const;

  // The device login: LoginWithCustomID with the device identifier, creating the account.
  void SignInUser();
  // Whether the transport holds a session (the device's or a platform account's).
  bool IsUserSignedIn() const;
  // The account the transport is logged in as; empty when logged out.
  std::string LoggedInAs() const;
  bool InternetAvailable() const;
  void SetupPlatform() { platform = std::string(kPlatform); }
  void SetPlayfabId(std::string_view id);

  void UpdateProgress(float percentageCompleted);
  void LoadingCompleted();
  void LoadingFailed();

  // --- Read-only properties ------------------------------------------------------------------

  const std::string& AppRatingURL() const { return appRatingURL; }
  const std::string& RillwatchURL() const { return rillwatchURL; }
  const std::string& CurrentStoreVerion() const { return currentStoreVerion; }
  const std::string& MinimumStoreVerion() const { return minimumStoreVerion; }
  bool SponsorEnabled() const { return sponsorEnabled; }
  const std::vector<std::string>& SponsorUrls() const { return sponsorUrls; }
  const std::string& Platform() const { return platform; }
  // The device account's identifier (its custom-id login); empty until that sign-in.
  const std::string& PlayFabID() const { return playFabID; }
  // The account record of the device login (null when none came).
  const engine::Json& UserAccountInfo() const { return userAccountInfo; }
  const std::string& MetaFilePath() const { return metaFilePath; }
  const std::string& LanguageFilePath() const { return languageFilePath; }

  // The last title data received (empty before any) and its key names in arrival order.
  const TitleDataMap& TitleData() const { return titleData; }
  const std::vector<std::string>& TitleKeys() const { return titleKeys; }

  // Cloud backups of this instance: sent to the back end, acknowledged, failed.
  struct BackupCounts {
    int sent = 0;
    int ok = 0;
    int failed = 0;
  };
  const BackupCounts& Backups() const { return backups; }
  // Whether this start-up's restore wrote a cloud state into the local keys.
  bool RestoredAtStart() const { return restoredAtStart; }
  // Requests and downloads of this client not yet ended.
  std::size_t InFlight() const;

  // --- Title data and downloads ----------------------------------------------------------------

  void RequestTitleData();
  // Applies the known keys in their fixed order; a key that fails stops the pass (thrown on
  // to the caller, which reports it).
  void LoadServerConfigs(const TitleDataMap& data);
  bool IsTestUser(const TitleDataMap& data) const;
  void SetMetaDevPath(const TitleDataMap& data, std::string_view devPathKey);
  // The test settings' JSON object; throws when a member is missing.
  void ParseQAConfigs(const engine::Json& configs);
  // Asks for the download address of `contentPath`; the answer starts DownloadFile.
  void RequestFileDownloadLink(const std::string& contentPath, const std::filesystem::path& savePath);
  // Starts the polled download of `url` into `savePath` on the host.
  void DownloadFile(const std::string& url, const std::filesystem::path& savePath);
  void FileDownloadingSuccessfull(const std::filesystem::path& savePath);
  void FileDownloadingFailed(const std::filesystem::path& savePath, std::string_view error);

  // A content file of the back end, after the start too: its address (GET), then the
  // engine's polled download on `host` (null: the start's loading controller while it
  // lives). Fails at once while logged out or with no host to poll on; a download that
  // stalls ends by its time-outs. A fetch whose host goes, or whose client is destroyed (a
  // reload), ends without a callback.
  void FetchContent(const std::string& contentPath, ContentCallback callback, engine::Component* host = nullptr);

  // --- Catalogue -----------------------------------------------------------------------------

  // Asked after the title data; each item (id, cents) goes to the registry's
  // transactionController, or waits here until the game has one.
  void RequestCatalogItems();
  // Hands the items kept so far to `controller` (the registry calls it once it has one).
  void HandOnCatalogue(IAPTransactionController& controller);

  // --- Cloud data and accounts -----------------------------------------------------------------

  // Sends `userData` (null: the registry's GetUserState) as the player's user data. Does
  // nothing, with no callback, while not logged in.
  void BackupUserState(const std::map<std::string, std::string>* userData = nullptr, Callback successCallback = {},
                       ErrorCallback failureCallback = {});
  // All user data of `playfabId`. Does nothing, with no callback, while not logged in.
  void FetchUserState(const std::string& playfabId, UserStateCallback sucessCallback, ErrorCallback errorCallback);
  // The platform account's login with its one-use server authorisation code.
  void LoginWithGoogleAccount(const std::string& token, std::function<void(const LoginResult&)> successCallback,
                              ErrorCallback errorCallback);
  // Links the device identifier to the logged-in account (a link held elsewhere moves here).
  void LinkThirdPartyWithPlabfabUser(Callback successCallback, ErrorCallback errorCallback);
  // Requests the back end does not serve: each fails at once through its error callback.
  void LinkGoogleAccount(const std::string& serverAuthCode, Callback successCallback, ErrorCallback errorCallback);
  void GetPlayFabIDsFromGoogleIDs(const std::string& googleId, std::function<void(const std::vector<std::string>&)> successCallback,
                                  ErrorCallback errorCallback);
  void LoginWithGameCenter(const std::string& playerId, std::function<void(const LoginResult&)> successCallback,
                           ErrorCallback errorCallback);
  static constexpr std::string_view kNotServedText = "This request is not served by the back end";

  // The address given on the command line for this launch; it wins over the stored one and
  // is never stored.
  static void SetLaunchRillwatchURL(std::string_view url);

  // The sponsor switch and addresses ("sponsorURL1" to "sponsorURL4"); read by the
  // rewarded-video offers.
  bool sponsorEnabled = false;
  std::vector<std::string> sponsorUrls;

  ServerAPIStatus signInStatus = ServerAPIStatus::None;
  ServerAPIStatus appDataStatus = ServerAPIStatus::None;
  ServerAPIStatus userDataStatus = ServerAPIStatus::None;
  ServerAPIStatus metaFileStatus = ServerAPIStatus::None;
  ServerAPIStatus languageFileStatus = ServerAPIStatus::None;
  bool restoreUserState = false;

 private:
  struct Impl;

  void Call(engine::backend::Operation op, engine::Json body, std::function<void(const engine::BackendResult&)> done);
  void OnLoginResult(const engine::BackendResult& result);
  void OnTitleData(const engine::BackendResult& result);
  void RestoreAtStart();
  engine::Component* Host() const;

  std::string appRatingURL;
  std::string rillwatchURL;
  std::string currentStoreVerion = "1.0.0";
  std::string minimumStoreVerion = "0.0.0";
  std::string metaFilePath;
  std::string languageFilePath;
  std::string playFabID;
  engine::Json userAccountInfo;
  std::string platform = std::string(kPlatform);
  TitleDataMap titleData;
  std::vector<std::string> titleKeys;
  BackupCounts backups;
  bool restoredAtStart = false;

  Callback successCallback, errorCallback;
  ProgressCallback updateCallback;
  engine::Handle<engine::Component> loadingViewController;
  bool created = false;
  bool finished = false;
  bool abandoned = false;
  bool succeeded = false;
  std::unique_ptr<Impl> impl_;
  // Expires with the client, so a routine or completion still pending ends quietly.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
