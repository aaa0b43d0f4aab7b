#pragma once
// What happened to the timed random pack; carried by EventManager::triggerRandomPack.

#include <cstdint>

enum class RandomPackEvent : std::int32_t {
  RandomPackInitialize = 0,
  RandomPackUnInitialize = 1,
  StartRandomCounter = 2,
};
