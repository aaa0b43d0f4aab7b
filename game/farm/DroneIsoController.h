#pragma once
// The bird spawner, on the scene's bird container. Storks and eagles cross the farm at
// random intervals from their tables (by the wool level at set-up), each with a gift drawn
// on spawning. No bird spawns in tutorial mode, and the timers stand still meanwhile.
// Birds are pooled per kind: a bird whose flight ends rests until it is taken again.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "game/core/CheckedRef.h"
#include "game/core/DroneData.h"
#include "game/core/RewardData.h"
#include "game/core/RewardType.h"
#include "game/farm/DroneType.h"

class BoostModel;
class DroneController;
class DroneIsoRef;

class DroneIsoController : public engine::Component {
 public:
  using RewardList = std::vector<std::shared_ptr<RewardData>>;

  // A gift that landed, as credited (for the game's state report).
  struct CreditedGift {
    DroneType kind = DroneType::Drone;
    RewardType type = RewardType::Cash;
    double amount = 0.0;
  };

  void CreateDrones();
  // The birds and tables are rebuilt on the next frame, at the wool level of that moment.
  void Reset();

  void ApplyDroneResearches();
  void ApplyUnlimitedBirdsProductionBoost(BoostModel& boost);
  void GenerateDrone(DroneType kind);
  void DestroyDrone(DroneController& bird);
  void DroneHit();
  // The reward of a new bird of this kind: its type and amount after every factor.
  struct DrawnReward {
    RewardType type = RewardType::Cash;
    double amount = 0.0;
  };
  DrawnReward DrawReward(DroneType kind) const;

  // The live-ops handlers: each copies the offer's current multiplier.
  void StrokeMultiplierChanged();
  void EagleMultiplierChanged();
  void EagleFrequencyChanged();
  void EagleSpeedChanged();

  int FlyingCount() const { return static_cast<int>(activeDroneList.size()); }

  float timePassedDrone = 0.0f;
  float timeToSpawnDrone = 0.0f;
  float timePassedEliteDrone = 0.0f;
  float timeToSpawnEliteDrone = 0.0f;
  bool generateDrone = false;
  bool reset = false;
  bool unlimitedBirds = false;
  int droneHitCount = 0;
  float droneRewardFactor = 1.0f;
  float easterDroneRewardFactor = 1.0f;
  std::shared_ptr<DroneData> droneData;
  std::shared_ptr<DroneData> eliteDroneData;
  RewardList dronePremiumRewards;
  RewardList eliteDronePremiumRewards;
  RewardList droneBuilderRewards;
  RewardList eliteDroneBuilderRewards;
  std::vector<engine::Handle<DroneController>> activeDroneList;
  std::vector<engine::Handle<DroneController>> inActiveDroneList;
  SceneRef<DroneIsoRef> droneIsoRef{"DroneIsoController.droneIsoRef"};
  float eagleRewardEventMultiplier = 1.0f;
  float strokeRewardEventMultiplier = 1.0f;
  float eagleSpeedEventMultiplier = 1.0f;
  float eagleFrequencEventMultiplier = 1.0f;

  std::vector<CreditedGift> creditedGifts;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  DroneController* TakeBird(DroneType kind);
  void DestroyAll();
  static float Draw(float min, float max);
  void DrawEagleBoostInterval();

};
