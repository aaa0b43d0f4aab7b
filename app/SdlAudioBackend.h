#pragma once
// Plays the engine's voices through SDL_mixer: one mixer channel per voice, volume and pan
// as the engine works them out. Clips are converted to the device's format once.

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace app {

class SdlAudioBackend : public engine::AudioBackend {
 public:
  // Opens the audio device; `Ready()` is false (and everything is silent) when it cannot.
  SdlAudioBackend();
  ~SdlAudioBackend() override;
  bool Ready() const { return ready_; }

  void Start(std::uint64_t voice, const std::shared_ptr<const engine::AudioClip>& clip, bool loop, float offsetSeconds,
             float volume, float pan) override;
  void Stop(std::uint64_t voice) override;
  void Pause(std::uint64_t voice) override;
  void Resume(std::uint64_t voice) override;
  void SetVolume(std::uint64_t voice, float volume, float pan) override;

 private:
  struct Chunk {
    std::vector<std::uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const std::shared_ptr<const engine::AudioClip>& clip);
  int ChannelOf(std::uint64_t voice) const;
  void Place(int channel, float volume, float pan);

  bool ready_ = false;
  int frequency_ = 0;
  Uint16 format_ = 0;
  int channels_ = 0;
  std::map<const engine::AudioClip*, std::pair<std::weak_ptr<const engine::AudioClip>, std::unique_ptr<Chunk>>> chunks_;
  std::unordered_map<std::uint64_t, int> voiceChannel_;
  std::vector<std::uint64_t> channelVoice_;
};

}  // namespace app
