#pragma once
// A small wrapper of the engine's video player: plays a clip and calls its end callback once,
// whether the clip ends, its seek completes or the player fails (a failure is also reported
// as a client error). It pauses with the application and plays again on resume.

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/VideoPlayer.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/render/Camera.h"

class VideoPlayerController : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

  void PlayVideo(std::function<void()> callback);
  void VideoEnded();
  void VideoError(const std::string& message);

  engine::Handle<engine::VideoPlayer> videoPlayer;
  std::shared_ptr<const engine::VideoClip> videoClip;
  engine::Handle<engine::Camera> videoCamera;  // unused
  bool videoEnded = false;
  std::function<void()> endedCallback;

 private:
  void OnSeekCompleted(engine::VideoPlayer*) { VideoEnded(); }
  void OnLoopPointReached(engine::VideoPlayer*) { VideoEnded(); }
  void OnErrorReceived(engine::VideoPlayer*, const std::string& message) { VideoError(message); }
  bool subscribed_ = false;
};
