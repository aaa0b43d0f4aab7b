#pragma once
// The farm dog's cave, placed in the scene. It brings the dog in use out onto the farm and
// swaps it when the player chooses another: the dog out walks (or flies) home into the cave,
// is destroyed there, and the chosen one comes out at once. One farm dog is out at a time.

#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "game/core/CheckedRef.h"

class LittleDragonController;

class LittleDragonCaveController : public engine::Component {
 public:
  // Seconds from the first choice to the first dog's start outside the tutorial.
  static constexpr float kFirstStartDelay = 3.0f;

  // selectedIndex = the saved "DogUseKey" (default 1). Called at every game load.
  void Initialize();
  // The dog of that order is to be out. With no dog out it starts (at once in tutorial
  // mode, else 3 s later); with one out that dog goes home first. While the first start is
  // pending a further choice only changes which dog comes out.
  void UseDragon(int order);
  void StartDragon();
  // Makes the farm dog of that order (the template at order - 1, clamped to the list) under
  // the container and keeps it in dragonObject; null when the template has no dog on it.
  LittleDragonController* GetDragonObject(int order);
  // Called by the dog once it is inside the cave: it is destroyed and the chosen one comes out.
  void DragonBackToCave();
  // The tutorial's dog-den step wakes the dog out; its transform is returned for the camera
  // (null when no dog is out).
  engine::Transform* StartChasingDelverInTutorial();

  // Farm dogs alive under the container (one destroyed this frame no longer counts).
  int FarmDogCount() const;
  bool IsStartPending() const { return startPending; }
  // The order the dog out was made for (0 before the first).
  int ActiveOrder() const { return activeOrder; }

  std::vector<std::string> dragonTemplates;  // template paths, by order - 1
  SceneRef<engine::Transform> dragonContainer{"LittleDragonCaveController.dragonContainer"};
  engine::Handle<LittleDragonController> activeDragonController;
  bool requestToChangeDragon = false;
  int selectedIndex = 1;
  engine::Handle<engine::GameObject> dragonObject;

 private:
  bool startPending = false;
  int activeOrder = 0;
};
