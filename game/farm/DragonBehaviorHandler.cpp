#include "game/farm/DragonBehaviorHandler.h"

// Bodies arrive with the island dogs.
void DragonBehaviorHandler::Initialize() {}
void DragonBehaviorHandler::AssignNewBehavior() {}
void DragonBehaviorHandler::DragonIdle() {}
void DragonBehaviorHandler::DragonWalk() {}
void DragonBehaviorHandler::DragonFly() {}
void DragonBehaviorHandler::DragonTakeOff() {}
void DragonBehaviorHandler::DragonLand(bool) {}
void DragonBehaviorHandler::AssignDestination() {}
void DragonBehaviorHandler::SetDragonState(int) {}
void DragonBehaviorHandler::SetDragonIdle(int) {}
void DragonBehaviorHandler::ResetAnimationState() {}
int DragonBehaviorHandler::GetAnimationState() { return 0; }
engine::Routine DragonBehaviorHandler::DelayInChangingBehaviourCr(int, int) { co_return; }
engine::Routine DragonBehaviorHandler::TakOffDelayCr(bool, bool) { co_return; }
engine::Routine DragonBehaviorHandler::CheckDestinationReached() { co_return; }
