#pragma once
// Video playback without a picture: a clip is a length. Playing reports the seek as done
// and the end of the clip reports the loop point; with no clip, Play does nothing. Decoders
// report their failures through errorReceived.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/objects/Component.h"

namespace engine {

struct VideoClip {
  std::string name;
  float length = 1.0f;
};

class VideoPlayer : public Component {
 public:
  std::shared_ptr<const VideoClip> clip;
  bool isLooping = false;

  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }

  Event<VideoPlayer*> seekCompleted;
  Event<VideoPlayer*> loopPointReached;
  Event<VideoPlayer*, const std::string&> errorReceived;

 protected:
  void OnDisable() override { playing_ = false; }
  void Update() override;

 private:
  bool playing_ = false;
  float time_ = 0.0f;
};

}  // namespace engine
