/*
 * Holds a building's level and keeps its stored value, price and visible model in line with it.
 * Initialize reads and repairs the level, then places its model; later changes go through
 * SetCurrentLevel, which stores the level before any animation starts. The building data should be
 * attached before Initialize, because the upper limit of a stored level comes from its list of
 * costs. Model swaps finish in a tween callback, so the new model appears later than the new
 * level.
 */
#include "game/progression/BaseExpansionController.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/farm/TouchCamera.h"
#include "game/progression/BuildingAnimationController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/ui/SoundController.h"

namespace {
constexpr float kModelTransitionSeconds = 0.7f;
constexpr float kPurchaseFieldOfView = 23.0f;
}  // namespace

std::string BaseExpansionController::GetBuildingPrefabForLevel(int level) const {
  // Without this return the upper bound below would be -1, beneath the lower one, which std::clamp
  // does not allow. With four templates, level 6 uses entry 3 and level -1 uses entry 0.
  if (levelTemplates.empty()) return {};
  const long long last = (long long)levelTemplates.size() - 1;
  return levelTemplates[std::size_t(std::clamp<long long>(level, 0, last))];
}

void BaseExpansionController::Initialize() {
  LoadState();
  LoadBuilding(currentLevel);
}

void BaseExpansionController::ReadStoredLevel(int defaultLevel) {
  currentLevel = DatabaseManager::GetInt(LevelSaveKey(), defaultLevel);
  ClampLoadedLevel();
}

void BaseExpansionController::LoadState() { ReadStoredLevel(0); }

void BaseExpansionController::ClampLoadedLevel() {
  const int top = GetTotalUpgrades();
  // Without building data there is no upper limit to check, so any non-negative level is kept.
  // With three costs, a stored 5 becomes 3, and -2 becomes 0 in either case.
  if (currentLevel >= 0 && (!baseBuildingData || currentLevel <= top)) return;
  const int repaired = std::clamp(currentLevel, 0, baseBuildingData ? top : 0);
  engine::Log::Error("The stored level " + std::to_string(currentLevel) + " of " + LevelSaveKey() +
                     " is out of range; it reads as " + std::to_string(repaired));
  currentLevel = repaired;
}

void BaseExpansionController::SaveState() { DatabaseManager::SetInt(LevelSaveKey(), currentLevel); }

void BaseExpansionController::AddBuildingData(std::shared_ptr<BaseExpansionBuildingData> data) {
  baseBuildingData = std::move(data);
}

int BaseExpansionController::GetTotalUpgrades() const {
  return baseBuildingData ? int(baseBuildingData->upgradeCosts.size()) : 0;
}

double BaseExpansionController::GetUpgradeCost(int level) const {
  // Costs are indexed by the level being left: with three costs, entry 0 pays for going from 0 to
  // 1 and entry 2 for reaching the top level, 3. Infinity keeps a missing price from ever looking
  // affordable.
  if (!baseBuildingData || level < 0 || level >= GetTotalUpgrades()) return std::numeric_limits<double>::infinity();
  return baseBuildingData->upgradeCosts[std::size_t(level)];
}

double BaseExpansionController::GetCurrentUpgradeCost() const {
  const int total = GetTotalUpgrades();
  if (total == 0) return std::numeric_limits<double>::infinity();
  // At the top level the index is held at the last entry, so with three costs level 3 still shows
  // the price at index 2.
  return GetUpgradeCost(std::min(std::max(currentLevel, 0), total - 1));
}

bool BaseExpansionController::IsAtMaxLevel() const { return baseBuildingData && currentLevel >= GetTotalUpgrades(); }

// Setting the same level again neither saves nor replays the effect. The value is not limited
// here, so the caller must keep it within 0 and GetTotalUpgrades.
void BaseExpansionController::SetCurrentLevel(int level) {
  if (level == currentLevel) return;
  currentLevel = level;
  SaveState();
  UpgradeBuilding(level);
}

void BaseExpansionController::LoadBuildingParticles() {
  const bool purchaseStep = island && island->TutorialWaitsForPurchase();
  if (GameController::HasSharedInstance()) {
    GameController& game = GameController::SharedInstance();
    if (purchaseStep) {
      engine::GameObject* model = currentBuildingObject.Get();
      // UpgradeBuilding calls this before the old model starts to shrink, so its position can
      // still aim the camera; a building without a model uses its own position.
      const glm::vec3 at = model ? model->transform()->position() : transform()->position();
      game.PanCameraToPosition(at.x, at.y, at.z, kPurchaseFieldOfView);
    } else if (TouchCamera* camera = game.WorldTouchCamera()) {
      camera->PanToBuild(PanXPosition());
    }
  }
  const std::string effect = "BuildingParticles/" + ToString(Type());
  // A missing effect template ends the method here, after the camera move and without the
  // construction sound.
  if (!engine::Templates::Exists(effect)) return;
  engine::Transform* parent = ParticleContainer() ? ParticleContainer() : transform();
  engine::GameObject* made = engine::Templates::Instantiate(effect, parent);
  // The effect's own hammer animation plays the construction sound as it starts.
  if (auto* animation = made ? made->GetComponent<BuildingAnimationController>() : nullptr)
    animation->Init();
  else
    SoundController::PlayConstructionSound();
}

void BaseExpansionController::UpgradeBuilding(int level) {
  LoadBuildingParticles();
  engine::GameObject* old = currentBuildingObject.Get();
  if (!old) {
    LoadBuilding(level);
    return;
  }
  // The callback runs 0.7 seconds later, when the building or the old model may already be gone,
  // so it holds handles instead of pointers.
  engine::Handle<BaseExpansionController> self(this);
  engine::Handle<engine::GameObject> oldHandle(old);
  engine::TransformTweens::Scale(old->transform(), 0.0f, kModelTransitionSeconds)
      .SetEase(engine::Ease::InBack)
      .OnComplete([self, oldHandle, level] {
        if (engine::GameObject* gone = oldHandle.Get()) engine::Destroy(gone);
        // The new model is loaded only after the old one has shrunk away, so the two never overlap
        // in this swap, which takes about 1.4 seconds with the growth.
        if (BaseExpansionController* building = self.Get()) building->LoadBuilding(level);
      });
}

// Does not remove an earlier model; UpgradeBuilding destroys the old one before calling this.
void BaseExpansionController::LoadBuilding(int level) {
  const std::string path = GetBuildingPrefabForLevel(level);
  // A building without its models in the scene keeps its level only.
  if (path.empty() || !engine::Templates::Exists(path)) {
    currentBuildingObject = {};
    return;
  }
  engine::Transform* parent = BuildingContainer() ? BuildingContainer() : transform();
  engine::GameObject* model = engine::Templates::Instantiate(path, parent);
  if (!model) return;
  // The name carries the requested level even when the template was clamped: level 6 with four
  // templates is named "Level6" but shows entry 3.
  model->SetName("Level" + std::to_string(level));
  model->transform()->SetLocalScale(glm::vec3(0.0f));
  engine::TransformTweens::Scale(model->transform(), 1.0f, kModelTransitionSeconds).SetEase(engine::Ease::OutBack);
  currentBuildingObject = model;
  UpdateBuildingStateForLevel(level);
}

void BaseExpansionController::UpdateBuildingStateForLevel(int level) {
  (void)level;
  engine::GameObject* model = currentBuildingObject.Get();
  engine::Transform* container = BuildingContainer();
  // Passing false keeps the local position, rotation and scale, so the growth from zero is not
  // disturbed. Without a container the model stays under the building itself.
  if (model && container) model->transform()->SetParent(container, false);
}
