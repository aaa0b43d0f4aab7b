/*
 * Checks how errors and exceptions become reports posted to a queue address and, for exceptions, a
 * dialog. The log hook sends one report a run and asks for a dialog at each exception it does not
 * ignore, while other code can send any number of reports through doSendAnalytic. A report is
 * recorded in a static list even when it cannot be posted; posting needs a hook with its transport
 * and an allowed address. Work from other threads waits in the main-thread queue. The address is
 * taken when the ServerController is made, so the tests destroy that object after changing it.
 */
#include "game/online/Rillwatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/MainThread.h"
#include "engine/net/RecordingHttpClient.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/Resources.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/online/CVAnalyticsRequestDelegate.h"
#include "game/online/ExceptionHandler.h"
#include "game/online/ServerController.h"
#include "game/scenes/ErrorHooksScene.h"
#include "game/ui/InfoController.h"
#include "game/ui/Language.h"
#include "support/EngineFixture.h"

namespace {

// Adds to a counter owned by the fixture, so the count survives when a test drops the controller.
// The fixture has to outlive this object in turn.
class CountingDialogs : public InfoController {
 public:
  explicit CountingDialogs(int& count) : count_(count) {}
  void ShowDialog(std::shared_ptr<InfoViewModel>) override { ++count_; }

 private:
  int& count_;
};

using engine::Json;
using engine::LogType;

constexpr const char* kQueue = "https://queue.example.com/errors";
// Tabs part the columns. The rows fill just the first language, which is enough for the dialog
// texts checked here.
constexpr const char* kLanguageTable =
    "K\tEN\tDE\tRU\tPT\tPL\tES\tFR\tZH\tJP\tAR\n"
    "ExceptionInfo\tSomething went wrong.\n"
    "Error\tError\n";

// Runs without the fixture and creates no hook, as recording a report needs none. Of the three
// types only Error gets a kind of its own; a warning is filed as an exception.
TEST(RillwatchRecord, RecordsEachReportWithItsKindInOrder) {
  // The list is shared by the whole process, so reports of earlier tests are dropped before
  // counting.
  Rillwatch::ClearSentReports();
  Rillwatch::doSendAnalytic(engine::LogType::Error, "Meta file could not be deciphered");
  Rillwatch::doSendAnalytic(engine::LogType::Exception, "boom");
  Rillwatch::doSendAnalytic(engine::LogType::Warning, "odd");
  const auto reports = Rillwatch::SentReports();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].type, engine::LogType::Error);
  EXPECT_EQ(reports[0].kind, "Client Error");
  EXPECT_EQ(reports[0].text, "Meta file could not be deciphered");
  EXPECT_EQ(reports[1].kind, "Client Exception");
  EXPECT_EQ(reports[2].kind, "Client Exception");
  Rillwatch::ClearSentReports();
  EXPECT_TRUE(Rillwatch::SentReports().empty());
}

