#pragma once
// The first-run tutorial's part of the game scene: the overlay in the HUD (the farm dog
// with its speech bubble and button "TutorialBubbleButton", the pointing hand over the clone
// button, the HUD elements it hides), the tutorial's flock (its sheep template, containers
// and the points it reads), the dormant tutorial vehicle with its road, and the two hatchery
// hint pop-ups. Nothing on the overlay is written smaller than 18 units.

#include <string>

struct FarmScene;
class ViewController;

namespace tutorial_scene {

inline constexpr const char* kTutorialSheepTemplate = "Prefabs/TutorialSheep";
inline constexpr const char* kTutorialVehicleTemplate = "Prefabs/TutorialVehicle";
inline constexpr const char* kOverlayName = "TutorialOverlay";
inline constexpr const char* kBubbleButtonName = "TutorialBubbleButton";

// Makes the sprites known and registers the two hatchery pop-ups (replacing stand-ins that
// were registered before, so it may run after the views).
void RegisterTutorialViews();

// Builds the overlay under the HUD of `views` (and sets it as the view stack's tutorial
// overlay), the tutorial's flock from the scene's flock points and roaming path, and the
// tutorial vehicle's road; sets the isoRef fields. Needs the HUD, the factory and flock.
void BuildTutorial(FarmScene& scene, ViewController& views);

}  // namespace tutorial_scene
