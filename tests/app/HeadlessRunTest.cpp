// The executable as outside checks see it: a headless run prints one JSON object last.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace {

// Drives the built executable through a shell and judges it by exit code and printed text.
// RunMarrowby gathers both into a ProcessRun, LastLine cuts out the closing report for parsing,
// and the fixture names a data folder that is removed after each test. The tests go from a plain
// headless run to windowed ones and then to flag values inside and outside their ranges. An
// exitCode of -1 means no normal exit status was collected.
struct ProcessRun {
  int exitCode = -1;
  std::string out;
};

// keepErrors: stderr is read too, after stdout's lines.
ProcessRun RunMarrowby(const std::string& args, const std::string& environment = "", bool keepErrors = false) {
  ProcessRun run;
  // The assignments in `environment` stand before the program, so the shell sets them for this
  // command alone. Arguments are not escaped: callers quote them themselves, which lets `--seed
  // ''` arrive as an empty value and `' 7'` keep its space.
  std::string command = environment + " " + std::string(MARROWBY_EXECUTABLE) + " " + args +
                        (keepErrors ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), int(buffer.size()), pipe)) run.out += buffer.data();
  // The output is read to its end first, so the child can't block on a full pipe. pclose waits for
  // the shell and returns a wait status, which has to be decoded before it can be compared with 0
  // or 2.
  int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// For "a\n{}\n" the last character that is no newline is at 3 and the newline before it at 1, so
// two characters from 2 are returned: "{}". Text of newlines alone, or none, gives an empty
// string.
std::string LastLine(const std::string& text) {
  auto end = text.find_last_not_of('\n');
  if (end == std::string::npos) return {};
  auto start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

class HeadlessRun : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's folder. Tests
  // within one process share the name and rely on TearDown for an empty start.
  std::filesystem::path data = std::filesystem::temp_directory_path() /
                               ("marrowby-headless-" + std::to_string(::getpid()));
  void TearDown() override { std::filesystem::remove_all(data); }
};

TEST_F(HeadlessRun, ReportsFramesAndGameTimeAndKeepsItsStoreInTheDataFolder) {
  ProcessRun run = RunMarrowby("--headless --scene EngineDemo --seconds 2 --fps 10 --data-dir " + data.string());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // The ordered type keeps the keys as printed; the default json type sorts them, and the check on
  // the first key would then say nothing about the output.
  auto report = nlohmann::ordered_json::parse(LastLine(run.out));
  // Two seconds at 10 frames a second: 20 frames of 0.1 s each.
  EXPECT_EQ(report["frames"], 20);
  EXPECT_DOUBLE_EQ(report["gameTime"].get<double>(), 2.0);
  EXPECT_EQ(report.begin().key(), "frames");  // later figures follow these two keys
  EXPECT_TRUE(std::filesystem::exists(data / "prefs.db"));
}

// Without --headless the window path runs; SDL's dummy drivers stand in for a display and a sound
// device.
TEST_F(HeadlessRun, TheDesktopWindowRunsTheDemoAndTheGameUnderDummyDrivers) {
  ProcessRun demo = RunMarrowby("--scene EngineDemo --seconds 2 --data-dir " + data.string(),
                                "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(demo.exitCode, 0) << demo.out;
  ProcessRun game = RunMarrowby("--seconds 4 --data-dir " + data.string(), "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(game.exitCode, 0) << game.out;
}

TEST_F(HeadlessRun, BadFlagsFailClearly) {
  EXPECT_NE(RunMarrowby("--headless --fps 0 --data-dir " + data.string()).exitCode, 0);
  EXPECT_NE(RunMarrowby("--no-such-flag").exitCode, 0);
  EXPECT_EQ(RunMarrowby("--headless --scene Nowhere --data-dir " + data.string()).exitCode, 2);
  EXPECT_EQ(RunMarrowby("--headless --size 0x9 --data-dir " + data.string()).exitCode, 2);
  for (const char* now : {"2026-02-30T10:00:00", "2026-01-01T24:00:00", "yesterday"})
    EXPECT_EQ(RunMarrowby(std::string("--headless --now ") + now + " --data-dir " + data.string()).exitCode, 2) << now;
  std::filesystem::create_directories(data);
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before the run reads it. Its second line gives tap one number only.
  std::ofstream(data / "bad.txt") << "wait 1\ntap 10\n";
  EXPECT_EQ(RunMarrowby("--headless --script " + (data / "bad.txt").string() + " --data-dir " + data.string()).exitCode, 2);
  // Numbers out of range, not finite or of the wrong kind are refused, never wrapped or
  // rounded into another value.
  for (const char* flag : {"--seconds nan", "--seconds inf", "--seconds -inf", "--seconds 1e308",
                           "--seconds 10000000.5", "--seconds -1", "--seconds 2s", "--seconds ''", "--seconds 0x10",
                           "--seed -1", "--seed 18446744073709551616", "--seed 99999999999999999999", "--seed 1e23",
                           "--seed 1.5", "--seed 1.0", "--seed ''", "--seed 0x10", "--seed ' 7'", "--seed +7",
                           "--fps 0", "--fps 1001", "--fps ten", "--size 740", "--size 0x9", "--size 8193x10",
                           "--error-queue-url http://errors.example.com/q", "--error-queue-url ftp://127.0.0.1/q",
                           "--error-queue-url http://127.0.0.1@errors.example.com/q", "--ads yes", "--ads ''",
                           "--ads-fail nan", "--ads-fail -0.1", "--ads-fail 1.5", "--ads-fail 0x1", "--ads-fail ''",
                           "--no-such-flag"}) {
    ProcessRun bad =
        RunMarrowby(std::string("--headless --scene EngineDemo ") + flag + " --data-dir " + data.string(), "", true);
    EXPECT_EQ(bad.exitCode, 2) << flag;
    // Cuts at the first space, so "--seed -1" gives "--seed"; with no space find returns npos and
    // the whole flag is kept.
    const std::string name = std::string(flag).substr(0, std::string(flag).find(' '));
    EXPECT_NE(bad.out.find(name), std::string::npos) << flag << ": the message names the flag: " << bad.out;
    EXPECT_EQ(bad.out.find("\"frames\""), std::string::npos) << flag << ": nothing ran";
  }
  // The ends of each range still run.
  for (const char* flag : {"--seed 0 --seconds 0.1", "--seed 18446744073709551615 --seconds 0",
                           "--seconds 1e-1", "--fps 1000 --seconds 0.01",
                           "--error-queue-url http://127.0.0.1:9/q --seconds 0",
                           "--error-queue-url https://errors.example.com/q --seconds 0",
                           "--ads sim --ads-fail 1 --seconds 0.5", "--ads nofill --ads-fail 0 --seconds 0"}) {
    // 18446744073709551615 is the largest unsigned 64-bit number; the refused list above holds the
    // next one up.
    ProcessRun good = RunMarrowby(std::string("--headless --scene EngineDemo ") + flag + " --data-dir " + data.string());
    EXPECT_EQ(good.exitCode, 0) << flag;
  }
  ProcessRun help = RunMarrowby("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* flag : {"--headless", "--seconds", "--fps", "--data-dir", "--assets", "--scene", "--script",
                           "--screenshot", "--size", "--window", "--seed", "--now", "--ads", "--ads-fail"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

}  // namespace
