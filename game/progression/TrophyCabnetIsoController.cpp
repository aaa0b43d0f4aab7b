/*
 * Turns the cabinet's record into shelves, and moves the camera to the building while a stored
 * counter lasts.
 */
#include "game/progression/TrophyCabnetIsoController.h"

#include <glm/vec3.hpp>

#include "engine/objects/GameObject.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"

void TrophyCabnetIsoController::LoadCabinet(const TrophyCabnetController& cabinet) {
  model = TrophyCabnetModel::FromRecord(cabinet.serverTrophyCabnet);
}

void TrophyCabnetIsoController::PanToBuilding() {
  const std::string_view key = Constants::HousePanningCountKey;
  if (DatabaseManager::ReadInt(key, 1) > 0) {
    const glm::vec3 target = transform()->position() + glm::vec3(5.0f, 0.0f, -5.0f);
    GameController::SharedInstance().PanCameraToPosition(target.x, target.y, target.z, kPanFieldOfView);
  }
  // Runs even when no pan happened, so the count goes on below 0. A missing key pans once and
  // stores 2 - 1 = 1, which allows one more pan.
  DatabaseManager::SetInt(key, DatabaseManager::ReadInt(key, 2) - 1);
}
