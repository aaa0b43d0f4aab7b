#pragma once
// The two ways the game runs: in a desktop window, or headless at a fixed frame rate with
// an optional script, screenshots and a JSON report on stdout.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

struct LaunchOptions {
  bool headless = false;
  std::string scene;       // empty: the game's first scene, else the engine demo
  double seconds = -1.0;   // the run's length; < 0: until the window closes (desktop), or only the script (headless)
  int fps = 30;
  std::string script;
  std::string screenshot;  // headless: the last frame into this PNG
  int width = 740, height = 960;              // headless picture size
  int windowWidth = 555, windowHeight = 720;  // desktop window size
  std::string dataDir;
  std::string assetsDir;
  std::uint64_t seed = 1;  // the engine's random source
  std::string now;         // headless: the local wall clock at the start, YYYY-MM-DDTHH:MM:SS
  std::string ads;         // the ads network: "sim" or "nofill"; empty: sim in the window, nofill headless
  double adsFail = 0.0;    // the share of simulated ad loads that fail, 0..1
  std::string shareDir;    // where shared pictures are copied; empty: "Shared" in the data folder
  // A back end at an address (--backend URL): the device is online, and headless frames
  // keep to the wall clock while a call or download is in flight.
  bool backendConfigured = false;
};

// "YYYY-MM-DDTHH:MM:SS" as a local date-time; false when the text is not one.
bool ParseLocalTime(const std::string& text, int& year, int& month, int& day, int& hour, int& minute, int& second);

// Registers every scene: the game's two, then the engine demo.
void RegisterScenes();
// The scene a launch loads: the named one, else the first registered.
std::string StartScene(const LaunchOptions& options);

// Exit codes: 0, 1 (the run failed), 2 (bad input), 3 (the last save, at quit, failed: the
// progress of the run is not all on disk; the desktop shows it in a dialog first).
int RunDesktop(const LaunchOptions& options);
int RunHeadless(const LaunchOptions& options);

// Figures the running scene adds to the JSON report (after "frames" and "gameTime").
using ReportFigures = std::function<void(nlohmann::ordered_json&)>;
void AddReportFigures(ReportFigures figures);

}  // namespace app
