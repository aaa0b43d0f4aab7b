#pragma once
// The train: the track behind the depot (start point out of view, the platform just past the
// first waypoint, the end out of view), the locomotive, a car template per fleet level
// ("Train/Car1".."Train/Car14", each with its coupling point, three shipments and wheels),
// the gift and newspaper vans and the two speed curves.

namespace engine {
class Transform;
}
class TrainController;

namespace train_scene {

inline constexpr int kCarLevels = 14;
inline constexpr int kWaypoints = 12;

TrainController* BuildTrain(engine::Transform* world);

}  // namespace train_scene
