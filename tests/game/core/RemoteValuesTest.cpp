// The remote-values holder over a fake remote-configuration service and the local one.

#include "game/core/RemoteValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/RemoteConfig.h"
#include "support/EngineFixture.h"

namespace {

// Puts a fake service and a switchable readiness check in place of the global ones, so each test
// decides when a fetch may start and how it ends.
class RemoteValuesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    config = std::make_shared<engine::FakeRemoteConfig>();
    engine::RemoteConfig::SetCurrent(config);
    // Kept because the check is static and outlives the fixture; TearDown puts it back.
    analyticsReady = RemoteValues::dependenciesResolved;
    // Captures the fixture, so it must not stay installed after the test. It reads resolved on
    // each call, which lets a test flip the answer between frames.
    RemoteValues::dependenciesResolved = [this] { return resolved; };
  }
  void TearDown() override {
    // The engine side closes while the fake service and the check are still installed. Draining
    // next keeps main-thread work of this test out of the following one, and only then are the
    // globals reset.
    EngineFixture::TearDown();
    engine::MainThread::Drain();
    RemoteValues::dependenciesResolved = analyticsReady;
    engine::RemoteConfig::SetCurrent(nullptr);
  }
  RemoteValues* MakeHolder() { return engine::GameObject::Create("RemoteValues")->AddComponent<RemoteValues>(); }
  // Keeps plain log lines in the order they were written and leaves out warnings and errors.
  std::vector<std::string> Infos() const {
    std::vector<std::string> out;
    for (const Logged& l : logged)
      if (l.type == engine::LogType::Log) out.push_back(l.message);
    return out;
  }
  bool HasInfo(const std::string& line) const {
    const auto infos = Infos();
    return std::find(infos.begin(), infos.end(), line) != infos.end();
  }

  std::shared_ptr<engine::FakeRemoteConfig> config;
  bool resolved = false;
  std::function<bool()> analyticsReady;
};

TEST_F(RemoteValuesTest, OneHolderFetchesOnceTheAnalyticsAreReady) {
  RemoteValues* holder = MakeHolder();
  EXPECT_EQ(RemoteValues::instance, holder);
  // Creating the holder registers the defaults but starts no fetch yet.
  EXPECT_EQ(config->calls, std::vector<std::string>{"SetDefaults"});
  EXPECT_EQ(config->defaults.size(), 3u);
  EXPECT_TRUE(HasInfo("Remote Values Initialize..."));

  // A second holder takes its own object away.
  engine::GameObject* second = engine::GameObject::Create("RemoteValues2");
  second->AddComponent<RemoteValues>();
  // The frame lets the second object's removal take effect before the object list is searched.
  Frames().RunFrame(1.0 / 30);
  EXPECT_EQ(RemoteValues::instance, holder);
  EXPECT_EQ(std::count(Frames().Objects().begin(), Frames().Objects().end(), second), 0);

  for (int i = 0; i < 5; ++i) Frames().RunFrame(1.0 / 30);
  EXPECT_EQ(config->WaitingFetches(), 0u);  // waits for the dependency check
  resolved = true;
  for (int i = 0; i < 3; ++i) Frames().RunFrame(1.0 / 30);
  // Three frames with the check answering true still give a single fetch, and its end is left to
  // the test.
  EXPECT_EQ(config->calls, (std::vector<std::string>{"SetDefaults", "FetchAsync(0)"}));
  EXPECT_TRUE(HasInfo("RemoteConfig::SplashScene: Fetching data"));
  EXPECT_FALSE(holder->isInitialized());

  // The defaults answer until fetched values are activated.
  EXPECT_EQ(holder->getRemoteValue("AdTimerCount").LongValue(), 3);
  EXPECT_TRUE(holder->getRemoteValue("EnableInterstitialAds").BooleanValue());
  EXPECT_TRUE(HasInfo("RemoteConfig::Getting Remote Value for Key: AdTimerCount Value:3"));
  // Fetched values stay invisible until activated, so the key answers 3 from the defaults before
  // the fetch ends and 7 afterwards.
  config->fetched = {{"AdTimerCount", std::int64_t(7)}};
  engine::RemoteConfigInfo success;
  success.lastFetchStatus = engine::RemoteFetchStatus::Success;
  config->EndFetch(engine::RemoteFetchTask::Completed, success);
  EXPECT_FALSE(holder->isInitialized());  // the end is handed to the main thread
  Frames().RunFrame(1.0 / 30);
  EXPECT_TRUE(holder->isInitialized());
  EXPECT_EQ(holder->getRemoteValue("AdTimerCount").LongValue(), 7);
  // Ten more frames show that a finished holder does not fetch again.
  for (int i = 0; i < 10; ++i) Frames().RunFrame(1.0 / 30);
  EXPECT_EQ(std::count(config->calls.begin(), config->calls.end(), "FetchAsync(0)"), 1);
}

