/*
 * Runs the online client through its start-up, title data, downloads, catalogue, backups and
 * account calls with no real network, disk or clock. A test queues replies on the fake transport,
 * starts the client, advances virtual time, and then checks the callbacks, stored preferences,
 * files and requests that resulted. The fakes are installed as process-wide current services, and
 * the client and its settings are static too, so the fixture resets them before and after a test.
 * Replies are queued before the call that consumes them. The parameterised suites share one body
 * per theme and put the variations of outcome, faulty key, player or transfer in tables.
 */
#include "game/online/ServerController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/net/FakeBackendTransport.h"
#include "engine/net/RecordingHttpClient.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/CryptoString.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/MetaLoader.h"
#include "game/offers/IAPTransactionController.h"
#include "game/online/Rillwatch.h"
#include "game/ui/Language.h"
#include "support/EngineFixture.h"

namespace {

using engine::FakeBackendTransport;
using engine::Json;
using Op = engine::backend::Operation;
using Reply = FakeBackendTransport::Reply;
using TitleData = ServerController::TitleDataMap;

constexpr const char* kPlayer = "0A1B2C3D4E5F6071";
constexpr const char* kTestPlayer = "00000000000000AA";  // listed in the fixture's "TEST_USERS"
// Literal copies of the preference keys under which the client remembers the last downloaded path.
// A start compares the stored path with the published one to decide whether to download again, so
// the tests both seed and read these keys.
constexpr const char* kLanguageKey = "GameLanguageFilePathMineKey";
constexpr const char* kMetaKey = "GameMetaFileHashMineKey";

// Goes to a sibling of the scenarios folder: "/t/scenarios" gives "/t/data/backend". The macro
// must have no trailing slash, since parent_path() would then strip only the slash and give
// "/t/scenarios/data/backend".
std::filesystem::path FixtureFolder() {
  return std::filesystem::path(MARROWBY_SCENARIOS_DIR).parent_path() / "data" / "backend";
}

// Reads a fixture in the form LoadServerConfigs takes, for tests that call it directly or look for
// its values in the log. The fixture's values all have to be JSON strings, even the numbers and
// flags, because get<std::string>() does not convert.
TitleData ReadTitleData(const std::string& name) {
  std::ifstream in(FixtureFolder() / name);
  std::stringstream text;
  text << in.rdbuf();
  const Json json = Json::parse(text.str());
  TitleData data;
  for (const auto& [key, value] : json.items()) data[key] = value.get<std::string>();
  return data;
}

// The keys of a fixture in its file order (the order the back end sends them in).
std::vector<std::string> KeysOf(const std::string& name) {
  std::ifstream in(FixtureFolder() / name);
  std::stringstream text;
  text << in.rdbuf();
  const Json json = Json::parse(text.str());
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  return keys;
}

// Puts the parsed fixture under "Data" as it is, without passing through TitleDataMap, so the keys
// reach the client in file order. The faulty-key tests depend on that order: what was applied
// before the stop is decided by the position of the failing key.
Json TitleDataAnswer(const std::string& fixture) {
  std::ifstream in(FixtureFolder() / fixture);
  std::stringstream text;
  text << in.rdbuf();
  return Json{{"Data", Json::parse(text.str())}};
}

// An empty component whose only use is its lifetime: it is passed as the host of a start or a
// content fetch, and destroying its object ends the work bound to it.
class LoadingHost : public engine::Component {};

// The client on a fake back end, a recording HTTP client for the downloads, a reachable
// fake device, files and preferences in memory, and the engine's virtual clock.
class ServerControllerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    fake = std::make_shared<FakeBackendTransport>();
    http = std::make_shared<engine::RecordingHttpClient>();
    engine::PreferencesStore::SetCurrent(store);
    engine::Files::SetCurrent(files);
    engine::Device::SetCurrent(device);
    engine::HttpClient::SetCurrent(http);
    engine::BackendTransport::SetCurrent(fake);
    device->SetInternetReachable(true);
    // Drops a client left from earlier, so that the next Client() call builds a new one on the
    // fakes installed above. The back-end mode and launch address below are static and outlive the
    // client, so they are put back separately; other tests here change both.
    ServerController::Destroy();
    ServerController::SetBackend(ServerController::Backend::Offline);
    ServerController::SetLaunchRillwatchURL("");
    Rillwatch::ClearSentReports();
    Configs::ResetStatics();
    host = engine::GameObject::Create("Loading")->AddComponent<LoadingHost>();
  }
  // The order matters: the client and the registry go first, while the fakes are still current,
  // then the engine, and the main-thread queue is drained before the services are set to null.
  // Clearing them earlier could let work that is still queued run with no current service.
  void TearDown() override {
    ServerController::Destroy();
    // The check keeps the teardown from asking for a registry in the tests that never used one.
    if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
    EngineFixture::TearDown();
    engine::MainThread::Drain();
    engine::BackendTransport::SetCurrent(nullptr);
    engine::HttpClient::SetCurrent(nullptr);
    engine::Device::SetCurrent(nullptr);
    engine::Files::SetCurrent(nullptr);
    engine::PreferencesStore::SetCurrent(nullptr);
    Rillwatch::ClearSentReports();
    Configs::ResetStatics();
  }

  ServerController& Client() { return ServerController::SharedInstance(); }

  struct End {
    std::string outcome;
    // Virtual-clock seconds, not seconds since Start(). The start cases compare it directly with
    // windows such as 1.0 to 1.1, so Start() has to be called before the clock has moved.
    double at;
  };
  // Both callbacks append to the same list, so a start that ended twice, or once each way, shows
  // up as two entries rather than overwriting the first outcome.
  void Start() {
    Client().Create([this] { ends.push_back({"success", engine::Time::UnscaledTime()}); },
                    [this] { ends.push_back({"error", engine::Time::UnscaledTime()}); },
                    [this](float percent) { progress.push_back(percent); }, host);
  }
  void Run(double seconds) { Frames().Advance(seconds); }

  // Queues a single login reply. The player chosen here matters beyond the login: together with
  // the title data it decides whether the client treats the session as a test user's.
  void AnswerLogin(const std::string& player = kPlayer) {
    fake->Answer(Op::LoginWithCustomID, Reply::WithData({{"PlayFabId", player},
                                                         {"SessionTicket", "ticket-" + player},
                                                         {"NewlyCreated", true},
                                                         {"AccountInfo", {{"PlayFabId", player}}}}));
  }
  // Sends the keys in the map's iteration order; tests whose result hangs on the order of keys use
  // TitleDataAnswer instead. Starting from Json::object() makes an empty map go out as {} and not
  // as null.
  void AnswerTitleData(const TitleData& data) {
    Json map = Json::object();
    for (const auto& [key, value] : data) map[key] = value;
    fake->Answer(Op::GetTitleData, Reply::WithData({{"Data", map}}));
  }
  // Calls of one operation, in order.
  std::vector<Json> Bodies(Op op) const {
    std::vector<Json> bodies;
    for (const auto& call : fake->Calls())
      if (call.op == op) bodies.push_back(call.body);
    return bodies;
  }
  static std::string Stored(const char* key) { return DatabaseManager::GetString(key, "<none>"); }
  void WriteFile(const std::filesystem::path& path, const std::string& text) { files->WriteText(path, text); }
  std::optional<std::string> FileText(const std::filesystem::path& path) const { return files->TryReadText(path); }

  // No logged line and no error report holds a title-data value (values of a few
  // characters, such as "1", are left out: they are in every line).
  void ExpectNoValueLogged(const TitleData& data) const {
    for (const auto& [key, value] : data) {
      // The limit is exclusive at six: "10.2.0" has six characters and is searched for, while
      // "9.8.0" has five and is skipped.
      if (value.size() < 6) continue;
      for (const auto& line : logged)
        EXPECT_EQ(line.message.find(value), std::string::npos) << key << "'s value in the log: " << line.message;
      for (const auto& report : Rillwatch::SentReports())
        EXPECT_EQ(report.text.find(value), std::string::npos) << key << "'s value in a report: " << report.text;
    }
  }

  // GoogleTest builds a new fixture object for each test, so these stores begin empty and no
  // preference or file carries over between tests.
  std::shared_ptr<engine::MemoryPreferencesStore> store = std::make_shared<engine::MemoryPreferencesStore>();
  std::shared_ptr<engine::MemoryFiles> files = std::make_shared<engine::MemoryFiles>();
  std::shared_ptr<engine::FakeDevice> device = std::make_shared<engine::FakeDevice>();
  std::shared_ptr<FakeBackendTransport> fake;
  std::shared_ptr<engine::RecordingHttpClient> http;
  LoadingHost* host = nullptr;
  std::vector<End> ends;
  std::vector<float> progress;
};

