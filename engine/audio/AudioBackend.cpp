/*
 * Holds the current audio backend and supplies a default one that plays nothing and logs each call
 * as a record that can be queried.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>

namespace engine {

namespace {
std::shared_ptr<AudioBackend>& Slot() {
  static std::shared_ptr<AudioBackend> backend = std::make_shared<RecordingAudioBackend>();
  return backend;
}
}  // namespace

AudioBackend& AudioBackend::Current() { return *Slot(); }
void AudioBackend::SetCurrent(std::shared_ptr<AudioBackend> backend) {
  // Null installs a fresh recorder, so Current has a backend to return.
  Slot() = backend ? std::move(backend) : std::make_shared<RecordingAudioBackend>();
}

void RecordingAudioBackend::Add(Record r) {
  // A full log loses its oldest half at once, which bounds memory without shifting the vector on
  // every call.
  if (records_.size() >= kMaxRecords) records_.erase(records_.begin(), records_.begin() + kMaxRecords / 2);
  records_.push_back(std::move(r));
}

// The unnamed float is not recorded, and a null clip is logged with an empty name.
void RecordingAudioBackend::Start(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float,
                                  float volume, float pan) {
  ++totalStarts_;
  Add({"start", voice, clip ? clip->name() : std::string(), loop, volume, pan});
}
void RecordingAudioBackend::Stop(std::uint64_t voice) { Add({"stop", voice, {}, false, 0, 0}); }
void RecordingAudioBackend::Pause(std::uint64_t voice) { Add({"pause", voice, {}, false, 0, 0}); }
void RecordingAudioBackend::Resume(std::uint64_t voice) { Add({"resume", voice, {}, false, 0, 0}); }
void RecordingAudioBackend::SetVolume(std::uint64_t voice, float volume, float pan) {
  Add({"volume", voice, {}, false, volume, pan});
}

int RecordingAudioBackend::StartsOf(const std::string& clip) const {
  // Counts only starts still in the log; totalStarts_ also includes those already discarded.
  return int(std::count_if(records_.begin(), records_.end(),
                           [&](const Record& r) { return r.op == "start" && r.clip == clip; }));
}

}  // namespace engine
