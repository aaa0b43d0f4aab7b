/*
 * Signs the device in to the back end at start-up, applies the published title data to the game's
 * settings, and fetches the language file and the data table when their published paths have
 * changed. Create sends the sign-in and starts StatusCheck on the host; later answers and download
 * routines record their outcome in per-step statuses, which StatusCheck polls once a second until
 * it ends the start. A failed sign-in fails the start, while a failure in a later step counts as
 * done, so the game goes on with what it has. Requests go through Call, which ignores answers once
 * the client is gone. The same client serves backups, logins, catalogue prices and content
 * fetches.
 */
#include "game/online/ServerController.h"

#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <span>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/BackendTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/objects/Routine.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"

#include "game/core/Configs.h"
#include "game/core/CryptoString.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/MetaLoader.h"
#include "game/core/UserStateGatherer.h"
#include "game/core/Utility.h"
#include "game/offers/IAPTransactionController.h"
#include "game/online/Rillwatch.h"
#include "game/ui/Language.h"

using engine::BackendResult;
using engine::Json;
using engine::backend::Operation;

namespace {

// This key and the next hold the published path of the copy last downloaded, whatever their names
// suggest. DownloadRoutine writes them and OnTitleData compares them with the newly published
// paths to decide whether to download again.
constexpr std::string_view kLanguagePathKey = "GameLanguageFilePathMineKey";
constexpr std::string_view kMetaPathKey = "GameMetaFileHashMineKey";
constexpr std::string_view kSponsorEnabledKey = "SponsorEnabled";

// The status check gives up after this many checks (ten minutes): every step ends by its own
// time-outs long before, so this only bounds the loop.
constexpr int kMaxStatusChecks = 600;
// A download is polled this often; the engine ends it after 20 s in all, so the poll count
// is a bound only.
constexpr double kDownloadPollSeconds = 0.5;
// 120 polls of 0.5 s come to 60 s, three times the engine's own limit, so a normal time-out is
// reported by the engine and not by this bound.
constexpr int kMaxDownloadPolls = 120;

// The one place that owns the shared client. A function-local static is built at first use, so it
// does not depend on the order in which other files' globals are set up.
std::unique_ptr<ServerController>& Slot() {
  static std::unique_ptr<ServerController> instance;
  return instance;
}

// Kept outside the client so that it outlives Destroy: a client built later in the same process
// still sees the address given at launch.
std::string& LaunchRillwatchURL() {
  static std::string url;
  return url;
}

struct BackendSetting {
  ServerController::Backend mode = ServerController::Backend::Offline;
  std::string url;
};

BackendSetting& Setting() {
  static BackendSetting setting;
  return setting;
}

// Text for the log, with the error's name in front. An error named "Timeout" with the message "no
// answer" gives "Timeout: no answer"; with an empty message it gives just "Timeout", and without
// an error the text is empty.
std::string ErrorText(const BackendResult& result) {
  if (!result.error) return {};
  if (result.error->message.empty()) return result.error->name;
  return result.error->name + ": " + result.error->message;
}

// Text for the callers' error callbacks: the message alone, with the name as the fallback when the
// message is empty. The "Timeout" and "no answer" error gives "no answer" here.
std::string MessageOf(const BackendResult& result) {
  if (!result.error) return {};
  return result.error->message.empty() ? result.error->name : result.error->message;
}

// Strings come back without their JSON quotes and null becomes empty, which lets callers write
// value("URL", Json()) and treat a missing member and a null one alike. Other kinds come back as
// their JSON text.
std::string TextOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return engine::ToJsonText(value);
}

// One title-data key applied. A failure is passed on naming the key, never its value
// (values hold service keys); the settings' own messages name their sub-keys only.
template <typename Apply>
void ApplyKey(std::string_view key, Apply&& apply) {
  try {
    apply();
  } catch (const std::exception& e) {
    const std::string_view what = e.what();
    throw std::runtime_error(what.starts_with("Configs.")
                                 ? fmt::format("the title data key \"{}\" could not be applied: {}", key, what)
                                 : fmt::format("the title data key \"{}\" could not be applied", key));
  }
}

// The pair text of a JSON object: "key=value;key=value" in its member order.
std::string PairText(const Json& object) {
  // Throws for anything but an object, so within the QA settings a wrong shape ends the pass
  // instead of giving an empty setting. {"a":"x","b":"y"} becomes "a=x;b=y". Keys and values are
  // not escaped, so a ';' or '=' inside one would read as a separator.
  if (!object.is_object()) throw std::invalid_argument("not an object");
  std::string out;
  for (const auto& [key, value] : object.items()) {
    if (!out.empty()) out += ';';
    out += key + "=" + TextOf(value);
  }
  return out;
}

}  // namespace

std::string_view ServerAPIStatusName(ServerAPIStatus status) {
  switch (status) {
    case ServerAPIStatus::None: return "None";
    case ServerAPIStatus::Pending: return "Pending";
    case ServerAPIStatus::InProgress: return "InProgress";
    case ServerAPIStatus::NotAvailable: return "NotAvailable";
    case ServerAPIStatus::Completed: return "Completed";
    case ServerAPIStatus::Failed: return "Failed";
  }
  // Reached only by a value outside the enum, such as one made by a cast. The switch has no
  // default label, so a compiler can warn when a new status is added without a name.
  return "None";
}

// What the client has in flight, kept apart from the header.
struct ServerController::Impl {
  // Calls sent through this client whose completions have not run.
  std::size_t calls = 0;
  // The start's downloads being polled, and the content fetches'.
  std::size_t downloads = 0;
  std::size_t contentDownloads = 0;
  // Catalogue items (id, cents) not yet handed to the shop's prices.
  std::vector<std::pair<std::string, float>> catalogue;
};

std::string_view ServerController::LoadingOutcomeName(LoadingOutcome outcome) {
  switch (outcome) {
    case LoadingOutcome::Pending: return "pending";
    case LoadingOutcome::Completed: return "completed";
    case LoadingOutcome::Failed: return "failed";
    case LoadingOutcome::Abandoned: return "abandoned";
  }
  return "pending";
}

