// The game against a local back end, as outside checks see it: marrowby-backend serves a
// fresh database on a free loopback port, scripted headless runs play against it with a
// platform account (its password in the environment only), and the JSON lines tell what
// the client did. Every server is a child of the test and is stopped whatever happens.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Crypto.h"
#include "engine/platform/Paths.h"
#include "game/core/CryptoString.h"
#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"
#include "tests/engine/platform/PlatformTestFolders.h"
#include "tests/server/ServerFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using scenario::ScenarioRun;

constexpr const char* kNow = "--now 2030-01-01T00:00:00Z";
constexpr const char* kAccount = "farmer1";
// A test account's password: it reaches the runs through their environment alone.
constexpr const char* kPassword = "meadow-gate-4711";

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A loopback port that nothing listens on: bound once, then let go.
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ::close(fd);
  return ntohs(address.sin_port);
}

// A loopback listener that takes connections into its queue and never answers.
class SilentListener {
 public:
  SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(fd_, 64), 0);
    EXPECT_EQ(::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length), 0);
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() { ::close(fd_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// marrowby-backend serving a fresh store (T/backend.db, or a schema of its own on the
// tests' PostgreSQL server) on a free loopback port, and its admin commands.
class LocalBackend {
 public:
  explicit LocalBackend(servertest::StoreKind kind) : database_(kind, dir_ / "") {}
  bool Ready() const { return database_.Ready(); }
  void Start() { served_ = std::make_unique<servertest::ServedChild>(database_.Spec(), dir_ / "server.log"); }
  // SIGTERM, then the exit; the child is killed at the latest when the backend goes.
  void Stop() {
    if (!served_) return;
    served_->Process().Signal(SIGTERM);
    EXPECT_EQ(served_->Process().Wait(), 0);
    served_.reset();
  }
  std::string Url() const { return served_ ? served_->Url() : std::string(); }
  std::string ServerLog() const { return servertest::ReadText(dir_ / "server.log"); }
  nlohmann::json Admin(const std::vector<std::string>& args) {
    const auto [code, out] = servertest::AdminOn(database_.Spec(), args, dir_ / "admin.log");
    EXPECT_EQ(code, 0) << out << servertest::ReadText(dir_ / "admin.log");
    return nlohmann::json::parse(out, nullptr, false);
  }

 private:
  servertest::TempDir dir_;
  servertest::TestDatabase database_;
  std::unique_ptr<servertest::ServedChild> served_;
};

class BackendScenario : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const fs::path& folder : folders_) fs::remove_all(folder);
  }
  // A fresh data folder of this test, removed afterwards; with the tutorial done and the
  // test's own values.
  fs::path Folder(const std::string& name, const std::function<void()>& values = {}) {
    fs::path folder = scenario::ScratchFolder("backend-" + name);
    fs::remove_all(folder);
    folders_.push_back(folder);
    scenario::SeedStore(folder, values);
    return folder;
  }
  ScenarioRun Play(const std::string& script, const fs::path& folder, const std::string& url) {
    // In this process's environment only while the run plays; the run inherits it.
    platformtest::ScopedEnv password("MARROWBY_PLATFORM_PASSWORD", kPassword);
    return scenario::Play(script, folder,
                          "--backend " + url + " --platform-account " + kAccount + " " + std::string(kNow));
  }

  // The first device's two launches (backend_first_launch, then a relaunch): checks them and
  // gives back the last state line.
  ordered_json FirstDevice(LocalBackend& backend, const fs::path& folder) {
    const ScenarioRun run = Play("backend_first_launch.txt", folder, backend.Url());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    if (run.states.size() != 5u) {
      ADD_FAILURE() << run.out;
      return {};
    }
    const auto& started = run.states[0]["backend"];
    EXPECT_EQ(started["mode"], "url");
    EXPECT_EQ(started["loading"], "completed");
    EXPECT_EQ(started["signIn"], "Completed");
    const std::string device = started["playFabId"];
    EXPECT_EQ(device.size(), 16u) << started;
    EXPECT_EQ(started["account"], device);
    EXPECT_EQ(started["gate"], false);
    EXPECT_EQ(started["inFlight"], 0);

    // Half a minute on, nothing was backed up: the player has not signed in.
    EXPECT_EQ(run.states[1]["backend"]["backups"]["sent"], 0) << run.states[1]["backend"];

    // Signed in from the menu: a new platform account, the gate open.
    const auto& signedIn = run.states[2]["backend"];
    EXPECT_EQ(signedIn["platformSignedIn"], true) << signedIn;
    const std::string platform = signedIn["account"];
    EXPECT_EQ(platform.size(), 16u) << signedIn;
    EXPECT_NE(platform, device);
    EXPECT_EQ(signedIn["gate"], true);
    EXPECT_EQ(signedIn["inFlight"], 0);

    // The 30-second timer backed the farm up to it.
    EXPECT_GE(run.states[3]["backend"]["backups"]["ok"].get<int>(), 1) << run.states[3]["backend"];
    EXPECT_EQ(run.states[3]["backend"]["backups"]["failed"], 0);

    EXPECT_EQ(backend.Admin({"stats"})["accounts"], 2);
    // The password reached the back end and nothing else: not the server's log, the run's
    // output or any file of the data folder.
    EXPECT_EQ(backend.ServerLog().find(kPassword), std::string::npos);
    EXPECT_EQ(run.out.find(kPassword), std::string::npos);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file()) EXPECT_EQ(ReadBytes(entry.path()).find(kPassword), std::string::npos) << entry.path();

    // The next launch lands on the platform account (the device is linked to it), signs in
    // by itself and opens the gate without asking anything.
    const ScenarioRun again = Play("backend_relaunch.txt", folder, backend.Url());
    EXPECT_EQ(again.exitCode, 0) << again.out;
    if (again.states.empty()) {
      ADD_FAILURE() << again.out;
      return {};
    }
    const auto& relaunched = again.states[0];
    EXPECT_EQ(relaunched["backend"]["playFabId"], platform) << relaunched["backend"];
    EXPECT_EQ(relaunched["backend"]["platformSignedIn"], true);
    EXPECT_EQ(relaunched["backend"]["gate"], true);
    EXPECT_EQ(relaunched["ui"]["views"], nlohmann::json::array());
    return again.states.back();
  }

  std::vector<fs::path> folders_;
};