// --- The start-up -------------------------------------------------------------------------------

struct StartCase {
  const char* name;
  bool reachable;
  bool silentLogin;
  bool titleDataFails;
  bool restoreRequested;
  std::optional<Json> cloudData;  // the GetUserData answer's data
  const char* outcome;
  // The window in which the one outcome must fall. The test allows 0.01 below the lower bound for
  // the frame clock's rounding, and none above the upper bound.
  double endsFrom, endsBy;  // unscaled seconds
  std::vector<float> progress;
  // Compared as a whole sequence, so an extra, missing or reordered request fails the case.
  std::vector<Op> sent;
  bool restoreFlagAfter;
  // 7 doubles as the mark of a restored state: the test expects RestoredAtStart() to be true
  // exactly when this is 7. A new case that restores another level would have to change that check
  // as well.
  int woolLevelAfter;
  bool configured = true;  // a back end's address is set
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class ServerControllerStart : public ServerControllerTest, public testing::WithParamInterface<StartCase> {};

TEST_P(ServerControllerStart, EndsOnceThroughOneCallbackWithItsProgress) {
  const StartCase& c = GetParam();
  device->SetInternetReachable(c.reachable);
  // An empty address makes the transport count as not configured. The matching case then expects
  // the same as an unreachable device: no request, progress of 100 only, and an error at about one
  // second.
  if (!c.configured) fake->Configure("");
  DatabaseManager::SetBool(Constants::RestoreUserState, c.restoreRequested);
  if (c.silentLogin) {
    // No reply ever comes, so only the client's own time-out can end this start, which is why its
    // window is 10.0 to 11.1 and not about one second.
    fake->Answer(Op::LoginWithCustomID, Reply::Silence());
  } else {
    AnswerLogin();
  }
  if (c.titleDataFails) {
    fake->Answer(Op::GetTitleData, Reply::WithError(engine::backend::Error::ServiceUnavailable, "busy"));
  } else {
    AnswerTitleData({});
  }
  if (c.cloudData) fake->Answer(Op::GetUserData, Reply::WithData(*c.cloudData));
  // A standing reply, because the catalogue is requested only once title data has arrived: the two
  // restore cases that log in list GetCatalogItems, while the case whose title data fails does
  // not.
  fake->AnswerAlways(Op::GetCatalogItems, Reply::WithData({{"Catalog", Json::array()}}));

  Start();
  // Runs just past the window. A slightly late end is then caught by the upper bound below, and a
  // later one leaves the list empty and stops the test at the assertion.
  Run(c.endsBy + 0.1);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].outcome, c.outcome);
  EXPECT_GE(ends[0].at, c.endsFrom - 0.01);
  EXPECT_LE(ends[0].at, c.endsBy);
  EXPECT_EQ(progress, c.progress);
  // Nothing after the end: no second outcome, no progress.
  Run(5.0);
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_EQ(progress, c.progress);
  // The string_view makes this a comparison of text; the outcome is a const char*, and comparing
  // two of those directly would compare addresses.
  EXPECT_EQ(Client().Loading(), std::string_view(c.outcome) == "success" ? ServerController::LoadingOutcome::Completed
                                                                           : ServerController::LoadingOutcome::Failed);

  std::vector<Op> sent;
  for (const auto& call : fake->Calls()) sent.push_back(call.op);
  EXPECT_EQ(sent, c.sent);
  EXPECT_EQ(DatabaseManager::GetBool(Constants::RestoreUserState, false), c.restoreFlagAfter);
  EXPECT_EQ(DatabaseManager::GetInt("WoolLevel", 0), c.woolLevelAfter);
  EXPECT_EQ(Client().RestoredAtStart(), c.woolLevelAfter == 7);
  // Holds for the silent login as well: a request that timed out must stop being counted although
  // its reply never came.
  EXPECT_EQ(Client().InFlight(), 0u);
}

