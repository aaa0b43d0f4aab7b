#pragma once
// Scripted headless runs of the marrowby executable, as outside checks make them: the run's
// stdout, its exit code and every JSON line it printed.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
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

// Marks the first-run tutorial done in the data folder's store, so a run plays the farm,
// then makes `writes` (DatabaseManager calls) on the same store before it is saved.
inline void SeedStore(const std::filesystem::path& data, const std::function<void()>& writes = {}) {
  std::filesystem::create_directories(data);
  auto store = std::make_shared<engine::SqlitePreferencesStore>(data);
  engine::PreferencesStore::SetCurrent(store);
  DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
  if (writes) writes();
  store->Save();
  engine::PreferencesStore::SetCurrent(nullptr);
}

inline void SeedTutorialDone(const std::filesystem::path& data) { SeedStore(data); }

// The analytics events runs in the data folder recorded (its analytics.jsonl), one object
// a line; a line that does not parse is skipped.
inline std::vector<nlohmann::json> AnalyticsEvents(const std::filesystem::path& data) {
  std::vector<nlohmann::json> events;
  std::ifstream in(data / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object()) events.push_back(std::move(event));
  }
  return events;
}

// How many lines of an event each sink got, told apart as the bare line (firebase counts
// each event once without parameters) and the line with parameters.
inline std::map<std::pair<std::string, bool>, int> AnalyticsLines(const std::filesystem::path& data,
                                                                  const std::string& name) {
  std::map<std::pair<std::string, bool>, int> counts;
  for (const auto& event : AnalyticsEvents(data))
    if (event.value("name", "") == name)
      ++counts[{event.value("sink", ""), event.contains("params") && !event["params"].empty()}];
  return counts;
}

// Per sink, the events of a name that carry parameters and pass `keep` (any, without one).
inline std::map<std::string, int> EventsPerSink(const std::filesystem::path& data, const std::string& name,
                                                const std::function<bool(const nlohmann::json&)>& keep = {}) {
  std::map<std::string, int> counts;
  for (const auto& event : AnalyticsEvents(data)) {
    if (event.value("name", "") != name || !event.contains("params") || event["params"].empty()) continue;
    if (!keep || keep(event["params"])) ++counts[event.value("sink", "")];
  }
  return counts;
}

// A data folder of its own for each test of this process, removed before and after.
inline std::filesystem::path ScratchFolder(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("marrowby-" + name + "-" + std::to_string(::getpid()));
}

}  // namespace scenario
