/*
 * Emits short-lived quads and works out their positions from their birth data and the system's own
 * clock. Update advances that clock, drops the dead, then emits what the rate has earned. The
 * first first_ entries of particles_ are dead, and drawing, bounds and the emission cap look only
 * past them.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cstddef>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"

namespace engine {

namespace {
std::vector<ParticleSystem*>& Systems() {
  static std::vector<ParticleSystem*> systems;
  return systems;
}
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Systems(); }

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}
void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  Systems().push_back(this);
}
void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  std::erase(Systems(), this);
}

Bounds ParticleSystem::bounds() const {
  const std::span<const Particle> living = Particles();
  if (living.empty()) return Bounds(transform()->position(), glm::vec3(0.0f));
  Bounds b(PositionOf(living.front()), glm::vec3(0.0f));
  for (const Particle& p : living) b.Encapsulate(PositionOf(p));
  b.Expand(startSize);
  return b;
}

void ParticleSystem::Draw(WorldBatch& batch) const {
  const std::span<const Particle> living = Particles();
  if (living.empty()) return;
  const glm::quat facing = batch.projection().rotation;
  const glm::vec3 right = facing * glm::vec3(1, 0, 0), up = facing * glm::vec3(0, 1, 0);
  SurfaceStyle style = Style(Color::White(), /*lit=*/false);
  style.twoSided = true;
  for (const Particle& p : living) {
    const glm::vec3 at = PositionOf(p);
    glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
    glm::vec3 a = at - r - u, b = at + r - u, c = at + r + u, d = at - r + u;
    batch.AddTriangle(a, b, c, p.color, p.color, p.color, style);
    batch.AddTriangle(a, c, d, p.color, p.color, p.color, style);
  }
}

// Restarts the emission cycle and leaves living particles flying.
void ParticleSystem::Play() {
  emitting_ = true;
  elapsed_ = 0.0f;
  toEmit_ = 0.0f;
}

void ParticleSystem::Stop() { emitting_ = false; }

glm::vec3 ParticleSystem::PositionOf(const Particle& p) const {
  const float age = Age(p);
  // Constant gravity in closed form: at gravity 10 and age 2 the particle has dropped 20 below its
  // straight path.
  return p.position + p.velocity * age - glm::vec3(0.0f, 0.5f * gravity * age * age, 0.0f);
}

void ParticleSystem::Emit(int count) {
  glm::vec3 origin = transform()->position();
  // The cap counts living particles only, so the dead entries still in the vector take no room
  // from new ones.
  for (int i = 0; i < count && int(particles_.size() - first_) < maxParticles; ++i) {
    glm::vec3 direction = Random::InsideUnitSphere();
    // A near-zero vector has no usable direction to normalise, so the particle goes straight up.
    if (glm::length(direction) < 1e-3f) direction = glm::vec3(0, 1, 0);
    Particle p;
    p.position = origin;
    p.velocity = glm::normalize(direction) * startSpeed;
    p.born = clock_;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    // A particle that dies before the one ahead of it, as after startLifetime was lowered, breaks
    // the order DropDead relies on.
    if (first_ < particles_.size() && p.Dies() < particles_.back().Dies()) inDeathOrder_ = false;
    particles_.push_back(p);
  }
}

void ParticleSystem::DropDead() {
  auto dead = [this](const Particle& p) { return p.Dies() <= clock_; };
  if (inDeathOrder_) {
    while (first_ < particles_.size() && dead(particles_[first_])) ++first_;
  } else {
    // Out of order, the dead can be anywhere, so the whole list is searched; the order is then
    // checked again so the cheap path can return.
    std::erase_if(particles_, dead);
    first_ = 0;
    inDeathOrder_ = std::is_sorted(particles_.begin(), particles_.end(),
                                   [](const Particle& a, const Particle& b) { return a.Dies() < b.Dies(); });
  }
  // Erasing from the front moves the survivors, so it waits until over half are dead: of 10
  // entries, 5 dead stay and 6 are erased.
  if (first_ * 2 > particles_.size()) {
    particles_.erase(particles_.begin(), particles_.begin() + std::ptrdiff_t(first_));
    first_ = 0;
  }
}

void ParticleSystem::Update() {
  const float dt = Time::DeltaTime();
  clock_ += dt;
  // Dropping comes before emitting so that particles which just died free room under maxParticles.
  DropDead();
  if (!emitting_) return;
  elapsed_ += dt;
  toEmit_ += rateOverTime * dt;
  int whole = int(toEmit_);
  // The fraction carries over: at 10 per second and 0.25 s frames, 2.5 emits 2, then 0.5 + 2.5
  // emits 3.
  toEmit_ -= float(whole);
  Emit(whole);
  // The small tolerance keeps rounding in the summed frame times from delaying the end by a frame.
  if (elapsed_ + 1e-5f >= duration) {
    if (loop)
      elapsed_ -= duration;
    else
      emitting_ = false;
  }
}

}  // namespace engine
