#pragma once
// The two kinds of bird that cross the farm with a gift: the stork and the eagle.

enum class DroneType {
  Drone = 0,       // the stork: slow, straight line
  EliteDrone = 1,  // the eagle: fast, S-shaped curve
};