// The scenarios that need a server run on each of its stores: the game sees no difference.
class BackendScenarioOnStore : public BackendScenario, public ::testing::WithParamInterface<servertest::StoreKind> {};

INSTANTIATE_TEST_SUITE_P(Stores, BackendScenarioOnStore,
                         ::testing::Values(servertest::StoreKind::Sqlite, servertest::StoreKind::Postgres),
                         servertest::StoreKindName);

void SeedRichFarm() {
  DatabaseManager::SetDouble("TotalCash", 1'000'000);
  DatabaseManager::SetDouble("TotalCashOverLifeTime", 1'000'000);
  DatabaseManager::SetDouble("GoldenWoolNew", 50);
}

TEST_P(BackendScenarioOnStore, AFirstLaunchSignsInLinksAndBacksUp) {
  LocalBackend backend(GetParam());
  ASSERT_TRUE(backend.Ready());
  backend.Start();
  FirstDevice(backend, Folder("a", SeedRichFarm));
  backend.Stop();
}

TEST_P(BackendScenarioOnStore, ASecondDeviceRestoresTheFirstDevicesFarm) {
  LocalBackend backend(GetParam());
  ASSERT_TRUE(backend.Ready());
  backend.Start();
  const ordered_json left = FirstDevice(backend, Folder("a", SeedRichFarm));
  ASSERT_FALSE(left.empty());

  const fs::path b = Folder("b");
  const ScenarioRun run = Play("backend_second_device.txt", b, backend.Url());
  ASSERT_EQ(run.states.size(), 3u) << run.out;
  const auto& asked = run.states[0];
  EXPECT_NE(std::find(asked["ui"]["views"].begin(), asked["ui"]["views"].end(), "DialogView"), asked["ui"]["views"].end())
      << asked["ui"];
  const auto& restored = run.states[1];
  for (const char* figure : {"cash", "goldenWool", "houseLevels", "vehicles", "silos"})
    EXPECT_EQ(restored[figure], left[figure]) << figure;
  EXPECT_EQ(restored["backend"]["restoredAtStart"], true) << restored["backend"];
  EXPECT_EQ(restored["backend"]["playFabId"], left["backend"]["playFabId"]);

  const ScenarioRun again = Play("backend_relaunch.txt", b, backend.Url());
  ASSERT_FALSE(again.states.empty()) << again.out;
  EXPECT_EQ(again.states[0]["backend"]["restoredAtStart"], false) << again.states[0]["backend"];
  backend.Stop();
}

// What the back end publishes in these runs.
fs::path BackendData() { return fs::path(MARROWBY_SCENARIOS_DIR).parent_path() / "data" / "backend"; }