// A game with its registry and dialog controller, a device, the language table and a
// recording HTTP client; the queue address comes from the launch unless a test stores one.
class RillwatchTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::PreferencesStore::SetCurrent(store);
    engine::Files::SetCurrent(std::make_shared<engine::MemoryFiles>());
    engine::Resources::SetCurrent(resources);
    engine::Device::SetCurrent(device);
    engine::HttpClient::SetCurrent(http);
    resources->Add("Files/LanguageFile", kLanguageTable);
    // The order matters: the address is set first, then any ServerController of an earlier test is
    // destroyed, so that the next one made picks this address up.
    ServerController::SetLaunchRillwatchURL(kQueue);
    ServerController::Destroy();
    Rillwatch::ClearSentReports();
    GameController::SharedInstance().infoController = std::make_shared<CountingDialogs>(dialogsShown);
  }
  void TearDown() override {
    // One test destroys the registry itself, so it is asked for only while it exists.
    if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
    EngineFixture::TearDown();  // the hooks go with their objects
    // Work still in the queue runs here, after the hooks are gone and before the services it might
    // use are taken away.
    engine::MainThread::Drain();
    ServerController::SetLaunchRillwatchURL("");
    ServerController::Destroy();
    Rillwatch::ClearSentReports();
    engine::HttpClient::SetCurrent(nullptr);
    engine::Device::SetCurrent(nullptr);
    engine::Resources::SetCurrent(nullptr);
    engine::Files::SetCurrent(nullptr);
    engine::PreferencesStore::SetCurrent(nullptr);
  }

  // Dialogs asked for (the dialog controller counts them instead of showing them).
  int Dialogs() const { return dialogsShown; }
  int dialogsShown = 0;
  // The posted form's fields, and its message parsed.
  engine::HttpClient::Form Form(std::size_t post) const {
    // at() throws when there is no such post, so the tests check the number of posts first.
    return engine::RecordingHttpClient::DecodeForm(http->posts.at(post).body);
  }
  Json Message(std::size_t post) const {
    for (const auto& [name, value] : Form(post))
      if (name == "MessageBody") return Json::parse(value);
    return nullptr;
  }
  // The names come in the order Json iterates them. The test of that order relies on Json keeping
  // members as they were added, since its expected names are not alphabetical.
  static std::vector<std::string> Members(const Json& message) {
    std::vector<std::string> names;
    for (const auto& item : message.items()) names.push_back(item.key());
    return names;
  }
  bool WasLogged(const std::string& text) const {
    return std::any_of(logged.begin(), logged.end(), [&](const auto& line) { return line.message == text; });
  }

  std::shared_ptr<engine::MemoryPreferencesStore> store = std::make_shared<engine::MemoryPreferencesStore>();
  std::shared_ptr<engine::MemoryResources> resources = std::make_shared<engine::MemoryResources>();
  std::shared_ptr<engine::FakeDevice> device = std::make_shared<engine::FakeDevice>();
  std::shared_ptr<engine::RecordingHttpClient> http = std::make_shared<engine::RecordingHttpClient>();
};

// The first exception uses up the run's one report, while each of the two asks for its dialog. The
// second is not even recorded, as the count of sent reports at the end shows.
TEST_F(RillwatchTest, TwoExceptionsInOneRunGiveOneReportAndTwoDialogs) {
  Rillwatch* hook = Rillwatch::EnsureCreated();
  engine::Log::Exception("NullReferenceException: first", "Farm.Update\nEngine.Frame\n");
  engine::Log::Exception("InvalidOperationException: second", "Shop.Buy\n");

  ASSERT_EQ(http->posts.size(), 1u);
  EXPECT_EQ(http->posts[0].url, kQueue);
  EXPECT_DOUBLE_EQ(http->posts[0].timeoutSeconds, 10.0);
  const auto form = Form(0);
  ASSERT_EQ(form.size(), 3u);
  // These are the parameters of a SendMessage call in the Amazon SQS query API, with the report
  // itself as Json text in MessageBody.
  EXPECT_EQ(form[0], (std::pair<std::string, std::string>{"Action", "SendMessage"}));
  EXPECT_EQ(form[1], (std::pair<std::string, std::string>{"Version", "2012-11-05"}));
  EXPECT_EQ(form[2].first, "MessageBody");
  const Json message = Message(0);
  EXPECT_EQ(message["type"], "Client Exception");
  // The log member is a fixed prefix, the condition, a comma and the stack, whose line breaks are
  // kept.
  EXPECT_EQ(message["log"], "Stack Trace: NullReferenceException: first, Farm.Update\nEngine.Frame\n");
  EXPECT_EQ(Dialogs(), 2);
  EXPECT_FALSE(hook->gameStateIsSafe);

  // A report that did not arrive is neither retried nor reported.
  http->Respond(0, {503, "HTTP status 503", ""});
  Frames().RunFrame(0.1);
  Frames().RunFrame(0.1);
  EXPECT_EQ(http->posts.size(), 1u);
  EXPECT_EQ(Rillwatch::SentReports().size(), 1u);
}

// An exception with this text is dropped before it counts: no post, no dialog, and gameStateIsSafe
// stays true. That leaves the run's one report for the next exception.
TEST_F(RillwatchTest, NotSignedInExceptionIsIgnoredAndKeepsTheRunsReport) {
  Rillwatch* hook = Rillwatch::EnsureCreated();
  engine::Log::Exception("PlayFabException: Must be logged in to call this method", "PlayFab.Call\n");
  EXPECT_TRUE(http->posts.empty());
  EXPECT_EQ(Dialogs(), 0);
  EXPECT_TRUE(hook->gameStateIsSafe);

  // Passed by hand as well, to check the line the hook logs when it ignores the exception.
  hook->HandleLog("PlayFabException: Must be logged in to call this method", "", LogType::Exception);
  EXPECT_TRUE(WasLogged("playfab exception"));

  engine::Log::Exception("KeyNotFoundException: later", "");
  ASSERT_EQ(http->posts.size(), 1u);
  EXPECT_EQ(Message(0)["log"], "Stack Trace: KeyNotFoundException: later, ");
  EXPECT_EQ(Dialogs(), 1);
}

