#pragma once
// A developer panel for the base-building island, built only in development builds: it
// shows the builder-orb rate and total as they change, swaps the farm HUD and the island HUD
// (every second swap also brings the camera back to the farm) and opens the base-building
// view. Its buttons are bound in the scene.

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/ui/Text.h"
#include "game/core/CheckedRef.h"

class IsoMapExpansionController;

class DebugUIEventHandler : public engine::Component {
 public:
  void UpdateUI(double ops, double orbs);
  void SwitchIsoView();
  void ToggleHud();
  void BuildClicked();
  // Island buildings' upgrades: not wired to anything yet.
  void UpgradeBaloon() {}
  void UpgradeCastle() {}
  void UpgradeTemple() {}
  void UpgradeNest() {}
  void UpgradeStatue() {}

  engine::Handle<engine::ui::Text> orbsPerSecond;
  engine::Handle<engine::ui::Text> totalOrbs;
  SceneRef<IsoMapExpansionController> isoMapExpansionController{"DebugUIEventHandler.isoMapExpansionController"};
  engine::Handle<engine::GameObject> MainHud;
  engine::Handle<engine::GameObject> BaseBuildingHud;
  bool toggle = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
