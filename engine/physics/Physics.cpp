#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float kSlop = 1e-5f;           // deeper than this, a body is pushed out
constexpr float kContactOffset = 0.01f;  // a gap this small still counts as touching
constexpr int kMaxSubSteps = 64;
constexpr int kResolveRounds = 4;

// Pairs are keyed by instance ids, lower first, so a pair has one entry and the messages
// of a step go out in a stable order.
using PairKey = std::pair<std::int64_t, std::int64_t>;

PairKey KeyOf(const Collider* a, const Collider* b) {
  auto x = a->InstanceId(), y = b->InstanceId();
  return x < y ? PairKey{x, y} : PairKey{y, x};
}

struct Pair {
  Handle<Collider> a, b;  // a has the lower id
};

struct Contact {
  Handle<Collider> self, other;  // self: a dynamic body's solid collider
  glm::vec3 normal{0.0f};        // out of other, towards self
  glm::vec3 point{0.0f};
  glm::vec3 relativeVelocity{0.0f};
};

struct World {
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::map<PairKey, Pair> triggers;
  std::map<PairKey, Pair> contacts;
  // Working lists of the step, kept between steps so their storage is reused.
  std::vector<Rigidbody*> owner;
  std::vector<ColliderShape> shapes;
  std::vector<std::size_t> mine, solids, obstacles;
};

World& TheWorld() {
  static World w;
  return w;
}