TEST_F(RillwatchTest, OnlyExceptionsReachTheHook) {
  Rillwatch::EnsureCreated();
  engine::Log::Info("a line");
  engine::Log::Warning("a warning");
  engine::Log::Error("an error");
  // Calling the hook directly shows that HandleLog itself turns other types away, whatever the log
  // passes on to it.
  Rillwatch::Instance()->HandleLog("an error passed by hand", "", LogType::Error);
  EXPECT_TRUE(http->posts.empty());
  EXPECT_EQ(Dialogs(), 0);
  EXPECT_TRUE(Rillwatch::Instance()->gameStateIsSafe);
}

// The phrase is looked for anywhere in the log text, so a wrapped exception counts too. It has to
// include the exception's name: "Disk full" alone gets the general text from the language table.
TEST_F(RillwatchTest, DiskFullGetsItsOwnText) {
  struct Case {
    const char* logText;
    std::string dialog;
  };
  const Case cases[] = {
      {"IOException: Disk full\n  at SaveGame", "Disk full. Please free up some disk space and try again"},
      {"Wrapped: IOException: Disk full", "Disk full. Please free up some disk space and try again"},
      {"IOException: Sharing violation", "Something went wrong."},
      {"Disk full", "Something went wrong."},
  };
  for (const Case& c : cases) EXPECT_EQ(Rillwatch::ExceptionDialogText(c.logText), c.dialog) << c.logText;
}

// An empty value leaves its member out instead of sending an empty string: user_id is missing
// before the sign-in, device_type without a model. The other members keep their order.
TEST_F(RillwatchTest, MessageMembersInOrderWithoutEmptyOnes) {
  Rillwatch::EnsureCreated();
  struct Case {
    const char* label;
    std::string playFabId;
    std::string model;
    std::vector<std::string> members;
  };
  const Case cases[] = {
      {"before the sign-in", "", "Test Device",
       {"app_id", "platform", "id_fv", "type", "log", "device_type", "os", "game_version"}},
      {"signed in", "A1B2C3", "Test Device",
       {"user_id", "app_id", "platform", "id_fv", "type", "log", "device_type", "os", "game_version"}},
      {"no device model", "", "", {"app_id", "platform", "id_fv", "type", "log", "os", "game_version"}},
  };
  for (const Case& c : cases) {
    ServerController::SharedInstance().SetPlayfabId(c.playFabId);
    device->model = c.model;
    // Each row reads post 0, so the posts of the row before have to go first.
    http->posts.clear();
    Rillwatch::doSendAnalytic(LogType::Error, "Stack Trace: , bad row");
    ASSERT_EQ(http->posts.size(), 1u) << c.label;
    const Json message = Message(0);
    EXPECT_EQ(Members(message), c.members) << c.label;
    EXPECT_EQ(message["app_id"], "Marrowby");
    EXPECT_EQ(message["platform"], "android");
    EXPECT_EQ(message["id_fv"], device->identifier);
    EXPECT_EQ(message["os"], device->operatingSystem);
    EXPECT_EQ(message["game_version"], Utility::GetBundleVersion());
    if (!c.playFabId.empty()) {
      EXPECT_EQ(message["user_id"], c.playFabId);
    }
    for (const auto& [key, value] : message.items()) EXPECT_TRUE(value.is_string()) << key;
  }
}

// The limit of one report belongs to the log hook, not to doSendAnalytic: once the hook's report
// is used up, four direct reports still make four more posts, five in all.
TEST_F(RillwatchTest, OtherFeaturesReportsCarryTheirTypeAndAreNotLimited) {
  Rillwatch::EnsureCreated();
  engine::Log::Exception("first exception", "");  // uses up the log hook's one report
  struct Case {
    LogType type;
    const char* kind;
  };
  const Case cases[] = {{LogType::Error, "Client Error"},
                        {LogType::Exception, "Client Exception"},
                        {LogType::Warning, "Client Exception"},
                        {LogType::Log, "Client Exception"}};
  for (const Case& c : cases) Rillwatch::doSendAnalytic(c.type, "Stack Trace: , title data");
  ASSERT_EQ(http->posts.size(), 1u + std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Post 0 is the exception's, so each row's report sits one place further on.
    EXPECT_EQ(Message(i + 1)["type"], cases[i].kind);
    EXPECT_EQ(Message(i + 1)["log"], "Stack Trace: , title data");
  }
}

