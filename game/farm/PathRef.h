#pragma once
// The lanes of the running sheep, set by the scene: the waypoints of the right, centre and
// left lane in running order, from the factory past house 1 to house 4 (a run to house k
// takes the first k + 3), and the roaming points the tutorial's flock reads.

#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

class PathRef : public engine::Component {
 public:
  using Lane = std::vector<engine::Handle<engine::Transform>>;

  Lane PathRight;
  Lane PathCenter;
  Lane PathLeft;
  Lane PathRoaming;
};
