#pragma once
// The farm road's vehicles: its start, stay and end points, the container of the road
// vehicles, a truck template per fleet level ("Road/Truck1".."Road/Truck14"), the gift van
// ("Road/GiftVan") and the gift box it drops ("Road/GiftBox").

class VehicleMovementController;

namespace road_scene {

inline constexpr int kTruckLevels = 14;

// Fills the road's references; the road object is the controller's own, aligned with the
// world's forward axis, along which the vehicles drive.
void BuildRoadVehicles(VehicleMovementController& road);

}  // namespace road_scene
