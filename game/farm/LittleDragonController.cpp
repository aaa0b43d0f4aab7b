#include "game/farm/LittleDragonController.h"

// Bodies arrive with the farm dog's behaviour.
void LittleDragonController::Initialize() {}
void LittleDragonController::BackToCaveFront() {}
void LittleDragonController::StartChasingDelverinTutorial() {}
void LittleDragonController::LittleDragonTap() {}
void LittleDragonController::Start() {}
void LittleDragonController::Update() {}
