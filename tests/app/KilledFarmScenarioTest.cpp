// A farm killed while it plays comes back as it was: the real executable plays a busy farm
// (houses filling, a fleet, silos, dogs, bubbles) headless and is killed with SIGKILL at
// seeded moments; the next launch on its data folder shows every saved figure at least as
// the farm showed it a second before the kill, and counts as time away only the time since
// the kill.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "game/core/DatabaseManager.h"
#include "game/farm/IsoController.h"
#include "game/farm/SiloApplicationController.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;
using scenario::ScenarioRun;

constexpr const char* kStart = "2030-01-01T00:00:00Z";
constexpr int kFps = 30;

std::vector<std::string> Flags(const std::string& now) { return {"--fps", std::to_string(kFps), "--now", now}; }

// What a killed run printed: every whole state line, in order.
struct KilledRun {
  std::vector<Json> states;
  bool killed = false;  // false when the run ended before the kill came
};

// Plays SCRIPT headless on DATA (as scenario::Play does) and sends SIGKILL `delay` after the
// child has printed `afterLines` state lines; what it had printed by then is read to the end.
KilledRun PlayUntilKilled(const fs::path& data, const std::string& script, const std::vector<std::string>& flags,
                          std::size_t afterLines, std::chrono::microseconds delay) {
  KilledRun run;
  int fds[2];
  if (::pipe(fds) != 0) return run;
  std::vector<std::string> args = {MARROWBY_EXECUTABLE, "--headless", "--data-dir", ".", "--script",
                                   (fs::path(MARROWBY_SCENARIOS_DIR) / script).string()};
  args.insert(args.end(), flags.begin(), flags.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(data.c_str()) != 0) ::_exit(126);
    ::dup2(fds[1], STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string out;
  std::size_t lines = 0;
  bool sent = pid < 0;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) lines += buffer[i] == '\n';
    out.append(buffer, std::size_t(n));
    if (!sent && lines >= afterLines) {
      std::this_thread::sleep_for(delay);
      ::kill(pid, SIGKILL);
      sent = true;
    }
  }
  ::close(fds[0]);
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  run.killed = pid > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  // A line the kill cut short has no newline and is left out.
  std::size_t start = 0;
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    if (out[start] != '{') continue;
    Json line = Json::parse(out.substr(start, end - start), nullptr, false);
    if (line.is_object()) run.states.push_back(std::move(line));
  }
  return run;
}

// The wall clock of a state line moved by `seconds`, as --now takes it.
std::string ClockPlus(const std::string& wallClock, int seconds) {
  std::tm at{};
  if (::strptime(wallClock.c_str(), "%Y-%m-%dT%H:%M:%SZ", &at) == nullptr) return wallClock;
  const std::time_t moved = ::timegm(&at) + seconds;
  std::tm utc{};
  ::gmtime_r(&moved, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

class KilledFarmScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("killed");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }

  // A farm past the tutorial with four houses partly full, three vehicles, three silos and
  // two bought dogs; `stamp` is the pause stamp of its last session, when it had one.
  void SeedBusyFarm(const std::string& stamp = "") {
    fs::remove_all(data);
    fs::create_directories(data);
    auto store = std::make_shared<engine::SqlitePreferencesStore>(data);
    engine::PreferencesStore::SetCurrent(store);
    DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
    DatabaseManager::SetDouble("TotalCash", 2'000'000);
    DatabaseManager::SetDouble("GoldenBiscuitNew", 50);
    const int levels[] = {5, 4, 3, 2};
    const double held[] = {120, 60, 20, 0};
    for (int house = 1; house <= 4; ++house) {
      DatabaseManager::SetInt("HouseLevelKey" + std::to_string(house), levels[house - 1]);
      DatabaseManager::SetDouble("HouseUtilizationKey" + std::to_string(house), held[house - 1]);
    }
    for (int vehicle = 1; vehicle <= 3; ++vehicle)
      DatabaseManager::SetInt("VehicleLevelKey" + std::to_string(vehicle), 4 - vehicle);
    DatabaseManager::SetInt("SiloCountKey", 3);
    DatabaseManager::SetInt("DogPurchasedKey2", 1);
    DatabaseManager::SetInt("DogPurchasedKey3", 1);
    DatabaseManager::SetInt("DogUseKey", 2);
    if (!stamp.empty()) DatabaseManager::SetString("ApplicationPauseTime", stamp);
    store->Save();
    engine::PreferencesStore::SetCurrent(nullptr);
  }

  ScenarioRun Relaunch(const std::string& script, const std::string& now) {
    return scenario::Play(script, data, "--fps " + std::to_string(kFps) + " --now " + now);
  }
};

