// A headless run whose data folder fills up: the run says its progress was not saved, by its
// exit code, and the farm on disk stays as the run before left it.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <variant>

#include "engine/platform/SqlitePreferencesStore.h"
#include "tests/app/ScenarioRun.h"
#include "tests/engine/platform/ScratchMount.h"

namespace fs = std::filesystem;

namespace {

struct GameRun {
  int exitCode = -1;
  std::string errors;
};

// The game for a few seconds at the given wall clock, its stderr kept outside the data folder.
GameRun PlayGame(const fs::path& data, const fs::path& errors, const std::string& now) {
  const std::string command = std::string(MARROWBY_EXECUTABLE) + " --headless --seconds 3 --now " + now +
                              " --data-dir '" + data.string() + "' >/dev/null 2>'" + errors.string() + "'";
  GameRun run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errors);
  run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

// The store's entries as text, floats by their bits.
std::string Farm(const fs::path& data) {
  engine::SqlitePreferencesStore store(data);
  std::string text;
  for (const auto& e : store.Entries()) {
    text += std::string(e.key.begin(), e.key.end()) + "=";
    if (const auto* t = std::get_if<std::u16string>(&e.value)) text += std::string(t->begin(), t->end());
    if (const auto* i = std::get_if<std::int32_t>(&e.value)) text += std::to_string(*i);
    if (const auto* f = std::get_if<float>(&e.value)) text += "f" + std::to_string(std::bit_cast<std::uint32_t>(*f));
    text += "\n";
  }
  return text;
}

TEST(SaveFailureRun, AFullDiskAtQuitEndsAHeadlessRunWithExitCodeThree) {
  const fs::path root = scenario::ScratchFolder("fulldisk");
  fs::remove_all(root);
  const fs::path data = root / "data";
  {
    auto disk = platformtest::ScratchMount::Tmpfs(data, 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs mount here: " << disk.Error();

    GameRun first = PlayGame(data, root / "first.txt", "2030-01-01T00:00:00Z");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const std::string farm = Farm(data);
    ASSERT_FALSE(farm.empty());

    // The disk fills up before the next launch: the store opens, and no commit fits.
    {
      std::ofstream filler(data / "filler", std::ios::binary);
      const std::string block(65536, 'f');
      while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
      }
    }
    GameRun second = PlayGame(data, root / "second.txt", "2030-01-01T00:05:00Z");
    EXPECT_EQ(second.exitCode, 3) << second.errors;
    EXPECT_NE(second.errors.find("the last save failed"), std::string::npos) << second.errors;

    fs::remove(data / "filler");
    EXPECT_EQ(Farm(data), farm);
  }
  fs::remove_all(root);
}

}  // namespace
