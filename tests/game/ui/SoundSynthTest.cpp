// The synthesised sounds as the game gets them: the synthesiser run as the build runs it,
// twice, each time into a folder of its own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/platform/Paths.h"
#include "game/ui/SoundController.h"
#include "game/ui/SoundControllerSetup.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// The path goes in single quotes so a space in the temp folder's name does not split the argument;
// the path must hold no single quote itself. Errors are thrown away because one test makes the run
// fail on purpose. The result is what std::system gives, a wait status and not a plain exit code,
// so callers only compare it with zero.
int RunSynth(const fs::path& folder) {
  const std::string command = std::string(MARROWBY_SOUNDSYNTH) + " '" + folder.string() + "' 2>/dev/null";
  return std::system(command.c_str());
}

// Keyed by file name in a sorted map, so two folders compare equal whatever order the directory
// lists its entries in. A missing folder makes directory_iterator throw, which fails the calling
// test.
std::map<std::string, Bytes> ReadFolder(const fs::path& folder) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

class SoundSynthTest : public EngineFixture {
 protected:
  // The runs are shared by the whole suite, so their folder goes only after the last test. It is
  // still empty if no test called Run, and then there is nothing to remove.
  static void TearDownTestSuite() {
    if (!root_.empty()) fs::remove_all(root_);
  }
  // The assets folder and the clips are global state that a test here may have pointed at the temp
  // folder, so both are put back before the base fixture winds down.
  void TearDown() override {
    engine::Paths::Reset();
    engine::AudioClips::Clear();
    EngineFixture::TearDown();
  }

  // The folder holding run `run`'s "Sounds" folder; each run happens once per process.
  static fs::path Run(int run) {
    if (root_.empty()) {
      // The process id keeps test processes running side by side out of each other's folders.
      // Clearing the path first drops what an earlier process with the same id may have left
      // there.
      root_ = fs::temp_directory_path() / ("marrowby_sounds_" + std::to_string(::getpid()));
      fs::remove_all(root_);
    }
    // Keeps the status of each run by number. A failed run is not tried again, and each later
    // caller sees the same failure. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    static std::map<int, int> exits;
    const fs::path folder = root_ / ("run" + std::to_string(run));
    // Nothing here creates the run folder, so the synthesiser has to make the whole path, parents
    // included.
    if (!exits.contains(run)) exits[run] = RunSynth(folder / "Sounds");
    EXPECT_EQ(exits[run], 0) << "the synthesiser failed";
    return folder;
  }

  static std::map<std::string, std::shared_ptr<engine::AudioClip>> Clips() {
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
    for (auto& [file, bytes] : ReadFolder(Run(1) / "Sounds")) {
      if (!file.ends_with(".wav")) continue;
      // Drops the four characters of the extension: "BgMusic.wav" becomes "BgMusic", the name the
      // scene asks by.
      const std::string name = file.substr(0, file.size() - 4);
      clips[name] = engine::AudioClip::FromWav(name, bytes);
    }
    return clips;
  }

  static inline fs::path root_;
};

TEST_F(SoundSynthTest, TwoRunsWriteTheSameBytes) {
  const fs::path first = Run(1) / "Sounds";
  const auto firstFiles = ReadFolder(first);
  const auto secondFiles = ReadFolder(Run(2) / "Sounds");
  ASSERT_FALSE(firstFiles.empty());
  ASSERT_EQ(firstFiles.size(), secondFiles.size());
  // With the counts equal, finding each first-run name in the second run proves both runs made the
  // same set of files.
  for (const auto& [name, bytes] : firstFiles) {
    ASSERT_TRUE(secondFiles.contains(name)) << name;
    // Compared inside EXPECT_TRUE so that a mismatch prints the file name and not the contents of
    // two whole clips.
    EXPECT_TRUE(bytes == secondFiles.at(name)) << name << " differs between runs";
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name << " left behind";
  }

  // A run over a folder already made leaves every file as it was, untouched.
  const auto before = fs::last_write_time(first / "BgMusic.wav");
  ASSERT_EQ(RunSynth(first), 0);
  EXPECT_EQ(fs::last_write_time(first / "BgMusic.wav"), before);
  EXPECT_TRUE(ReadFolder(first) == firstFiles);
}

