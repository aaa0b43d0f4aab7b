#pragma once
// The game's sounds, made in code at build time: music, ambience, loops and effects as
// 16-bit mono WAV at 22050 Hz. Every run gives the same bytes: fixed seeds, no clock, no
// threads, double arithmetic in a fixed order.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundsynth {

inline constexpr int kSampleRate = 22050;

struct Clip {
  std::string name;   // the file is <name>.wav
  bool loop = false;  // made to repeat without a seam
  std::vector<std::int16_t> samples;
};

// Every clip, in a fixed order.
std::vector<Clip> MakeAllClips();

// The bytes of a 16-bit mono PCM WAV file.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate);

// Writes <folder>/<name>.wav for every clip, creating the folder. Each file goes through a
// temporary name and a rename, so two builds writing at once never leave half a file, and
// a file already holding the same bytes is left alone. Throws std::runtime_error on failure.
void WriteAll(const std::filesystem::path& folder);

}  // namespace soundsynth
