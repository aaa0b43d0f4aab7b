#pragma once
// The birds and the gift packages in the game scene: the stork and eagle templates
// ("Birds/Stork", "Birds/Eagle", with the gift they drop, "Birds/Gift"), the bird container
// with its containers, flight points and feather bursts, and the package view's template
// ("NotificationViews/DeliveryPackageView").
//
// The flight lines run across the view of the scene's camera (at (400, 70, -8), looking west,
// tilted 30 degrees down, 45 degrees high) at x = 300 and heights 9-13, which the camera
// shows near the middle of the screen, clear of the HUD's bands; they start and end beyond
// the screen's sides, spread included.

#include <glm/vec3.hpp>

struct FarmScene;

namespace birds_scene {

inline constexpr const char* kStorkTemplate = "Birds/Stork";
inline constexpr const char* kEagleTemplate = "Birds/Eagle";
inline constexpr const char* kGiftTemplate = "Birds/Gift";
inline constexpr const char* kPackageViewTemplate = "NotificationViews/DeliveryPackageView";

// The flight points (world): the ends of the ordinary flights and the starts of the boost's.
inline const glm::vec3 kLeftEnd{300.0f, 11.0f, -70.0f};
inline const glm::vec3 kRightEnd{300.0f, 11.0f, 54.0f};
inline const glm::vec3 kLeftSpawn{300.0f, 11.0f, -66.0f};
inline const glm::vec3 kRightSpawn{300.0f, 11.0f, 50.0f};

// Makes the sprites known and registers the templates; a template registered already is
// replaced (the views' stand-in for the package view included). Safe to call again.
void RegisterBirdTemplates();

// The object "Drones" under the world (the bird container with DroneIsoRef), set into
// isoRef (droneContainer, droneIsoRef). Registers the templates first.
void BuildBirds(FarmScene& scene);

}  // namespace birds_scene
