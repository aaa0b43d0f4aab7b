// Live-ops offers played through scripted headless runs: an offer dropped into the inbox
// shows, is claimed from its view, tunes the boosts' cost, leads into the Boost tab and ends;
// an offer without pictures waits out its image wait; a refused one is moved aside; and a
// relaunch restores a claimed offer the same day and resets it the next.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/ScenarioRun.h"
#include "tests/server/ServerFixture.h"

namespace fs = std::filesystem;

namespace {

// Plays scripted offers on a scratch data folder, then checks three traces of each run: the
// printed states, the LiveOps folder a message ended in, and the analytics log. Most tests put
// files into the inbox with Seed before the launch; the last one publishes them on a local back
// end instead. States are read by index, so the checks depend on the order in which each script
// prints them. Relaunches reuse the same folder, which is how a claim carries over from one run to
// the next.
const fs::path kMessages = fs::path(MARROWBY_SCENARIOS_DIR).parent_path() / "data" / "liveops";
// The common launch time. The relaunch test sets its own clocks against it: half an hour later,
// and exactly one day later.
constexpr const char* kNow = "--now 2030-01-01T10:00:00Z";

class LiveOpsScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("liveops");
  // The messages' days and closing times are UTC: the runs read their clock in UTC.
  void SetUp() override {
    // The old value is copied before setenv replaces it, since the pointer from getenv may not
    // outlive the change.
    if (const char* tz = std::getenv("TZ")) zone = tz;
    ::setenv("TZ", "UTC", 1);
    // Clears what an aborted earlier run may have left, and has to come before the seeding, which
    // writes into the same folder.
    fs::remove_all(data);
    scenario::SeedTutorialDone(data);
  }
  void TearDown() override {
    fs::remove_all(data);
    // An empty TZ and a missing one are different settings, so a variable that was not there is
    // removed again, not set to "".
    if (zone)
      ::setenv("TZ", zone->c_str(), 1);
    else
      ::unsetenv("TZ");
  }
  // The caller's TZ; without a value when the variable was not set.
  std::optional<std::string> zone;

  // Drops the files into the data folder's inbox.
  void Seed(const std::vector<std::string>& files) {
    fs::create_directories(data / "LiveOps" / "inbox");
    // copy_file throws when the target exists, so a file can be seeded only once while it still
    // lies in the inbox.
    for (const std::string& file : files) fs::copy_file(kMessages / file, data / "LiveOps" / "inbox" / file);
  }
  bool In(const char* folder, const char* file) const { return fs::exists(data / "LiveOps" / folder / file); }

  // The engine sink's events of a name, their parameters one object each.
  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> params;
    // One sink is picked so that an event recorded by several sinks counts once. An entry without
    // a sink or a name falls back to "" and is passed over.
    for (const auto& event : scenario::AnalyticsEvents(data))
      if (event.value("sink", "") == "engine" && event.value("name", "") == name) params.push_back(event["params"]);
    return params;
  }
  // The status is looked up as a parameter's key, not its value: a failure has the key "Event
  // Failed" with its cause as the value.
  bool HealthSent(const std::string& status) const {
    for (const auto& params : Events("Live_Ops_Event_Health"))
      if (params.contains(status)) return true;
    return false;
  }

  // Boosts whose price is not a number are skipped, so a position in the list is not a boost's
  // index. Two lists can be compared only when the same boosts are priced in both states.
  static std::vector<double> BoostPrices(const nlohmann::ordered_json& state) {
    std::vector<double> prices;
    for (const auto& boost : state["boosts"])
      if (boost["price"].is_number()) prices.push_back(boost["price"].get<double>());
    return prices;
  }
};