// /dev/null is a device and not a directory, so no folder can be made under it, even by root.
TEST_F(SoundSynthTest, AFolderThatCannotBeMadeFailsTheRun) { EXPECT_NE(RunSynth("/dev/null/Sounds"), 0); }

TEST_F(SoundSynthTest, EveryClipDecodesSoundsAndStaysBelowFullScale) {
  const auto clips = Clips();
  ASSERT_FALSE(clips.empty());
  // About 29204 of 32767. A quarter of that, about 7301, is the lowest peak allowed below.
  const double ceiling = 32767.0 * std::pow(10.0, -1.0 / 20.0);  // -1 dBFS
  for (const auto& [name, clip] : clips) {
    SCOPED_TRACE(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    ASSERT_GT(clip->samples(), 0u);
    double peak = 0.0, energy = 0.0;
    for (std::int16_t s : clip->Data()) {
      peak = std::max(peak, std::abs(double(s)));
      energy += double(s) * double(s);
    }
    // The mean square over full scale squared is a power ratio, hence 10 and not 20 before the
    // logarithm. The limit of -35 dB is an RMS of about 583. An all-zero clip gives minus infinity
    // and fails.
    const double rmsDb = 10.0 * std::log10(energy / double(clip->samples()) / (32767.0 * 32767.0));
    EXPECT_LE(peak, ceiling);
    EXPECT_GT(peak, ceiling / 4.0);  // within 12 dB of the ceiling
    EXPECT_GT(rmsDb, -35.0);         // sound throughout, not a lone click in silence
  }
}

TEST_F(SoundSynthTest, MusicRunsTwentyToFortySecondsAndLoopsWithoutASeam) {
  const auto clips = Clips();
  const std::set<std::string> music = {"BgMusic", "BgMusicAfterVideo", "StoryBG"};
  const std::set<std::string> loops = {"BgMusic", "BgMusicAfterVideo", "StoryBG",   "Ambience",
                                       "Train",   "LevelUpLoop",       "Tinkling1", "Tinkling2"};
  for (const std::string& name : loops) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(clips.contains(name));
    const auto& clip = clips.at(name);
    ASSERT_NE(clip, nullptr);
    if (music.contains(name)) {
      EXPECT_GE(clip->length(), 20.0f);
      EXPECT_LE(clip->length(), 40.0f);
    }
    // The step from the last sample back to the first is no bigger than the loop's own
    // ordinary steps: a seam would stand out as a click.
    const auto& s = clip->Data();
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(int(s[i]) - int(s[i - 1])));
    // Picks the 99th percentile without a full sort. A 20 second clip has 441000 samples and
    // 440999 steps, so index 436589 is taken and 4409 steps may be larger. Using the largest step
    // instead would let one sharp attack excuse an audible seam.
    std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() * 99 / 100), steps.end());
    EXPECT_LE(std::abs(int(s.back()) - int(s.front())), steps[steps.size() * 99 / 100]);
  }
}

TEST_F(SoundSynthTest, TheSceneFindsEveryClipItAsksForByName) {
  const auto clips = Clips();
  for (const std::string& name : SoundClipNames()) EXPECT_TRUE(clips.contains(name)) << name << " is not made";

  // The assets folder is the run's folder, the parent of "Sounds". It must be set, and the clips
  // cleared, before the controller is created, so that its clips come from this run.
  engine::Paths::SetAssetsFolder(Run(1));
  engine::AudioClips::Clear();
  CreateSoundController(nullptr);
  SoundController* sound = SoundController::Instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->sheepSounds.size(), 4u);
  EXPECT_EQ(sound->tinklingSounds.size(), 2u);
  EXPECT_EQ(sound->storkImpactSounds.size(), 2u);
  EXPECT_EQ(sound->dogBarkSounds.size(), 3u);
  ASSERT_NE(sound->bgMusicSound, nullptr);
  EXPECT_NE(sound->levelUpLoopSound, nullptr);
  for (const Logged& line : logged) EXPECT_NE(line.type, engine::LogType::Warning) << line.message;
}

}  // namespace
