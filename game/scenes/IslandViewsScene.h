#pragma once
// The island's interface: the island HUD with its tour overlay, the build view, the message
// views and the island's notification views.

#include <glm/vec2.hpp>

namespace engine {
class Transform;
}
class ViewController;

namespace island_views_scene {

// Level slots per building row of the build view (the buildings' levels in the table).
inline constexpr int kSlotsPerBuilding = 5;

// Where the build view's slot of a building type (1 to 5) and level lies on the views
// canvas, from its middle.
glm::vec2 SlotPosition(int type, int slot);

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterIslandViews();

// The island HUD (hidden until the camera goes to the island) and the tour's overlay above
// the views, both under `ui`; sets the view stack's handles of both.
void BuildIslandHud(ViewController& views, engine::Transform* ui);

}  // namespace island_views_scene
