// The runner's back-end flags and commands as outside checks see them: which addresses and
// account names a launch takes, and what `synced` and the `backend` block say offline.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/app/ScenarioRun.h"

namespace {

namespace fs = std::filesystem;

// Starts the real executable as a child process and judges it by exit code, printed text and the
// JSON states of a scripted run. The flag test goes through RunMarrowby, which merges both output
// streams into one ProcessRun; the offline test goes through the scenario helpers instead. Both
// use the fixture's data folder, emptied around each test.
struct ProcessRun {
  int exitCode = -1;
  std::string out;  // stdout, then stderr
};

// The arguments reach a shell unescaped, so callers quote them, and a case may use shell syntax
// such as $(printf ...). exitCode stays -1 when the pipe can't be opened.
ProcessRun RunMarrowby(const std::string& args) {
  ProcessRun run;
  const std::string command = std::string(MARROWBY_EXECUTABLE) + " " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  // fgets takes at most 4095 characters at a time; a longer line arrives in pieces that are joined
  // again.
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), int(buffer.size()), pipe)) run.out += buffer.data();
  // pclose waits for the child and returns a wait status, not an exit code. The loop above has
  // read to the end first, so the child can't block on a full pipe.
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The folder is also removed before the test, so leftovers of an interrupted run can't change the
// result.
class BackendRunner : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("backend-runner");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }
};

TEST_F(BackendRunner, TheBackendAndAccountFlagsTakeOnlyWhatIsSafe) {
  // The engine demo makes no call, so an address is taken without talking to it.
  const std::string run = "--headless --scene EngineDemo --seconds 0 --data-dir '" + data.string() + "' ";
  // Exit code 0 means the flags were taken, 2 that they were refused. The account name is tried at
  // both sides of its limit, 64 and 65 characters, as well as empty and with a real tab that the
  // shell's printf makes.
  const struct {
    std::string flags;
    int exitCode;
  } cases[] = {
      {"--backend local", 0},
      {"--backend stall", 0},
      {"--backend http://127.0.0.1:9", 0},
      {"--backend http://localhost:9/base/", 0},
      {"--backend 'http://[::1]:9'", 0},
      {"--backend https://backend.example.com", 0},
      {"--backend http://127.0.0.1:9 --platform-account farmer1", 0},
      {"--platform-account " + std::string(64, 'a'), 0},
      // Plain http leaves this machine only over a network in the clear.
      {"--backend http://backend.example.com", 2},
      {"--backend http://10.0.0.7:8080", 2},
      {"--backend ftp://127.0.0.1", 2},
      {"--backend http://user@127.0.0.1:9", 2},
      {"--backend 'http://127.0.0.1:9/?next=1'", 2},
      {"--backend 127.0.0.1:9", 2},
      {"--backend LOCAL", 2},
      {"--backend ''", 2},
      {"--platform-account ''", 2},
      {"--platform-account " + std::string(65, 'a'), 2},
      {"--platform-account \"$(printf 'farm\\tner')\"", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    const ProcessRun result = RunMarrowby(run + c.flags);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.out;
    if (c.exitCode != 2) continue;
    // The text up to the first space, so "--backend LOCAL" gives "--backend". A new refused case
    // must therefore put the offending flag first.
    const std::string flag = c.flags.substr(0, c.flags.find(' '));
    EXPECT_NE(result.out.find(flag), std::string::npos) << "the message names the flag";
    EXPECT_EQ(result.out.find("\"frames\""), std::string::npos) << "nothing ran";
    // The refused value itself is not echoed.
    for (const char* value : {"backend.example.com", "10.0.0.7", "user@", "next=1", "aaaaaaaa"})
      EXPECT_EQ(result.out.find(value), std::string::npos) << value;
  }
}

TEST_F(BackendRunner, OfflineSyncedRunsNoFrameAndTheBlockSaysOffline) {
  scenario::SeedTutorialDone(data);
  // The fixed --now keeps the run independent of the machine's clock.
  const scenario::ScenarioRun run = scenario::Play("backend_offline_synced.txt", data, "--now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_EQ(run.states.size(), 3u) << run.out;
  EXPECT_EQ(run.states[1]["frames"], run.states[0]["frames"]) << "nothing in flight: no frame";
  // After every earlier block, with its keys in their fixed order.
  const auto& state = run.states[1];
  auto block = state.find("backend");
  ASSERT_NE(block, state.end());
  // std::prev below is undefined on the first element, so this has to stop the test rather than
  // just record a failure.
  ASSERT_NE(block, state.begin());
  EXPECT_EQ(std::prev(block).key(), "permits");
  std::vector<std::string> keys;
  for (auto key = block->begin(); key != block->end(); ++key) keys.push_back(key.key());
  // Comparing whole vectors makes a missing, added or moved key fail. A new key in the block needs
  // its place in this list.
  EXPECT_EQ(keys, (std::vector<std::string>{"mode", "signIn", "loading", "playFabId", "account", "platformSignedIn", "gate",
                                            "backups", "restoredAtStart", "titleKeys", "files", "tables", "inFlight"}));
  const auto& backend = *block;
  EXPECT_EQ(backend["mode"], "offline");
  EXPECT_EQ(backend["signIn"], "Failed");
  EXPECT_EQ(backend["gate"], false);
  EXPECT_EQ(backend["backups"], nlohmann::ordered_json::parse(R"({"sent": 0, "ok": 0, "failed": 0})"));
  EXPECT_EQ(backend["loading"], "failed");
  EXPECT_EQ(backend["playFabId"], "");
  EXPECT_EQ(backend["account"], "");
  EXPECT_EQ(backend["inFlight"], 0);
  EXPECT_EQ(backend["tables"]["source"], "built-in");
  // An MD5 is 16 bytes, so 32 hex digits. Only the length is checked, which lets the built-in
  // table change without breaking this test.
  EXPECT_EQ(backend["tables"]["md5"].get<std::string>().size(), 32u);
}

}  // namespace
