#pragma once
// Where sound goes: the desktop mixer, or a recording backend headless and in tests.
// The engine works out each voice's final volume and pan (3D sources by distance and
// side); a backend only mixes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a voice `offsetSeconds` into the clip; volume 0..1, pan -1 (left) .. 1 (right).
  virtual void Start(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float offsetSeconds,
                     float volume, float pan) = 0;
  virtual void Stop(std::uint64_t voice) = 0;
  virtual void Pause(std::uint64_t voice) = 0;
  virtual void Resume(std::uint64_t voice) = 0;
  virtual void SetVolume(std::uint64_t voice, float volume, float pan) = 0;

  static AudioBackend& Current();
  // Null installs a fresh recording backend.
  static void SetCurrent(std::shared_ptr<AudioBackend> backend);
};

class RecordingAudioBackend : public AudioBackend {
 public:
  struct Record {
    std::string op;  // "start", "stop", "pause", "resume", "volume"
    std::uint64_t voice = 0;
    std::string clip;
    bool loop = false;
    float volume = 0.0f;
    float pan = 0.0f;
  };
  static constexpr std::size_t kMaxRecords = 4096;  // a long headless run keeps the latest

  void Start(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float offsetSeconds,
             float volume, float pan) override;
  void Stop(std::uint64_t voice) override;
  void Pause(std::uint64_t voice) override;
  void Resume(std::uint64_t voice) override;
  void SetVolume(std::uint64_t voice, float volume, float pan) override;

  const std::vector<Record>& Records() const { return records_; }
  // Starts of a clip since the backend was made or cleared.
  int StartsOf(const std::string& clip) const;
  std::size_t TotalStarts() const { return totalStarts_; }
  void ClearRecords() {
    records_.clear();
    totalStarts_ = 0;
  }

 private:
  void Add(Record r);
  std::vector<Record> records_;
  std::size_t totalStarts_ = 0;
};

}  // namespace engine
