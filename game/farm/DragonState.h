#pragma once
// The farm dog's states. Swim and ActionEmotions are kept for their values; nothing enters them.

#include <string_view>

enum class DragonState {
  Idle,
  ComeToCaveFront,
  WanderWalk,
  WanderFly,
  Swim,
  ActionEmotions,
  Sleeping,
  TakeOff,
  BackToCaveFront,
  BackToCave,
};

// The member's name ("WanderFly"), for reports and logs.
constexpr std::string_view DragonStateName(DragonState state) {
  switch (state) {
    case DragonState::Idle: return "Idle";
    case DragonState::ComeToCaveFront: return "ComeToCaveFront";
    case DragonState::WanderWalk: return "WanderWalk";
    case DragonState::WanderFly: return "WanderFly";
    case DragonState::Swim: return "Swim";
    case DragonState::ActionEmotions: return "ActionEmotions";
    case DragonState::Sleeping: return "Sleeping";
    case DragonState::TakeOff: return "TakeOff";
    case DragonState::BackToCaveFront: return "BackToCaveFront";
    case DragonState::BackToCave: return "BackToCave";
  }
  return "Idle";
}
