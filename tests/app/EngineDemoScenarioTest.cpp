// The engine demo played by a script through the headless runner, as outside checks run it.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "engine/core/Texture.h"
#include "engine/image/Png.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so the bytes come through unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A pixel of the picture, counted from its top left as the script counts.
engine::Color32 At(const engine::Texture& t, int x, int yFromTop) { return t.GetPixel(x, t.height() - 1 - yFromTop); }

// Compares each colour channel separately and ignores alpha. With the default tolerance 140
// matches 146 but not 147.
bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(EngineDemoScenario, ScriptedPlayCountsEveryInputAndDrawsTheScene) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folders.
  fs::path dir = fs::temp_directory_path() / ("marrowby-demo-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path png = dir / "demo.png";
  std::string script = ReadAll(fs::path(MARROWBY_SCENARIOS_DIR) / "engine_demo.txt");
  // Repeats until no placeholder is left; 12 is the length of "@SCREENSHOT@".
  for (auto at = script.find("@SCREENSHOT@"); at != std::string::npos; at = script.find("@SCREENSHOT@"))
    script.replace(at, 12, png.string());
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before the runner opens it.
  std::ofstream(dir / "demo.txt") << script;

  std::string command = std::string(MARROWBY_EXECUTABLE) + " --headless --scene EngineDemo --data-dir " +
                        (dir / "data").string() + " --script " + (dir / "demo.txt").string() + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out, line;
  // A line longer than the buffer arrives in pieces, which are appended in order, so long state
  // lines stay whole.
  std::array<char, 8192> buffer{};
  while (std::fgets(buffer.data(), int(buffer.size()), pipe)) out += buffer.data();
  // pclose waits for the runner and returns a wait status, not the exit code, hence the two macros
  // below.
  int status = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;

  std::istringstream lines(out);
  // Ends up holding the last non-empty line, so the checks see the final state of the run.
  std::string state;
  while (std::getline(lines, line))
    if (!line.empty()) state = line;
  auto report = nlohmann::json::parse(state);
  EXPECT_EQ(report["scene"], "EngineDemo");
  const auto& demo = report["demo"];
  EXPECT_EQ(demo["clicks"], 1);
  EXPECT_EQ(demo["backKeys"], 1);
  EXPECT_EQ(demo["pauses"], 1);
  EXPECT_EQ(demo["resumes"], 1);
  EXPECT_EQ(demo["triggerEnters"], 1);
  EXPECT_EQ(demo["ballLanded"], true);
  EXPECT_EQ(demo["agentArrived"], true);
  EXPECT_LT(demo["cellsBuilt"].get<int>(), 20);
  EXPECT_GE(report["gameTime"].get<double>(), 6.0);
  EXPECT_EQ(report["screenshot"]["width"], 740);

  std::ifstream file(png, std::ios::binary);
  // The extra parentheses around the first iterator stop this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  engine::Texture picture;
  ASSERT_TRUE(engine::Png::Decode(bytes, picture)) << png;
  ASSERT_EQ(picture.width(), 740);
  ASSERT_EQ(picture.height(), 960);
  // Points are counted from the top: y 150 in a picture 960 high reads texture row 809.
  EXPECT_TRUE(Near(At(picture, 700, 150), engine::Color(0.55f, 0.75f, 0.95f).ToColor32())) << "sky";
  EXPECT_TRUE(Near(At(picture, 370, 940), engine::Color(0.35f, 0.62f, 0.28f).ToColor32())) << "ground";
  // The button is allowed a difference of 20 per channel, against 6 for the sky and the ground.
  EXPECT_TRUE(Near(At(picture, 240, 240), engine::Color(0.92f, 0.45f, 0.16f).ToColor32(), 20)) << "button";
  fs::remove_all(dir);
}

}  // namespace
