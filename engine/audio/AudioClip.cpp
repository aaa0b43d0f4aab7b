/*
 * Builds 16-bit clips from WAV bytes or from a function of time, and hands them out by name. The
 * WAV reader walks the chunks, checks each size before reading the body, and returns null at the
 * first problem. Lookups share one process-wide table: an entry already there wins, otherwise the
 * file is read and parsed, and the outcome stays until Clear or a later Register under that name.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"

namespace engine {

// Rate and channel count are raised to at least 1 because samples() and length() divide by them.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), channels_(std::max(1, channels)),
      samples_(std::move(samples)) {}

namespace {
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint16_t(b[at] | b[at + 1] << 8);
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes) {
  // Captures the name by reference, so the name may be moved away only on the success path.
  auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
    Log::Warningf("Sound '{}' is not usable: {}", name, why);
    return nullptr;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail("not a WAV file");
  int channels = 0, rate = 0, bits = 0;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::uint32_t size = U32(bytes, at + 4);
    std::size_t body = at + 8;
    // The loop condition keeps body within the buffer, so this subtraction cannot wrap, whereas
    // adding a huge size to body could on a 32-bit build.
    if (size > bytes.size() - body) return fail("a chunk runs past the end");
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
      if (size < 16) return fail("short format chunk");
      if (U16(bytes, body) != 1) return fail("only PCM is supported");
      channels = U16(bytes, body + 2);
      rate = int(U32(bytes, body + 4));
      bits = U16(bytes, body + 14);
      haveFormat = true;
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      if (!haveFormat) return fail("data before format");
      if (bits != 16) return fail("only 16-bit samples are supported");
      if (channels < 1 || channels > 2 || rate < 1000 || rate > 192000) return fail("unsupported channels or rate");
      std::vector<std::int16_t> samples(size / 2);
      for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::int16_t(U16(bytes, body + i * 2));
      // Drops an incomplete last frame: 5 stereo samples become 4, so the channels stay paired.
      samples.resize(samples.size() / std::size_t(channels) * std::size_t(channels));
      return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples));
    }
    // Chunks are padded to an even length: a 5-byte body is followed by one filler byte that its
    // size does not count.
    at = body + size + (size & 1);
  }
  return fail("no data chunk");
}

std::shared_ptr<AudioClip> AudioClip::Synthesize(std::string name, float seconds,
                                                 const std::function<float(float)>& wave) {
  constexpr int kRate = 22050;
  std::size_t count = std::size_t(std::max(0.0f, seconds) * kRate);
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    float v = std::clamp(wave(float(i) / kRate), -1.0f, 1.0f);
    // Scaling by 32767 keeps +1 within 16 bits; -1 becomes -32767.
    samples[i] = std::int16_t(std::lround(v * 32767.0f));
  }
  return std::make_shared<AudioClip>(std::move(name), kRate, 1, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float hertz, float seconds, float volume) {
  return Synthesize(std::move(name), seconds, [=](float t) {
    // Ramps over 10 ms at each end, so the wave does not start or stop with a jump: at t = 0.005
    // the factor is 0.5. A tone shorter than 20 ms never reaches full volume.
    float fade = std::min({1.0f, t / 0.01f, (seconds - t) / 0.01f});
    return volume * std::max(0.0f, fade) * std::sin(6.2831853f * hertz * t);
  });
}

namespace {
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Table() {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> table;
  return table;
}
}  // namespace

void AudioClips::Register(std::shared_ptr<AudioClip> clip) {
  if (clip) Table()[clip->name()] = std::move(clip);
}

std::shared_ptr<AudioClip> AudioClips::Find(std::string_view name) {
  auto it = Table().find(name);
  if (it != Table().end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  std::string file = "Sounds/" + std::string(name) + ".wav";
  if (Resources::IsSafeName(file)) {
    if (auto bytes = Files::Current().TryReadBytes(Paths::AssetsFolder() / file))
      clip = AudioClip::FromWav(std::string(name), *bytes);
  }
  Table()[std::string(name)] = clip;  // remember misses too: one warning, not one a frame
  return clip;
}

void AudioClips::Clear() { Table().clear(); }

}  // namespace engine
