// The Easter greeting card as the build makes it: the maker run twice into folders of its
// own gives the same bytes, which giflib decodes to a looping animation under 64 KB; the
// card the game finds as "Files/HappyEaster" is that file.

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Resources.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Loads a file whole. A file that can't be opened gives empty bytes and no error, so a caller must
// check for emptiness before comparing two results.
Bytes Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the real card maker as a separate program and keeps its output in a temporary folder shared
// by the tests of this process. Made returns the bytes of a numbered run, making the file the
// first time it is asked for.
class EasterCardTest : public ::testing::Test {
 protected:
  // Removed once after the whole suite and not after each test, so that the tests can reuse the
  // files.
  static void TearDownTestSuite() { fs::remove_all(Root()); }
  // The process id in the name keeps test processes running side by side out of each other's
  // files.
  static fs::path Root() { return fs::temp_directory_path() / ("marrowby_card_" + std::to_string(::getpid())); }
  // The card of run `run`, made once per process.
  static Bytes Made(int run) {
    // Each run has a folder of its own. Nothing here creates it, so the maker must make the
    // folders on the way to its output.
    const fs::path file = Root() / ("run" + std::to_string(run)) / "HappyEaster.gif";
    if (!fs::exists(file)) {
      const std::string command = std::string(MARROWBY_EASTERGIF) + " '" + file.string() + "' 2>/dev/null";
      // An EXPECT, because ASSERT can't be used in a function that returns a value. After a
      // failure the Read below gives whatever was written, or empty bytes.
      EXPECT_EQ(std::system(command.c_str()), 0) << "the maker failed";
    }
    return Read(file);
  }
};

struct Decoded {
  int width = 0, height = 0, frames = 0, colours = 0;
  bool loops = false;
  std::set<int> delays;
  std::size_t distinctFrames = 0;
};

// The read callback for giflib. UserData points to the bytes and the offset reached so far. Near
// the end it returns fewer bytes than asked for, which giflib takes as a failed read.
int ReadFromBytes(GifFileType* gif, GifByteType* out, int length) {
  auto* source = static_cast<std::pair<const Bytes*, std::size_t>*>(gif->UserData);
  const int n = std::min<int>(length, int(source->first->size() - source->second));
  std::memcpy(out, source->first->data() + source->second, std::size_t(n));
  source->second += std::size_t(n);
  return n;
}

Decoded Decode(const Bytes& bytes) {
  Decoded d;
  // giflib keeps a pointer to this pair, so it must live until DGifCloseFile.
  std::pair<const Bytes*, std::size_t> source{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, ReadFromBytes, &error);
  if (!gif) {
    ADD_FAILURE() << "giflib cannot open the card: " << GifErrorString(error);
    return d;
  }
  // If reading fails, the fields keep their zeros, but the file is still closed below.
  if (DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << "giflib cannot read the card: " << GifErrorString(gif->Error);
  } else {
    d.width = gif->SWidth;
    d.height = gif->SHeight;
    d.frames = gif->ImageCount;
    // A card without a global colour map counts as 0 colours.
    d.colours = gif->SColorMap ? gif->SColorMap->ColorCount : 0;
    std::set<std::string> pictures;
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      GraphicsControlBlock control;
      if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) d.delays.insert(control.DelayTime);
      const std::size_t size = std::size_t(image.ImageDesc.Width) * std::size_t(image.ImageDesc.Height);
      // RasterBits holds one colour index for each pixel and has no terminator, so the size is
      // passed along. Equal pictures fall together in the set, which leaves the number of
      // different frames.
      pictures.insert(std::string(reinterpret_cast<const char*>(image.RasterBits), size));
      for (int e = 0; e < image.ExtensionBlockCount; ++e) {
        const ExtensionBlock& block = image.ExtensionBlocks[e];
        // The looping extension is known by its 11-byte name. The length is checked first so that
        // memcmp doesn't read past a shorter block.
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
          d.loops = true;
      }
    }
    d.distinctFrames = pictures.size();
  }
  DGifCloseFile(gif, &error);
  return d;
}

TEST_F(EasterCardTest, EveryBuildMakesTheSameSmallLoopingAnimation) {
  const Bytes first = Made(1);
  // Two failed runs would both be empty and so equal, and the header check below needs six bytes
  // to read.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(Made(2), first) << "the card must not differ between builds";
  EXPECT_LT(first.size(), 64u * 1024u);
  EXPECT_EQ(std::string(first.begin(), first.begin() + 6), "GIF89a");

  const Decoded card = Decode(first);
  EXPECT_EQ(card.width, 160);
  EXPECT_EQ(card.height, 160);
  EXPECT_EQ(card.colours, 16);
  EXPECT_EQ(card.frames, 12);
  EXPECT_GT(card.distinctFrames, 1u) << "an animation, not a still";
  EXPECT_TRUE(card.loops);
  // GIF delays are in hundredths of a second, so 10 is a tenth of a second and the 12 frames take
  // 1.2 seconds a round.
  EXPECT_EQ(card.delays, (std::set<int>{10}));
}

TEST_F(EasterCardTest, TheGameFindsTheBuiltCardAmongItsResources) {
  // The name is given without its extension, as the game asks for it.
  const std::optional<Bytes> built = engine::FolderResources().LoadBytes("Files/HappyEaster");
  ASSERT_TRUE(built) << "assets/Files/HappyEaster.gif is made by the build";
  // Compared with a fresh run, so a card built by an older maker whose output differed would fail
  // here.
  EXPECT_EQ(*built, Made(1));
}

}  // namespace
