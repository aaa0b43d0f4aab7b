// The client against the real back end on loopback: the HTTP transport, the engine's
// downloads and the disk, with the published fixtures.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/net/BackendTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/CryptoString.h"
#include "game/core/DatabaseManager.h"
#include "game/core/MetaLoader.h"
#include "game/offers/IAPTransactionController.h"
#include "game/online/ServerController.h"
#include "game/ui/Language.h"
#include "server/Admin.h"
#include "support/EngineFixture.h"
#include "tests/server/ServerFixture.h"

namespace {

namespace fs = std::filesystem;

// Starts the real client against a server running in the same process and checks what ends up on
// disk, in the preferences and in the server's log. Publish and the catalogue call fill the
// server's store directly, then StartOnce builds a new client and runs frames until it reports an
// outcome. The server, preferences and device are fixture members that outlive a client, so a
// second StartOnce in one test behaves like the same device starting again.
fs::path Fixture(const char* name) { return fs::path(MARROWBY_SCENARIOS_DIR).parent_path() / "data" / "backend" / name; }

// An empty component, there because a start is handed a component as its host.
class LoadingHost : public engine::Component {};

class ServerControllerLoopbackTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::PreferencesStore::SetCurrent(store);
    engine::Device::SetCurrent(device);
    device->SetInternetReachable(true);
    engine::BackendTransport::SetCurrent(std::make_shared<engine::HttpBackendTransport>());
    // A client left by an earlier test goes before the backend is chosen, so the next one is
    // created against this server's address.
    ServerController::Destroy();
    ServerController::SetBackend(ServerController::Backend::Url, server.Url());
    // A cached file from an earlier run could pass for a fresh download, so both are removed here
    // and again in TearDown.
    fs::remove(MetaLoader::GetPathForDownloadMeta());
    fs::remove(Language::GetPathForDownloadedLanguageFile());
  }
  void TearDown() override {
    ServerController::Destroy();
    ServerController::SetBackend(ServerController::Backend::Offline);
    EngineFixture::TearDown();
    // Empties the main-thread queue once the client and scene are gone, but before the transport,
    // device and preferences are taken away.
    engine::MainThread::Drain();
    engine::BackendTransport::SetCurrent(nullptr);
    engine::Device::SetCurrent(nullptr);
    engine::PreferencesStore::SetCurrent(nullptr);
    fs::remove(MetaLoader::GetPathForDownloadMeta());
    fs::remove(Language::GetPathForDownloadedLanguageFile());
  }

  // Puts a fixture file into the server's store under the title key and returns the path from the
  // JSON report, which the client is later expected to have stored. EXPECT is used because ASSERT
  // cannot return from a function with a result.
  std::string Publish(const char* file, const char* titleKey) {
    std::ostringstream out, err;
    EXPECT_EQ(server::AdminPublish(server.Store(), Fixture(file).string(), titleKey, out, err), 0) << err.str();
    return engine::Json::parse(out.str()).at("path").get<std::string>();
  }

  // One start on a fresh client, frames on the engine clock while the answers come in real
  // time; the outcome ("success", "error", or "none" when the bound ran out).
  std::string StartOnce() {
    ServerController::Destroy();
    LoadingHost* host = engine::GameObject::Create("Loading")->AddComponent<LoadingHost>();
    std::string outcome = "none";
    ServerController::SharedInstance().Create([&] { outcome = "success"; }, [&] { outcome = "error"; }, {}, host);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Each pass sleeps at least 2 ms and moves the engine on by 20 ms, so engine time runs up to
    // ten times as fast as real time. 20,000 passes need at least 40 s, so the 30 s limit ends a
    // stuck start first.
    for (int frame = 0; frame < 20000 && outcome == "none" && std::chrono::steady_clock::now() < limit; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frames().RunFrame(0.02);
    }
    // The catalogue may still be on its way; it ends by the transport's time-out.
    for (int frame = 0; frame < 5000 && ServerController::SharedInstance().InFlight() > 0 &&
                        std::chrono::steady_clock::now() < limit;
         ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frames().RunFrame(0.02);
    }
    return outcome;
  }

  // Counts log lines that contain the text, so a line naming it twice counts once. The log covers
  // the whole test; compare with an earlier count to measure a single start.
  int Requests(const std::string& op) {
    int count = 0;
    for (const auto& line : server.LogLines()) count += line.find(op) != std::string::npos;
    return count;
  }

  servertest::TempDir dir;
  // Declared after the folder it keeps its database in, so it is built later and destroyed
  // earlier.
  servertest::InProcessServer server{dir / "backend.db"};
  std::shared_ptr<engine::MemoryPreferencesStore> store = std::make_shared<engine::MemoryPreferencesStore>();
  std::shared_ptr<engine::FakeDevice> device = std::make_shared<engine::FakeDevice>();
};

TEST_F(ServerControllerLoopbackTest, TheStartCachesThePublishedFilesOnceAndTakesTheCatalogue) {
  const std::string metaPath = Publish("metaData-published.txt", "MetaDataPathAndriod");
  const std::string languagePath = Publish("LanguageFile-published.txt", "LanguageFilePath");
  std::ostringstream err;
  // The price is in cents: 499 here is the 4.99 expected from the price controller below.
  ASSERT_EQ(server::AdminCatalogueSet(server.Store(), "com.ardenvale.gems1", 499, err), 0) << err.str();

  ASSERT_EQ(StartOnce(), "success");
  ServerController& client = ServerController::SharedInstance();
  EXPECT_EQ(client.PlayFabID().size(), engine::backend::kPlayFabIdDigits);
  EXPECT_EQ(client.InFlight(), 0u);
  const std::string table = servertest::ReadText(Fixture("metaData-published.txt"));
  // The table is encrypted on disk and must be decrypted to compare, while the language file is
  // stored as it was served.
  EXPECT_EQ(CryptoString::Decrypt(servertest::ReadText(MetaLoader::GetPathForDownloadMeta())), table);
  EXPECT_EQ(servertest::ReadText(Language::GetPathForDownloadedLanguageFile()),
            servertest::ReadText(Fixture("LanguageFile-published.txt")));
  // These stored paths are what the next start compares with the published ones to decide whether
  // to download.
  EXPECT_EQ(DatabaseManager::GetString("GameMetaFileHashMineKey", ""), metaPath);
  EXPECT_EQ(DatabaseManager::GetString("GameLanguageFilePathMineKey", ""), languagePath);
  IAPTransactionController prices;
  client.HandOnCatalogue(prices);
  EXPECT_FLOAT_EQ(prices.GetAmountInUSD("com.ardenvale.gems1"), 4.99f);
  // A copy, because the next StartOnce destroys the client that the reference above points to.
  const std::string firstAccount = client.PlayFabID();

  // The next start asks for no file: the published paths are the stored ones.
  const int asked = Requests("GetContentDownloadUrl");
  // One request for each of the two published files.
  EXPECT_EQ(asked, 2);
  ASSERT_EQ(StartOnce(), "success");
  EXPECT_EQ(Requests("GetContentDownloadUrl"), asked);
  EXPECT_EQ(ServerController::SharedInstance().PlayFabID(), firstAccount) << "the device keeps its account";
  for (const auto& line : server.LogLines())
    EXPECT_EQ(line.find(device->identifier), std::string::npos) << "the device id in the server's log: " << line;
}

}  // namespace