// A GetUserData answer with one record. Its "Value" is a list of preferences in text form, so
// restoring "WoolLevel=7" must leave the integer preference "WoolLevel" at 7.
const Json kWoolLevel7 = {{"Data", {{"UserState", {{"Value", "WoolLevel=7"}, {"LastUpdated", "2030-01-01T00:00:00Z"}}}}}};

// Failing title data does not fail the start; an unreachable device, an unanswered login or a
// missing address does. The restore flag is cleared once the cloud was asked, even if it held no
// data (RestoreWithNoCloudData), but stays set when the device was offline, so that a later start
// can still restore.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerControllerStart,
    testing::Values(
        StartCase{"Offline", false, false, false, false, std::nullopt, "error", 1.0, 1.1, {100}, {}, false, 0},
        StartCase{"SilentLogin", true, true, false, false, std::nullopt, "error", 10.0, 11.1, {20, 100},
                  {Op::LoginWithCustomID}, false, 0},
        StartCase{"TitleDataFails", true, false, true, false, std::nullopt, "success", 1.0, 1.1, {20, 40, 100},
                  {Op::LoginWithCustomID, Op::GetTitleData}, false, 0},
        StartCase{"RestoreWoolLevel7", true, false, false, true, kWoolLevel7, "success", 1.0, 1.1, {20, 40, 100},
                  {Op::LoginWithCustomID, Op::GetTitleData, Op::GetUserData, Op::GetCatalogItems}, false, 7},
        StartCase{"RestoreWithNoCloudData", true, false, false, true, Json{{"Data", Json::object()}}, "success", 1.0,
                  1.1, {20, 40, 100}, {Op::LoginWithCustomID, Op::GetTitleData, Op::GetUserData, Op::GetCatalogItems},
                  false, 0},
        StartCase{"RestoreWhileOffline", false, false, false, true, std::nullopt, "error", 1.0, 1.1, {100}, {}, true, 0},
        StartCase{"NoBackEndConfigured", true, false, false, false, std::nullopt, "error", 1.0, 1.1, {100}, {}, false, 0,
                  false}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(ServerControllerTest, TheDeviceLoginCarriesTheDeviceIdAndKeepsTheAccount) {
  AnswerLogin();
  AnswerTitleData({});
  Start();
  // Half a second is enough for the login and title-data replies and is still before the start
  // itself ends at about one second; the account must already be known by then.
  Run(0.5);
  const std::vector<Json> logins = Bodies(Op::LoginWithCustomID);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].at("CustomId"), device->identifier);
  EXPECT_EQ(logins[0].at("CreateAccount"), true);
  EXPECT_EQ(logins[0].at("TitleId"), "MRWBY");
  EXPECT_EQ(Client().PlayFabID(), kPlayer);
  EXPECT_EQ(Client().UserAccountInfo().at("PlayFabId"), kPlayer);
  EXPECT_TRUE(Client().IsUserSignedIn());
  EXPECT_EQ(Client().LoggedInAs(), kPlayer);
  // "Keys" has to be sent explicitly as null: at() throws if the member is absent, so leaving it
  // out of the request would fail here too.
  EXPECT_EQ(Bodies(Op::GetTitleData).at(0).at("Keys"), nullptr);
  // The device identifier is what the login is made with, so it must not show up in any logged
  // line.
  for (const auto& line : logged) EXPECT_EQ(line.message.find(device->identifier), std::string::npos) << line.message;
}

TEST_F(ServerControllerTest, NothingComesAfterAbandon) {
  fake->Answer(Op::LoginWithCustomID,
               Reply::WithData({{"PlayFabId", kPlayer}, {"SessionTicket", "t"}}, /*delaySeconds=*/2.0));
  AnswerTitleData({});
  Start();
  // Stops between the request and its reply, which is due at 2.0 seconds, so that Abandon() meets
  // a login that is really in flight.
  Run(1.5);
  EXPECT_EQ(Client().InFlight(), 1u);
  Client().Abandon();
  EXPECT_EQ(Client().InFlight(), 0u);
  // Brings the clock to 16.5 seconds, past both the delayed reply at 2.0 and the login time-out at
  // about 10. Neither may call back, move the progress, store the player or go on to the title
  // data.
  Run(15.0);
  EXPECT_TRUE(ends.empty());
  EXPECT_EQ(progress, (std::vector<float>{20}));
  EXPECT_EQ(Client().Loading(), ServerController::LoadingOutcome::Abandoned);
  EXPECT_EQ(fake->CallCount(Op::GetTitleData), 0u);
  EXPECT_TRUE(Client().PlayFabID().empty());
}

TEST_F(ServerControllerTest, TheStallingModeSendsNothingAndNeverEnds) {
  ServerController::SetBackend(ServerController::Backend::Stall);
  Start();
  // Twenty seconds is well beyond the time-out that ends an unanswered login, so a stall differs
  // from a silent server: no time-out runs at all.
  Run(20.0);
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(fake->Calls().empty());
  EXPECT_EQ(Client().Loading(), ServerController::LoadingOutcome::Pending);
}

// --- Title data ---------------------------------------------------------------------------------

