#pragma once
// Scripted headless runs of the marrowby executable, as outside checks make them: the run's
// stdout, its exit code and every JSON line it printed.

#include <array>
#include <memory>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "game/core/DatabaseManager.h"

namespace scenario {

struct ScenarioRun {
  int exitCode = -1;
  std::string out;
  std::vector<nlohmann::ordered_json> states;
};

// Runs `marrowby --headless --data-dir DATA --script tests/scenarios/SCRIPT FLAGS` (stderr
// dropped). Lines of stdout that are not JSON objects are kept in `out` only.
// The run's working folder is the data folder, so pictures a script names land there.
inline ScenarioRun Play(const std::string& script, const std::filesystem::path& data, const std::string& flags) {
  ScenarioRun run;
  std::filesystem::create_directories(data);
  const std::string command = "cd '" + data.string() + "' && " + std::string(MARROWBY_EXECUTABLE) +
                              " --headless --data-dir . --script " +
                              (std::filesystem::path(MARROWBY_SCENARIOS_DIR) / script).string() + " " + flags +
                              " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 8192> buffer{};
  while (std::fgets(buffer.data(), int(buffer.size()), pipe)) run.out += buffer.data();
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::size_t start = 0;
  for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = run.out.substr(start, end - start);
    if (!line.empty() && line.front() == '{') run.states.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
  }
  return run;
}

// Marks the first-run tutorial done in the data folder's store, so a run plays the farm.
inline void SeedTutorialDone(const std::filesystem::path& data) {
  std::filesystem::create_directories(data);
  auto store = std::make_shared<engine::SqlitePreferencesStore>(data);
  engine::PreferencesStore::SetCurrent(store);
  DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
  store->Save();
  engine::PreferencesStore::SetCurrent(nullptr);
}

// A data folder of its own for each test of this process, removed before and after.
inline std::filesystem::path ScratchFolder(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("marrowby-" + name + "-" + std::to_string(::getpid()));
}

}  // namespace scenario
