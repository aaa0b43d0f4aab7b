#pragma once
// What the factory and the flock ask of the shearing centres: free places, sheep held, the
// reservation of a place for a running sheep and its arrival. It forwards to the world's
// HouseIsoController; a test derives from it to stand in for the houses.

#include "game/core/CheckedRef.h"
#include "game/farm/HouseIsoController.h"

class HouseSlots {
 public:
  // Forwards to whatever `houses` holds when asked (it may be filled later).
  explicit HouseSlots(const SceneRef<HouseIsoController>& houses) : houses_(&houses) {}
  virtual ~HouseSlots() = default;
  HouseSlots(const HouseSlots&) = delete;
  HouseSlots& operator=(const HouseSlots&) = delete;

  virtual double GetEmptySheepSlots() { return (*houses_)->GetEmptySheepSlots(); }
  virtual double GetTotalUtilization() { return (*houses_)->GetTotalUtilization(); }
  virtual int ReserveHouseSlotForRuningSheep() { return (*houses_)->ReserveHouseSlotForRuningSheep(); }
  virtual void AddRuningSheepToHouseIndex(int houseIndex) { (*houses_)->AddRuningSheepToHouseIndex(houseIndex); }

 protected:
  // For stand-ins that answer every question themselves.
  HouseSlots() = default;

 private:
  const SceneRef<HouseIsoController>* houses_ = nullptr;
};
