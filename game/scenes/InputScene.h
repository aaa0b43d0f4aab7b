#pragma once
// The game scene's touch input: the touch adapter and the world tap router next to the world
// camera, and the tap handlers of the scene-placed buildings. Built after the farm's parts,
// as the last step of the game scene.

#include "game/ui/IsoObject.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine
class GenericIsoEventHandler;
class IsoRef;

namespace input_scene {

// Puts GenericInput and IsoEventHandler on an object "TouchInput" beside the camera tagged
// "MainCamera", then makes the scene-placed buildings of the world's IsoRef tappable. Does
// nothing when the scene already has a router.
void BuildInput();

// Permit shop, kennel, prestige monument and trophy cabinet:
// a box collider round their solids and a tap handler of their kind, unless they or one of
// their children have one.
void MakeScenePlacedTappable(IsoRef& isoRef);

// A box collider fitted round the object's solids (engine::AddBoxColliderAroundShapes), the
// layer "World" (when named) and a GenericIsoEventHandler of `kind`.
GenericIsoEventHandler* MakeTappable(engine::GameObject& object, IsoObject kind);

}  // namespace input_scene