TEST_F(ServerControllerTest, TheTitleDataReachesEverySettingAndOnlyItsKeysAreLogged) {
  AnswerLogin();
  fake->Answer(Op::GetTitleData, Reply::WithData(TitleDataAnswer("title-data.json")));
  // With both file addresses refused, no transfer begins and the start can end within the usual
  // second; this test is about the settings, not the files.
  fake->AnswerAlways(Op::GetContentDownloadUrl, Reply::WithError(engine::backend::Error::ContentNotFound, "none"));
  Start();
  Run(1.1);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].outcome, "success");

  ServerController& c = Client();
  // The key list must keep the order of the reply, so it is compared with the fixture's file order
  // and not with a sorted set.
  EXPECT_EQ(c.TitleKeys(), KeysOf("title-data.json"));
  EXPECT_FALSE(c.SponsorEnabled());
  // The default is the opposite of the expected value, here and for the snow flag below. A
  // preference that was never written would return the default and fail the check.
  EXPECT_FALSE(DatabaseManager::GetBool("SponsorEnabled", true));
  EXPECT_EQ(c.SponsorUrls(), (std::vector<std::string>{"https://sponsors.example.com/video-one",
                                                       "https://sponsors.example.com/video-two",
                                                       "https://sponsors.example.com/video-three"}));
  EXPECT_TRUE(DatabaseManager::GetBool("SnowDisabledKey", false));
  EXPECT_TRUE(Configs::EasterEnabled());
  EXPECT_EQ(Stored("TapDaqAppIdKey"), "tapdaq-app-5b17c2");
  EXPECT_EQ(Stored("TapDaqClientKey"), "tapdaq-client-9e04aa");
  EXPECT_EQ(c.AppRatingURL(), "https://store.example.com/apps/marrowby-live");
  EXPECT_EQ(Stored("GameUpdateURLKey"), "https://store.example.com/apps/marrowby-live");
  EXPECT_EQ(c.CurrentStoreVerion(), "10.2.0");
  EXPECT_EQ(Stored("LiveVersionStringKeyValue"), "10.2.0");
  EXPECT_EQ(c.MinimumStoreVerion(), "9.8.0");
  EXPECT_EQ(Stored("MinVersionStringKey"), "9.8.0");
  EXPECT_EQ(c.MetaFilePath(), "MetaDataPathAndriod/live-table-0001");  // the player is no test user
  EXPECT_EQ(c.LanguageFilePath(), "LanguageFilePath/live-texts-0001");
  EXPECT_EQ(Configs::HelpshiftApiKey(), "helpshift-api-41c8");
  EXPECT_EQ(Configs::GASecretKey(), "ga-secret-key-c41e");
  EXPECT_EQ(Configs::AdmobKey(), "admob-key-6d20e1");
  EXPECT_EQ(Configs::TapjoyPlacementName(), "offer-wall-main");
  EXPECT_EQ(Configs::MopubAdUnitIDPhone(), "mopub-inter-51aa");
  EXPECT_EQ(Configs::RIASessionCount(), 3);
  EXPECT_EQ(Configs::FIASessionCount(), 2);
  EXPECT_EQ(Configs::MopubRewardedVideoAdUnitIDPhone(), "mopub-video-9c12");
  EXPECT_EQ(Configs::VideoAdMaxPerFarm(), 20);
  EXPECT_EQ(Configs::Adjust_Interstitial_Ad_Impression_EventTokenKey(), "iai-tok-66");
  EXPECT_EQ(Configs::StarterPackData(), "starter-pack-offer-b3");
  EXPECT_EQ(Configs::RandomPackData(), "random-pack-offer-c4");
  EXPECT_TRUE(Configs::BaseBuildingEnabled());
  EXPECT_EQ(c.RillwatchURL(), "https://queue.example.com/live-errors");
  EXPECT_EQ(Stored("RillwatchURLKey"), "https://queue.example.com/live-errors");
  EXPECT_EQ(Configs::DaysLimit(), 14);
  EXPECT_EQ(Configs::ViralityConfigs(), "Enabled=1;ShareReward=virality-reward-d8");
  EXPECT_EQ(c.TitleData().at("F2PData"), "SpendingsLimit=25;DaysLimit=14");
  EXPECT_TRUE(Rillwatch::SentReports().empty());

  // Both files are asked for, the language first, each "HEAD" through the CDN.
  const std::vector<Json> asked = Bodies(Op::GetContentDownloadUrl);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], (Json{{"Key", "LanguageFilePath/live-texts-0001"}, {"HttpMethod", "HEAD"}, {"ThruCDN", true}}));
  EXPECT_EQ(asked[1].at("Key"), "MetaDataPathAndriod/live-table-0001");
  // Compared with repeats included. A start with no published paths reports 20, 40, 100, so the
  // two file requests account for the extra 40 and 60; the numbers may stand still but do not go
  // back.
  EXPECT_EQ(progress, (std::vector<float>{20, 40, 40, 60, 100}));
  ExpectNoValueLogged(ReadTitleData("title-data.json"));
}

TEST_F(ServerControllerTest, TheCommandLineQueueAddressWinsOverThePublishedOne) {
  ServerController::SetLaunchRillwatchURL("http://127.0.0.1:9/queue");
  // Destroyed again after the launch address is set, so the client under test is built with that
  // address already in place.
  ServerController::Destroy();
  // Stands in for the login. LoadServerConfigs is called directly here, and the test-user decision
  // needs a player.
  Client().SetPlayfabId(kPlayer);
  Client().LoadServerConfigs({{"RillwatchURL", "https://queue.example.com/live-errors"}});
  EXPECT_EQ(Client().RillwatchURL(), "http://127.0.0.1:9/queue");
  // The override affects only the address in use; the published one is still stored.
  EXPECT_EQ(Stored("RillwatchURLKey"), "https://queue.example.com/live-errors");
  ServerController::SetLaunchRillwatchURL("");
}

struct FaultCase {
  const char* file;  // in faults/
  const char* key;   // the key that stops the pass
  const char* player;
  bool ratingUrlApplied;  // "AppRatingURLAndroid" comes fifth
  // How many of the two file requests a partly applied pass still leads to: 0 when it stops early,
  // 1 when only one path had been taken over, 2 when it stops after both.
  std::size_t downloadsAsked;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.file; }

class ServerControllerFaultyKey : public ServerControllerTest, public testing::WithParamInterface<FaultCase> {};

