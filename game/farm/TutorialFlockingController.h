#pragma once
// The tutorial's flock, placed in the scene. While the tutorial runs, every sheep the
// factory clones comes here instead of the normal flock: it spawns by the factory, lines up
// behind the sheep cloned just before it, and roams the meadow's loop until the tutorial's
// dog has landed; then each sheep finishes its lap, turns to its reserved house and walks
// in. When the last one is in, the tutorial moves on.

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "game/core/CheckedRef.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseSlots.h"
#include "game/farm/SheepPlacement.h"

class PathRef;
class TutorialSheepController;

// A list of scene points shorter than its user needs.
class ShortPointListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TutorialFlockingController : public engine::Component {
 public:
  // The roaming loop restarts at the third point, so fewer cannot loop.
  static constexpr int kMinRoamingPoints = 3;
  static constexpr int kPlacementDepths = 15;
  static constexpr float kPlacementStep = 0.2f;
  static constexpr float kBurstSeconds = 0.5f;
  static constexpr float kTurningJitter = 0.2f;

  // Takes the houses from the registry, once (the lists exist from the start).
  void Init();
  // Starts one sheep towards the house that reserves a place for it. Throws
  // ShortPointListError when the roaming path has fewer than three points.
  void CreateSheep();
  void CreateSheepCache() { Init(); }
  // The active sheep in creation order.
  const std::vector<TutorialSheepController*>& ActiveSheepList();
  int GetRuningSheepCount() const { return static_cast<int>(activeSheepList.size()); }
  // The dog has landed: the sheep stop roaming.
  void DogOnTheGround() { doRoaming = false; }
  // Takes an arrived sheep off the list and into its house; the last one tells the tutorial.
  void RemoveSheep(TutorialSheepController* sheep);
  void Reset() { reset = true; }
  // The roaming point at `index`, checked: a missing one is a ShortPointListError.
  glm::vec3 RoamingPoint(std::size_t index) const;

  SceneRef<engine::Transform> house1{"TutorialFlockingController.house1"};
  SceneRef<engine::Transform> house2{"TutorialFlockingController.house2"};
  SceneRef<engine::Transform> house3{"TutorialFlockingController.house3"};
  SceneRef<engine::Transform> house4{"TutorialFlockingController.house4"};
  SceneRef<engine::Transform> house1LastPos{"TutorialFlockingController.house1LastPos"};
  SceneRef<engine::Transform> house2LastPos{"TutorialFlockingController.house2LastPos"};
  SceneRef<engine::Transform> house3LastPos{"TutorialFlockingController.house3LastPos"};
  SceneRef<engine::Transform> house4LastPos{"TutorialFlockingController.house4LastPos"};
  // The registered template of a tutorial sheep; its own pose is the spawn pose.
  std::string sheepTemplate;
  SceneRef<engine::Transform> activeSheepContainer{"TutorialFlockingController.activeSheepContainer"};
  SceneRef<engine::Transform> inActiveSheepContainer{"TutorialFlockingController.inActiveSheepContainer"};
  std::vector<std::string> SheepMaterials;  // set by the scene; tutorial sheep keep their own
  std::vector<float> SheepProbabilityMaterials;
  bool reset = false;
  bool doRoaming = true;
  int initialSheepCacheSize = 0;
  std::vector<TutorialSheepController*> activeSheepList;
  SceneRef<HouseIsoController> houseIsoController{"TutorialFlockingController.houseIsoController"};
  SceneRef<PathRef> pathRef{"TutorialFlockingController.pathRef"};
  float timePassedAfterSheepProduction = 0.0f;
  std::vector<glm::vec3> sheepPath;
  int placementCount = 0;

  // The houses as the flock asks them: houseIsoController, unless a test points this at a
  // stand-in.
  HouseSlots* houses = &houseSlots_;

 protected:
  void Update() override;

 private:
  glm::vec3 SpawnOffset(SheepPlacement placement);
  void ClearFlock();

  bool initialized_ = false;
  HouseSlots houseSlots_{houseIsoController};
};