// The address is kept only in Url mode; the other modes clear it. Create reads both settings when
// it runs, so a change made later has no effect on a start already under way.
void ServerController::SetBackend(Backend backend, std::string baseUrl) {
  Setting().mode = backend;
  Setting().url = backend == Backend::Url ? std::move(baseUrl) : std::string();
}
ServerController::Backend ServerController::CurrentBackend() { return Setting().mode; }
const std::string& ServerController::BackendUrl() { return Setting().url; }

std::string_view ServerController::BackendName(Backend backend) {
  switch (backend) {
    case Backend::Offline: return "offline";
    case Backend::Url: return "url";
    case Backend::Stall: return "stall";
  }
  return "offline";
}

void ServerController::SetLaunchRillwatchURL(std::string_view url) { LaunchRillwatchURL() = url; }

// An address given at launch wins over the stored one, and without either the Rillwatch address
// stays empty. Create works out the same values again, so these hold for a client that is used
// before its start.
ServerController::ServerController()
    : appRatingURL(DatabaseManager::GetString(Constants::AppRatingURLKey, Constants::AppRatingURL)),
      rillwatchURL(!LaunchRillwatchURL().empty() ? LaunchRillwatchURL()
                                                 : DatabaseManager::GetString(Constants::RillwatchURLKey, "")),
      impl_(std::make_unique<Impl>()) {
  sponsorEnabled = DatabaseManager::GetBool(kSponsorEnabledKey, false);
}

// Defined here and not in the header because destroying the unique_ptr to Impl needs the complete
// type, which only this file has.
ServerController::~ServerController() = default;

// Builds the client on first use, and again on the first use after Destroy, so a reference kept
// across Destroy dangles. Code that only wants to know whether a client exists should ask
// HasSharedInstance, which builds nothing.
ServerController& ServerController::SharedInstance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<ServerController>();
  return *slot;
}

bool ServerController::HasSharedInstance() { return Slot() != nullptr; }

void ServerController::Destroy() {
  auto& slot = Slot();
  // A client that started talking to the back end takes its calls with it: none of their
  // answers may reach the next run's client.
  if (slot && slot->created) engine::BackendTransport::Current().Abandon();
  slot.reset();
}

engine::Component* ServerController::Host() const { return loadingViewController.Get(); }

// Adds up requests without an answer, start-up downloads and content downloads. A fetch moves from
// the first count to one of the others when its address arrives and its routine starts.
std::size_t ServerController::InFlight() const { return impl_->calls + impl_->downloads + impl_->contentDownloads; }

// A finished start keeps its outcome even if Abandon is called afterwards, because that test comes
// first. Create resets all three flags.
ServerController::LoadingOutcome ServerController::Loading() const {
  if (finished) return succeeded ? LoadingOutcome::Completed : LoadingOutcome::Failed;
  if (abandoned) return LoadingOutcome::Abandoned;
  return LoadingOutcome::Pending;
}

// Asks the transport's own session and not signInStatus, which records only how the start's
// sign-in went.
bool ServerController::IsUserSignedIn() const { return engine::BackendTransport::Current().IsLoggedIn(); }

std::string ServerController::LoggedInAs() const { return engine::BackendTransport::Current().PlayFabId(); }

bool ServerController::InternetAvailable() const { return engine::Device::Current().IsInternetReachable(); }

// Replaces the id that IsTestUser looks for and that RestoreAtStart asks for. The log line leaves
// the id itself out.
void ServerController::SetPlayfabId(std::string_view id) {
  engine::Log::Info("back end: player id set");
  playFabID = id;
}

// Every request of this client goes through here, so that it is counted and cannot touch a
// destroyed client. A null callback is allowed for requests whose answer does not matter.
void ServerController::Call(Operation op, Json body, std::function<void(const BackendResult&)> done) {
  ++impl_->calls;
  std::weak_ptr<bool> alive = alive_;
  engine::BackendTransport::Current().Call(op, std::move(body),
                                           [this, alive, done = std::move(done)](const BackendResult& result) {
                                             // This test has to come before anything that uses the
                                             // captured pointer: once alive_ is gone, so are the
                                             // client and its Impl.
                                             if (alive.expired()) return;
                                             // Abandon sets the count to zero while answers may
                                             // still be due, so the guard keeps the unsigned count
                                             // from wrapping round. Counting down before the
                                             // callback means InFlight, read inside it, no longer
                                             // includes this call but does include those it sends.
                                             if (impl_->calls > 0) --impl_->calls;
                                             if (done) done(result);
                                           });
}

// --- Start-up ----------------------------------------------------------------------------------

namespace {

// Runs on the host and may outlive the client, hence the weak token beside the raw pointer. The
// token is tested first after each wait, so that self is not touched when the client is gone.
engine::Routine StatusCheck(std::weak_ptr<bool> alive, ServerController* self) {
  for (int check = 0; check < kMaxStatusChecks; ++check) {
    co_await engine::WaitForSecondsRealtime(1.0);
    if (alive.expired() || self->IsFinished() || self->IsAbandoned()) co_return;
    // Tested before the four step statuses, since after a failed sign-in no title data is
    // requested and those steps would not complete. The progress goes to 100 before LoadingFailed,
    // which drops the progress callback.
    if (self->signInStatus == ServerAPIStatus::Failed) {
      self->UpdateProgress(100.0f);
      self->LoadingFailed();
      co_return;
    }
    // All four must be done, in whatever order they finish. OnTitleData settles the app data
    // status and both file statuses in one go, so the check does not see title data done with its
    // file steps still undecided.
    if (self->appDataStatus == ServerAPIStatus::Completed && self->userDataStatus == ServerAPIStatus::Completed &&
        self->metaFileStatus == ServerAPIStatus::Completed && self->languageFileStatus == ServerAPIStatus::Completed) {
      self->UpdateProgress(100.0f);
      self->LoadingCompleted();
      co_return;
    }
  }
  if (alive.expired() || self->IsFinished() || self->IsAbandoned()) co_return;
  engine::Log::Warning("back end: the start-up did not end in time; going on without it");
  self->UpdateProgress(100.0f);
  self->LoadingFailed();
}

}  // namespace