TEST_F(LiveOpsScenario, AnOfferShowsIsClaimedTunesTheBoostsLeadsToTheirTabAndEnds) {
  Seed({"boost_cost.json", "boost_cost-cover.png", "boost_cost-icon.png"});
  const scenario::ScenarioRun run = scenario::Play("liveops_offer.txt", data, kNow);
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_GE(run.states.size(), 5u);

  const auto& shown = run.states[0]["liveOps"];
  EXPECT_TRUE(shown["available"]) << shown.dump();
  EXPECT_FALSE(shown["claimed"]);
  EXPECT_EQ(shown["kind"], "Boost_Cost_Event");
  EXPECT_EQ(shown["display"], "EventMultiplier");
  EXPECT_EQ(shown["expiry"], 120);
  EXPECT_TRUE(shown["icon"]);
  EXPECT_DOUBLE_EQ(shown["multiplier"].get<double>(), 1.0) << "an offer tunes nothing before its claim";
  // From here on the folders and the log are read as the finished run left them, not as they were
  // at the first state.
  EXPECT_TRUE(In("done", "boost_cost.json"));
  EXPECT_FALSE(In("inbox", "boost_cost.json"));
  EXPECT_TRUE(HealthSent("Event Queued"));
  EXPECT_TRUE(HealthSent("Event Valid"));
  EXPECT_FALSE(HealthSent("Event Failed")) << "the pictures came with the message";
  EXPECT_EQ(Events("Live_Ops_Event_Impression").size(), 1u);

  EXPECT_EQ(run.states[1]["ui"]["views"], nlohmann::ordered_json::array({"LiveOpsMessageView"}));

  const auto& claimed = run.states[2];
  EXPECT_TRUE(claimed["liveOps"]["claimed"]);
  EXPECT_DOUBLE_EQ(claimed["liveOps"]["multiplier"].get<double>(), 0.5);
  const std::vector<double> before = BoostPrices(run.states[0]), during = BoostPrices(claimed);
  // Has to stop the test on a mismatch, because the loop below indexes both lists by the length of
  // the first. As an example of the rounding, a price of 25 would become floor(12.5) = 12.
  ASSERT_EQ(before.size(), during.size());
  // Half the price, in whole golden wool.
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_DOUBLE_EQ(during[i], std::floor(before[i] * 0.5)) << "boost " << i;
  EXPECT_EQ(Events("Live_Ops_Event_Engagement").size(), 1u);

  const auto& closed = run.states[3];
  EXPECT_EQ(closed["ui"]["views"], nlohmann::ordered_json::array());
  EXPECT_EQ(closed["ui"]["tab"], 1) << "the first close after the claim opens the Boost tab";

  const auto& ended = run.states[4];
  EXPECT_FALSE(ended["liveOps"]["available"]);
  EXPECT_EQ(ended["liveOps"]["kind"], "none");
  EXPECT_DOUBLE_EQ(ended["liveOps"]["multiplier"].get<double>(), 1.0);
  EXPECT_FALSE(ended["liveOps"]["icon"]);
  // Exact equality shows that the prices are not rebuilt from the rounded ones: 12 doubled would
  // give 24, not 25.
  EXPECT_EQ(BoostPrices(ended), before);
}

TEST_F(LiveOpsScenario, WithoutPicturesTheOfferShowsWhenTheImageWaitIsOver) {
  Seed({"boost_cost.json"});
  const scenario::ScenarioRun run = scenario::Play("liveops_offer_waiting.txt", data, kNow);
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_GE(run.states.size(), 2u);
  EXPECT_FALSE(run.states[0]["liveOps"]["available"]);
  EXPECT_FALSE(run.states[0]["liveOps"]["icon"]);
  EXPECT_TRUE(In("done", "boost_cost.json")) << "accepted, waiting for its pictures";

  const auto& shown = run.states[1]["liveOps"];
  EXPECT_TRUE(shown["available"]) << shown.dump();
  // True although no picture was seeded, so this flag does not prove that a picture arrived.
  EXPECT_TRUE(shown["icon"]);
  EXPECT_EQ(shown["expiry"], 120);
  bool downloadFailed = false;
  // A run sends several health events; those without the "Event Failed" key yield "" and leave the
  // result as it was.
  for (const auto& params : Events("Live_Ops_Event_Health"))
    downloadFailed = downloadFailed || params.value("Event Failed", "") == "Download Failed";
  EXPECT_TRUE(downloadFailed);
}

TEST_F(LiveOpsScenario, ARefusedMessageIsMovedAsideAndNothingShows) {
  Seed({"refused_event_type.json"});
  // The same script brings up an accepted offer in the test before, so it runs long enough for one
  // to have shown.
  const scenario::ScenarioRun run = scenario::Play("liveops_offer_waiting.txt", data, kNow);
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_GE(run.states.size(), 2u);
  EXPECT_TRUE(In("rejected", "refused_event_type.json"));
  EXPECT_FALSE(In("inbox", "refused_event_type.json"));
  for (const auto& state : run.states) {  // the last is the closing report
    EXPECT_FALSE(state["liveOps"]["available"]);
    EXPECT_EQ(state["liveOps"]["kind"], "none");
  }
  EXPECT_FALSE(HealthSent("Event Queued"));
}

