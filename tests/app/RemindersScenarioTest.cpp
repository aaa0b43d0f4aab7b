// The reminders through a scripted headless run: each pause schedules the set, each resume
// cancels it, a long absence delivers what fell due in order, and the quit leaves the set in
// the data folder's schedule file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/notify/LocalNotifications.h"
#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;

class RemindersScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("reminders");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }
};

std::vector<int> Ids(const Json& rows) {
  std::vector<int> ids;
  for (const auto& row : rows) ids.push_back(row["id"].get<int>());
  return ids;
}

// Seconds of each scheduled entry after the first day-1 reminder's pause (its time less a day).
std::vector<double> DelaysFromPause(const Json& rows) {
  std::vector<engine::DateTime> at;
  engine::DateTime dayOne;
  for (const auto& row : rows) {
    const auto time = engine::LocalNotifications::ParseIsoUtc(row["at"].get<std::string>());
    EXPECT_TRUE(time) << row;
    at.push_back(time.value_or(engine::DateTime()));
    if (row["id"] == 3) dayOne = at.back();
  }
  const engine::DateTime pause = dayOne.AddSeconds(-86'400.0);
  std::vector<double> delays;
  for (const auto& t : at) delays.push_back((t - pause).TotalSeconds());
  return delays;
}

TEST_F(RemindersScenario, PausesScheduleResumesCancelAndAnAbsenceDeliversWhatFellDue) {
  scenario::SeedStore(data, [] { DatabaseManager::SetInt("SiloCountKey", 1); });
  const scenario::ScenarioRun run = scenario::Play("reminders.txt", data, "--now 2030-01-01T10:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_EQ(run.states.size(), 5u) << run.out;  // the script's four and the quit's
  auto notes = [&](std::size_t i) -> const Json& { return run.states[i]["notifications"]; };
  const double cap = run.states[0]["silos"]["capMinutes"].get<double>();
  ASSERT_EQ(run.states[0]["silos"]["count"], 1);
  ASSERT_GT(cap * 60.0, 90'000.0 - 86'400.0 - 1.0) << "both the silos and day 1 fall due in the long absence";
  ASSERT_LT(cap * 60.0, 86'400.0);

  // Away a minute: the set of the pause, nothing due yet; the launch and the pause cancelled.
  const std::vector<int> set = {1, 3, 4, 5};
  EXPECT_EQ(Ids(notes(0)["scheduled"]), set);
  const std::vector<double> delays = DelaysFromPause(notes(0)["scheduled"]);
  const std::vector<double> expected = {cap * 60.0, 86'400.0, 259'200.0, 604'800.0};
  ASSERT_EQ(delays.size(), expected.size());
  for (std::size_t i = 0; i < delays.size(); ++i) EXPECT_NEAR(delays[i], expected[i], 0.002) << set[i];
  EXPECT_TRUE(notes(0)["delivered"].empty());
  EXPECT_EQ(notes(0)["cancels"], 2);

  // Back: the resume cancelled the set.
  EXPECT_TRUE(notes(1)["scheduled"].empty());
  EXPECT_EQ(notes(1)["cancels"], 3);

  // A day and a bit away: the silos, then day 1, recorded before the resume.
  EXPECT_EQ(notes(2)["delivered"], Json::parse(R"([{"id":1,"how":"recorded"},{"id":3,"how":"recorded"}])"));
  EXPECT_EQ(Ids(notes(2)["scheduled"]), std::vector<int>({4, 5}));
  EXPECT_TRUE(notes(3)["scheduled"].empty());
  EXPECT_EQ(notes(3)["delivered"], notes(2)["delivered"]);

  // The quit scheduled the set again, and the file holds it for the next start.
  const Json& last = notes(4)["scheduled"];
  EXPECT_EQ(Ids(last), set);
  std::ifstream in(data / "notifications.json");
  const Json file = Json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                                nullptr, false);
  ASSERT_TRUE(file.is_object()) << "notifications.json";
  ASSERT_EQ(file["scheduled"].size(), last.size());
  for (std::size_t i = 0; i < last.size(); ++i) {
    EXPECT_EQ(file["scheduled"][i]["id"], last[i]["id"]);
    EXPECT_EQ(file["scheduled"][i]["at"], last[i]["at"]);
    EXPECT_EQ(file["scheduled"][i]["channel"], "CustomNotificationChannel");
  }
  // The icons were written beside it.
  EXPECT_TRUE(fs::is_regular_file(data / "ic_stat_sheep.png"));
  EXPECT_TRUE(fs::is_regular_file(data / "ic_launcher.png"));
}

}  // namespace
