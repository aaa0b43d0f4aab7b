#pragma once
// The press of a slot's button (upgrade or build): opens the build-or-upgrade list of the
// slot's house.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class HouseInternalRefs;
class HouseViewController;

class HouseUpgradeEventHandler : public engine::Component {
 public:
  void OnUpgradeClick();

  engine::Handle<HouseViewController> houseViewController;
  engine::Handle<HouseInternalRefs> refs;
};
