#pragma once
// The Easter greeting card the player shares: an animated GIF made in code at build time
// through giflib. A painted egg rocks and hops on the grass under twinkling stars, looping
// for ever. Every run gives the same bytes: one fixed palette, no clock, a fixed frame list,
// and no library trigonometry (only IEEE-rounded arithmetic and square roots).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace eastergif {

inline constexpr int kWidth = 160;
inline constexpr int kHeight = 160;
inline constexpr int kFrameCount = 12;
inline constexpr int kFrameDelayCentiseconds = 10;
// The palette's size: every frame uses these colours and no others.
inline constexpr int kColourCount = 16;
// The card must stay small enough for every share target.
inline constexpr std::size_t kMaxBytes = 64 * 1024;

// One frame: kWidth x kHeight palette indices, row by row from the top.
using Frame = std::vector<std::uint8_t>;

// The frames, in playing order.
std::vector<Frame> MakeFrames();

// The GIF file of the frames (GIF89a, looping, one global palette). Throws
// std::runtime_error when giflib refuses.
std::vector<std::uint8_t> EncodeGif(const std::vector<Frame>& frames);

// Writes the card to `file`, creating its folder. The file goes through a temporary name
// and a rename, so two builds writing at once never leave half a file, and a file already
// holding the same bytes is left alone. Throws std::runtime_error on failure.
void WriteCard(const std::filesystem::path& file);

}  // namespace eastergif
