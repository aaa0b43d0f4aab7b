#pragma once
// Particle systems: bursts and steady emission of short-lived quads that fly from the
// object, in game time, drawn as quads that face the camera.

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.2f;
  Color color = Color::White();
};

class ParticleSystem : public Renderer {
 public:
  float duration = 1.0f;
  bool loop = true;
  bool playOnAwake = false;
  float rateOverTime = 10.0f;  // particles per second while emitting
  float startLifetime = 1.0f;
  float startSpeed = 2.0f;
  float startSize = 0.2f;
  Color startColor = Color::White();
  float gravity = 0.0f;  // metres per second squared, downwards
  int maxParticles = 500;

  void Play();
  // Stops emitting; live particles fly out their lifetime.
  void Stop();
  void Clear() {
    particles_.clear();
    first_ = 0;
  }
  void Emit(int count);
  // Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || !Particles().empty(); }
  bool isEmitting() const { return emitting_; }
  // The living particles, oldest first.
  std::span<const Particle> Particles() const { return std::span<const Particle>(particles_).subspan(first_); }

  // Every enabled system.
  static const std::vector<ParticleSystem*>& All();

  // Drawn as quads facing the camera.
  Bounds bounds() const override;
  void Draw(WorldBatch& batch) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The living are particles_[first_...]: the dead that led the list are dropped by moving
  // first_ on, and their room given back once it is half the list.
  std::vector<Particle> particles_;
  std::size_t first_ = 0;
  bool emitting_ = false;
  float elapsed_ = 0.0f;
  float toEmit_ = 0.0f;
};

}  // namespace engine
