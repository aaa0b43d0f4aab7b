#pragma once
// The clip player: clips of keyed tracks on child transforms, played by name (stopping the
// others) or queued after the one playing, at a speed, in game time.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/objects/Component.h"

namespace engine {

struct AnimationTrack {
  enum class Property { LocalPosition, LocalRotation, LocalScale };
  std::string path;  // child path from the animated object ("" is the object itself)
  Property property = Property::LocalPosition;
  std::vector<std::pair<float, glm::vec3>> keys;  // (time, value); rotations as Euler degrees
  glm::vec3 Sample(float time) const;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
};

class Animation : public Component {
 public:
  void AddClip(std::shared_ptr<const AnimationClip> clip);
  const AnimationClip* GetClip(const std::string& name) const;

  // Plays a clip from its start and stops any other; false for an unknown clip.
  bool Play(const std::string& name);
  bool Play() { return clips_.empty() ? false : Play(clips_.front()->name); }
  // Plays after the current clip ends (at once when nothing plays).
  void PlayQueued(const std::string& name);
  void Stop();
  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(const std::string& name) const { return playing_ && playing_->name == name; }
  float time() const { return time_; }

  float speed = 1.0f;

 protected:
  void Update() override;

 private:
  void Apply(const AnimationClip& clip, float time);

  std::vector<std::shared_ptr<const AnimationClip>> clips_;
  const AnimationClip* playing_ = nullptr;
  std::deque<std::string> queue_;
  float time_ = 0.0f;
};

}  // namespace engine
