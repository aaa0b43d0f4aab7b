// The marrowby executable: the desktop front end, or a headless run at a fixed frame rate
// for tests, benchmarks and scripted play.

#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"

namespace {

struct Options {
  bool headless = false;
  double seconds = 0.0;
  int fps = 30;
  std::string dataDir;
  std::string assetsDir;
};

// Game seconds as the report prints them: float frame steps add up to a hair off the mark.
double Rounded(double seconds) { return std::round(seconds * 1e6) / 1e6; }

int RunHeadless(const Options& options) {
  engine::PreferencesStore::SetCurrent(
      std::make_shared<engine::SqlitePreferencesStore>(engine::Paths::DataFolder()));
  auto& frames = engine::Engine::Instance();
  engine::Time::SetTargetFrameRate(options.fps);
  std::int64_t run = frames.Advance(options.seconds, options.fps);
  frames.Quit();

  nlohmann::ordered_json report;
  report["frames"] = run;
  report["gameTime"] = Rounded(engine::Time::GameTime());
  engine::Engine::Reset();
  engine::PreferencesStore::SetCurrent(nullptr);
  std::cout << report.dump() << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Marrowby, an idle farm game"};
  app.add_flag("--headless", options.headless, "Run without a window, as fast as the machine allows");
  app.add_option("--seconds", options.seconds, "Seconds of game time to run (headless)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--fps", options.fps, "Frames per second of the headless run")
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  app.add_option("--data-dir", options.dataDir, "The player's data folder (default: $XDG_DATA_HOME/marrowby)");
  app.add_option("--assets", options.assetsDir, "The assets folder (default: beside the executable)");
  CLI11_PARSE(app, argc, argv);

  if (!options.dataDir.empty()) engine::Paths::SetDataFolder(options.dataDir);
  if (!options.assetsDir.empty()) engine::Paths::SetAssetsFolder(options.assetsDir);

  if (!options.headless) {
    std::cerr << "marrowby: the desktop window is not available in this build yet; "
                 "run with --headless --seconds S\n";
    return 2;
  }
  try {
    return RunHeadless(options);
  } catch (const std::exception& e) {
    std::cerr << "marrowby: " << e.what() << "\n";
    return 1;
  }
}