// Starts, or starts again, the whole sequence and returns at once. The outcome arrives later
// through success or error, called from StatusCheck on the host. With a null host that routine
// does not run, so neither callback comes from it.
void ServerController::Create(Callback success, Callback error, ProgressCallback progress, engine::Component* host) {
  // 1.
  created = true;
  finished = false;
  abandoned = false;
  succeeded = false;
  successCallback = std::move(success);
  errorCallback = std::move(error);
  updateCallback = std::move(progress);
  loadingViewController = host;
  SetupPlatform();
  sponsorUrls.clear();
  // Read again although the constructor did so, since the shared client may have been built long
  // before this start and the stored values may have changed since.
  sponsorEnabled = DatabaseManager::GetBool(kSponsorEnabledKey, false);
  appRatingURL = DatabaseManager::GetString(Constants::AppRatingURLKey, Constants::AppRatingURL);
  rillwatchURL = !LaunchRillwatchURL().empty() ? LaunchRillwatchURL()
                                               : DatabaseManager::GetString(Constants::RillwatchURLKey, "");
  currentStoreVerion = "1.0.0";
  minimumStoreVerion = "0.0.0";
  // Emptied so that a title data pass that names no path, or stops before reaching it, leads to no
  // download: OnTitleData skips a file whose path is empty.
  metaFilePath.clear();
  languageFilePath.clear();

  // A stalling back end never answers: nothing is sent and the start never ends.
  if (CurrentBackend() == Backend::Stall) {
    UpdateProgress(20.0f);
    return;
  }
  // 2. The transport keeps its own time-out (10 s) and connection reuse.
  engine::BackendTransport& transport = engine::BackendTransport::Current();
  // Configures only when the transport has no address yet or a different one, so a second start
  // against the same back end keeps the transport as it is.
  if (CurrentBackend() == Backend::Url && (!transport.IsConfigured() || transport.BaseUrl() != BackendUrl())) {
    if (!transport.Configure(BackendUrl(), titleId)) engine::Log::Warning("back end: its address is refused");
  }
  // 3. Without a configured back end there is nobody to ask, whatever the device reports.
  if (InternetAvailable() && transport.IsConfigured()) {
    signInStatus = ServerAPIStatus::InProgress;
    SignInUser();
  } else {
    // The failure is not reported from here. StatusCheck finds it at its first check, one second
    // later, so the error callback does not run inside Create.
    signInStatus = ServerAPIStatus::Failed;
  }
  // 4.
  if (host) host->StartCoroutine(StatusCheck(alive_, this));
}

// Gives up the start: neither callback runs, and Loading reports Abandoned unless the start had
// already finished. The client itself lives on, and the flag stays set until the next Create.
void ServerController::Abandon() {
  abandoned = true;
  successCallback = nullptr;
  errorCallback = nullptr;
  updateCallback = nullptr;
  // Content downloads already running are left alone: ContentRoutine does not look at the
  // abandoned flag, which is why contentDownloads is not reset below with the other two counts.
  engine::BackendTransport::Current().Abandon();
  impl_->calls = 0;
  // The start's download routines see the flag at their next poll and let their transfers go.
  impl_->downloads = 0;
}

// Logs in with the device's identifier, so no input from the player is needed. CreateAccount makes
// the first sign-in from a new device open an account instead of failing.
void ServerController::SignInUser() {
  Json body = Json::object();
  body["TitleId"] = std::string(titleId);
  body["CustomId"] = engine::Device::Current().DeviceUniqueIdentifier();
  body["CreateAccount"] = true;
  Call(Operation::LoginWithCustomID, std::move(body), [this](const BackendResult& result) { OnLoginResult(result); });
  UpdateProgress(20.0f);
}

// On success the title data and, if the stored flag asks for it, the player's cloud state are
// requested side by side; neither waits for the other. On failure only signInStatus changes and
// StatusCheck ends the start.
void ServerController::OnLoginResult(const BackendResult& result) {
  if (abandoned) return;
  if (!result.Succeeded()) {
    signInStatus = ServerAPIStatus::Failed;
    engine::Log::Warning("back end: the device sign-in failed: " + ErrorText(result));
    return;
  }
  signInStatus = ServerAPIStatus::Completed;
  playFabID = TextOf(result.data.value("PlayFabId", Json()));
  if (auto info = result.data.find("AccountInfo"); info != result.data.end() && !info->is_null()) userAccountInfo = *info;
  engine::Log::Info("back end: the device is signed in");
  RequestTitleData();
  UpdateProgress(40.0f);
  restoreUserState = DatabaseManager::GetBool(Constants::RestoreUserState, false);
  if (restoreUserState) {
    userDataStatus = ServerAPIStatus::InProgress;
    RestoreAtStart();
  } else {
    // Nothing to restore counts as done, otherwise StatusCheck would wait for a step that was
    // never begun.
    userDataStatus = ServerAPIStatus::Completed;
  }
}

