#include "game/farm/ClonePressFlag.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "game/farm/FactoryController.h"

namespace {
// A weak handle: a destroyed input gives the timer back to everyone.
engine::Handle<const engine::Component> lastSetter;
}  // namespace

void ClonePressFlag::Set(FactoryController& factory, const engine::Component& input) {
  factory.sheepSpawnedFromPressing = true;
  lastSetter = engine::Handle<const engine::Component>(&input);
}

bool ClonePressFlag::TimedBy(const engine::Component& input) {
  const engine::Component* setter = lastSetter.Get();
  return !setter || setter == &input;
}
