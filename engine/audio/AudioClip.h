#pragma once
// Sound clips: 16-bit PCM, loaded by name from assets/Sounds (WAV) or made in code.
// A clip's length is known headless, so game timing that waits for a clip works in tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

  const std::string& name() const { return name_; }
  int frequency() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Sample frames (one sample per channel each).
  std::size_t samples() const { return samples_.size() / std::size_t(channels_); }
  float length() const { return float(samples()) / float(sampleRate_); }
  const std::vector<std::int16_t>& Data() const { return samples_; }

  // A 16-bit PCM WAV file's bytes; nothing (and a warning) for anything else.
  static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const std::uint8_t> bytes);
  // `seconds` of mono sound at 22050 Hz, each sample from `wave(t)` in [-1, 1].
  static std::shared_ptr<AudioClip> Synthesize(std::string name, float seconds, const std::function<float(float)>& wave);
  // A sine tone with short fades at both ends.
  static std::shared_ptr<AudioClip> Tone(std::string name, float hertz, float seconds, float volume = 0.5f);

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<std::int16_t> samples_;
};

// Clips by name: registered ones first, then assets/Sounds/<name>.wav, loaded once.
class AudioClips {
 public:
  static void Register(std::shared_ptr<AudioClip> clip);
  static std::shared_ptr<AudioClip> Find(std::string_view name);
  static void Clear();
};

}  // namespace engine
