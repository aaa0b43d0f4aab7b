/*
 * Drives backend voices for one looping or single clip per source plus any number of one-shots.
 * Each started sound gets a fresh voice number, and Mix turns volume, mute and position into the
 * levels sent with it. The end of a sound is found by counting real time in Update against the
 * clip's length, not by asking the backend, so Update must run for voices to finish. Listeners
 * form a stack whose newest entry hears.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Time.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
// Counts from 1, which leaves 0 free to mean that no voice is in use.
std::uint64_t NextVoice() {
  static std::uint64_t next = 1;
  return next++;
}
std::vector<AudioListener*>& Listeners() {
  static std::vector<AudioListener*> listeners;
  return listeners;
}
}  // namespace

AudioSource::~AudioSource() = default;

// Runs only if the clip was assigned before this call; a source set up in code afterwards has to
// call Play itself, as PlayAt does.
void AudioSource::Awake() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { StopVoices(); }

void AudioSource::StopVoices() {
  auto& backend = AudioBackend::Current();
  if (voice_ != 0) backend.Stop(voice_);
  for (const Voice& v : oneShots_) backend.Stop(v.id);
  voice_ = 0;
  oneShots_.clear();
  playing_ = paused_ = false;
  position_ = 0.0f;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves it playing without a restart.
  if (clip == clip_) return;
  if (playing_) Stop();
  clip_ = std::move(clip);
}

// With base 0.8, blend 0.5, minDistance 1 and a distance of 4, attenuation is 0.25 and the volume
// is 0.8 × (0.5 + 0.5 × 0.25) = 0.5. At maxDistance or beyond, the 3D share is silent.
void AudioSource::Mix(float scale, float& outVolume, float& outPan) const {
  float base = mute_ ? 0.0f : std::clamp(volume_ * scale, 0.0f, 1.0f);
  outVolume = base;
  outPan = 0.0f;
  if (spatialBlend <= 0.0f) return;
  Transform* ear = nullptr;
  if (AudioListener* l = AudioListener::current())
    ear = l->transform();
  else if (Camera* c = Camera::main())
    ear = c->transform();
  if (!ear) return;
  glm::vec3 offset = transform()->position() - ear->position();
  float distance = glm::length(offset);
  float attenuation = distance <= minDistance ? 1.0f : std::clamp(minDistance / distance, 0.0f, 1.0f);
  if (distance >= maxDistance) attenuation = 0.0f;
  // The cosine of the angle to the ear's right: 1 directly right, -1 directly left, 0 straight
  // ahead. At nearly zero distance there is no direction to normalise, so the sound stays centred.
  float side = distance > 1e-4f ? glm::dot(offset / distance, ear->right()) : 0.0f;
  float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  outVolume = base * ((1.0f - blend) + blend * attenuation);
  outPan = blend * side;
}

// Restarts from zero and leaves one-shots alone. State is cleared before the check, so a call
// without a clip or while disabled still ends the old voice.
void AudioSource::Play() {
  auto& backend = AudioBackend::Current();
  if (voice_ != 0) backend.Stop(voice_);
  voice_ = 0;
  playing_ = paused_ = false;
  position_ = 0.0f;
  if (!clip_ || !IsActiveAndEnabled()) return;
  float v, pan;
  Mix(1.0f, v, pan);
  voice_ = NextVoice();
  backend.Start(voice_, clip_, loop, 0.0f, v, pan);
  playing_ = true;
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  AudioBackend::Current().Pause(voice_);
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  AudioBackend::Current().Resume(voice_);
}

void AudioSource::Stop() { StopVoices(); }  // the one-shots on this source too

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || !IsActiveAndEnabled()) return;
  float v, pan;
  Mix(volumeScale, v, pan);
  Voice voice{NextVoice(), clip->length(), volumeScale};
  AudioBackend::Current().Start(voice.id, clip, false, 0.0f, v, pan);
  oneShots_.push_back(voice);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ != 0) {
    float v, pan;
    Mix(1.0f, v, pan);
    AudioBackend::Current().SetVolume(voice_, v, pan);
  }
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  // The stored volume is unchanged by muting; passing it through again makes Mix send the new
  // level, and unmuting restores the old one.
  SetVolume(volume_);
}

void AudioSource::Update() {
  const float dt = Time::UnscaledDeltaTime();
  auto& backend = AudioBackend::Current();
  // One-shots count down even while the clip is paused, since Pause touches only the main voice.
  for (Voice& v : oneShots_) v.remaining -= dt;
  std::erase_if(oneShots_, [&](const Voice& v) {
    if (v.remaining > 0.0f) return false;
    backend.Stop(v.id);
    return true;
  });
  if (playing_ && !paused_ && clip_) {
    position_ += dt;
    float length = clip_->length();
    if (position_ >= length) {
      // Keeps the overshoot so loops do not drift: at 2.1 s in a 2 s clip the position becomes
      // 0.1. An empty clip ends instead, as fmod by zero gives NaN.
      if (loop && length > 0.0f) {
        position_ = std::fmod(position_, length);
      } else {
        backend.Stop(voice_);
        voice_ = 0;
        playing_ = false;
        position_ = 0.0f;
      }
    }
  }
  // The source or the ear may have moved since the last frame, so the levels are worked out again.
  if (spatialBlend > 0.0f && voice_ != 0) {
    float v, pan;
    Mix(1.0f, v, pan);
    backend.SetVolume(voice_, v, pan);
  }
}

AudioListener* AudioListener::current() { return Listeners().empty() ? nullptr : Listeners().back(); }
void AudioListener::OnEnable() { Listeners().push_back(this); }
void AudioListener::OnDisable() { std::erase(Listeners(), this); }

void Audio::PlayOneShot(std::shared_ptr<AudioClip> clip, float volume) {
  static Handle<AudioSource> shared;
  if (!shared) {
    GameObject* holder = GameObject::Create("One shot audio");
    DontDestroyOnLoad(holder);
    shared = holder->AddComponent<AudioSource>();
  }
  shared->PlayOneShot(std::move(clip), volume);
}

AudioSource* Audio::PlayAt(std::shared_ptr<AudioClip> clip, const glm::vec3& position, float volume,
                           float spatialBlend) {
  if (!clip) return nullptr;
  GameObject* holder = GameObject::Create("One shot audio");
  // Position, blend and volume are set before Play because the voice starts with the levels Mix
  // finds then.
  holder->transform()->SetPosition(position);
  auto* source = holder->AddComponent<AudioSource>();
  source->spatialBlend = spatialBlend;
  source->SetVolume(volume);
  source->SetClip(clip);
  source->Play();
  Destroy(holder, clip->length() + 1.0f);
  return source;
}

}  // namespace engine