// Sends one broken fixture through a normal start. The failing key must end the pass at that
// point, be reported once by name, and still let the start succeed with the settings applied so
// far.
TEST_P(ServerControllerFaultyKey, StopsThePassThereWithOneErrorReportAndTheStartGoesOn) {
  const FaultCase& c = GetParam();
  const std::string file = std::string("faults/") + c.file + ".json";
  AnswerLogin(c.player);
  fake->Answer(Op::GetTitleData, Reply::WithData(TitleDataAnswer(file)));
  fake->AnswerAlways(Op::GetContentDownloadUrl, Reply::WithError(engine::backend::Error::ContentNotFound));
  // Taken before the start, so the later check is for an unchanged setting and does not depend on
  // what its default is.
  const std::string viralityBefore = Configs::ViralityConfigs();
  Start();
  Run(1.1);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].outcome, "success");

  const auto reports = Rillwatch::SentReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].kind, "Client Error");
  // Only the beginning is fixed, up to the quoted key name. The rest of the text is free, but
  // ExpectNoValueLogged below makes sure that it does not quote the offending value.
  EXPECT_TRUE(reports[0].text.starts_with(std::string("Stack Trace: , the title data key \"") + c.key + "\""))
      << reports[0].text;
  EXPECT_EQ(Client().AppRatingURL() == "https://store.example.com/apps/marrowby-live", c.ratingUrlApplied);
  // Every key after the failing one keeps its earlier value, and so do the TapDaq keys,
  // which are stored at the end of the pass.
  EXPECT_EQ(Configs::ViralityConfigs(), viralityBefore);
  EXPECT_EQ(Stored("TapDaqAppIdKey"), "<none>");
  EXPECT_EQ(fake->CallCount(Op::GetContentDownloadUrl), c.downloadsAsked);
  ExpectNoValueLogged(ReadTitleData(file));
}

// The QA_Configs case logs in as the listed test player because the QA settings are applied to
// test users. The expected counts follow the position of each key in the fixture, so moving a key
// in the file can change a row.
INSTANTIATE_TEST_SUITE_P(
    Faults, ServerControllerFaultyKey,
    testing::Values(FaultCase{"sponsorEnabled-not-a-number", "sponsorEnabled", kPlayer, false, 0},
                    FaultCase{"snowEnabled-not-a-number", "snowEnabled", kPlayer, false, 0},
                    FaultCase{"HelpshiftConfigsAndroid-missing-sub-key", "HelpshiftConfigsAndroid", kPlayer, true, 1},
                    FaultCase{"MopubInterstitialDataAndroid-not-a-number", "MopubInterstitialDataAndroid", kPlayer, true, 1},
                    FaultCase{"BaseBuildingConfigs-repeated-key", "BaseBuildingConfigs", kPlayer, true, 2},
                    FaultCase{"QA_Configs-missing-member", "QA_Configs", kTestPlayer, true, 2},
                    FaultCase{"F2PData-not-a-number", "F2PData", kPlayer, true, 2}),
    [](const testing::TestParamInfo<FaultCase>& info) {
      // GoogleTest advises against underscores in test names, so "QA_Configs" becomes "QAConfigs".
      // The names come from the key, so a second fault for the same key would need another scheme,
      // as names within a suite must be unique.
      std::string name = info.param.key;
      name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
      return name;
    });

TEST_F(ServerControllerTest, ARepeatedBaseBuildingKeyLeavesTheLaterKeysForThisRun) {
  // A listed test player on purpose: had the pass gone on, the development path would have
  // replaced the live one, so finding the live path below proves that it stopped first.
  Client().SetPlayfabId(kTestPlayer);
  TitleData data = ReadTitleData("title-data.json");
  // The first pair says 0 while the compiled value is true, so applying pairs one by one before
  // noticing the repeat would show up as a disabled flag.
  data["BaseBuildingConfigs"] = "Enabled=0;Enabled=1";
  // Called directly, the method throws to its caller. In a normal start the same kind of failure
  // ends as a single error report instead.
  EXPECT_THROW(Client().LoadServerConfigs(data), std::runtime_error);
  EXPECT_EQ(Configs::RandomPackData(), "random-pack-offer-c4");  // the key before it
  EXPECT_TRUE(Configs::BaseBuildingEnabled());                   // its compiled value
  EXPECT_EQ(Client().MetaFilePath(), "MetaDataPathAndriod/live-table-0001") << "no test-user path";
  EXPECT_EQ(Client().RillwatchURL(), "");
  EXPECT_EQ(Configs::SpendingsLimit(), Configs::Describe(Configs::Setting::SpendingsLimit).numberDefault);
}

struct TestUserCase {
  const char* name;
  const char* player;
  const char* testMode;
  bool testUser;
};

class ServerControllerTestUsers : public ServerControllerTest, public testing::WithParamInterface<TestUserCase> {};

// Being a test user takes both a listed player and a test mode that is on. One without the other
// must give the live paths and settings, which is why each expectation below is a choice between
// two values of the same fixture.
TEST_P(ServerControllerTestUsers, GetTheDevelopmentPathsAndTheQASettings) {
  const TestUserCase& c = GetParam();
  Client().SetPlayfabId(c.player);
  TitleData data = ReadTitleData("title-data.json");
  data["TEST_MODE"] = c.testMode;
  Client().LoadServerConfigs(data);
  EXPECT_EQ(Client().IsTestUser(data), c.testUser);
  EXPECT_EQ(Client().MetaFilePath(),
            c.testUser ? "MetaDataPathAndriodDev/dev-table-0002" : "MetaDataPathAndriod/live-table-0001");
  EXPECT_EQ(Client().LanguageFilePath(), c.testUser ? "LanguageFilePathDev/dev-texts-0002" : "LanguageFilePath/live-texts-0001");
  EXPECT_EQ(Configs::AdmobKey(), c.testUser ? "qa-admob-key-e5" : "admob-key-6d20e1");
  EXPECT_EQ(Configs::EasterEnabled(), !c.testUser);  // the QA settings' "easter" is "0"
  EXPECT_EQ(Configs::MopubRewardedVideoAdUnitIDPhone(), c.testUser ? "qa-mopub-video-f6" : "mopub-video-9c12");
  EXPECT_EQ(Configs::TapjoySdkKey(), c.testUser ? "qa-tapjoy-sdk-a7" : "tapjoy-sdk-8f3b");
}

