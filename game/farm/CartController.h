#pragma once
// The wool cart: scenery that shuttles between the shearing centres and the shipping depot
// once any sheep is held in the houses. It waits at the houses with its load shown, drives to
// the depot, unloads, waits, drives back and starts again. It has no effect on the economy.
// In the tutorial the first trip is the tutorial's: it leaves at once, faster, and its
// arrival at the depot is the tutorial's cue.

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "game/core/CheckedRef.h"
#include "game/farm/ForkLifterState.h"
#include "game/farm/HouseSlots.h"

class HouseIsoController;

class CartController : public engine::Component {
 public:
  // Puts the cart at the houses' stop and, outside the tutorial, waits for the first sheep.
  void Initialize();
  // Stops the pending waits, then starts over from the houses' stop.
  void Reset();
  // The first departure: outside the tutorial through the wait at the houses; in the
  // tutorial at once and 1.3 times as fast.
  void StartCart();
  // Back at the houses: load shown, then a wait drawn from [minTime, maxTime].
  void CardReachedBackToMine();
  // At the depot: load hidden, then the depot wait; in the tutorial, its cue.
  void CartReachedToShippingDepot();
  // The tutorial's fast-forward: twice the current speed until the next stop.
  void FastForwardCart();
  // One driving step towards the current stop.
  void CartMovement();

  // --- Scene ------------------------------------------------------------------------------
  engine::Handle<engine::Transform> cart;      // what moves
  engine::Handle<engine::GameObject> diamonds;  // the load, shown while loaded
  engine::Handle<engine::Transform> startPoint;  // the stop at the houses
  engine::Handle<engine::Transform> endPoint;    // the stop at the depot
  float minTime = 1.0f;
  float maxTime = 3.0f;
  float cartWaitAtShippingDepot = 1.0f;
  float speedFactor = 2.0f;  // world units per second

  // --- State ------------------------------------------------------------------------------
  float speed = 0.0f;
  ForkLifterState cartState = ForkLifterState::Resting;
  SceneRef<HouseIsoController> houseIsoController{"CartController.houseIsoController"};
  // The houses as the cart asks them: houseIsoController, unless a test points this at a
  // stand-in.
  HouseSlots* houses = &houseSlots_;

 protected:
  void Update() override;

 private:
  engine::Routine CheckDelverInMines();
  engine::Routine CartWaitAtMine(float waitTime);
  engine::Routine CartWaitAtShippingDepot(float waitTime);
  void ShowLoad(bool shown);
  static bool InTutorial();

  HouseSlots houseSlots_{houseIsoController};
};
