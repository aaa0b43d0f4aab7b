#pragma once
// The herding dog's states. The member names are also the names by which its behaviours are
// found (the first behaviour whose name contains the member's name).

#include <string_view>

enum class DogState { Idle, Wander, TailChase, Sleeping, BackToHome, SheepChase, EatFood };

constexpr std::string_view DogStateName(DogState state) {
  switch (state) {
    case DogState::Idle: return "Idle";
    case DogState::Wander: return "Wander";
    case DogState::TailChase: return "TailChase";
    case DogState::Sleeping: return "Sleeping";
    case DogState::BackToHome: return "BackToHome";
    case DogState::SheepChase: return "SheepChase";
    case DogState::EatFood: return "EatFood";
  }
  return "Idle";
}
