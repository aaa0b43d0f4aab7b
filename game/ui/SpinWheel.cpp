/*
 * Turns the prize wheel onto a chosen segment and reports the prize when it stops. A request works
 * out a target angle and starts a routine that moves the wheel a little each frame along a
 * randomly picked easing curve, ticking as it goes. The angle persists between turns, so each one
 * starts where the last ended.
 */
#include "game/ui/SpinWheel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Transform.h"
#include "game/ui/SoundController.h"

void SpinWheel::Start() {
  spinning = false;
  anglePerItem = AnglePerItem(prize.size());
}

void SpinWheel::OnDisable() {
  // The turn's routine stops with the view; the next opening may spin again.
  spinning = false;
}

// Prizes are compared exactly, so the reward must equal a stored value. With no match the wheel
// still turns, to segment 0, and the callback gets that segment's prize, or 0 when there are no
// segments.
void SpinWheel::SpinForXReward(float reward, std::function<void(float)> callback) {
  OnComplete = std::move(callback);
  anglePerItem = AnglePerItem(prize.size());
  std::vector<int> matching;
  for (std::size_t i = 0; i < prize.size(); ++i)
    if (prize[i] == reward) matching.push_back(int(i));
  if (matching.empty()) {
    engine::Log::Errorf("no segment of the spin wheel shows the prize {}", reward);
    itemNumber = 0;
  } else {
    itemNumber = matching[std::size_t(engine::Random::Range(0, int(matching.size())))];
  }
  // With 8 segments of 45 degrees, segment 3 gives 135 + 2520 = 2655 degrees.
  StartCoroutine(SpinTheWheel(randomTime, anglePerItem * float(itemNumber) + kFullTurns));
}

void SpinWheel::SpinForItem(float item) {
  anglePerItem = AnglePerItem(prize.size());
  StartCoroutine(SpinTheWheel(randomTime, anglePerItem * item + kFullTurns));
}

void SpinWheel::SetAngle(float degrees) {
  angle = degrees;
  transform()->SetLocalRotation(engine::Rotation::Euler(0.0f, 0.0f, degrees));
  // The opposite turn on each label cancels the wheel's own: at 30 degrees a label gets -30.
  // Labels that no longer exist are skipped.
  const glm::quat upright = engine::Rotation::Euler(0.0f, 0.0f, -degrees);
  for (const auto& label : uprightLabels)
    if (engine::Transform* t = label.Get()) t->SetLocalRotation(upright);
}

engine::Routine SpinWheel::SpinTheWheel(float time, float maxAngle) {
  spinning = true;
  // From where the last turn left the wheel, within one turn.
  const float start = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
  const float span = maxAngle - start;
  // The pointer is used across frames, so animationCurves must not change during a turn. Without
  // curves the turn is linear.
  const engine::AnimationCurve* curve = animationCurves.empty()
                                            ? nullptr
                                            : &animationCurves[std::size_t(engine::Random::Range(0, int(animationCurves.size())))];
  float elapsed = 0.0f;
  int lastTick = 0;
  // A time of zero skips the loop, and with it the division, and goes straight to the final angle.
  while (elapsed < time) {
    const float t = elapsed / time;
    const float c = curve ? curve->Evaluate(t) : t;
    SetAngle(start + c * span);
    // Steps divide the whole turn, not each revolution: a linear 5 second turn ticks about every
    // sixth of a second. Several steps passed in one frame sound once.
    const int tick = int(c * float(kTicksPerTurn));
    if (tick != lastTick) {
      lastTick = tick;
      SoundController::PlaySpinWheelTickSound();
    }
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
  }
  // Lands exactly on maxAngle, even if the last frame overshot the time or the curve does not end
  // at 1.
  SetAngle(start + span);
  // Cleared before the callback, which therefore sees the wheel at rest.
  spinning = false;
  const float value =
      itemNumber >= 0 && std::size_t(itemNumber) < prize.size() ? prize[std::size_t(itemNumber)] : 0.0f;
  if (OnComplete) OnComplete(value);
}
