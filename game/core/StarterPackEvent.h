#pragma once
// What happened to the timed starter pack; carried by EventManager::triggerStarterPack.

#include <cstdint>

enum class StarterPackEvent : std::int32_t {
  StarterPackInitialize = 0,
  StarterPackUnInitialize = 1,
  StartCounter = 2,
};