// An address from the launch wins over a stored one, and an empty stored address counts as none.
// Without an address the report is still recorded, though not posted.
TEST_F(RillwatchTest, QueueAddressFromTheLaunchElseTheStoreElseNone) {
  struct Case {
    const char* label;
    std::string launch;
    const char* stored;  // null: nothing stored
    const char* posted;  // null: nothing posted
  };
  const Case cases[] = {
      {"launch wins", kQueue, "https://stored.example.com/q", kQueue},
      {"stored", "", "https://stored.example.com/q", "https://stored.example.com/q"},
      {"none", "", nullptr, nullptr},
      {"stored empty", "", "", nullptr},
  };
  Rillwatch::EnsureCreated();
  for (const Case& c : cases) {
    ServerController::SetLaunchRillwatchURL(c.launch);
    if (c.stored) {
      DatabaseManager::SetString(Constants::RillwatchURLKey, c.stored);
    } else {
      DatabaseManager::RemoveKey(Constants::RillwatchURLKey);
    }
    ServerController::Destroy();  // the address is taken when the client is made
    http->posts.clear();
    Rillwatch::doSendAnalytic(LogType::Error, "report");
    EXPECT_EQ(Rillwatch::SentReports().back().text, "report") << c.label;
    if (c.posted) {
      ASSERT_EQ(http->posts.size(), 1u) << c.label;
      EXPECT_EQ(http->posts[0].url, c.posted) << c.label;
    } else {
      EXPECT_TRUE(http->posts.empty()) << c.label;
    }
  }
}

TEST_F(RillwatchTest, RefusedStoredAddressIsNeitherPostedNorLogged) {
  ServerController::SetLaunchRillwatchURL("");
  // The marker in the path makes a log line that quotes the address easy to find. The check that
  // something was logged keeps the loop below from passing on an empty list.
  DatabaseManager::SetString(Constants::RillwatchURLKey, "file:///home/player/S3CR3T");
  ServerController::Destroy();
  Rillwatch::EnsureCreated();
  Rillwatch::doSendAnalytic(LogType::Error, "report");
  engine::MainThread::Drain();
  EXPECT_TRUE(http->posts.empty());
  ASSERT_FALSE(logged.empty());
  for (const auto& line : logged) EXPECT_EQ(line.message.find("S3CR3T"), std::string::npos) << line.message;
}

