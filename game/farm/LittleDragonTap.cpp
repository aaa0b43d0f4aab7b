/*
 * Forwards a press to the controller; without one, nothing happens.
 */
#include "game/farm/LittleDragonTap.h"

#include "game/farm/LittleDragonController.h"

void LittleDragonTap::OnPress(const glm::vec3&) {
  if (LittleDragonController* dog = littleDragonController.Get()) dog->LittleDragonTap();
}
