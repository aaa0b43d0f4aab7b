/*
 * Forwards a press, wherever it lands, to the linked DogController's bark.
 */
#include "game/farm/DogTap.h"

#include "game/farm/DogController.h"

void DogTap::OnPress(const glm::vec3&) {
  if (DogController* dog = dogController.Get()) dog->BarkOnPress();
}
