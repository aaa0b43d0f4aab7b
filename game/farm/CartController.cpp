/*
 * A small state machine drives the cart: Update moves it only in the two driving states, and each
 * arrival parks it in a resting state and starts a timed wait. The end of that wait sets the next
 * direction, which closes the loop. Outside the tutorial, a once-a-second poll of the houses
 * starts the first round. Speed returns to speedFactor at each stop, so a temporary speed-up lasts
 * for one leg at most.
 */
#include "game/farm/CartController.h"

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/GameController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/TutorialController.h"

namespace {

// A step that leaves more than this unused reached the stop in this frame.
constexpr float kArrivalSlack = 0.001f;
constexpr float kTutorialSpeedUp = 1.3f;

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 delta = to - from;
  const float distance = glm::length(delta);
  // The zero-distance test prevents a division by zero when the step is negative. Otherwise a
  // target within reach is returned exactly, with no overshoot.
  if (distance <= maxStep || distance == 0.0f) return to;
  return from + delta / distance * maxStep;
}

}  // namespace

bool CartController::InTutorial() {
  return GameController::HasSharedInstance() && GameController::SharedInstance().IsTutorialMode;
}

void CartController::ShowLoad(bool shown) {
  if (engine::GameObject* load = diamonds.Get()) load->SetActive(shown);
}

void CartController::Initialize() {
  // cartState is left alone here, so Reset sets it to Resting before calling this.
  speed = speedFactor;
  if (engine::Transform* body = cart.Get())
    if (engine::Transform* start = startPoint.Get()) body->SetPosition(start->position());
  if (!houseIsoController && GameController::HasSharedInstance())
    if (IsoController* iso = GameController::SharedInstance().isoController.Get())
      houseIsoController = iso->houseIsoController.Get();
  if (!InTutorial()) StartCoroutine(CheckDelverInMines());
}

void CartController::Reset() {
  // The waits of the old round would otherwise send the fresh cart off at their end.
  StopAllCoroutines();
  cartState = ForkLifterState::Resting;
  Initialize();
}

engine::Routine CartController::CheckDelverInMines() {
  while (true) {
    // The first check comes before any wait, so a farm that already holds sheep starts its cart
    // without the one-second delay. The poll ends after starting the cart once.
    if (houses->GetTotalUtilization() != 0.0) {
      StartCart();
      co_return;
    }
    co_await engine::WaitForSeconds(1.0);
  }
}

void CartController::StartCart() {
  speed = speedFactor;
  ShowLoad(true);
  if (!InTutorial()) {
    CardReachedBackToMine();
    return;
  }
  cartState = ForkLifterState::TowardsShipping;
  // With the default speedFactor of 2.0 this gives 2.6 units per second.
  speed *= kTutorialSpeedUp;
}

void CartController::CardReachedBackToMine() {
  speed = speedFactor;
  ShowLoad(true);
  StartCoroutine(CartWaitAtMine(engine::Random::Range(minTime, maxTime)));
}

engine::Routine CartController::CartWaitAtMine(float waitTime) {
  co_await engine::WaitForSeconds(waitTime);
  cartState = ForkLifterState::TowardsShipping;
}

void CartController::CartReachedToShippingDepot() {
  speed = speedFactor;
  ShowLoad(false);
  StartCoroutine(CartWaitAtShippingDepot(cartWaitAtShippingDepot));
  if (InTutorial())
    if (TutorialController* tutorial = GameController::SharedInstance().tutorialController.Get())
      tutorial->OnCartComplete();
}

engine::Routine CartController::CartWaitAtShippingDepot(float waitTime) {
  co_await engine::WaitForSeconds(waitTime);
  cartState = ForkLifterState::BackToHouse;
}

// Calls multiply: two on one leg give four times the speed. The arrival handlers undo it.
void CartController::FastForwardCart() { speed *= 2.0f; }

void CartController::CartMovement() {
  engine::Transform* body = cart.Get();
  engine::Transform* target =
      (cartState == ForkLifterState::TowardsShipping ? endPoint : startPoint).Get();
  if (!body || !target) return;
  // A paused frame moves nothing (the smoothed frame time only fades out while paused).
  if (engine::Time::DeltaTime() <= 0.0f) return;
  const float step = speed * engine::Time::SmoothDeltaTime();
  const glm::vec3 from = body->position();
  const glm::vec3 to = MoveTowards(from, target->position(), step);
  // With a step of 0.1 and 0.04 left, 0.06 goes unused and the cart has arrived. With exactly 0.1
  // left it lands on the stop with nothing unused, and the next moving frame, with its whole step
  // spare, reports the arrival.
  if (step - glm::length(to - from) > kArrivalSlack) {
    if (cartState == ForkLifterState::TowardsShipping) {
      // Leaving the driving state stops Update from moving the cart, so the arrival is handled
      // once and the handler's wait decides when it leaves.
      cartState = ForkLifterState::Waiting;
      CartReachedToShippingDepot();
    } else {
      cartState = ForkLifterState::Resting;
      CardReachedBackToMine();
    }
  }
  body->SetPosition(to);
}

void CartController::Update() {
  if (cartState == ForkLifterState::TowardsShipping || cartState == ForkLifterState::BackToHouse) CartMovement();
}