TEST_P(BackendScenarioOnStore, APublishedTableIsDownloadedCachedAndKept) {
  LocalBackend backend(GetParam());
  ASSERT_TRUE(backend.Ready());
  // The built-in table with one cost changed, and a language file.
  const fs::path table = BackendData() / "metaData-published.txt";
  const fs::path language = BackendData() / "LanguageFile-published.txt";
  const auto meta = backend.Admin({"publish", table.string(), "--title-key", "MetaDataPathAndriod"});
  const auto texts = backend.Admin({"publish", language.string(), "--title-key", "LanguageFilePath"});
  backend.Start();

  const fs::path folder = Folder("table");
  const ScenarioRun run = Play("backend_published_table.txt", folder, backend.Url());
  ASSERT_FALSE(run.states.empty()) << run.out;
  const auto& got = run.states[0]["backend"];
  EXPECT_EQ(got["loading"], "completed") << got;
  EXPECT_EQ(got["files"]["meta"], meta["path"]);
  EXPECT_EQ(got["files"]["language"], texts["path"]);
  EXPECT_EQ(got["tables"]["source"], "downloaded");
  std::set<std::string> keys(got["titleKeys"].begin(), got["titleKeys"].end());
  EXPECT_EQ(keys, (std::set<std::string>{"LanguageFilePath", "MetaDataPathAndriod"})) << got["titleKeys"];
  const std::string md5 = engine::Crypto::Md5Hex(ReadBytes(table));
  EXPECT_EQ(got["tables"]["md5"], md5);
  // The cache holds the table enciphered, the language file as published.
  EXPECT_EQ(CryptoString::Decrypt(ReadBytes(folder / "cache" / "metaData.txt")), ReadBytes(table));
  EXPECT_EQ(ReadBytes(folder / "cache" / "LanguageFile.tsv"), ReadBytes(language));

  // Without the server the cached copy still serves.
  backend.Stop();
  const ScenarioRun offline = Play("backend_published_table.txt", folder, "http://127.0.0.1:" + std::to_string(ClosedPort()));
  ASSERT_FALSE(offline.states.empty()) << offline.out;
  EXPECT_EQ(offline.states[0]["backend"]["loading"], "failed");
  EXPECT_EQ(offline.states[0]["backend"]["tables"]["source"], "downloaded");
  EXPECT_EQ(offline.states[0]["backend"]["tables"]["md5"], md5);

  // A new publish replaces the cache at the next launch.
  const fs::path next = engine::Paths::SourceAssetsFolder() / "Files" / "metaData.txt";
  const auto republished = backend.Admin({"publish", next.string(), "--title-key", "MetaDataPathAndriod"});
  backend.Start();
  const ScenarioRun later = Play("backend_published_table.txt", folder, backend.Url());
  ASSERT_FALSE(later.states.empty()) << later.out;
  EXPECT_EQ(later.states[0]["backend"]["files"]["meta"], republished["path"]);
  EXPECT_EQ(later.states[0]["backend"]["tables"]["source"], "downloaded");
  EXPECT_EQ(later.states[0]["backend"]["tables"]["md5"], engine::Crypto::Md5Hex(ReadBytes(next)));
  backend.Stop();
}

// A back end that is down and one that never answers: the start fails by itself, neither
// abandoned by the loading scene's limit nor left with calls in flight.
TEST_F(BackendScenario, AnUnreachableOrSilentBackEndFailsTheStartOnItsOwn) {
  SilentListener silent;
  const struct {
    const char* script;
    std::string url;
  } cases[] = {
      {"backend_down.txt", "http://127.0.0.1:" + std::to_string(ClosedPort())},
      {"backend_slow.txt", silent.Url()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const fs::path folder = Folder(fs::path(c.script).stem().string());
    const ScenarioRun run = Play(c.script, folder, c.url);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    ASSERT_FALSE(run.states.empty()) << run.out;
    const auto& backend = run.states[0]["backend"];
    EXPECT_EQ(backend["mode"], "url");
    EXPECT_EQ(backend["loading"], "failed") << backend;
    EXPECT_EQ(backend["signIn"], "Failed");
    EXPECT_EQ(backend["inFlight"], 0);
    EXPECT_EQ(backend["playFabId"], "");
    const auto failures = scenario::AnalyticsLines(folder, "Playfab_Login_Failure_GP");
    const auto engineLines = failures.find({"engine", false});
    EXPECT_TRUE(engineLines != failures.end() && engineLines->second == 1) << "the launch event, once";
    EXPECT_EQ(scenario::AnalyticsLines(folder, "Playfab_Login_Success_GP").size(), 0u);
  }
}

}  // namespace
