#pragma once
// The base-building island. Stand-in: only the filing of the "[BASE BUILDING]" rows, each
// to the building of its type.

#include <array>
#include <map>
#include <string>
#include <memory>

#include "engine/objects/Component.h"
#include "game/core/CheckedRef.h"
#include "game/core/BaseBuildingType.h"
#include "game/core/BaseExpansionBuildingData.h"
#include "game/core/UserStateRestore.h"

class DragonStateController;

class IsoMapExpansionController : public engine::Component {
 public:
  IsoMapExpansionController() = default;
  // The island's own behaviour comes with its feature; until then these are recorded.
  void Initialize();
  void SaveState();
  std::map<std::string, std::string> GetUserState() const { return {}; }
  // The island's camera switch; recorded until the island arrives.
  void SwitchToIsoBaseView(bool fromTutorial);
  // Opens the island once the farm has left its first wool level; recorded until the
  // island arrives.
  void UnlockBaseBuildingArea();

  // Read by the HUD: the wool level was upgraded once; the island tutorial is done.
  bool isLevelUpgraded = false;
  bool isTutorialCompleted = false;

  // The island's dog manager, set by the scene. Until the island arrives nothing here calls
  // it; tests drive its initialisation, choice and hiding.
  SceneRef<DragonStateController> dragonStateController{"IsoMapExpansionController.dragonStateController"};

  // The cloud restore: the five building levels and the three "True"/"False" flags, each
  // present entry into the key of its name.
  static void SetServerState(const std::map<std::string, std::string>& updatedState) {
    UserStateRestore::RestoreIsland(updatedState);
  }

  // The building of the row's type (1 to 5) keeps it, a later row replacing an earlier one;
  // a row of any other type is dropped.
  void AddBuildingsData(std::shared_ptr<BaseExpansionBuildingData> data);
  // The row the building of that type keeps, or nullptr.
  std::shared_ptr<BaseExpansionBuildingData> GetBuildingData(BaseBuildingType type) const;

  // By type - 1: castle, temple, balloon, statue, nest.
  std::array<std::shared_ptr<BaseExpansionBuildingData>, 5> baseBuildingData;
};