// The last row has the mode as "1.0", which must count as on, so the value is read as a number and
// not compared with the text "1". It also uses a second player, which shows that the list is
// searched beyond a single entry.
INSTANTIATE_TEST_SUITE_P(Cases, ServerControllerTestUsers,
                         testing::Values(TestUserCase{"Listed", kTestPlayer, "1", true},
                                         TestUserCase{"ListedWithTestModeOff", kTestPlayer, "0", false},
                                         TestUserCase{"AnotherPlayer", kPlayer, "1", false},
                                         TestUserCase{"TestModeAsDecimal", "00000000000000BB", "1.0", true}),
                         [](const testing::TestParamInfo<TestUserCase>& info) { return std::string(info.param.name); });

// --- Downloads ----------------------------------------------------------------------------------

enum class Address { Given, Fails };
// Stalls has no branch of its own in the test: the transfer is begun, then neither fed nor ended.
// NotStarted means that no transfer may begin at all.
enum class Transfer { Succeeds, Fails, Stalls, NotStarted };

struct DownloadCase {
  const char* name;
  const char* stored;     // the stored path key before the start ("" none)
  const char* published;  // "LanguageFilePath" ("" absent)
  bool oldCopy;
  Address address;
  Transfer transfer;
  // Seconds to advance after the earlier steps, not a time on the clock. The stalled case runs
  // 0.3, 1.5 and then 11.5, so 13.3 in total, which leaves room for the download's time-out.
  double endsBy;
  std::size_t addressesAsked;
  std::optional<std::string> fileAfter;
  const char* storedAfter;
};

void PrintTo(const DownloadCase& c, std::ostream* os) { *os << c.name; }

class ServerControllerLanguageDownload : public ServerControllerTest, public testing::WithParamInterface<DownloadCase> {};

TEST_P(ServerControllerLanguageDownload, IsIncrementalAndEndsTheStartWhateverHappens) {
  const DownloadCase& c = GetParam();
  const std::filesystem::path path = Language::GetPathForDownloadedLanguageFile();
  if (*c.stored) DatabaseManager::SetString(kLanguageKey, c.stored);
  if (c.oldCopy) WriteFile(path, "old texts");
  AnswerLogin();
  AnswerTitleData(*c.published ? TitleData{{"LanguageFilePath", c.published}} : TitleData{});
  // The reply is queued even for the cases that should not ask for an address. The call count at
  // the end shows that it stayed unused when no path, or an unchanged one, was published.
  if (c.address == Address::Given) {
    fake->Answer(Op::GetContentDownloadUrl, Reply::WithData({{"URL", "http://127.0.0.1:9/Content/texts?e=1&s=ab"}}));
  } else {
    fake->Answer(Op::GetContentDownloadUrl, Reply::WithError(engine::backend::Error::ContentNotFound));
  }
  Start();
  // Long enough for the login, title data and address replies, and short enough that the start has
  // not reached its usual end at about one second.
  Run(0.3);
  if (c.transfer != Transfer::NotStarted) {
    ASSERT_EQ(http->downloads.size(), 1u);
    EXPECT_EQ(http->downloads[0].url, "http://127.0.0.1:9/Content/texts?e=1&s=ab");
    // The old copy and its key are gone before a byte comes.
    EXPECT_FALSE(FileText(path));
    EXPECT_EQ(Stored(kLanguageKey), "");
    EXPECT_EQ(Client().InFlight(), 1u);
    // Brings the clock to 1.8 seconds, past the point where a start without downloads would have
    // ended, so an empty list of ends shows that it is waiting.
    Run(1.5);
    EXPECT_TRUE(ends.empty()) << "the start waits for the download";
    if (c.transfer == Transfer::Succeeds) {
      // Fed in two pieces, so the file must be put together from the chunks in order and not hold
      // just the last one.
      http->Feed(0, "new ");
      http->Feed(0, "texts");
      http->EndDownload(0);
    } else if (c.transfer == Transfer::Fails) {
      http->FailDownload(0, {404, "not found", {}});
    }
  } else {
    EXPECT_TRUE(http->downloads.empty());
  }
  Run(c.endsBy);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].outcome, "success");
  EXPECT_EQ(fake->CallCount(Op::GetContentDownloadUrl), c.addressesAsked);
  EXPECT_EQ(FileText(path), c.fileAfter);
  EXPECT_EQ(Stored(kLanguageKey), c.storedAfter);
  // Completed here means finished, not obtained: it is expected after a refused address, a failed
  // transfer and a time-out too, since the start waits for this status.
  EXPECT_EQ(Client().languageFileStatus, ServerAPIStatus::Completed);
  EXPECT_EQ(Client().InFlight(), 0u);
}

// The old copy is given up only once an address has been received. A refused address therefore
// keeps "old texts" and v1, while a failed or stalled transfer leaves no file and an empty key.
// That empty key differs from the published v2, so a later start tries again.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerControllerLanguageDownload,
    testing::Values(
        DownloadCase{"NoPathPublished", "", "", false, Address::Given, Transfer::NotStarted, 1.0, 0, std::nullopt, "<none>"},
        DownloadCase{"PathUnchanged", "LanguageFilePath/v1", "LanguageFilePath/v1", true, Address::Given,
                     Transfer::NotStarted, 1.0, 0, "old texts", "LanguageFilePath/v1"},
        DownloadCase{"ChangedPathReplacesTheOldCopy", "LanguageFilePath/v1", "LanguageFilePath/v2", true, Address::Given,
                     Transfer::Succeeds, 1.5, 1, "new texts", "LanguageFilePath/v2"},
        DownloadCase{"AddressFailsKeepsTheOldCopy", "LanguageFilePath/v1", "LanguageFilePath/v2", true, Address::Fails,
                     Transfer::NotStarted, 1.0, 1, "old texts", "LanguageFilePath/v1"},
        DownloadCase{"TransferFailsLeavesTheBuiltInCopy", "LanguageFilePath/v1", "LanguageFilePath/v2", true,
                     Address::Given, Transfer::Fails, 1.5, 1, std::nullopt, ""},
        DownloadCase{"StalledTransferEndsByItsTimeOut", "LanguageFilePath/v1", "LanguageFilePath/v2", true,
                     Address::Given, Transfer::Stalls, 11.5, 1, std::nullopt, ""}),
    [](const testing::TestParamInfo<DownloadCase>& info) { return std::string(info.param.name); });