// Every outcome is logged, only a success activates, and any end counts as initialised.
TEST_F(RemoteValuesTest, FetchOutcomesAreLogged) {
  struct Case {
    engine::RemoteFetchTask task;
    engine::RemoteFetchStatus status;
    engine::RemoteFetchFailure failure;
    const char* taskLine;
    const char* statusLine;  // the start of it
    bool activated;
  };
  const Case cases[] = {
      {engine::RemoteFetchTask::Canceled, engine::RemoteFetchStatus::Pending, engine::RemoteFetchFailure::None,
       "SplashScene: Fetch canceled.", "SplashScene: Latest Fetch call still pending.", false},
      {engine::RemoteFetchTask::Faulted, engine::RemoteFetchStatus::Failure, engine::RemoteFetchFailure::Throttled,
       "SplashScene: Fetch encountered an error.", "SplashScene: Fetch throttled until ", false},
      {engine::RemoteFetchTask::Faulted, engine::RemoteFetchStatus::Failure, engine::RemoteFetchFailure::Error,
       "SplashScene: Fetch encountered an error.", "SplashScene: Fetch failed for unknown reason", false},
      {engine::RemoteFetchTask::Completed, engine::RemoteFetchStatus::Success, engine::RemoteFetchFailure::None,
       "SplashScene: Fetch completed successfully!", "SplashScene: Remote data loaded and ready (last fetch time ",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statusLine);
    // Calls and log lines pile up across the loop, so both are emptied for the exact counts below
    // to hold for one case.
    config->calls.clear();
    logged.clear();
    // The status and failure reason are read from the service, while the task's outcome is passed
    // as an argument, so a case has to set both.
    config->info.lastFetchStatus = c.status;
    config->info.lastFetchFailureReason = c.failure;
    // This holder belongs to no game object, so nothing but FetchComplete acts on the service. The
    // recorded calls therefore hold no SetDefaults, and a success leaves just FetchAndActivate.
    RemoteValues holder;
    holder.FetchComplete(c.task);
    const auto infos = Infos();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0], std::string("RemoteConfig::") + c.taskLine);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The rest of the line, such as a fetch time, may vary.
    EXPECT_EQ(infos[1].rfind(std::string("RemoteConfig::") + c.statusLine, 0), 0u) << infos[1];
    EXPECT_EQ(config->calls == std::vector<std::string>{"FetchAndActivate"}, c.activated);
    EXPECT_TRUE(holder.isInitialized());
  }
}

TEST_F(RemoteValuesTest, TheLocalServiceSucceedsNextFrameWithTheDefaults) {
  // Clearing the fake makes the local service the current one.
  engine::RemoteConfig::SetCurrent(nullptr);
  resolved = true;
  RemoteValues* holder = MakeHolder();
  int frames = 0;
  // The limit of 10 ends the loop even if the holder never finishes; the check below then allows
  // at most 4 frames.
  while (!holder->isInitialized() && frames < 10) {
    Frames().RunFrame(1.0 / 30);
    ++frames;
  }
  EXPECT_TRUE(holder->isInitialized());
  EXPECT_LE(frames, 4);
  EXPECT_EQ(engine::RemoteConfig::Current().Info().lastFetchStatus, engine::RemoteFetchStatus::Success);
  EXPECT_EQ(holder->getRemoteValue("SessionCount").LongValue(), 2);
  // A key without a default or fetched value still gives an object back, one that reports having
  // no value.
  EXPECT_FALSE(holder->getRemoteValue("AdDelay").HasValue());
}

}  // namespace
