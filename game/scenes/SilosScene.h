#pragma once
// The grain silos: ten places ("Silo1".."Silo10" under "Silos"), each with a model for each
// of the five visual levels (children "Silo1".."Silo5"), taller and brighter as research
// raises the level.

namespace engine {
class Transform;
}
class SiloIsoRef;

namespace silos_scene {

SiloIsoRef* BuildSilos(engine::Transform* world);

}  // namespace silos_scene
