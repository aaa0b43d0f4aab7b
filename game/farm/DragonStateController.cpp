#include "game/farm/DragonStateController.h"

// Bodies arrive with the island dogs.
void DragonStateController::Initialize() {}
void DragonStateController::ManageDragonsByCost() {}
void DragonStateController::InitializeDragon(int) {}
void DragonStateController::DeactivateDragons() {}
int DragonStateController::GetNewDestinationIndex(int) { return 0; }
glm::vec3 DragonStateController::GetDestination(int) const { return glm::vec3(0.0f); }