// Fetches the player's cloud state and hands it to the game. A failed fetch also completes the
// step, so the start goes on with the local state. Either answer clears the stored flag, so the
// restore is tried once, while an abandoned start leaves the flag set for the next one.
void ServerController::RestoreAtStart() {
  auto clearFlag = [] {
    DatabaseManager::SetBool(Constants::RestoreUserState, false);
    DatabaseManager::Save();
  };
  FetchUserState(
      playFabID,
      [this, clearFlag](const UserDataRecords* userData) {
        if (abandoned) return;
        userDataStatus = ServerAPIStatus::Completed;
        // A record that cannot be read writes nothing, so it does not count as restored.
        bool hasState = false;
        // The parsed result is thrown away: the parse only tells whether the entry is readable,
        // which decides restoredAtStart. SetServerState below receives the records in each case,
        // and a null pointer when the answer held no data.
        if (userData)
          if (const auto entry = userData->find(UserStateGatherer::kUserStateEntry); entry != userData->end()) {
            try {
              (void)Utility::CustomStringtoDictionary(entry->second.Value);
              hasState = true;
            } catch (const std::exception&) {
            }
          }
        GameController::SharedInstance().SetServerState(userData);
        restoredAtStart = hasState;
        engine::Log::Info(hasState ? "back end: the cloud state was restored" : "back end: no cloud state to restore");
        clearFlag();
      },
      [this, clearFlag](const std::string& message) {
        if (abandoned) return;
        userDataStatus = ServerAPIStatus::Completed;
        engine::Log::Warning("back end: the cloud state could not be fetched: " + message);
        clearFlag();
      });
  // Not logged in after all (the session was dropped): nothing to wait for.
  if (!IsUserSignedIn() && userDataStatus == ServerAPIStatus::InProgress) userDataStatus = ServerAPIStatus::Completed;
}

void ServerController::UpdateProgress(float percentageCompleted) {
  if (updateCallback) updateCallback(percentageCompleted);
}

// The flags are set before the callback, so Loading already says Completed when the callback asks.
// The callback is moved out first and both members are cleared, so one start reports its outcome
// once.
void ServerController::LoadingCompleted() {
  finished = true;
  succeeded = true;
  auto callback = std::move(successCallback);
  successCallback = nullptr;
  errorCallback = nullptr;
  if (callback) callback();
  updateCallback = nullptr;
}

void ServerController::LoadingFailed() {
  finished = true;
  succeeded = false;
  auto callback = std::move(errorCallback);
  successCallback = nullptr;
  errorCallback = nullptr;
  if (callback) callback();
  updateCallback = nullptr;
}

// --- Title data ----------------------------------------------------------------------------------

void ServerController::RequestTitleData() {
  // A null Keys asks for all the title data at once, so a newly published key needs no change to
  // the request.
  appDataStatus = ServerAPIStatus::InProgress;
  Json body = Json::object();
  body["Keys"] = nullptr;
  Call(Operation::GetTitleData, std::move(body), [this](const BackendResult& result) { OnTitleData(result); });
}

// Applies the settings first and decides on the two files afterwards, because the settings pass is
// what fills in languageFilePath and metaFilePath.
void ServerController::OnTitleData(const BackendResult& result) {
  if (abandoned) return;
  if (!result.Succeeded()) {
    // Without title data there are no paths to compare, so all three steps are closed together.
    // The start then completes, and does not fail, with the settings and files already on the
    // device.
    appDataStatus = ServerAPIStatus::Completed;
    metaFileStatus = ServerAPIStatus::Completed;
    languageFileStatus = ServerAPIStatus::Completed;
    engine::Log::Warning("back end: no title data: " + ErrorText(result));
    return;
  }
  // 1.
  appDataStatus = ServerAPIStatus::Completed;
  // 2. Key names only reach the log: the values hold service keys.
  titleData.clear();
  titleKeys.clear();
  if (auto data = result.data.find("Data"); data != result.data.end() && data->is_object()) {
    for (const auto& [key, value] : data->items()) {
      if (titleData.emplace(key, TextOf(value)).second) titleKeys.push_back(key);
    }
  }
  engine::Log::Info(fmt::format("back end: title data keys: {}", fmt::join(titleKeys, ", ")));
  // A key that cannot be applied ends the pass but not the start. The keys before it stay applied,
  // and the file steps below work with whatever paths were set by then.
  try {
    LoadServerConfigs(titleData);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("back end: the title data stopped: ") + e.what());
    Rillwatch::doSendAnalytic(engine::LogType::Error, fmt::format("Stack Trace: {0}, {1}", "", e.what()));
  }
  // 3.
  const std::string storedLanguage = DatabaseManager::GetString(kLanguagePathKey, "");
  // A file is fetched only when its published path differs from the stored one. With "lang/v1"
  // stored and "lang/v2" published it is downloaded and "lang/v2" is stored on success, so the
  // next start finds them equal and skips it. New content therefore needs a new path.
  if (!languageFilePath.empty() && languageFilePath != storedLanguage) {
    UpdateProgress(40.0f);
    RequestFileDownloadLink(languageFilePath, Language::GetPathForDownloadedLanguageFile());
    languageFileStatus = ServerAPIStatus::InProgress;
  } else {
    languageFileStatus = ServerAPIStatus::Completed;
  }
  // 4.
  const std::string storedMeta = DatabaseManager::GetString(kMetaPathKey, "");
  if (!metaFilePath.empty() && metaFilePath != storedMeta) {
    UpdateProgress(60.0f);
    RequestFileDownloadLink(metaFilePath, MetaLoader::GetPathForDownloadMeta());
    metaFileStatus = ServerAPIStatus::InProgress;
  } else {
    metaFileStatus = ServerAPIStatus::Completed;
  }
  // The shop's prices; the status check does not wait for them.
  RequestCatalogItems();
}

