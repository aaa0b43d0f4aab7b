#include "game/farm/DogController.h"

// Bodies arrive with the herding dog.
void DogController::SwitchState(DogState state) { currentDogState = state; }
void DogController::UpdateSheepChase() {}
DogState DogController::GetNextState() { return DogState::Wander; }
float DogController::GetStateTime(DogState) { return 1.0f; }
engine::Transform* DogController::GetDestinationPoint(DogState) { return nullptr; }
void DogController::UpdateAnimation(DogState, bool) {}
std::string DogController::GetAnimationName(DogState) const { return {}; }
float DogController::GetSpeed(DogState) { return 0.0f; }
void DogController::Bark() {}
void DogController::BarkOnPress() {}
bool DogController::ShouldBark() const { return false; }
bool DogController::IsBarking() const { return false; }
void DogController::ReachedToEatFood() {}
void DogController::DogDoneWithTheFood() {}
bool DogController::IsEatingFood() const { return false; }
void DogController::ResetDogFood() {}
void DogController::ReachedHome() {}
void DogController::GoBackToHome() {}
void DogController::EatFood() {}
engine::Routine DogController::EnableBehavior() { co_return; }
engine::Routine DogController::UpdateDogState() { co_return; }
void DogController::StepDogState() {}
void DogController::OnEnable() {}
void DogController::OnDisable() {}
