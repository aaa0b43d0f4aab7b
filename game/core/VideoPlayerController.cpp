/*
 * Funnels the player's three events into VideoEnded, where the videoEnded flag lets the first one
 * through and ignores the rest until PlayVideo clears it. PlayVideo also stores the callback that
 * VideoEnded later hands back. The subscriptions live from OnEnable to OnDisable, with subscribed_
 * keeping the two in step.
 */
#include "game/core/VideoPlayerController.h"

#include "engine/core/Log.h"
#include "game/online/Rillwatch.h"

void VideoPlayerController::OnEnable() {
  engine::VideoPlayer* player = videoPlayer.Get();
  if (!player || subscribed_) return;
  player->seekCompleted.Subscribe(this, &VideoPlayerController::OnSeekCompleted);
  player->loopPointReached.Subscribe(this, &VideoPlayerController::OnLoopPointReached);
  player->errorReceived.Subscribe(this, &VideoPlayerController::OnErrorReceived);
  subscribed_ = true;
}

void VideoPlayerController::OnDisable() {
  engine::VideoPlayer* player = videoPlayer.Get();
  if (!player || !subscribed_) return;
  player->seekCompleted.Unsubscribe(this, &VideoPlayerController::OnSeekCompleted);
  player->loopPointReached.Unsubscribe(this, &VideoPlayerController::OnLoopPointReached);
  player->errorReceived.Unsubscribe(this, &VideoPlayerController::OnErrorReceived);
  subscribed_ = false;
}

void VideoPlayerController::OnApplicationPause(bool paused) {
  engine::VideoPlayer* player = videoPlayer.Get();
  if (!player) return;
  if (paused) {
    player->SetEnabled(false);
    return;
  }
  player->SetEnabled(true);
  // PlayVideo takes its callback by value, so endedCallback is copied before being assigned back
  // and survives the resume.
  PlayVideo(endedCallback);
}

void VideoPlayerController::PlayVideo(std::function<void()> callback) {
  videoEnded = false;
  endedCallback = std::move(callback);
  if (engine::VideoPlayer* player = videoPlayer.Get()) {
    player->clip = videoClip;
    player->Play();
  }
}

void VideoPlayerController::VideoEnded() {
  if (videoEnded) return;
  videoEnded = true;
  if (engine::VideoPlayer* player = videoPlayer.Get()) player->Stop();
  // Taken out and cleared before the call, so a callback that starts another video through
  // PlayVideo keeps the one it sets.
  if (auto callback = std::move(endedCallback)) {
    endedCallback = nullptr;
    callback();
  }
}

void VideoPlayerController::VideoError(const std::string& message) {
  // Ending comes first, so the callback has already run when the error is reported.
  VideoEnded();
  Rillwatch::doSendAnalytic(engine::LogType::Error, message);
}
