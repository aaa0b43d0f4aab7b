#pragma once
// Particle systems: bursts and steady emission of short-lived quads that fly from the
// object, in game time, drawn as quads that face the camera.

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A particle as it was born: it flies on from there under the system's gravity, so a
// frame moves none of them (ParticleSystem::PositionOf gives where one is now).
struct Particle {
  glm::vec3 position{0.0f};  // where it was born, in the world
  glm::vec3 velocity{0.0f};  // at its birth
  double born = 0.0;         // on its system's clock
  float lifetime = 1.0f;
  float size = 0.2f;
  Color color = Color::White();
  // When it dies on its system's clock: the one sum every check uses.
  double Dies() const { return born + double(lifetime); }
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
    inDeathOrder_ = true;
  }
  void Emit(int count);
  // Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || !Particles().empty(); }
  bool isEmitting() const { return emitting_; }
  // The living particles, oldest first, as they were born.
  std::span<const Particle> Particles() const { return std::span<const Particle>(particles_).subspan(first_); }
  // How long a particle has flown, and where it is now.
  float Age(const Particle& p) const { return float(clock_ - p.born); }
  glm::vec3 PositionOf(const Particle& p) const;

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
  // Drops the particles whose time is up.
  void DropDead();

  // The living are particles_[first_...]: the dead that led the list are dropped by moving
  // first_ on, and their room given back once it is half the list.
  std::vector<Particle> particles_;
  std::size_t first_ = 0;
  // Each particle dies no sooner than the one before it (Particle::Dies), so the dead are
  // the list's head. Lifetimes shortened mid-run break it until those particles are gone.
  bool inDeathOrder_ = true;
  double clock_ = 0.0;  // the game time this system has run
  bool emitting_ = false;
  float elapsed_ = 0.0f;
  float toEmit_ = 0.0f;
};

}  // namespace engine