// Applies the title data key by key. An absent key leaves its setting as it was, and a failing one
// throws out of here, so the order matters: what stands after a failing key is not applied in this
// start.
void ServerController::LoadServerConfigs(const TitleDataMap& data) {
  auto get = [&data](std::string_view key) -> const std::string* {
    const auto it = data.find(std::string(key));
    return it == data.end() ? nullptr : &it->second;
  };
  // Each present key in its fixed order; the first that fails stops the pass.
  auto apply = [&](std::string_view key, auto&& effect) {
    if (const std::string* value = get(key)) ApplyKey(key, [&] { effect(*value); });
  };

  apply("sponsorEnabled", [&](const std::string& value) {
    (void)Utility::toInt(value);  // a value that is not a whole number stops the pass
    // Sponsor videos stay off whatever the value says.
    sponsorEnabled = false;
    DatabaseManager::SetBool(kSponsorEnabledKey, false);
    sponsorUrls.clear();
    // Absent addresses are skipped and leave no gap: with only sponsorURL1 and sponsorURL3
    // published the list holds two entries, and the third address sits at index 1.
    for (const char* urlKey : {"sponsorURL1", "sponsorURL2", "sponsorURL3", "sponsorURL4"}) {
      if (const std::string* url = get(urlKey)) sponsorUrls.push_back(*url);
    }
  });
  apply("snowEnabled", [](const std::string& value) { DatabaseManager::SetBool("SnowDisabledKey", Utility::toInt(value) == 1); });
  apply("easterEnabled", [](const std::string& value) { Configs::SetEasterEnabled(Utility::toInt(value) == 1); });
  // Both values are needed, so one without the other counts as none. They are picked up here but
  // stored at the very end, which means a key failing in between leaves the stored pair unchanged.
  std::optional<std::pair<std::string, std::string>> tapDaq;
  if (const std::string* appId = get("TapDaqAndroidAppId"))
    if (const std::string* clientKey = get("TapDaqAndroidClientKey")) tapDaq.emplace(*appId, *clientKey);
  apply("AppRatingURLAndroid", [&](const std::string& value) {
    appRatingURL = value;
    DatabaseManager::SetString("GameUpdateURLKey", value);
  });
  apply("CurrentVersionAndroid", [&](const std::string& value) {
    currentStoreVerion = value;
    DatabaseManager::SetString("LiveVersionStringKeyValue", value);
  });
  apply("MinimumVersionAndroid", [&](const std::string& value) {
    minimumStoreVerion = value;
    DatabaseManager::SetString("MinVersionStringKey", value);
  });
  apply("MetaDataPathAndriod", [&](const std::string& value) { metaFilePath = value; });
  apply("HelpshiftConfigsAndroid", [](const std::string& value) { Configs::HelpshiftConfig(value); });
  apply("GAConfigsAndroid", [](const std::string& value) { Configs::GAConfigs(value); });
  // An empty value is ignored, so the key already in use is kept.
  apply("AdmobKeyAndroid", [](const std::string& value) {
    if (!value.empty()) Configs::SetAdmobKey(value);
  });
  apply("TapjoyConfigsAndroid", [](const std::string& value) { Configs::TapjoyConfigs(value); });
  // One value feeds three settings in turn; if the first throws, the other two are not applied.
  apply("MopubInterstitialDataAndroid", [](const std::string& value) {
    Configs::MopubConfigs(value);
    Configs::MopubRewardedInterstitialData(value);
    Configs::MopubForcedInterstitialData(value);
  });
  apply("MopubRewardedVideoDataAndroid", [](const std::string& value) { Configs::MopubRewardedVideoConfigs(value); });
  apply("VideoAdsData", [](const std::string& value) { Configs::VideoAdsData(value); });
  apply("LanguageFilePath", [&](const std::string& value) { languageFilePath = value; });
  apply("AdjustConfigs", [](const std::string& value) { Configs::AdjustConfigs(value); });
  apply("StarterPackDataAndroid", [](const std::string& value) { Configs::SetStarterPackData(value); });
  apply("RandomPackDataAndroid", [](const std::string& value) { Configs::SetRandomPackData(value); });
  apply("BaseBuildingConfigs", [](const std::string& value) {
    (void)Utility::CustomStringtoDictionary(value);  // a repeated key stops the pass here
    Configs::BaseBuildingConfigs(value);
  });
  bool testUser = false;
  // Goes through ApplyKey directly because the check needs the whole map, not one value. An
  // unreadable TEST_MODE thus stops the pass like any other key, and an absent one means no test
  // user.
  ApplyKey("TEST_MODE", [&] { testUser = IsTestUser(data); });
  if (testUser) {
    // Comes after the regular keys on purpose: the test paths and QA settings overwrite what those
    // have just set. Moved up, they would be overwritten by the live values.
    SetMetaDevPath(data, "MetaDataPathAndriodDev");
    if (const std::string* path = get("LanguageFilePathDev")) languageFilePath = *path;
    apply("QA_Configs", [&](const std::string& value) {
      const std::optional<Json> configs = engine::TryParseJson(value);
      if (!configs || !configs->is_object()) throw std::invalid_argument("not a JSON object");
      ParseQAConfigs(*configs);
    });
  }
  apply("RillwatchURL", [&](const std::string& value) {
    DatabaseManager::SetString(Constants::RillwatchURLKey, value);
    // This launch's address from the command line still wins.
    if (LaunchRillwatchURL().empty()) rillwatchURL = value;
  });
  apply("F2PData", [](const std::string& value) { Configs::F2PData(value); });
  apply("ViralityConfigs", [](const std::string& value) { Configs::SetViralityConfigs(value); });
  if (tapDaq) {
    DatabaseManager::SetString("TapDaqAppIdKey", tapDaq->first);
    DatabaseManager::SetString("TapDaqClientKey", tapDaq->second);
  }
}

// True only when TEST_MODE is 1 and the player's id occurs in TEST_USERS. The list is searched as
// plain text, so with the id "AB1" both "AB1,CD2" and "CD2;AB1" match, whatever separates the
// entries.
bool ServerController::IsTestUser(const TitleDataMap& data) const {
  const auto mode = data.find("TEST_MODE");
  if (mode == data.end() || Utility::toInt(mode->second) != 1) return false;
  // Before a sign-in has named this player every list would "contain" the empty id.
  if (playFabID.empty()) return false;
  const auto users = data.find("TEST_USERS");
  const std::string list = users == data.end() ? std::string() : users->second;
  return list.find(playFabID) != std::string::npos;
}

void ServerController::SetMetaDevPath(const TitleDataMap& data, std::string_view devPathKey) {
  if (const auto it = data.find(std::string(devPathKey)); it != data.end()) metaFilePath = it->second;
}