TEST_F(ServerControllerTest, TheDataTableIsCachedEncipheredThroughAscii) {
  AnswerLogin();
  AnswerTitleData({{"MetaDataPathAndriod", "MetaDataPathAndriod/ab12"}});
  fake->Answer(Op::GetContentDownloadUrl, Reply::WithData({{"URL", "http://127.0.0.1:9/Content/table"}}));
  Start();
  Run(0.3);
  ASSERT_EQ(http->downloads.size(), 1u);
  http->Feed(0, "Level,Cost\n1,40\nPr\xC3\xA4mie\n[END]\n");
  http->EndDownload(0);
  Run(1.0);
  ASSERT_EQ(ends.size(), 1u);
  const auto cached = FileText(MetaLoader::GetPathForDownloadMeta());
  ASSERT_TRUE(cached);
  // The cached file is enciphered, so it is compared after decryption; line breaks and the end
  // marker must come through unchanged.
  EXPECT_EQ(CryptoString::Decrypt(*cached), "Level,Cost\n1,40\nPr?mie\n[END]\n");
  EXPECT_EQ(Stored(kMetaKey), "MetaDataPathAndriod/ab12");
  EXPECT_EQ(Client().metaFileStatus, ServerAPIStatus::Completed);
  EXPECT_EQ(progress, (std::vector<float>{20, 40, 60, 60, 80, 100}));
}

// --- Catalogue ----------------------------------------------------------------------------------

TEST_F(ServerControllerTest, TheCatalogueReachesTheShopsPricesWithoutHoldingTheStart) {
  AnswerLogin();
  AnswerTitleData({});
  // The entry without a price stands between two good ones, to show that it is skipped without
  // losing those after it. The delay puts the answer at about three seconds, well after the start
  // has ended.
  fake->Answer(Op::GetCatalogItems,
               Reply::WithData({{"Catalog", {{{"ItemId", "com.ardenvale.gems1"}, {"PriceCents", 499}},
                                             {{"ItemId", "broken"}},
                                             {{"ItemId", "com.ardenvale.gems2"}, {"PriceCents", 1999}}}}},
                               /*delaySeconds=*/3.0));
  Start();
  Run(1.1);
  ASSERT_EQ(ends.size(), 1u) << "the status check does not wait for the catalogue";
  Run(3.0);
  // No registry yet: the items wait for one.
  IAPTransactionController prices;
  Client().HandOnCatalogue(prices);
  // Prices arrive in whole cents and are held in dollars: 499 becomes 4.99.
  EXPECT_FLOAT_EQ(prices.GetAmountInUSD("com.ardenvale.gems1"), 4.99f);
  EXPECT_FLOAT_EQ(prices.GetAmountInUSD("com.ardenvale.gems2"), 19.99f);

  // With a registry holding the prices, they go there at once; a failure is only logged.
  ServerController::Destroy();
  auto registryPrices = std::make_shared<IAPTransactionController>();
  // Set before the request, because the client looks for a registry when the items come; without
  // one it would hold them back, as in the first half.
  GameController::SharedInstance().transactionController = registryPrices;
  fake->Answer(Op::GetCatalogItems, Reply::WithData({{"Catalog", {{{"ItemId", "com.ardenvale.gems3"}, {"PriceCents", 250}}}}}));
  // This client is new and has not logged in, yet the catalogue request is sent, unlike backups
  // and fetches of user state. The two requests take the queued replies in order: prices first,
  // then the error.
  Client().RequestCatalogItems();
  fake->Answer(Op::GetCatalogItems, Reply::WithError(engine::backend::Error::ServiceUnavailable));
  Client().RequestCatalogItems();
  Run(0.2);
  EXPECT_FLOAT_EQ(registryPrices->GetAmountInUSD("com.ardenvale.gems3"), 2.5f);
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const auto& line) {
    return line.type == engine::LogType::Warning && line.message.find("no catalogue") != std::string::npos;
  }));
}

// --- Cloud data and accounts ----------------------------------------------------------------------

TEST_F(ServerControllerTest, CloudCallsWhileLoggedOutSendNothingAndTheUnservedOnesFailAtOnce) {
  // Counts success and error callbacks alike. Logged-out backups and fetches are dropped silently,
  // so a caller that waits for one of the two would wait for ever.
  int callbacks = 0;
  std::map<std::string, std::string> state{{"UserState", "Cash=1"}};
  Client().BackupUserState(&state, [&] { ++callbacks; }, [&](const std::string&) { ++callbacks; });
  Client().FetchUserState(kPlayer, [&](const UserDataRecords*) { ++callbacks; }, [&](const std::string&) { ++callbacks; });
  Run(1.0);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(fake->Calls().empty());
  EXPECT_EQ(Client().Backups().sent, 0);

  std::vector<std::string> errors;
  auto error = [&](const std::string& message) { errors.push_back(message); };
  Client().LinkGoogleAccount("code", [&] { ++callbacks; }, error);
  Client().GetPlayFabIDsFromGoogleIDs("google-id", [&](const std::vector<std::string>&) { ++callbacks; }, error);
  Client().LoginWithGameCenter("player", [&](const ServerController::LoginResult&) { ++callbacks; }, error);
  // There is no time advance since the calls, so the three errors must have been delivered before
  // the calls returned.
  EXPECT_EQ(errors, std::vector<std::string>(3, std::string(ServerController::kNotServedText)));
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(fake->Calls().empty());
}

