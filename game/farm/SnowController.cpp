/*
 * Runs one endless coroutine that alternates snowfall with dry spells, and saves the unfinished
 * period when the application pauses. Initialize finds the particle, ResumeSnow supplies the first
 * wait, and UpdateSnowState then flips the state each time a wait ends. The loop and the pause
 * handler share lastTimeSnowStateChanged, which holds the game time at which the current period
 * ends.
 */
#include "game/farm/SnowController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"

namespace {

float Now() { return float(engine::Time::GameTime()); }

}  // namespace

bool SnowController::IsSnowEnabled() { return DatabaseManager::GetBool(Constants::SnowEnabledKey, false); }

std::string SnowController::RemainingTimeKey() const {
  return std::string(Constants::RemainingTimeForKey) + gameObject()->Name();
}

float SnowController::GetSnowParticleDelay() {
  return GameController::SharedInstance().gameMetaData->GetSnowEffectDelay() * 60.0f;
}

float SnowController::GetSnowParticleLife() {
  return GameController::SharedInstance().gameMetaData->GetSnowEffectLife() * 60.0f;
}

void SnowController::Initialize() {
  // A particle already found means the cycle is running, so a repeated call cannot start a second
  // coroutine that flips the snow against the first.
  if (!IsSnowEnabled() || snowParticle) return;
  if (!GameController::SharedInstance().gameMetaData->GetSnowData()) {
    engine::Log::Error("the data tables have no [SNOW] row; the snow stays off");
    return;
  }
  engine::Transform* child = transform()->GetChild(0);
  engine::ParticleSystem* particle = child ? child->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
  if (!particle) {
    engine::Log::Errorf("{} has no snow particle as its first child; the snow stays off", gameObject()->Name());
    return;
  }
  snowParticleObj = child;
  child->gameObject()->SetActive(true);
  snowParticle = particle;
  StartCoroutine(UpdateSnowState(ResumeSnow()));
}

float SnowController::ResumeSnow() {
  const std::string key = RemainingTimeKey();
  // A fresh delay is drawn only when nothing is stored.
  timeLeft = DatabaseManager::HasKey(key) ? DatabaseManager::GetFloat(key, 0.0f) : GetSnowParticleDelay();
  // With no time left the snow is not resumed here: the zero wait ends and UpdateSnowState picks
  // the next state itself.
  if (DatabaseManager::GetBool(Constants::SnowSessionStateKey, false) && timeLeft > 0.0f) StartSnowParticle();
  lastTimeSnowStateChanged = Now() + timeLeft;
  return timeLeft;
}

void SnowController::StartSnowParticle() {
  if (engine::ParticleSystem* particle = snowParticle.Get()) particle->Play();
}

void SnowController::EndSnowParticle() {
  if (engine::ParticleSystem* particle = snowParticle.Get()) particle->Stop();
}

bool SnowController::IsSnowing() const {
  const engine::ParticleSystem* particle = snowParticle.Get();
  return particle && particle->isEmitting();
}

engine::Routine SnowController::UpdateSnowState(float waitTime) {
  co_await engine::WaitForSeconds(waitTime);
  while (true) {
    // The particle's own state decides the branch, so the loop stays right whether or not
    // ResumeSnow started the snow.
    if (IsSnowing()) {
      delay = GetSnowParticleDelay();
      EndSnowParticle();
    } else {
      delay = GetSnowParticleLife();
      StartSnowParticle();
    }
    lastTimeSnowStateChanged = Now() + delay;
    co_await engine::WaitForSeconds(delay);
  }
}

void SnowController::OnApplicationPause(bool paused) {
  if (!paused || !snowParticle) return;
  // A period ending at 400 with the clock at 340 stores 60 seconds; an overdue one stores 0, not a
  // negative time.
  timeLeft = std::max(lastTimeSnowStateChanged - Now(), 0.0f);
  DatabaseManager::SetFloat(RemainingTimeKey(), timeLeft);
  DatabaseManager::SetBool(Constants::SnowSessionStateKey, IsSnowing());
}