// A missing member makes at() throw, which stops the title data pass. The sections and the easter
// entry are looked up before the first setter runs, so a missing one changes nothing; a missing
// "android" entry is noticed only at its own line, after the settings above it are in place.
void ServerController::ParseQAConfigs(const Json& configs) {
  const Json& settings = configs.at("gameSettigs");
  const Json& admob = configs.at("admob");
  const Json& mopub = configs.at("mopub");
  const Json& tapjoy = configs.at("tapjoy");
  const Json& easter = settings.at("easter");
  // Only the string "1" turns it on; a JSON number 1 or true turns it off.
  Configs::SetEasterEnabled(easter.is_string() && easter.get<std::string>() == "1");
  Configs::SetAdmobKey(TextOf(admob.at("android")));
  Configs::SetMopubRewardedVideoAdUnitIDPhone(TextOf(mopub.at("android")));
  Configs::TapjoyConfigs(PairText(tapjoy.at("android")));
}

// --- Downloads -----------------------------------------------------------------------------------

void ServerController::RequestFileDownloadLink(const std::string& contentPath, const std::filesystem::path& savePath) {
  // Step one of a start-up download: asks the back end for an address, then hands it to
  // DownloadFile. Each failure here ends in FileDownloadingFailed, which closes the file's step so
  // that StatusCheck can finish.
  Json body = Json::object();
  body["Key"] = contentPath;
  body["HttpMethod"] = "HEAD";
  body["ThruCDN"] = true;
  Call(Operation::GetContentDownloadUrl, std::move(body), [this, savePath](const BackendResult& result) {
    if (abandoned) return;
    if (!result.Succeeded()) {
      FileDownloadingFailed(savePath, ErrorText(result));
      return;
    }
    // A missing or null member gives an empty text, so the test below covers both.
    const std::string url = TextOf(result.data.value("URL", Json()));
    if (url.empty()) {
      FileDownloadingFailed(savePath, "the answer holds no address");
      return;
    }
    UpdateProgress(60.0f);
    try {
      DownloadFile(url, savePath);
    } catch (const std::exception& e) {
      // A download that cannot start must still end its step, or the start would wait.
      FileDownloadingFailed(savePath, e.what());
    }
  });
}

namespace {

// Counts a download as in flight while it lives; a routine ended with its host (which
// destroys the routine's frame) stops counting too.
class InFlightMark {
 public:
  InFlightMark(std::weak_ptr<bool> alive, std::size_t* count) : alive_(std::move(alive)), count_(count) {
    if (!alive_.expired()) ++*count_;
  }
  // The count lives in the client's Impl, so it is touched only while the client is alive. The
  // test against zero is needed because Abandon may have reset the count while this mark still
  // existed.
  ~InFlightMark() {
    if (!alive_.expired() && *count_ > 0) --*count_;
  }
  InFlightMark(const InFlightMark&) = delete;
  InFlightMark& operator=(const InFlightMark&) = delete;

