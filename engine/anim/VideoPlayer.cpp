#include "engine/anim/VideoPlayer.h"

#include "engine/core/Time.h"

namespace engine {

void VideoPlayer::Play() {
  if (!clip) {
    playing_ = false;  // nothing to play, and nothing to report
    return;
  }
  playing_ = true;
  seekCompleted.Raise(this);  // no stream to seek: the seek is done at once
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0.0f;
}

void VideoPlayer::Update() {
  if (!playing_ || !clip) return;
  time_ += Time::DeltaTime();
  if (time_ < clip->length) return;
  loopPointReached.Raise(this);
  if (isLooping) {
    time_ -= clip->length;
  } else {
    playing_ = false;
    time_ = 0.0f;
  }
}

}  // namespace engine
