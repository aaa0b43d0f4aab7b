#pragma once
// A sound source on an object: a clip played, paused and stopped, looping or not, plus
// overlapping one-shots. Time runs in real seconds (the time scale does not slow sound).
// A source with a spatial blend above 0 sounds from its position, heard by the listener.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/objects/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Another clip stops the one playing.
  void SetClip(std::shared_ptr<AudioClip> clip);

  bool loop = false;
  bool playOnAwake = false;
  float spatialBlend = 0.0f;  // 0: 2D, 1: fully 3D
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // From the start of the clip.
  void Play();
  // Keeps its place; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // Plays a clip once over whatever sounds, at volume × scale.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

  // True while the clip or a one-shot sounds, also at volume 0.
  bool isPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }
  // Seconds into the clip.
  float time() const { return position_; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Voice {
    std::uint64_t id;
    float remaining;
    float scale;
  };
  void Mix(float scale, float& outVolume, float& outPan) const;
  void StopVoices();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool playing_ = false;
  bool paused_ = false;
  float position_ = 0.0f;
  std::uint64_t voice_ = 0;
  std::vector<Voice> oneShots_;
};

// Marks where sound is heard from (usually on the main camera). Without one, the main
// camera hears; without either, 3D sources sound as 2D.
class AudioListener : public Component {
 public:
  static AudioListener* current();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Fire-and-forget sounds.
class Audio {
 public:
  // A 2D sound on a shared source that stays across scenes.
  static void PlayOneShot(std::shared_ptr<AudioClip> clip, float volume = 1.0f);
  // A sound from a point, on a temporary object destroyed one second after the clip ends.
  static AudioSource* PlayAt(std::shared_ptr<AudioClip> clip, const glm::vec3& position, float volume = 1.0f,
                             float spatialBlend = 1.0f);
};

}  // namespace engine
