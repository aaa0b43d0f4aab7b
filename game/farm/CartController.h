#pragma once
// The mine cart, placed in the scene. Stand-in until the cart arrives: its calls are recorded.

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class CartController : public engine::Component {
 public:
  void Initialize() { StandInCalls::Record("CartController.Initialize"); }
  void Reset() { StandInCalls::Record("CartController.Reset"); }
};