TEST_F(ServerControllerTest, CloudCallsCarryWhatTheAccountsNeed) {
  AnswerLogin();
  AnswerTitleData({});
  Start();
  Run(1.1);
  ASSERT_TRUE(Client().IsUserSignedIn());

  // Backups: sent, acknowledged or failed, with the caller's map.
  std::vector<std::string> seen;
  std::map<std::string, std::string> state{{"UserState", "Cash=12;WoolLevel=3"}};
  fake->Answer(Op::UpdateUserData, Reply::WithData({{"DataVersion", 2}}));
  fake->Answer(Op::UpdateUserData, Reply::WithError(engine::backend::Error::ServiceUnavailable, "try later"));
  // Two identical backups meet two different queued replies, so the counters can be checked as 2
  // sent, 1 acknowledged and 1 failed.
  for (int i = 0; i < 2; ++i)
    Client().BackupUserState(&state, [&] { seen.push_back("backed up"); },
                             [&](const std::string& message) { seen.push_back("failed: " + message); });
  Run(0.1);
  EXPECT_EQ(seen, (std::vector<std::string>{"backed up", "failed: try later"}));
  EXPECT_EQ(Bodies(Op::UpdateUserData).at(0), (Json{{"Data", {{"UserState", "Cash=12;WoolLevel=3"}}}}));
  EXPECT_EQ(Client().Backups().sent, 2);
  EXPECT_EQ(Client().Backups().ok, 1);
  EXPECT_EQ(Client().Backups().failed, 1);

  // Another account's state, then the platform login and the device link.
  fake->Answer(Op::GetUserData, Reply::WithData({{"Data", {{"UserState", {{"Value", "Cash=5"}}}}}}));
  std::string fetched;
  // The records come as a pointer that may be null; writing "null" in that case gives a readable
  // failure instead of a crash.
  Client().FetchUserState("FEDCBA9876543210", [&](const UserDataRecords* data) { fetched = data ? data->at("UserState").Value : "null"; },
                          [&](const std::string& message) { fetched = "error " + message; });
  // Answers with a different player from the one the start signed in, so that the device account
  // and the current session can be told apart at the end.
  fake->Answer(Op::LoginWithPlatformAccount,
               Reply::WithData({{"PlayFabId", "FEDCBA9876543210"}, {"SessionTicket", "t2"}, {"NewlyCreated", false}}));
  ServerController::LoginResult login;
  Client().LoginWithGoogleAccount("one-use-code", [&](const ServerController::LoginResult& r) { login = r; },
                                  [&](const std::string&) {});
  fake->Answer(Op::LinkCustomID, Reply::WithData(Json::object()));
  bool linked = false;
  Client().LinkThirdPartyWithPlabfabUser([&] { linked = true; }, [&](const std::string&) {});
  Run(0.1);
  EXPECT_EQ(fetched, "Cash=5");
  EXPECT_EQ(Bodies(Op::GetUserData).at(0), (Json{{"PlayFabId", "FEDCBA9876543210"}, {"Keys", nullptr}}));
  EXPECT_EQ(login.PlayFabId, "FEDCBA9876543210");
  EXPECT_FALSE(login.NewlyCreated);
  EXPECT_EQ(Bodies(Op::LoginWithPlatformAccount).at(0),
            (Json{{"TitleId", "MRWBY"}, {"ServerAuthCode", "one-use-code"}, {"CreateAccount", true}}));
  EXPECT_TRUE(linked);
  EXPECT_EQ(Bodies(Op::LinkCustomID).at(0), (Json{{"CustomId", device->identifier}, {"ForceLink", true}}));
  // The device account stays the one the start signed in; the session is the platform's.
  EXPECT_EQ(Client().PlayFabID(), kPlayer);
  EXPECT_EQ(Client().LoggedInAs(), "FEDCBA9876543210");
  for (const auto& line : logged) {
    EXPECT_EQ(line.message.find("one-use-code"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("Cash=12"), std::string::npos) << line.message;
  }
}

TEST_F(ServerControllerTest, ContentFetchesAskForAGetAddressAndDownloadIt) {
  std::vector<std::string> results;
  auto record = [&](bool ok, const std::string& bytes, const std::string& error) {
    results.push_back(ok ? "ok " + bytes : "failed " + error);
  };
  // Fails with "not logged in" and sends nothing, so the first address request recorded below
  // belongs to the next fetch.
  Client().FetchContent("LiveOps/offers", record, host);  // logged out
  AnswerLogin();
  AnswerTitleData({});
  Start();
  Run(1.1);
  fake->Answer(Op::GetContentDownloadUrl, Reply::WithData({{"URL", "http://127.0.0.1:9/Content/LiveOps/offers"}}));
  fake->Answer(Op::GetContentDownloadUrl, Reply::WithError(engine::backend::Error::ContentNotFound, "no such content"));
  Client().FetchContent("LiveOps/offers", record, host);
  Client().FetchContent("LiveOps/missing", record, host);
  Run(0.1);
  ASSERT_EQ(http->downloads.size(), 1u);
  http->Feed(0, "{\"offers\":[]}");
  http->EndDownload(0);
  Run(1.0);
  // Results are in order of completion, not of the calls: the missing content fails as soon as its
  // address is refused, while the first fetch ends only after its bytes have been fed.
  EXPECT_EQ(results, (std::vector<std::string>{"failed not logged in", "failed ContentNotFound: no such content",
                                               "ok {\"offers\":[]}"}));
  EXPECT_EQ(Bodies(Op::GetContentDownloadUrl).at(0),
            (Json{{"Key", "LiveOps/offers"}, {"HttpMethod", "GET"}, {"ThruCDN", true}}));
  EXPECT_EQ(Client().InFlight(), 0u);

  // A fetch whose host goes mid-download ends quietly and stops counting.
  auto* shortLived = engine::GameObject::Create("Offers")->AddComponent<LoadingHost>();
  fake->Answer(Op::GetContentDownloadUrl, Reply::WithData({{"URL", "http://127.0.0.1:9/Content/LiveOps/more"}}));
  Client().FetchContent("LiveOps/more", record, shortLived);
  Run(0.2);
  ASSERT_EQ(http->downloads.size(), 2u);
  EXPECT_EQ(Client().InFlight(), 1u);
  // The second download is never fed or ended, so the host's destruction is the only thing that
  // can bring the count back to 0. The callback must not run, which is why there are still three
  // results.
  Frames().Destroy(shortLived->gameObject());
  Run(0.2);
  EXPECT_EQ(Client().InFlight(), 0u);
  EXPECT_EQ(results.size(), 3u);
}

}  // namespace