TEST_F(LiveOpsScenario, AClaimedOfferIsRestoredTheSameDayAndResetTheNext) {
  Seed({"boost_cost.json", "boost_cost-cover.png", "boost_cost-icon.png"});
  // The pictures are seeded too, so the offer is there to be claimed without the image wait. This
  // run's two states give the normal and the tuned prices that both relaunches are compared with.
  const scenario::ScenarioRun claim = scenario::Play("liveops_offer_claim.txt", data, kNow);
  ASSERT_EQ(claim.exitCode, 0);
  ASSERT_GE(claim.states.size(), 2u);
  ASSERT_TRUE(claim.states[1]["liveOps"]["claimed"]);
  const std::vector<double> normal = BoostPrices(claim.states[0]), tuned = BoostPrices(claim.states[1]);

  const scenario::ScenarioRun sameDay = scenario::Play("liveops_offer_relaunch.txt", data, "--now 2030-01-01T10:30:00Z");
  ASSERT_EQ(sameDay.exitCode, 0);
  ASSERT_GE(sameDay.states.size(), 1u);
  const auto& restored = sameDay.states[0]["liveOps"];
  EXPECT_TRUE(restored["available"]) << restored.dump();
  EXPECT_TRUE(restored["claimed"]);
  EXPECT_EQ(restored["kind"], "Boost_Cost_Event");
  EXPECT_DOUBLE_EQ(restored["multiplier"].get<double>(), 0.5);
  EXPECT_TRUE(restored["icon"]);
  // The clock is 30 minutes further on, so less time must remain than at the claim: a restored
  // offer doesn't start its time afresh.
  EXPECT_LT(restored["expiry"].get<int>(), claim.states[1]["liveOps"]["expiry"].get<int>());
  EXPECT_EQ(BoostPrices(sameDay.states[0]), tuned);

  const scenario::ScenarioRun nextDay = scenario::Play("liveops_offer_relaunch.txt", data, "--now 2030-01-02T10:00:00Z");
  ASSERT_EQ(nextDay.exitCode, 0);
  ASSERT_GE(nextDay.states.size(), 1u);
  const auto& reset = nextDay.states[0]["liveOps"];
  EXPECT_FALSE(reset["available"]);
  EXPECT_FALSE(reset["claimed"]);
  EXPECT_EQ(reset["kind"], "none");
  EXPECT_DOUBLE_EQ(reset["multiplier"].get<double>(), 1.0);
  EXPECT_FALSE(reset["icon"]);
  // The claim is still in the folder's history, yet the new day brings back the untuned prices as
  // well as the empty offer.
  EXPECT_EQ(BoostPrices(nextDay.states[0]), normal);
}

// The same offer published on a local back end: its message as title data, its pictures as
// content files.
TEST_F(LiveOpsScenario, AnOfferFromTheLocalBackEndShowsWithItsPictures) {
  // Keeps the back end's database and logs apart from the game's data folder. Nothing is put into
  // the inbox in this test, so the offer can only come from the server.
  servertest::TempDir dir;
  const fs::path db = dir / "backend.db";
  // Each command must exit with 0; a failure is reported with its output but does not end the
  // test.
  auto admin = [&](std::vector<std::string> args) {
    const auto [code, out] = servertest::Admin(db, std::move(args), dir / "admin.log");
    EXPECT_EQ(code, 0) << out;
  };
  std::ifstream in(kMessages / "boost_cost.json");
  // The extra parentheses keep this from being parsed as a function declaration. The whole JSON
  // text is then passed as a single argument.
  const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  admin({"title-data", "set", "LiveOpsMessage", message});
  admin({"publish", (kMessages / "boost_cost-cover.png").string(), "--title-key", "LiveOpsCoverImage"});
  admin({"publish", (kMessages / "boost_cost-icon.png").string(), "--title-key", "LiveOpsIconImage"});
  // Started after the publishing is done, so the message and both pictures are in the database
  // from the game's first request.
  servertest::ServedChild served(db, dir / "server.log");
  ASSERT_FALSE(served.Url().empty());

  const scenario::ScenarioRun run =
      scenario::Play("liveops_offer.txt", data, "--backend " + served.Url() + " " + kNow);
  // The server is stopped before the assertions that could leave the test early, so its own exit
  // is checked even when the game run failed. Waiting for 0 requires it to end normally on
  // SIGTERM, not be killed by it.
  served.Process().Signal(SIGTERM);
  EXPECT_EQ(served.Process().Wait(), 0);
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_GE(run.states.size(), 5u);
  const auto& shown = run.states[0]["liveOps"];
  EXPECT_TRUE(shown["available"]) << shown.dump() << run.states[0]["backend"].dump();
  EXPECT_TRUE(shown["icon"]);
  EXPECT_EQ(shown["expiry"], 120);
  EXPECT_FALSE(HealthSent("Event Failed")) << "both pictures came from the back end";
  EXPECT_TRUE(run.states[2]["liveOps"]["claimed"]);
  EXPECT_DOUBLE_EQ(run.states[2]["liveOps"]["multiplier"].get<double>(), 0.5);
  EXPECT_EQ(run.states[3]["ui"]["tab"], 1);
  EXPECT_EQ(run.states[4]["liveOps"]["kind"], "none");
}

}  // namespace
