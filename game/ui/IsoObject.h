#pragma once
// The kinds of tappable world objects.

enum class IsoObject : int {
  HouseBuilding = 0,
  ShippingDepotBuilding = 1,
  SiloBuilding = 2,
  ResearchBuilding = 3,
  Drone = 4,
  PermitShopBuilding = 5,
  DogKennel = 6,
  PrestigeMonument = 7,
  TrophyCabnet = 8,
  BaseBuilding = 9,
  None = 10,
};
