/*
 * Maps engine voices onto mixer channels and keeps converted copies of the clips they play.
 * `Start` takes a chunk from `ChunkFor`, lets the mixer pick a channel and records the pair in
 * both directions. The other calls find the channel through `ChannelOf`, which ignores a voice
 * whose channel has passed to another. If the device did not open, no voice is ever recorded, so
 * those calls do nothing.
 */
#include "app/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace app {

namespace {
constexpr int kMixChannels = 48;
}

SdlAudioBackend::SdlAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    engine::Log::Warningf("No sound: {}", Mix_GetError());
    return;
  }
  // The device may have opened with other values than those requested; `ChunkFor` converts to what
  // is read here.
  Mix_QuerySpec(&frequency_, &format_, &channels_);
  Mix_AllocateChannels(kMixChannels);
  channelVoice_.assign(kMixChannels, 0);
  ready_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!ready_) return;
  // Playback has to stop before the chunks and their samples are freed.
  Mix_HaltChannel(-1);
  for (auto& [key, entry] : chunks_) Mix_FreeChunk(entry.second->chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const std::shared_ptr<const engine::AudioClip>& clip) {
  auto it = chunks_.find(clip.get());
  // The key is only an address. An expired weak pointer means the old clip is gone and a new one
  // may sit at the same address, so its chunk must not be reused.
  if (it != chunks_.end() && !it->second.first.expired()) return it->second.second->chunk;
  if (it != chunks_.end()) {
    Mix_FreeChunk(it->second.second->chunk);
    chunks_.erase(it);
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip->channels()), clip->frequency(), format_, Uint8(channels_),
                        frequency_) < 0)
    return nullptr;
  auto chunk = std::make_unique<Chunk>();
  const auto& data = clip->Data();
  cvt.len = int(data.size() * sizeof(std::int16_t));
  // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000 bytes
  // with a multiplier of 2 need 2000.
  chunk->bytes.resize(std::size_t(cvt.len) * std::size_t(std::max(1, cvt.len_mult)));
  std::memcpy(chunk->bytes.data(), data.data(), std::size_t(cvt.len));
  cvt.buf = chunk->bytes.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  chunk->bytes.resize(std::size_t(cvt.needed ? cvt.len_cvt : cvt.len));
  // The mixer chunk points into `bytes` without copying, so the vector must stay unchanged while
  // the chunk exists.
  chunk->chunk = Mix_QuickLoad_RAW(chunk->bytes.data(), Uint32(chunk->bytes.size()));
  if (!chunk->chunk) return nullptr;
  Mix_Chunk* raw = chunk->chunk;
  chunks_[clip.get()] = {clip, std::move(chunk)};
  return raw;
}

int SdlAudioBackend::ChannelOf(std::uint64_t voice) const {
  auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return -1;
  // A finished voice's channel may have gone to a newer voice since.
  return channelVoice_[std::size_t(it->second)] == voice ? it->second : -1;
}

void SdlAudioBackend::Place(int channel, float volume, float pan) {
  Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  float p = std::clamp(pan, -1.0f, 1.0f);
  // Panning only lowers the far side: pan 0 gives 255 and 255, pan 0.5 gives 128 left and 255
  // right.
  Uint8 left = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
  Uint8 right = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
  Mix_SetPanning(channel, left, right);
}

void SdlAudioBackend::Start(std::uint64_t voice, const std::shared_ptr<const engine::AudioClip>& clip, bool loop,
                            float, float volume, float pan) {
  if (!ready_ || !clip) return;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kMixChannels) return;  // every channel busy: the sound is dropped
  Place(channel, volume, pan);
  channelVoice_[std::size_t(channel)] = voice;
  voiceChannel_[voice] = channel;
  // Entries of finished voices pile up, since nothing reports their end here. The sweep keeps only
  // voices that still own their channel, at most one per channel.
  if (voiceChannel_.size() > 4096)
    std::erase_if(voiceChannel_, [&](const auto& e) { return channelVoice_[std::size_t(e.second)] != e.first; });
}

void SdlAudioBackend::Stop(std::uint64_t voice) {
  int channel = ChannelOf(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
  voiceChannel_.erase(voice);
}

void SdlAudioBackend::Pause(std::uint64_t voice) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::Resume(std::uint64_t voice) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::SetVolume(std::uint64_t voice, float volume, float pan) {
  if (int channel = ChannelOf(voice); channel >= 0) Place(channel, volume, pan);
}

}  // namespace app
