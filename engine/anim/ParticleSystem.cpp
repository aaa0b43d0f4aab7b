#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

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
  Bounds b(living.front().position, glm::vec3(0.0f));
  for (const Particle& p : living) b.Encapsulate(p.position);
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
    glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
    glm::vec3 a = p.position - r - u, b = p.position + r - u, c = p.position + r + u, d = p.position - r + u;
    batch.AddTriangle(a, b, c, p.color, p.color, p.color, style);
    batch.AddTriangle(a, c, d, p.color, p.color, p.color, style);
  }
}

void ParticleSystem::Play() {
  emitting_ = true;
  elapsed_ = 0.0f;
  toEmit_ = 0.0f;
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Emit(int count) {
  glm::vec3 origin = transform()->position();
  for (int i = 0; i < count && int(particles_.size() - first_) < maxParticles; ++i) {
    glm::vec3 direction = Random::InsideUnitSphere();
    if (glm::length(direction) < 1e-3f) direction = glm::vec3(0, 1, 0);
    Particle p;
    p.position = origin;
    p.velocity = glm::normalize(direction) * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  const float dt = Time::DeltaTime();
  const float fall = gravity * dt;
  // Particles mostly die in the order they were born: the dead then lead the list, and are
  // dropped without moving the living.
  std::size_t leadingDead = first_;
  bool deadBetween = false;
  // Four lanes at a time, the same sums lane by lane: (velocity, age) takes the fall and
  // the time, and the position the step at the new velocity.
  using Lanes = float __attribute__((vector_size(16)));
  static_assert(offsetof(Particle, velocity) == 12 && offsetof(Particle, age) == 24);
  const Lanes take = {0.0f, fall, 0.0f, -dt};
  // Walked by pointer: the byte copies below could otherwise be the list's own fields.
  Particle* const begin = particles_.data();
  Particle* const end = begin + particles_.size();
  for (Particle* it = begin + first_; it != end; ++it) {
    Particle& p = *it;
    const std::size_t i = std::size_t(it - begin);
    char* at = reinterpret_cast<char*>(&p);
    Lanes place, motion;
    std::memcpy(&place, at, sizeof place);  // the position and velocity.x
    std::memcpy(&motion, at + 12, sizeof motion);
    motion -= take;
    place += motion * dt;
    std::memcpy(at + 12, &motion, sizeof motion);
    std::memcpy(at, &place, sizeof p.position);
    if (p.age >= p.lifetime) {
      if (leadingDead == i)
        ++leadingDead;
      else
        deadBetween = true;
    }
  }
  first_ = leadingDead;
  if (deadBetween || first_ * 2 > particles_.size()) {
    particles_.erase(particles_.begin(), particles_.begin() + std::ptrdiff_t(first_));
    first_ = 0;
    if (deadBetween) std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  }
  if (!emitting_) return;
  elapsed_ += dt;
  toEmit_ += rateOverTime * dt;
  int whole = int(toEmit_);
  toEmit_ -= float(whole);
  Emit(whole);
  if (elapsed_ + 1e-5f >= duration) {
    if (loop)
      elapsed_ -= duration;
    else
      emitting_ = false;
  }
}

}  // namespace engine
