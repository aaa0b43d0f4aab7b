#pragma once
// The flock of running sheep, placed in the scene. It keeps a pool of sheep objects, reserves
// a house place for each accepted clone, picks its lane and builds its waypoints, moves the
// running sheep each frame and hands arrivals to the houses. Navigation paths are kept per
// destination point and handed to every later sheep running there.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/nav/NavPath.h"
#include "engine/objects/Component.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "game/core/CheckedRef.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseSlots.h"
#include "game/farm/SheepPlacement.h"

class FactoryController;
class PathRef;
class SheepController;

class FlockingController : public engine::Component {
 public:
  // The pool: how many sheep it makes, how many per step, and its timing.
  static constexpr int kPoolSize = 500;
  static constexpr int kPoolBatch = 20;
  static constexpr double kPoolStartDelay = 7.0;
  static constexpr double kPoolBatchInterval = 0.05;
  // cachePath is emptied once it would grow past this many destinations.
  static constexpr std::size_t kMaxCachedPaths = 256;

  FlockingController();
  ~FlockingController() override;

  // While the factory is not known: takes it and the houses from the world registry; the
  // first time also makes the lists.
  void Init();
  // Init, then fills the pool over the next seconds.
  void CreateSheepCache();
  // Starts one running sheep towards the house that reserves a place for it.
  void CreateSheep();
  int GetRuningSheepCount() const { return static_cast<int>(activeSheepList.size()); }
  const std::vector<SheepController*>& ActiveSheepList() const { return activeSheepList; }
  // Ends the run of a sheep of activeSheepList and counts it in its house.
  void RemoveSheep(SheepController* sheep);
  void ResetFlocking();
  void ResetSheepCache();
  glm::vec3 GetFinalPosition(int houseIndex) const;
  glm::vec3 GetHouseTurningPosition(int houseIndex) const;
  SheepController* GetSheepClone(SheepPlacement placement);
  std::vector<glm::vec3>& GetSheepPath(int houseIndex, SheepPlacement placement, const glm::vec3& finalPos,
                                       const glm::vec3& turningPos);
  glm::vec3 GetSheepSpawnPositionDelta(SheepPlacement placement);
  // The path cached for a destination, or null.
  const engine::NavPath* GetSheepCachePath(const glm::vec3& destination) const;
  void AddSheepCachePath(const glm::vec3& destination, const engine::NavPath& path);
  void Reset() { reset = true; }
  SheepPlacement GetSheepPlacement() const;
  void UpdateSpeedSpawnTime(float deltaTime);
  // The routine that fills the pool.
  engine::Routine SheepCache();

  SceneRef<engine::Transform> house1{"FlockingController.house1"};
  SceneRef<engine::Transform> house2{"FlockingController.house2"};
  SceneRef<engine::Transform> house3{"FlockingController.house3"};
  SceneRef<engine::Transform> house4{"FlockingController.house4"};
  SceneRef<engine::Transform> house1LastPos{"FlockingController.house1LastPos"};
  SceneRef<engine::Transform> house2LastPos{"FlockingController.house2LastPos"};
  SceneRef<engine::Transform> house3LastPos{"FlockingController.house3LastPos"};
  SceneRef<engine::Transform> house4LastPos{"FlockingController.house4LastPos"};
  // The path of the sheep's registered object template. The template's own position and
  // rotation are the spawn point and the spawn facing.
  std::string sheepTemplate;
  SceneRef<engine::Transform> activeSheepContainer{"FlockingController.activeSheepContainer"};
  SceneRef<engine::Transform> inActiveSheepContainer{"FlockingController.inActiveSheepContainer"};
  bool reset = false;
  // The sheep live under the flock's two containers, so the lists never outlive them.
  std::vector<SheepController*> inactiveSheepList;
  std::vector<SheepController*> activeSheepList;
  SceneRef<HouseIsoController> houseIsoController{"FlockingController.houseIsoController"};
  SceneRef<FactoryController> factoryController{"FlockingController.factoryController"};
  SceneRef<PathRef> pathRef{"FlockingController.pathRef"};
  float timePassedAfterSheepProduction = 0.0f;
  std::vector<glm::vec3> sheepPath;
  int placementCount = 0;
  struct PositionOrder {
    bool operator()(const glm::vec3& a, const glm::vec3& b) const {
      if (a.x != b.x) return a.x < b.x;
      if (a.y != b.y) return a.y < b.y;
      return a.z < b.z;
    }
  };
  std::unique_ptr<std::map<glm::vec3, engine::NavPath, PositionOrder>> cachePath;

  // The houses as the flock asks them: houseIsoController, unless a test points this at a
  // stand-in.
  HouseSlots* houses = &houseSlots_;

 protected:
  void Update() override;

 private:
  // A new sheep from the template under `parent`; remembers the template's pose.
  SheepController* MakeSheep(engine::Transform* parent);
  void Place(SheepController* sheep, SheepPlacement placement);
  // RemoveSheep for the sheep at `index` of activeSheepList.
  void RemoveSheepAt(std::size_t index);

  bool initialized_ = false;
  bool templatePoseKnown_ = false;
  glm::vec3 templatePosition_{0.0f};
  glm::quat templateRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  HouseSlots houseSlots_{houseIsoController};
};
