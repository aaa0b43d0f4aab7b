/*
 * Plays generated tones through real AudioSource components while a recording backend stands in
 * for the sound device. Playback time moves only with the frames a test runs, and the tests read
 * the sources' state or the backend's list of starts, volumes and pans. A second group builds WAV
 * files byte by byte and checks which of them become clips.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AudioTest : public EngineFixture {
 protected:
  std::shared_ptr<RecordingAudioBackend> backend = std::make_shared<RecordingAudioBackend>();
  void SetUp() override {
    EngineFixture::SetUp();
    AudioBackend::SetCurrent(backend);
    // The clip registry is shared between tests, so it is emptied to keep one test's clips out of
    // another's lookups.
    AudioClips::Clear();
  }
  void TearDown() override {
    // The engine goes down first, while the backend is still current, so sources being destroyed
    // can still reach it.
    EngineFixture::TearDown();
    AudioBackend::SetCurrent(nullptr);
  }
  AudioSource* MakeSource() { return GameObject::Create("speaker")->AddComponent<AudioSource>(); }
};

TEST_F(AudioTest, ClipsPlayForTheirLengthLoopPauseAndStop) {
  auto beep = AudioClip::Tone("beep", 440, 0.5f);
  EXPECT_NEAR(beep->length(), 0.5f, 1e-3f);
  AudioSource* s = MakeSource();
  s->SetClip(beep);
  s->Play();
  s->SetVolume(0.0f);
  Frames().Advance(0.3, 30);
  EXPECT_TRUE(s->isPlaying());  // silent is still playing
  Frames().Advance(0.3, 30);
  EXPECT_FALSE(s->isPlaying());

  s->loop = true;
  s->Play();
  // 1.2 s covers the half-second clip more than twice, so only looping keeps it playing.
  Frames().Advance(1.2, 30);
  EXPECT_TRUE(s->isPlaying());
  s->Pause();
  float at = s->time();
  Frames().Advance(1.0, 30);
  EXPECT_FLOAT_EQ(s->time(), at);
  EXPECT_FALSE(s->isPlaying());
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  s->SetClip(AudioClip::Tone("other", 220, 1.0f));  // another clip stops the one playing
  EXPECT_FALSE(s->isPlaying());
  // One start for each Play: neither a loop's further passes nor UnPause counts as another.
  EXPECT_EQ(backend->StartsOf("beep"), 2);
}

TEST_F(AudioTest, OneShotsOverlapAndPositionalSoundsCleanUp) {
  AudioSource* s = MakeSource();
  auto click = AudioClip::Tone("click", 880, 0.1f);
  s->PlayOneShot(click);
  s->PlayOneShot(click, 0.5f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(backend->StartsOf("click"), 2);
  Frames().Advance(0.2, 30);
  EXPECT_FALSE(s->isPlaying());

  auto bark = AudioClip::Tone("bark", 300, 0.5f);
  Audio::PlayAt(bark, {3, 0, 0});
  EXPECT_NE(GameObject::Find("One shot audio"), nullptr);
  Frames().Advance(1.4, 30);
  EXPECT_NE(GameObject::Find("One shot audio"), nullptr);
  Frames().Advance(0.2, 30);  // clip length + 1 s
  EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

TEST_F(AudioTest, ThreeDimensionalSourcesPanTowardsTheirSideAndFadeWithDistance) {
  // The listener stays at the origin, so the sources' x positions are also their distances from
  // it.
  GameObject::Create("ear")->AddComponent<AudioListener>();
  auto hum = AudioClip::Tone("hum", 100, 2.0f);
  AudioSource* right = Audio::PlayAt(hum, {10, 0, 0});
  AudioSource* near = Audio::PlayAt(hum, {0.5f, 0, 0});
  (void)right;
  (void)near;
  std::vector<RecordingAudioBackend::Record> starts;
  for (auto& r : backend->Records())
    if (r.op == "start") starts.push_back(r);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_GT(starts[0].pan, 0.9f);
  EXPECT_NEAR(starts[0].volume, 0.1f, 1e-4f);  // 1 / distance past the minimum distance
  // 0.5 lies within the minimum distance, where the volume stays at 1 instead of rising to 1 / 0.5
  // = 2.
  EXPECT_FLOAT_EQ(starts[1].volume, 1.0f);
}

// Builds a RIFF header of 44 bytes and then the samples. Only the format tag, the bit depth and
// the data size vary; the rate of 8000, the single channel, the 16000 bytes a second and the
// 2-byte block stay as for 16-bit mono, whatever the arguments say.
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t bits, std::uint32_t dataBytes, bool truncate) {
  std::vector<std::uint8_t> b;
  auto put32 = [&](std::uint32_t v) {
    // WAV numbers are little-endian, so the low byte goes first.
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(t[i]));
  };
  tag("RIFF");
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(format);
  put16(1);
  put32(8000);
  put32(16000);
  put16(2);
  put16(bits);
  tag("data");
  put32(dataBytes);
  // Truncating halves the samples written but not the sizes declared above, as in a file cut off
  // during copying.
  for (std::uint32_t i = 0; i < (truncate ? dataBytes / 2 : dataBytes); ++i) b.push_back(std::uint8_t(i));
  return b;
}

TEST_F(AudioTest, WavFilesLoadOnlyAsSixteenBitPcm) {
  auto good = AudioClip::FromWav("good", Wav(1, 16, 16000, false));
  ASSERT_TRUE(good);
  // 16000 bytes at 2 bytes a sample are 8000 samples, one second at 8000 Hz.
  EXPECT_FLOAT_EQ(good->length(), 1.0f);
  EXPECT_FALSE(AudioClip::FromWav("float", Wav(3, 32, 16000, false)));
  EXPECT_FALSE(AudioClip::FromWav("8bit", Wav(1, 8, 16000, false)));
  EXPECT_FALSE(AudioClip::FromWav("cut", Wav(1, 16, 16000, true)));
  EXPECT_FALSE(AudioClip::FromWav("junk", std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_FALSE(AudioClips::Find("no such sound"));
}

}  // namespace