 private:
  std::weak_ptr<bool> alive_;
  std::size_t* count_;
};

// Step two of a start-up download: fetches the file, writes it and records its path. The
// parameters are taken by value because the routine goes on after its caller has returned, when
// references to the caller's strings would dangle.
engine::Routine DownloadRoutine(std::weak_ptr<bool> alive, ServerController* self, std::string url,
                                std::filesystem::path savePath, std::size_t* downloads) {
  // 1.
  co_await engine::NextFrame();
  if (alive.expired() || self->IsAbandoned()) co_return;
  // 2.
  const bool isMeta = savePath == MetaLoader::GetPathForDownloadMeta();
  const std::string_view storedKey = isMeta ? kMetaPathKey : kLanguagePathKey;
  engine::Files& files = engine::Files::Current();
  // 3. The old copy and its key go first, so a download failing from here on leaves the
  // built-in copy in use and the next start tries again.
  if (files.Exists(savePath)) {
    try {
      files.Delete(savePath);
    } catch (const std::exception&) {
      // Nothing has been changed at this point: the old file and its stored key both stay, and the
      // step ends without a download.
      self->FileDownloadingFailed(savePath, "the old copy cannot be removed");
      co_return;
    }
    DatabaseManager::SetString(storedKey, "");
    DatabaseManager::Save();
  }
  // 4.
  auto download = engine::HttpClient::Current().Download(url);
  {
    // The mark has its own scope, so the download stops counting as soon as the polling ends,
    // before the file is written.
    const InFlightMark mark(alive, downloads);
    for (int poll = 0; poll < kMaxDownloadPolls && !download->IsDone(); ++poll) {
      co_await engine::WaitForSecondsRealtime(kDownloadPollSeconds);
      // An abandoned start lets the transfer go (Abandon already stopped counting it).
      if (alive.expired() || self->IsAbandoned()) co_return;
    }
  }
  // 5.
  if (!download->IsDone()) {
    self->FileDownloadingFailed(savePath, engine::HttpClient::kTooLongError);
    co_return;
  }
  if (!download->Succeeded()) {
    self->FileDownloadingFailed(savePath, download->Response().error);
    co_return;
  }
  // 6.
  self->UpdateProgress(80.0f);
  const std::string& body = download->Response().body;
  // The table is cached enciphered, through ASCII: other characters become "?".
  const std::string bytes = isMeta ? CryptoString::Encrypt(body) : body;
  try {
    files.CreateFolder(savePath.parent_path());
    files.WriteBytes(savePath, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  } catch (const std::exception&) {
    self->FileDownloadingFailed(savePath, "the file cannot be written");
    co_return;
  }
  // The path is recorded only after the file is on disk. If the game dies between the two, no path
  // is stored for a file that was never written, and the next start compares unequal and downloads
  // again.
  const std::string& published = isMeta ? self->MetaFilePath() : self->LanguageFilePath();
  if (!published.empty()) {
    DatabaseManager::SetString(storedKey, published);
    DatabaseManager::Save();
  }
  self->FileDownloadingSuccessfull(savePath);
}

}  // namespace

// Throws without a host, since there is nothing to run the routine on; RequestFileDownloadLink
// catches this and closes the step. With a host it returns at once and the result comes through
// the two methods below.
void ServerController::DownloadFile(const std::string& url, const std::filesystem::path& savePath) {
  engine::Component* host = Host();
  if (!host) throw std::runtime_error("no host to run the download on");
  host->StartCoroutine(DownloadRoutine(alive_, this, url, savePath, &impl_->downloads));
}

// The path decides which step is closed; a path that belongs to neither file changes nothing.
void ServerController::FileDownloadingSuccessfull(const std::filesystem::path& savePath) {
  if (savePath == Language::GetPathForDownloadedLanguageFile()) {
    languageFileStatus = ServerAPIStatus::Completed;
    engine::Log::Info("back end: the language file is downloaded");
  } else if (savePath == MetaLoader::GetPathForDownloadMeta()) {
    metaFileStatus = ServerAPIStatus::Completed;
    engine::Log::Info("back end: the data table is downloaded");
  }
}

// Sets Completed and not Failed, because StatusCheck waits for Completed: with any other value the
// start would run on until its bound. The log line is what tells a failure from a success.
void ServerController::FileDownloadingFailed(const std::filesystem::path& savePath, std::string_view error) {
  if (savePath == Language::GetPathForDownloadedLanguageFile()) {
    languageFileStatus = ServerAPIStatus::Completed;
    engine::Log::Warning(fmt::format("back end: the language file was not downloaded: {}", error));
  } else if (savePath == MetaLoader::GetPathForDownloadMeta()) {
    metaFileStatus = ServerAPIStatus::Completed;
    engine::Log::Warning(fmt::format("back end: the data table was not downloaded: {}", error));
  }
}

namespace {

// Runs the callback once, with success and the body or with failure and an error text. No callback
// runs if the client goes away or if the host ends the routine. Unlike a start-up download, the
// content goes straight to the caller and is not written to disk.
engine::Routine ContentRoutine(std::weak_ptr<bool> alive, std::string url, ServerController::ContentCallback callback,
                               std::size_t* downloads) {
  // Dropped with the client (a reload): the transfer is let go and no callback runs.
  if (alive.expired()) co_return;
  auto download = engine::HttpClient::Current().Download(url);
  {
    const InFlightMark mark(alive, downloads);
    for (int poll = 0; poll < kMaxDownloadPolls && !download->IsDone(); ++poll) {
      co_await engine::WaitForSecondsRealtime(kDownloadPollSeconds);
      if (alive.expired()) co_return;
    }
  }
  if (!download->IsDone()) {
    callback(false, {}, std::string(engine::HttpClient::kTooLongError));
  } else if (!download->Succeeded()) {
    callback(false, {}, download->Response().error);
  } else {
    callback(true, download->Response().body, {});
  }
}

}  // namespace

// Fetches one content file for a caller outside the start-up, in the same two steps of address and
// transfer. Failures known at once, such as not being logged in, run the callback before this
// returns, so a caller must be ready for that.
void ServerController::FetchContent(const std::string& contentPath, ContentCallback callback, engine::Component* host) {
  // An empty callback is replaced by one that does nothing, so the paths below can call it without
  // a test.
  if (!callback) callback = [](bool, const std::string&, const std::string&) {};
  if (!IsUserSignedIn()) {
    callback(false, {}, "not logged in");
    return;
  }
  // Held by handle, not by pointer, because the host may be gone by the time the address arrives;
  // the answer below looks it up again before starting the routine.
  engine::Handle<engine::Component> runner = host ? host : Host();
  if (!runner) {
    callback(false, {}, "no host to run the download on");
    return;
  }
  Json body = Json::object();
  body["Key"] = contentPath;
  body["HttpMethod"] = "GET";
  body["ThruCDN"] = true;
  Call(Operation::GetContentDownloadUrl, std::move(body), [this, runner, callback](const BackendResult& result) {
    if (!result.Succeeded()) {
      callback(false, {}, ErrorText(result));
      return;
    }
    const std::string url = TextOf(result.data.value("URL", Json()));
    engine::Component* on = runner.Get();
    if (url.empty() || !on) {
      callback(false, {}, url.empty() ? "the answer holds no address" : "no host to run the download on");
      return;
    }
    on->StartCoroutine(ContentRoutine(alive_, url, callback, &impl_->contentDownloads));
  });
}

// --- Catalogue -----------------------------------------------------------------------------------

void ServerController::RequestCatalogItems() {
  // Reads the catalogue into the Impl's list, skipping items without a usable id or price. If the
  // game and its transaction controller exist they get the items at once; otherwise the items wait
  // in the list until HandOnCatalogue is called.
  Call(Operation::GetCatalogItems, Json::object(), [this](const BackendResult& result) {
    if (!result.Succeeded()) {
      engine::Log::Warning("back end: no catalogue: " + ErrorText(result));
      return;
    }
    const auto catalog = result.data.find("Catalog");
    if (catalog == result.data.end() || !catalog->is_array()) return;
    for (const Json& item : *catalog) {
      if (!item.is_object()) continue;
      const auto id = item.find("ItemId");
      const auto cents = item.find("PriceCents");
      if (id == item.end() || !id->is_string() || cents == item.end() || !cents->is_number()) {
        engine::Log::Warning("back end: a catalogue item without an id or a price is skipped");
        continue;
      }
      impl_->catalogue.emplace_back(id->get<std::string>(), cents->get<float>());
    }
    if (GameController::HasSharedInstance()) {
      if (IAPTransactionController* prices = GameController::SharedInstance().transactionController.Get())
        HandOnCatalogue(*prices);
    }
  });
}

// Passes on the waiting items and empties the list, so each item is handed over once and a second
// call without a new catalogue adds nothing. Prices go on in cents, unconverted: 199 stays 199.
void ServerController::HandOnCatalogue(IAPTransactionController& controller) {
  for (const auto& [id, cents] : impl_->catalogue) controller.AddCatalogItem(id, cents);
  impl_->catalogue.clear();
}

// --- Cloud data and accounts -----------------------------------------------------------------------

void ServerController::BackupUserState(const std::map<std::string, std::string>* userData, Callback successCallback,
                                       ErrorCallback failureCallback) {
  // Without a session the backup is skipped silently: neither callback runs and nothing is
  // counted. The same holds when no state is passed in and there is no game to gather it from.
  if (!IsUserSignedIn()) return;
  std::map<std::string, std::string> gathered;
  if (!userData) {
    if (!GameController::HasSharedInstance()) return;
    gathered = GameController::SharedInstance().GetUserState();
    // Points at the local map, which is fine because the data is copied into the request before
    // this method returns.
    userData = &gathered;
  }
  Json data = Json::object();
  for (const auto& [key, value] : *userData) data[key] = value;
  Json body = Json::object();
  body["Data"] = std::move(data);
  // Counted only once the request is really sent. The answer then adds to ok or failed, so sent
  // minus both is the number still open or dropped with Abandon.
  ++backups.sent;
  Call(Operation::UpdateUserData, std::move(body),
       [this, successCallback = std::move(successCallback), failureCallback = std::move(failureCallback)](
           const BackendResult& result) {
         if (result.Succeeded()) {
           ++backups.ok;
           engine::Log::Info("back end: the user state is backed up");
           if (successCallback) successCallback();
         } else {
           ++backups.failed;
           engine::Log::Warning("back end: the backup failed: " + ErrorText(result));
           if (failureCallback) failureCallback(MessageOf(result));
         }
       });
}

void ServerController::FetchUserState(const std::string& playfabId, UserStateCallback sucessCallback,
                                      ErrorCallback errorCallback) {
  // Neither callback runs without a session, so a caller that waits for an answer has to check for
  // this itself, as RestoreAtStart does after its call.
  if (!IsUserSignedIn()) return;
  Json body = Json::object();
  // Left out when empty, in which case the back end answers for the player who is logged in.
  if (!playfabId.empty()) body["PlayFabId"] = playfabId;
  body["Keys"] = nullptr;
  Call(Operation::GetUserData, std::move(body),
       [sucessCallback = std::move(sucessCallback), errorCallback = std::move(errorCallback)](const BackendResult& result) {
         if (!result.Succeeded()) {
           if (errorCallback) errorCallback(MessageOf(result));
           return;
         }
         const auto data = result.data.find("Data");
         if (data == result.data.end() || !data->is_object()) {
           // A null pointer means that the answer held no data object at all, which differs from a
           // map without entries. Callbacks have to accept both.
           if (sucessCallback) sucessCallback(nullptr);
           return;
         }
         UserDataRecords records;
         for (const auto& [key, record] : data->items()) {
           UserDataRecord entry;
           // A record that is not an object, or has no Value, keeps its key with an empty value
           // instead of being dropped.
           if (record.is_object()) entry.Value = TextOf(record.value("Value", Json()));
           records.emplace(key, std::move(entry));
         }
         // The map is local to this answer, so the pointer is good only during the callback; what
         // is needed later must be copied.
         if (sucessCallback) sucessCallback(&records);
       });
}

// Exchanges the token for a login and hands the resulting id to the caller. The client's own
// playFabID and signInStatus are left alone here; SetPlayfabId is the way to switch the id.
void ServerController::LoginWithGoogleAccount(const std::string& token, std::function<void(const LoginResult&)> successCallback,
                                              ErrorCallback errorCallback) {
  Json body = Json::object();
  body["TitleId"] = std::string(titleId);
  body["ServerAuthCode"] = token;
  body["CreateAccount"] = true;
  Call(Operation::LoginWithPlatformAccount, std::move(body),
       [successCallback = std::move(successCallback), errorCallback = std::move(errorCallback)](const BackendResult& result) {
         if (!result.Succeeded()) {
           engine::Log::Warning("back end: the platform login failed: " + ErrorText(result));
           if (errorCallback) errorCallback(MessageOf(result));
           return;
         }
         LoginResult login;
         login.PlayFabId = TextOf(result.data.value("PlayFabId", Json()));
         login.NewlyCreated = result.data.value("NewlyCreated", false);
         if (successCallback) successCallback(login);
       });
}

// Ties this device's identifier to the account now logged in, so that the start's sign-in, which
// uses the same identifier, reaches that account. ForceLink moves the identifier over even if
// another account holds it.
void ServerController::LinkThirdPartyWithPlabfabUser(Callback successCallback, ErrorCallback errorCallback) {
  Json body = Json::object();
  body["CustomId"] = engine::Device::Current().DeviceUniqueIdentifier();
  body["ForceLink"] = true;
  Call(Operation::LinkCustomID, std::move(body),
       [successCallback = std::move(successCallback), errorCallback = std::move(errorCallback)](const BackendResult& result) {
         if (!result.Succeeded()) {
           engine::Log::Warning("back end: the device link failed: " + ErrorText(result));
           if (errorCallback) errorCallback(MessageOf(result));
           return;
         }
         if (successCallback) successCallback();
       });
}

// This and the two methods below send nothing: they answer at once, before returning, with a fixed
// error text, and their success callbacks are not used. A null error callback is accepted.
void ServerController::LinkGoogleAccount(const std::string&, Callback, ErrorCallback errorCallback) {
  if (errorCallback) errorCallback(std::string(kNotServedText));
}

void ServerController::GetPlayFabIDsFromGoogleIDs(const std::string&, std::function<void(const std::vector<std::string>&)>,
                                                  ErrorCallback errorCallback) {
  if (errorCallback) errorCallback(std::string(kNotServedText));
}

void ServerController::LoginWithGameCenter(const std::string&, std::function<void(const LoginResult&)>,
                                           ErrorCallback errorCallback) {
  if (errorCallback) errorCallback(std::string(kNotServedText));
}
