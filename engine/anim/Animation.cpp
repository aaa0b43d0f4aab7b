/*
 * Plays keyed clips by name on the object and its children. Play and Update pick the clip and its
 * time, Apply resolves each track's path to a transform, and Sample gives the value written there.
 * Names given to PlayQueued wait in queue_ until the current clip ends, and Play and Stop empty
 * that queue.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"

namespace engine {

glm::vec3 AnimationTrack::Sample(float time) const {
  if (keys.empty()) return glm::vec3(0.0f);
  if (time <= keys.front().first) return keys.front().second;
  if (time >= keys.back().first) return keys.back().second;
  // Finds the first key later than time; the two returns above ensure it has a key before it. With
  // keys at 0 and 2, time 0.5 gives u = 0.25, a quarter of the way between their values.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.first; });
  auto prev = next - 1;
  float span = next->first - prev->first;
  float u = span > 0.0f ? (time - prev->first) / span : 1.0f;
  return prev->second + (next->second - prev->second) * u;
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
  if (clip) clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
  for (auto& c : clips_)
    if (c->name == name) return c.get();
  return nullptr;
}

bool Animation::Play(const std::string& name) {
  const AnimationClip* clip = GetClip(name);
  if (!clip) return false;
  queue_.clear();
  playing_ = clip;
  time_ = 0.0f;
  Apply(*clip, 0.0f);
  return true;
}

void Animation::PlayQueued(const std::string& name) {
  if (!playing_) {
    Play(name);
    return;
  }
  queue_.push_back(name);
}

void Animation::Stop() {
  playing_ = nullptr;
  queue_.clear();
  time_ = 0.0f;
}

void Animation::Apply(const AnimationClip& clip, float time) {
  for (const AnimationTrack& track : clip.tracks) {
    Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
    // A path that matches no child skips its track, and the rest of the clip still plays.
    if (!target) continue;
    glm::vec3 v = track.Sample(time);
    switch (track.property) {
      case AnimationTrack::Property::LocalPosition: target->SetLocalPosition(v); break;
      case AnimationTrack::Property::LocalScale: target->SetLocalScale(v); break;
      case AnimationTrack::Property::LocalRotation: {
        // Euler degrees applied z, then x, then y.
        glm::vec3 r = glm::radians(v);
        glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                      glm::angleAxis(r.z, glm::vec3(0, 0, 1));
        target->SetLocalRotation(q);
        break;
      }
    }
  }
}

void Animation::Update() {
  if (!playing_) return;
  time_ += Time::DeltaTime() * speed;
  const AnimationClip& clip = *playing_;
  if (time_ < clip.length) {
    Apply(clip, time_);
    return;
  }
  if (clip.loop && clip.length > 0.0f) {
    // The overshoot carries into the next pass: a 1 s clip at 1.1 s goes on from 0.1 s. The early
    // return means queued clips wait for as long as a looping clip plays.
    time_ = std::fmod(time_, clip.length);
    Apply(clip, time_);
    return;
  }
  // The step may have jumped past the end, so the final pose is set at exactly the clip's length.
  Apply(clip, clip.length);
  playing_ = nullptr;
  // The next known queued clip starts; Play would clear the queue, so start it by hand.
  while (!queue_.empty() && !playing_) {
    playing_ = GetClip(queue_.front());
    queue_.pop_front();
  }
  if (playing_) {
    time_ = 0.0f;
    Apply(*playing_, 0.0f);
  }
}

}  // namespace engine
