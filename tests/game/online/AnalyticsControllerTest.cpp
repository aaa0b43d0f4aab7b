/*
 * Runs the analytics events through a recording sink, or into a JSON lines file held in memory,
 * and checks what arrives under which sink name. An event with parameters makes three records, one
 * for the engine and two for Firebase, while a plain one makes a Firebase record only once the
 * dependency check has passed. That check finishes on its own, but its outcome takes effect only
 * when the main thread's queue is drained, so a test has to wait first and drain second. The
 * controller's state is static and outlives a test, so the fixture resets it on both sides of each
 * one.
 */
#include "game/online/AnalyticsController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "game/online/PushController.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Json;

class AnalyticsControllerTest : public EngineFixture {
 protected:
  // The engine's fixture comes first, then the controller's reset, and only then the replacements
  // for the store, the files and the sink. The empty store matters for the expected user data:
  // with no stored flags, the prestige answer must be "No".
  void SetUp() override {
    EngineFixture::SetUp();
    AnalyticsController::ResetForTests();
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    files = std::make_shared<engine::MemoryFiles>();
    engine::Files::SetCurrent(files);
    engine::Paths::SetDataFolder("/data");
    AnalyticsController::SetSink(sink);
  }
  // Runs in the opposite order to the set-up, so the controller is reset while this test's files
  // and store are still current.
  void TearDown() override {
    AnalyticsController::ResetForTests();
    engine::Files::SetCurrent(nullptr);
    engine::PreferencesStore::SetCurrent(nullptr);
    EngineFixture::TearDown();
  }
  // Starts the check with the chosen outcome and applies its posted result.
  void ResolveDependencies(std::string status) {
    // The status is captured by value, so the stored callable keeps its own copy after this
    // function has returned.
    AnalyticsController::SetDependencyCheck([status] { return status; });
    // Asking is what starts the check. The answer is ignored because the outcome cannot have been
    // applied yet.
    AnalyticsController::IsDependenciesResolved();
    AnalyticsController::WaitForDependencyCheck();
    // Without the drain the outcome stays queued, and plain events would go on reaching the engine
    // only.
    engine::MainThread::Drain();
  }
  // Returns the finished lines of the log in file order. A file that does not exist yet reads as
  // no lines, so tests can call this before the first flush.
  std::vector<std::string> Lines() {
    const auto text = files->TryReadText("/data/analytics.jsonl").value_or("");
    std::vector<std::string> lines;
    // Only text closed by a newline counts. For "a\nb\n" the start moves 0, 2, 4 and the search at
    // 4 ends the loop with two lines, while "a\nb" would give just "a".
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(text.substr(start, end - start));
    return lines;
  }

  std::shared_ptr<RecordingAnalyticsSink> sink = std::make_shared<RecordingAnalyticsSink>();
  std::shared_ptr<engine::MemoryFiles> files;
};

// The user data expected when no facts source is set and no flags are stored, with the event's own
// parameters merged in. A key present in both takes the value from extra.
Json UserData(Json extra = Json::object()) {
  Json data = {{"WoolLevel", "Level 0"},    {"ResearchLevel", "Level 0"}, {"TransportLevel", "Level 0"},
               {"PrestigeUsedLifetime", "No"}, {"ActivatedUser", "No"},     {"SheepCount", 0.0}};
  for (const auto& [k, v] : extra.items()) data[k] = v;
  return data;
}

// One call to the controller and the event it must produce. The name is compared exactly, so the
// blank at the end of "Monument_Level_Up " is part of the expectation.
struct ParamCase {
  const char* label;
  std::function<void()> call;
  std::string name;
  Json params;  // as the engine gets them
};