bool InMask(int layer, int mask) {
  return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

bool HitsTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide ||
         (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// Every live component of the collider's object, and of its body's object when that is
// another one (a trigger on a vehicle's child tells the vehicle too).
std::vector<Handle<Component>> Receivers(Collider* c) {
  std::vector<Handle<Component>> out;
  auto add = [&out](GameObject* o) {
    for (auto& comp : o->Components())
      if (comp->IsActiveAndEnabled()) out.emplace_back(comp.get());
  };
  add(c->gameObject());
  if (Rigidbody* body = c->attachedRigidbody(); body && body->gameObject() != c->gameObject())
    add(body->gameObject());
  return out;
}

template <class F>
void Deliver(Collider* receiverSide, F&& send) {
  for (auto& h : Receivers(receiverSide)) {
    Component* comp = h.Get();
    if (!comp || !comp->IsActiveAndEnabled()) continue;
    try {
      send(comp);
    } catch (...) {
      // As with every other callback: one failing component is logged and the game goes on.
      Log::CurrentException();
    }
  }
}

void MoveBy(Rigidbody* body, const glm::vec3& delta) {
  Transform* t = body->transform();
  t->SetPosition(t->position() + delta);
}

}  // namespace

// --- registry --------------------------------------------------------------------------

const std::vector<Collider*>& Physics::Colliders() { return TheWorld().colliders; }

void Physics::EnsureInstalled() {
  // The first physics component after start-up or after an engine reset (which clears
  // the stage hooks and destroys every collider and body) puts the step back in place.
  World& w = TheWorld();
  if (!w.colliders.empty() || !w.bodies.empty()) return;
  Engine::Instance().SetStageHook(FrameStage::Physics, [] { Physics::Simulate(Time::DeltaTime()); });
}

void Physics::Add(Collider* c) {
  EnsureInstalled();
  auto& list = TheWorld().colliders;
  if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

void Physics::Add(Rigidbody* b) {
  EnsureInstalled();
  auto& list = TheWorld().bodies;
  if (std::find(list.begin(), list.end(), b) == list.end()) list.push_back(b);
}

void Physics::Remove(Rigidbody* b) {
  auto& list = TheWorld().bodies;
  list.erase(std::remove(list.begin(), list.end(), b), list.end());
  // Its colliders turn static; pairs that needed the body end in the next step.
}

void Physics::Remove(Collider* c) {
  World& w = TheWorld();
  w.colliders.erase(std::remove(w.colliders.begin(), w.colliders.end(), c), w.colliders.end());
  const auto id = c->InstanceId();
  std::vector<Pair> ended;
  for (auto it = w.triggers.begin(); it != w.triggers.end();) {
    if (it->first.first == id || it->first.second == id) {
      ended.push_back(it->second);
      it = w.triggers.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(w.contacts, [id](const auto& e) { return e.first.first == id || e.first.second == id; });
  // A collider switched off or destroyed leaves every trigger it was in, at once.
  for (auto& p : ended)
    if (Collider* a = p.a.Get())
      if (Collider* b = p.b.Get()) SendTrigger(TriggerMessage::Exit, a, b);
}

// --- messages --------------------------------------------------------------------------

void Physics::SendTrigger(TriggerMessage message, Collider* a, Collider* b) {
  Handle<Collider> ha(a), hb(b);
  auto send = [message](Collider* receiverSide, const Handle<Collider>& other) {
    Deliver(receiverSide, [&](Component* comp) {
      Collider* o = other.Get();
      if (!o) return;
      switch (message) {
        case TriggerMessage::Enter: comp->OnTriggerEnter(o); break;
        case TriggerMessage::Stay: comp->OnTriggerStay(o); break;
        case TriggerMessage::Exit: comp->OnTriggerExit(o); break;
      }
    });
  };
  send(a, hb);
  if (Collider* bb = hb.Get(); bb && ha) send(bb, ha);
}

void Physics::SendCollision(Collider* receiver, const Collision& collision) {
  Deliver(receiver, [&](Component* comp) { comp->OnCollisionEnter(collision); });
}

// --- queries ---------------------------------------------------------------------------

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  const bool withTriggers = HitsTriggers(triggers);
  for (Collider* c : TheWorld().colliders) {
    if (c->isTrigger && !withTriggers) continue;
    if (!InMask(c->gameObject()->layer(), layerMask)) continue;
    RaycastHit hit;
    if (c->Raycast(ray, hit, maxDistance)) hits.push_back(hit);
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  const bool withTriggers = HitsTriggers(triggers);
  bool found = false;
  for (Collider* c : TheWorld().colliders) {
    if (c->isTrigger && !withTriggers) continue;
    if (!InMask(c->gameObject()->layer(), layerMask)) continue;
    RaycastHit candidate;
    if (c->Raycast(ray, candidate, found ? hit.distance : maxDistance) && (!found || candidate.distance < hit.distance)) {
      hit = candidate;
      found = true;
    }
  }
  return found;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers) {
  RaycastHit hit;
  if (Raycast(ray, hit, maxDistance, layerMask, triggers)) return hit;
  return std::nullopt;
}

// --- the step --------------------------------------------------------------------------

struct Physics::Step {
  float dt;
  // The enabled colliders: nothing the step does before its messages go out adds or
  // removes one, so the world's list is read in place.
  const std::vector<Collider*>& colliders;
  std::vector<Rigidbody*>& owner;      // body of each collider, or null
  std::vector<ColliderShape>& shapes;  // of each collider where it stands now
  std::map<PairKey, Pair> triggers;    // overlapping this step
  std::map<PairKey, Contact> contacts;

  explicit Step(float seconds) : dt(seconds), colliders(TheWorld().colliders), owner(TheWorld().owner),
                                 shapes(TheWorld().shapes) {
    const std::vector<Rigidbody*>& bodies = TheWorld().bodies;
    owner.assign(colliders.size(), nullptr);
    if (bodies.empty()) return;
    // A scene has few bodies, so a plain search of them beats building a lookup table in
    // every step. Of two bodies on one object the one enabled last wins, as it always has.
    auto bodyOn = [&bodies](const GameObject* o) -> Rigidbody* {
      for (auto it = bodies.rbegin(); it != bodies.rend(); ++it)
        if ((*it)->gameObject() == o) return *it;
      return nullptr;
    };
    for (std::size_t i = 0; i < colliders.size(); ++i)
      for (Transform* t = colliders[i]->transform(); t; t = t->parent())
        if (Rigidbody* b = bodyOn(t->gameObject())) {
          owner[i] = b;
          break;
        }
  }

  void ApplyMoves(const std::vector<Rigidbody*>& bodies) {
    for (Rigidbody* b : bodies) {
      if (b->pendingPosition_) b->transform()->SetPosition(*b->pendingPosition_);
      if (b->pendingRotation_) b->transform()->SetRotation(*b->pendingRotation_);
      b->pendingPosition_.reset();
      b->pendingRotation_.reset();
    }
    shapes.resize(colliders.size());
    for (std::size_t i = 0; i < colliders.size(); ++i) shapes[i] = colliders[i]->Shape();
  }

  glm::vec3 VelocityOf(std::size_t i) const {
    Rigidbody* b = owner[i];
    return b && !b->isKinematic ? b->velocity : glm::vec3(0.0f);
  }

  void NoteTriggers(Rigidbody* body, const std::vector<std::size_t>& mine) {
    for (std::size_t i : mine) {
      const ColliderShape si = colliders[i]->Shape();
      Bounds bi = si.WorldBounds();
      for (std::size_t j = 0; j < colliders.size(); ++j) {
        if (owner[j] == body || !(colliders[i]->isTrigger || colliders[j]->isTrigger)) continue;
        const ColliderShape& sj = shapes[j];
        if (!bi.Intersects(sj.WorldBounds())) continue;
        glm::vec3 n;
        float depth;
        if (Overlap(si, sj, 0.0f, n, depth) && depth > 0.0f)
          triggers.try_emplace(KeyOf(colliders[i], colliders[j]), OrderedPair(i, j));
      }
    }
  }

  Pair OrderedPair(std::size_t i, std::size_t j) const {
    Collider* a = colliders[i];
    Collider* b = colliders[j];
    if (b->InstanceId() < a->InstanceId()) std::swap(a, b);
    return Pair{Handle<Collider>(a), Handle<Collider>(b)};
  }

  // Pushes the body out of the solids it has entered; speed into a surface is dropped and
  // friction slows what is left along it.
  // Obstacles belong to no body being moved here, so their shapes stand still meanwhile.
  void Resolve(Rigidbody* body, const std::vector<std::size_t>& solids, const std::vector<std::size_t>& obstacles) {
    for (int round = 0; round < kResolveRounds; ++round) {
      bool pushed = false;
      for (std::size_t s : solids) {
        ColliderShape self = colliders[s]->Shape();
        for (std::size_t o : obstacles) {
          const ColliderShape& other = shapes[o];
          if (!self.WorldBounds().Intersects(other.WorldBounds())) continue;
          glm::vec3 n;
          float depth;
          if (!Overlap(self, other, 0.0f, n, depth) || depth <= kSlop) continue;
          glm::vec3 before = body->velocity;
          MoveBy(body, n * depth);
          float into = glm::dot(body->velocity, n);
          if (into < 0.0f) {
            body->velocity -= into * n;
            float mu = 0.5f * (colliders[s]->friction + colliders[o]->friction);
            float slide = glm::length(body->velocity);
            if (slide > 0.0f) body->velocity *= std::max(0.0f, 1.0f - std::max(mu, 0.0f) * -into / slide);
          }
          self = colliders[s]->Shape();
          Contact c{Handle<Collider>(colliders[s]), Handle<Collider>(colliders[o]), n,
                    self.center - n * self.Support(n), before - VelocityOf(o)};
          contacts.try_emplace(KeyOf(colliders[s], colliders[o]), c);
          pushed = true;
        }
      }
      if (!pushed) break;
    }
  }

  void MoveBody(Rigidbody* body) {
    World& w = TheWorld();
    std::vector<std::size_t>& mine = w.mine;
    std::vector<std::size_t>& solids = w.solids;
    std::vector<std::size_t>& obstacles = w.obstacles;
    mine.clear();
    solids.clear();
    obstacles.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      if (owner[i] == body) {
        mine.push_back(i);
        if (!colliders[i]->isTrigger) solids.push_back(i);
      } else if (!colliders[i]->isTrigger) {
        obstacles.push_back(i);
      }
    }
    auto finite = [](const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    if (!finite(body->velocity)) body->velocity = glm::vec3(0.0f);  // a broken value stops the body
    if (!finite(body->pendingForce_)) body->pendingForce_ = glm::vec3(0.0f);
    if (body->useGravity) body->velocity += Physics::gravity * dt;
    body->velocity += body->pendingForce_ * dt;
    body->pendingForce_ = glm::vec3(0.0f);
    if (body->drag > 0.0f) body->velocity *= 1.0f / (1.0f + body->drag * dt);
    if (mine.empty()) {
      MoveBy(body, body->velocity * dt);
      return;
    }
    // Small enough sub-steps that a body cannot pass through a thin floor, nor sink so
    // deep that the way out would be the far side.
    float minHalf = std::numeric_limits<float>::max();
    for (std::size_t i : mine) minHalf = std::min(minHalf, shapes[i].MinHalfSize());
    float maxStep = std::max(0.5f * minHalf, 0.005f);
    float travel = glm::length(body->velocity) * dt;
    float wanted = std::ceil(travel / maxStep);
    int steps = wanted < float(kMaxSubSteps) ? std::max(1, int(wanted)) : kMaxSubSteps;
    float sub = dt / float(steps);
    for (int k = 0; k < steps; ++k) {
      // Vertical first, then along the ground: a body sliding over two floor boxes that
      // meet does not catch on the seam.
      MoveBy(body, glm::vec3(0.0f, body->velocity.y * sub, 0.0f));
      Resolve(body, solids, obstacles);
      MoveBy(body, glm::vec3(body->velocity.x * sub, 0.0f, body->velocity.z * sub));
      Resolve(body, solids, obstacles);
      if (steps > 1) NoteTriggers(body, mine);  // a fast body still meets a thin trigger
    }
    for (std::size_t i : mine) shapes[i] = colliders[i]->Shape();
  }

  void NoteTouching(const std::vector<Rigidbody*>& bodies) {
    for (Rigidbody* body : bodies) {
      if (body->isKinematic) continue;
      for (std::size_t s = 0; s < colliders.size(); ++s) {
        if (owner[s] != body || colliders[s]->isTrigger) continue;
        const ColliderShape& self = shapes[s];
        Bounds near = self.WorldBounds();
        near.Expand(2.0f * kContactOffset);
        for (std::size_t o = 0; o < colliders.size(); ++o) {
          if (owner[o] == body || colliders[o]->isTrigger) continue;
          auto key = KeyOf(colliders[s], colliders[o]);
          if (contacts.count(key)) continue;
          const ColliderShape& other = shapes[o];
          if (!near.Intersects(other.WorldBounds())) continue;
          glm::vec3 n;
          float depth;
          if (!Overlap(self, other, kContactOffset, n, depth)) continue;
          contacts.emplace(key, Contact{Handle<Collider>(colliders[s]), Handle<Collider>(colliders[o]), n,
                                        self.center - n * self.Support(n), VelocityOf(s) - VelocityOf(o)});
        }
      }
    }
  }

  void NoteFinalTriggers() {
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      if (!owner[i]) continue;
      const ColliderShape& si = shapes[i];
      Bounds bi = si.WorldBounds();
      for (std::size_t j = 0; j < colliders.size(); ++j) {
        if (j == i || owner[j] == owner[i] || !(colliders[i]->isTrigger || colliders[j]->isTrigger)) continue;
        auto key = KeyOf(colliders[i], colliders[j]);
        if (triggers.count(key)) continue;
        const ColliderShape& sj = shapes[j];
        if (!bi.Intersects(sj.WorldBounds())) continue;
        glm::vec3 n;
        float depth;
        if (Overlap(si, sj, 0.0f, n, depth) && depth > 0.0f) triggers.emplace(key, OrderedPair(i, j));
      }
    }
  }
};

void Physics::Simulate(float seconds) {
  World& w = TheWorld();
  if (!(seconds >= 0.0f)) seconds = 0.0f;
  Step step(seconds);
  const std::vector<Rigidbody*>& bodies = w.bodies;  // as with colliders, unchanged until the messages

  step.ApplyMoves(bodies);
  for (Rigidbody* b : bodies)
    if (!b->isKinematic) step.MoveBody(b);
  step.NoteTouching(bodies);
  step.NoteFinalTriggers();

  // Work out every message before sending any: a receiver may switch colliders off.
  std::vector<Pair> exits, enters, stays;
  for (auto& [key, pair] : w.triggers)
    if (!step.triggers.count(key)) exits.push_back(pair);
  for (auto& [key, pair] : step.triggers)
    (w.triggers.count(key) ? stays : enters).push_back(pair);
  w.triggers = std::move(step.triggers);
  std::vector<PairKey> newContacts;
  std::map<PairKey, Pair> contacts;
  for (auto& [key, c] : step.contacts) {
    if (!w.contacts.count(key)) newContacts.push_back(key);
    contacts.emplace(key, Pair{c.self, c.other});
  }
  w.contacts = std::move(contacts);

  for (auto& p : exits)
    if (Collider* a = p.a.Get())
      if (Collider* b = p.b.Get()) SendTrigger(TriggerMessage::Exit, a, b);
  auto stillPaired = [&w](const Pair& p) {
    Collider* a = p.a.Get();
    Collider* b = p.b.Get();
    return a && b && w.triggers.count(KeyOf(a, b));
  };
  for (auto& p : enters)
    if (stillPaired(p)) SendTrigger(TriggerMessage::Enter, p.a.Get(), p.b.Get());
  for (auto& p : stays)
    if (stillPaired(p)) SendTrigger(TriggerMessage::Stay, p.a.Get(), p.b.Get());

  for (auto& key : newContacts) {
    const Contact& c = step.contacts.at(key);
    Collider* self = c.self.Get();
    Collider* other = c.other.Get();
    if (!self || !other || !w.contacts.count(key)) continue;
    Collision toSelf{other, other->attachedRigidbody(), other->gameObject(), other->transform(),
                     c.relativeVelocity, c.point, c.normal};
    SendCollision(self, toSelf);
    self = c.self.Get();
    other = c.other.Get();
    if (!self || !other) continue;
    Collision toOther{self, self->attachedRigidbody(), self->gameObject(), self->transform(),
                      c.relativeVelocity, c.point, -c.normal};
    SendCollision(other, toOther);
  }
}

}  // namespace engine