TEST(RillwatchAddress, ReportsGoOverHttpsOrToThisMachineOnly) {
  struct Case {
    const char* url;
    bool allowed;
  };
  // Any host will do over https, while plain http is allowed to localhost, the IPv6 loopback in
  // brackets, and a 127 address written as four decimal numbers of at most 255. Shortened and
  // hexadecimal forms are refused, as is a last number of 256. Letter case in the scheme and in
  // localhost does not matter. The host is what follows the @, so a loopback name placed before it
  // does not help. A bracket has to be closed, with no stray text after it, and a scheme without a
  // host is refused.
  const Case cases[] = {
      {"https://errors.example.com/q", true},
      {"HTTPS://errors.example.com:8443/q?key=1", true},
      {"http://127.0.0.1:8080/q", true},
      {"http://127.255.3.4/q", true},
      {"http://localhost/q", true},
      {"HTTP://LocalHost:9/q", true},
      {"http://[::1]:9/q", true},
      {"http://[::1]", true},
      {"http://user@127.0.0.1/q", true},
      {"http://errors.example.com/q", false},
      {"http://128.0.0.1/q", false},
      {"http://127.0.0.256/q", false},
      {"http://127.1/q", false},
      {"http://0x7f.0.0.1/q", false},
      {"http://127.0.0.1.example.com/q", false},
      {"http://localhost.example.com/q", false},
      {"http://127.0.0.1@errors.example.com/q", false},
      {"http://localhost:80@errors.example.com/q", false},
      {"http://[::2]/q", false},
      {"http://[::1/q", false},
      {"http://[::1]x/q", false},
      {"http://10.0.0.1/q", false},
      {"ftp://127.0.0.1/q", false},
      {"file:///home/player/queue", false},
      {"https://", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CVAnalyticsRequestDelegate::IsReportAddress(c.url), c.allowed) << c.url;
}

// Three reports, two sent directly and one by the log hook, give a single warning, because a
// transport warns once in its lifetime.
TEST_F(RillwatchTest, ReportsToAPlainHttpAddressElsewhereAreRefusedWithOneWarning) {
  struct Case {
    const char* label;
    const char* url;
  };
  const Case cases[] = {
      {"plain http", "http://errors.example.com/q?key=S3CR3T"},
      {"another scheme", "ftp://127.0.0.1/S3CR3T"},
  };
  for (const Case& c : cases) {
    engine::Engine::Reset();  // a fresh transport, which has not warned yet
    ServerController::SetLaunchRillwatchURL("");
    DatabaseManager::SetString(Constants::RillwatchURLKey, c.url);
    ServerController::Destroy();
    Rillwatch::EnsureCreated();
    // Cleared after the hook is made, so that only lines logged from the reports onward are
    // counted.
    logged.clear();
    http->posts.clear();
    Rillwatch::ClearSentReports();
    Rillwatch::doSendAnalytic(LogType::Error, "first report");
    Rillwatch::doSendAnalytic(LogType::Error, "second report");
    engine::Log::Exception("boom", "");
    engine::MainThread::Drain();
    EXPECT_TRUE(http->posts.empty()) << c.label;
    const auto warnings = std::count_if(logged.begin(), logged.end(),
                                        [](const auto& line) { return line.type == LogType::Warning; });
    EXPECT_EQ(warnings, 1) << c.label;
    for (const auto& line : logged) EXPECT_EQ(line.message.find("S3CR3T"), std::string::npos) << line.message;
    EXPECT_EQ(Rillwatch::SentReports().size(), 3u) << c.label << ": still recorded";
  }
  // A loopback address for tests still gets the reports.
  engine::Engine::Reset();
  ServerController::SetLaunchRillwatchURL("http://127.0.0.1:9/q");
  ServerController::Destroy();
  Rillwatch::EnsureCreated();
  http->posts.clear();
  Rillwatch::doSendAnalytic(LogType::Error, "report");
  ASSERT_EQ(http->posts.size(), 1u);
  EXPECT_EQ(http->posts[0].url, "http://127.0.0.1:9/q");
}

// The first report meets no hook and the second a hook alone. Neither can be posted, yet both are
// recorded, and so is the exception, which makes three.
TEST_F(RillwatchTest, WithoutTheTransportNothingIsPosted) {
  // No hook at all, as before the game scene.
  Rillwatch::doSendAnalytic(LogType::Error, "early report");
  // A hook whose object has no transport.
  engine::GameObject::Create("BareHook")->AddComponent<Rillwatch>();
  Rillwatch::doSendAnalytic(LogType::Error, "second report");
  engine::Log::Exception("boom", "");
  EXPECT_TRUE(http->posts.empty());
  EXPECT_EQ(Rillwatch::SentReports().size(), 3u);
  EXPECT_EQ(Dialogs(), 1) << "the dialog does not depend on the transport";
}

// A missing dialog controller and a missing registry are handled alike: the report is posted, and
// a log line takes the place of the dialog.
TEST_F(RillwatchTest, WithoutTheRegistryOrItsDialogsTheReportStillGoes) {
  struct Case {
    const char* label;
    bool keepRegistry;
  };
  for (const Case c : {Case{"no dialog controller", true}, Case{"no registry", false}}) {
    engine::Engine::Reset();  // a fresh hook: its one report is still to be used
    if (c.keepRegistry) {
      GameController::SharedInstance().infoController = nullptr;
    } else {
      GameController::SharedInstance().Destroy();
    }
    logged.clear();
    http->posts.clear();
    Rillwatch::EnsureCreated()->HandleLog("boom", "stack", LogType::Exception);
    EXPECT_EQ(http->posts.size(), 1u) << c.label;
    EXPECT_EQ(Dialogs(), 0) << c.label;
    EXPECT_TRUE(WasLogged("No UI dialog")) << c.label;
    EXPECT_EQ(GameController::HasSharedInstance(), c.keepRegistry) << "asking for the dialog makes no registry";
  }
}

// An exception and a direct report made on a worker thread both wait in the main-thread queue.
// Draining it posts them in the order they were made.
TEST_F(RillwatchTest, ExceptionsOfOtherThreadsAreHandledOnTheMainThread) {
  Rillwatch::EnsureCreated();
  std::thread worker([] {
    engine::Log::Exception("worker exception", "Worker.Run\n");
    Rillwatch::doSendAnalytic(LogType::Error, "worker report");
  });
  // Joined before the checks, so both items are queued by then and the empty list of posts is not
  // a matter of timing.
  worker.join();
  EXPECT_TRUE(http->posts.empty());
  EXPECT_EQ(Dialogs(), 0);
  engine::MainThread::Drain();
  ASSERT_EQ(http->posts.size(), 2u);
  EXPECT_EQ(Message(0)["log"], "Stack Trace: worker exception, Worker.Run\n");
  EXPECT_EQ(Message(1)["type"], "Client Error");
  EXPECT_EQ(Dialogs(), 1);
}

// The report hook outlives scene loads, and building its scene again adds no second one. The plain
// ExceptionHandler belongs to the scene and goes with it.
TEST_F(RillwatchTest, OneHookForTheRunAcrossSceneLoads) {
  engine::SceneManager::RegisterScene("Game", [] { game_scenes::BuildErrorHooks(); });
  engine::SceneManager::RegisterScene("Other", [] {});
  engine::SceneManager::LoadScene("Game");
  Frames().RunFrame(0.02);
  Rillwatch* hook = Rillwatch::Instance();
  ASSERT_NE(hook, nullptr);
  EXPECT_NE(hook->GetComponent<CVAnalyticsRequestDelegate>(), nullptr);
  EXPECT_EQ(Frames().FindObjectsOfType<ExceptionHandler>().size(), 1u);

  // The game scene again (a reload), then another scene: still the one hook.
  engine::SceneManager::LoadScene("Game");
  Frames().RunFrame(0.02);
  engine::SceneManager::LoadScene("Other");
  Frames().RunFrame(0.02);
  EXPECT_EQ(Rillwatch::Instance(), hook);
  EXPECT_EQ(Frames().FindObjectsOfType<Rillwatch>().size(), 1u);
  EXPECT_TRUE(Frames().FindObjectsOfType<ExceptionHandler>().empty()) << "the plain hook goes with its scene";

  // A second hook placed by hand is dropped, so an exception is still reported once.
  engine::GameObject::Create("Stray")->AddComponent<Rillwatch>();
  Frames().RunFrame(0.02);
  EXPECT_EQ(Frames().FindObjectsOfType<Rillwatch>().size(), 1u);
  engine::Log::Exception("boom", "");
  EXPECT_EQ(http->posts.size(), 1u);
  EXPECT_EQ(Dialogs(), 1);
}

TEST(ExceptionHandlerText, StackLinesAreJoinedWithArrows) {
  struct Case {
    const char* condition;
    const char* stack;
    const char* text;
  };
  // Each line break becomes an arrow, with a carriage return and line feed counting as one break,
  // so a stack that ends in a break ends in an arrow. The condition keeps its own line break even
  // when the stack is empty.
  const Case cases[] = {
      {"Boom", "Farm.Update\nEngine.Frame\n", "Boom\nFarm.Update<=Engine.Frame<="},
      {"Boom", "A\r\nB", "Boom\nA<=B"},
      {"Boom", "", "Boom\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExceptionHandler::DialogText(c.condition, c.stack), c.text) << c.stack;
}

// No Rillwatch is made in this test, so the exception reaches the plain handler alone: it asks for
// a dialog and posts nothing.
TEST_F(RillwatchTest, ExceptionHandlerShowsExceptionsOnly) {
  engine::GameObject::Create("Handler")->AddComponent<ExceptionHandler>();
  engine::Log::Warning("a warning");
  engine::Log::Error("an error");
  EXPECT_EQ(Dialogs(), 0);
  engine::Log::Exception("boom", "stack");
  EXPECT_EQ(Dialogs(), 1);
  EXPECT_TRUE(http->posts.empty()) << "only the report hook posts";

  // Without a dialog controller the exception passes with no dialog, and the count stays at 1.
  GameController::SharedInstance().infoController = nullptr;
  engine::Log::Exception("boom again", "stack");
  EXPECT_EQ(Dialogs(), 1);
}

}  // namespace