// A saved figure of `back` is at least what `shown` showed: numbers (up to the 15 digits
// the store keeps), each house, each vehicle's level, the silos and the dogs owned.
void ExpectNothingLost(const Json& shown, const Json& back, const std::string& where) {
  SCOPED_TRACE(where);
  auto atLeast = [](double was, double now) { return now >= was - 1e-12 * std::max(1.0, std::abs(was)); };
  for (const char* figure : {"cash", "goldenWool", "spiritWool", "builderOrbs", "woolLevel", "goldenBiscuits"})
    EXPECT_PRED2(atLeast, shown[figure].get<double>(), back[figure].get<double>()) << figure;
  for (const char* figure : {"houseLevels", "houseSheep"})
    for (std::size_t house = 0; house < 4; ++house)
      EXPECT_PRED2(atLeast, shown[figure][house].get<double>(), back[figure][house].get<double>())
          << figure << " of house " << house + 1;
  for (const Json& vehicle : shown["vehicles"]) {
    const auto same = std::find_if(back["vehicles"].begin(), back["vehicles"].end(),
                                   [&](const Json& v) { return v["id"] == vehicle["id"]; });
    ASSERT_NE(same, back["vehicles"].end()) << "vehicle " << vehicle["id"];
    EXPECT_GE((*same)["level"].get<int>(), vehicle["level"].get<int>()) << "vehicle " << vehicle["id"];
  }
  for (const char* figure : {"count", "permit"})
    EXPECT_GE(back["silos"][figure].get<int>(), shown["silos"][figure].get<int>()) << "silos " << figure;
  const auto owned = back["dogs"]["owned"].get<std::set<int>>();
  for (int dog : shown["dogs"]["owned"].get<std::set<int>>()) EXPECT_TRUE(owned.count(dog)) << "dog " << dog;
}

// The last state line printed at least the save interval (and the frame it is committed in)
// before the kill: the kill came after the last line that got out. The second is the run's
// own (its frames at a fixed rate): a headless run plays far faster than the wall clock.
const Json* LastSavedBefore(const KilledRun& run) {
  const auto gap = std::int64_t(std::ceil(IsoController::kSaveInterval * kFps)) + 1;
  const std::int64_t killedAfter = run.states.back()["frames"].get<std::int64_t>();
  for (auto it = run.states.rbegin(); it != run.states.rend(); ++it)
    if ((*it)["frames"].get<std::int64_t>() + gap <= killedAfter) return &*it;
  return nullptr;
}

TEST_F(KilledFarmScenario, AKilledFarmComesBackWithEverythingItShowedASecondBefore) {
  // The moments: after a number of state lines, and a little later still, so the kills land
  // anywhere in a frame, a commit included.
  std::mt19937 moments(20300101);
  std::uniform_int_distribution<std::size_t> lines(4, 34);
  std::uniform_int_distribution<int> micros(0, 5000);
  for (int kill = 0; kill < 6; ++kill) {
    const std::size_t afterLines = lines(moments);
    const std::chrono::microseconds delay(micros(moments));
    const std::string where = "kill " + std::to_string(kill) + " after " + std::to_string(afterLines) + " lines and " +
                              std::to_string(delay.count()) + " us";
    SeedBusyFarm();
    const KilledRun run = PlayUntilKilled(data, "busy_farm.txt", Flags(kStart), afterLines, delay);
    EXPECT_TRUE(run.killed) << where << ": the run ended before the kill";
    ASSERT_GE(run.states.size(), afterLines) << where;
    const Json* shown = LastSavedBefore(run);
    ASSERT_NE(shown, nullptr) << where;

    const ScenarioRun back = Relaunch("killed_relaunch.txt", run.states.back()["wallClock"].get<std::string>());
    ASSERT_EQ(back.exitCode, 0) << where << "\n" << back.out;
    ASSERT_FALSE(back.states.empty()) << where;
    ExpectNothingLost(*shown, back.states.front(), where);
  }
}

TEST_F(KilledFarmScenario, ALaunchAfterAKillCountsOnlyTheTimeSinceTheKillAsTimeAway) {
  // The last session ended with a quit when this one started.
  SeedBusyFarm("2030-01-01T00:00:00.0000000Z");
  const KilledRun run = PlayUntilKilled(data, "busy_farm.txt", Flags(kStart), 30, std::chrono::microseconds(700));
  ASSERT_TRUE(run.killed);
  ASSERT_FALSE(run.states.empty());
  const Json& last = run.states.back();
  // The session is long enough that counting it would show.
  const double session = last["gameTime"].get<double>();
  ASSERT_GT(session, 20.0);

  // Five minutes of wall clock after the kill. The relaunch's clock runs on through its
  // intro until the silos count the time away, half a second after the launch. The kill came
  // at most a state line's step after the last line, the stamp at most a save interval
  // before the kill, and the line's clock is in whole seconds.
  const ScenarioRun back = Relaunch("killed_away.txt", ClockPlus(last["wallClock"].get<std::string>(), 300));
  ASSERT_EQ(back.exitCode, 0) << back.out;
  ASSERT_GE(back.states.size(), 2u) << back.out;
  const Json& offered = back.states[0];
  const double countedAt =
      offered["gameTime"].get<double>() - offered["loadedTime"].get<double>() + SiloApplicationController::kResumeDelay;
  const double expected = 5.0 + countedAt / 60.0;
  constexpr double kSlackMinutes = 3.0 / 60.0;
  EXPECT_EQ(offered["views"], Json::parse(R"(["SiloWelcomeBackView"])"));
  EXPECT_NEAR(offered["silos"]["pendingMinutes"].get<double>(), expected, kSlackMinutes);
  const Json& collected = back.states[1];
  ASSERT_EQ(collected["payouts"].size(), 1u) << collected["payouts"];
  EXPECT_NEAR(collected["payouts"][0]["minutes"].get<double>(), expected, kSlackMinutes);
  EXPECT_GT(collected["payouts"][0]["cash"].get<double>(), 0.0);
}

}  // namespace