// The test neither sets a dependency check nor drains the main thread, yet it expects both
// Firebase records: events with parameters do not wait for the check as plain ones do.
TEST_F(AnalyticsControllerTest, ParameteredEventsGoToEngineAndTwiceToFirebase) {
  // The arguments differ within a call so that a mix-up shows. Research (3, 2, 5) must give a
  // common count of 3, an epic count of 2 and tier 5, and shearing centre (3, 4) must report only
  // the 4. The friend counts 0, 1 and 6 cover the three wordings.
  const std::vector<ParamCase> cases = {
      {"clicks", [] { AnalyticsController::SendClicksAnalytics(); }, "Clicks", {{"Clicks", 1}}},
      {"monument keeps its blank", [] { AnalyticsController::SendMonumentLevelUpAnalytics(7); },
       "Monument_Level_Up ", UserData({{"MonumentLevel", 7}})},
      {"shearing centre ignored", [] { AnalyticsController::SendShearingCenterBuiltAnalytics(3, 4); },
       "Build_Shearing_Center", {{"Level", "Level 4"}}},
      {"no friends", [] { AnalyticsController::SendFacebookFriendsPlayingAnalytics(0); }, "FB_Friends_Network",
       {{"Friends Connected", 0}, {"Friends Count", "0 Friends"}}},
      {"one friend", [] { AnalyticsController::SendFacebookFriendsPlayingAnalytics(1); }, "FB_Friends_Network",
       {{"Friends Connected", 1}, {"Friends Count", "1 Friend"}}},
      {"many friends", [] { AnalyticsController::SendFacebookFriendsPlayingAnalytics(6); }, "FB_Friends_Network",
       {{"Friends Connected", 6}, {"Friends Count", "5+ Friends"}}},
      {"interstitial", [] { AnalyticsController::SendForcedInterstitialAdImpressionAnalytics(12); },
       "Forced_Interstitial_AD", UserData({{"Impression", "WoolLvl12"}})},
      {"research", [] { AnalyticsController::SendResearchAnalytics(3, 2, 5); }, "Researches",
       {{"Epic_Count", 2}, {"Common_Count", 3}, {"Last_Unlocked_Tier", 5}}},
      {"trophy key", [] { AnalyticsController::TrophyCabnetTrophyAchieved("Gold", 3); }, "Trophy_Unlocked",
       {{"Gold", "WoolLvl3"}}},
      {"restore cloud", [] { AnalyticsController::SendSameUserRestoreProgressEvent(true); },
       "Same_User_Progress_Restore_GP", {{"Status", "RestoreCloud"}}},
      {"playfab failure", [] { AnalyticsController::SendplayfabGameLaunchAnalytics(false); },
       "Playfab_Login_Failure_GP", Json::object()},
      {"share reward", [] { AnalyticsController::SendShareUIEngagementAnalytics(9); }, "UI_Share_Reward",
       {{"Reward", "WoolLvl_9"}}},
      {"cross promotion", [] { AnalyticsController::SendCrossPromotionAnalytics(false); }, "Cross_Promotion",
       {{"Impression", 1}, {"Status", "Clicked"}}},
      {"orb building", [] { AnalyticsController::SendOrbBuildingConstructedAnalytics("Mill", 2); },
       "Orb_Building_Constructed", {{"Mill", 2}}},
      {"screen", [] { AnalyticsController::UIScreenAnalytics("UI_Silo"); }, "UI_Silo", UserData()},
      {"game quit", [] { AnalyticsController::GameQuit(); }, "Game_Quit", UserData()},
      {"base tutorial", [] { AnalyticsController::SendBaseBuildingTutorialCompleteAnalytics(); },
       "Base_Tutorial_Complete_GP", UserData()},
      {"download failed", [] { AnalyticsController::SendLiveOpsDownloadFailedAnalytics("K"); },
       "Live_Ops_Event_Health", {{"K", "Download Failed"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Leaves only this case's records in the sink, so the indices 0 to 2 below refer to them.
    sink->events.clear();
    c.call();
    // An assertion rather than an expectation, because the lines below index the three records
    // directly.
    ASSERT_EQ(sink->events.size(), 3u);
    EXPECT_EQ(sink->events[0].sink, "engine");
    EXPECT_EQ(sink->events[0].name, c.name);
    EXPECT_EQ(sink->events[0].params, c.params);
    EXPECT_EQ(sink->events[1].sink, "firebase");
    EXPECT_EQ(sink->events[1].name, c.name);
    EXPECT_EQ(sink->events[1].params, Json::object());
    EXPECT_EQ(sink->events[2].sink, "firebase");
    EXPECT_EQ(sink->events[2].name, c.name);
    // The loop below visits only the expected keys, so an additional one would go unnoticed
    // without this comparison of sizes.
    ASSERT_EQ(sink->events[2].params.size(), c.params.size());
    // Firebase gets every value as text. A count of 1 must arrive as "1", while a string is
    // compared as it is, since dumping it would add quotes.
    for (const auto& [key, value] : c.params.items())
      EXPECT_EQ(sink->events[2].params[key], value.is_string() ? value : Json(value.dump())) << key;
  }
}

TEST_F(AnalyticsControllerTest, UserDataReadsFactsAndStoredFlags) {
  engine::PreferencesStore::Current().SetInt(u"PrestigeDone", 2);
  engine::PreferencesStore::Current().SetInt(u"MusicKey", 0);
  AnalyticsController::SetUserFactsSource([] { return AnalyticsUserFacts{12, 3, 4, true, 250.5, "Rex"}; });
  AnalyticsController::GameLaunched();
  ASSERT_FALSE(sink->events.empty());
  EXPECT_EQ(sink->events[0].name, "Game_Open");
  EXPECT_EQ(sink->events[0].params,
            Json({{"WoolLevel", "Level 12"}, {"ResearchLevel", "Level 3"}, {"TransportLevel", "Level 4"},
                  {"PrestigeUsedLifetime", "Yes"}, {"ActivatedUser", "Yes"}, {"SheepCount", 250.5},
                  {"GameMusic", "OFF"}, {"GameSFX", "ON"}, {"Dragon_Selected", "Rex"}}));
}

TEST_F(AnalyticsControllerTest, PlainEventsReachFirebaseOnlyAfterThePassedCheck) {
  struct Case {
    const char* status;
    bool firebase;
  };
  for (const Case c : {Case{"available", true}, Case{"unavailable_other", false}}) {
    SCOPED_TRACE(c.status);
    // The outcome of the previous case lives in static state, so without this reset the second
    // case would begin with Firebase already open.
    AnalyticsController::ResetForTests();
    AnalyticsController::SetSink(sink);
    sink->events.clear();
    logged.clear();
    AnalyticsController::SetDependencyCheck([s = std::string(c.status)] { return s; });
    // The first event starts the check and, being plain, reaches the engine only.
    AnalyticsController::SendSplashViewAnalytics();
    ASSERT_EQ(sink->events.size(), 1u);
    EXPECT_EQ(sink->events[0].sink, "engine");
    EXPECT_EQ(sink->events[0].name, "OB1_FTU");
    // Waiting guarantees only that the check has finished, which makes the next expectation a real
    // test of the queue and not a matter of timing.
    AnalyticsController::WaitForDependencyCheck();
    EXPECT_FALSE(AnalyticsController::IsDependenciesResolved());  // not applied before the main thread drains
    engine::MainThread::Drain();
    EXPECT_EQ(AnalyticsController::IsDependenciesResolved(), c.firebase);
    sink->events.clear();
    AnalyticsController::SendTutorialCompleteAnalytics();
    // After "available" the plain event is recorded twice with the Firebase record last. After a
    // failed check the engine's record is the only one, so it is also the last.
    ASSERT_EQ(sink->events.size(), c.firebase ? 2u : 1u);
    EXPECT_EQ(sink->events.back().name, "Tutorial_Complete_GP");
    EXPECT_EQ(sink->events.back().sink, c.firebase ? "firebase" : "engine");
    // Only the newest log entry is looked at, and the test for an empty log has to come first
    // because back() needs an element.
    const bool errorLogged = !logged.empty() && logged.back().type == engine::LogType::Error &&
                             logged.back().message == "Could not resolve all Firebase dependencies: unavailable_other";
    EXPECT_EQ(errorLogged, !c.firebase);
  }
}

// The check is passed beforehand, so an empty sink shows that these calls are silent in themselves
// and not merely held back from Firebase. Both overloads have to accept a null name.
TEST_F(AnalyticsControllerTest, NullNameAndSilentOperationsSendNothing) {
  ResolveDependencies("available");
  AnalyticsController::SendAnalyticsToServer(nullptr);
  AnalyticsController::SendAnalyticsToServer(nullptr, Json{{"a", 1}});
  AnalyticsController::SourceGoldenWoolAnalytics(5, "Pack", "1");
  AnalyticsController::SendAdjustMarketOpenEvent();
  EXPECT_TRUE(sink->events.empty());
}

TEST_F(AnalyticsControllerTest, JsonlLinesGoOutAtFrameEndPauseAndQuit) {
  // With no sink set, the events go to analytics.jsonl in the data folder, which is what Lines
  // reads.
  AnalyticsController::SetSink(nullptr);
  ResolveDependencies("available");
  engine::GameObject::Create("Push")->AddComponent<PushController>();
  Frames().RunFrame(0.02);
  AnalyticsController::SendWoolLevelAnalytics(3);
  // The event is only buffered until the frame ends, so nothing may be in the file yet.
  EXPECT_TRUE(Lines().empty());
  Frames().RunFrame(0.02);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  const auto first = Json::parse(lines[0]);
  EXPECT_EQ(first["sink"], "engine");
  EXPECT_EQ(first["name"], "Wool_Level");
  EXPECT_EQ(first["params"], Json({{"Level", "Level 3"}}));
  EXPECT_TRUE(first["utc"].get<std::string>().ends_with("Z"));
  EXPECT_EQ(Json::parse(lines[2])["sink"], "firebase");

  AnalyticsController::SendClicksAnalytics();
  // No frame runs between the event and the pause, so the pause itself has to write the three new
  // lines, taking the total from 3 to 6.
  Frames().SetApplicationPaused(true);
  EXPECT_EQ(Lines().size(), 6u);
  EXPECT_EQ(Json::parse(Lines()[3])["params"], Json({{"Clicks", 1}}));
  // Index 5 is the second Firebase record of the clicks, where the count has become text. Index 3
  // is the engine's record with the number.
  EXPECT_EQ(Json::parse(Lines()[5])["params"], Json({{"Clicks", "1"}}));

  AnalyticsController::GameQuit();
  // Quitting must write what is still buffered. The three records of Game_Quit bring the file to 9
  // lines, the engine's at index 6.
  Frames().Quit();
  ASSERT_EQ(Lines().size(), 9u);
  EXPECT_EQ(Json::parse(Lines()[6])["name"], "Game_Quit");
}

// Two flushes fail in a row but only the first may warn. The records of both are given up rather
// than kept for a retry, so once writing works again the file holds just the three lines of the
// Stork event.
TEST_F(AnalyticsControllerTest, WriteFailureWarnsOnceAndDrops) {
  AnalyticsController::SetSink(nullptr);
  ResolveDependencies("available");
  files->SetFailWrites(true);
  AnalyticsController::SendClicksAnalytics();
  AnalyticsController::Flush();
  AnalyticsController::SendClicksAnalytics();
  AnalyticsController::Flush();
  int warnings = 0;
  // The comparison adds 1 for a warning and 0 for any other entry.
  for (const auto& l : logged) warnings += l.type == engine::LogType::Warning;
  EXPECT_EQ(warnings, 1);
  files->SetFailWrites(false);
  AnalyticsController::SendStorkAnalytics(1);
  AnalyticsController::Flush();
  ASSERT_EQ(Lines().size(), 3u);  // the dropped clicks do not come back
  EXPECT_EQ(Json::parse(Lines()[0])["name"], "Stork");
}

}  // namespace
