/*
 * Gives each new object its own lifetime token and an atomically increasing id.
 */
#include "engine/objects/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::int64_t> gNextInstanceId{1};
}

Object::Object() : life_(std::make_shared<const char>(0)), instanceId_(gNextInstanceId++) {}
Object::~Object() = default;

}  // namespace engine
