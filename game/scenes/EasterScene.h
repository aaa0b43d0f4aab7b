#pragma once
// The Easter event's templates and scene parts: the dog's and the stork's bubble views
// ("NotificationViews/EasterDogView", "NotificationViews/EasterStorkView"), the HUD's egg
// button and greeting card, and the decorations under the world's "EasterProps" object.

#include <glm/vec2.hpp>

class EasterIsoController;
class HudPanelViewController;
class NotificationViewController;

namespace easter_scene {

// Where the egg button rests on the HUD (from the canvas's middle): at the top of the bubble
// column, which moves down to make room for it while the event runs.
inline constexpr glm::vec2 kEggButtonPosition{325.0f, 374.0f};
inline constexpr float kEggButtonSize = 52.0f;
// Stars on the card, round the ewe.
inline constexpr int kCardStarCount = 5;

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterEasterViews();

// The egg button ("EasterEggButton", hidden) and the card ("EasterCard": a backdrop over the
// whole HUD holding the card, hidden) on the HUD, wired into its EasterViewController. The
// bubble column (when given) moves under a "NotificationPanel" whose local y the view
// controller sets: at 50 the column sits where the HUD put it.
void AttachEasterHud(HudPanelViewController& hud, NotificationViewController* column);

// The decorations ("Props", a nest of painted eggs) under the props object, wired into its
// controller; the object's own marker is hidden. Shown by UpdateIsoView while the event runs.
void BuildEasterProps(EasterIsoController& controller);

}  // namespace easter_scene
