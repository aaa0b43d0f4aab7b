#pragma once
// The bubble column of the HUD: its object down the HUD's right edge, between the top bar
// and the bottom bars (clear of the top 80 and the bottom 280 units of the 740 x 960
// canvas) and the bubble template.

#include "engine/objects/Transform.h"

class NotificationViewController;

namespace bubbles_scene {

// The template every bubble is made from.
inline constexpr const char* kBubbleTemplate = "HUD/NotificationItem";
// The bubble's background; the icons are "Notifications/" + the NotificationRefs field name.
inline constexpr const char* kBubbleBackgroundSprite = "Notifications/Bubble";
inline constexpr const char* kIconFolder = "Notifications/";

// The column's scene values: a bubble's size, the slot distance and the top slot (from the
// HUD's top-right corner). Nine slots end 280 units above the bottom.
inline constexpr float kBubbleSize = 58.0f;
inline constexpr float kIconSize = 40.0f;
inline constexpr float kItemSize = 66.0f;
inline constexpr float kFirstSlotX = -45.0f;
inline constexpr float kFirstSlotY = -118.0f;

// The object "NotificationColumn" under hudRoot (a rect transform stretched over the HUD
// canvas) with NotificationRefs, every icon set, and the column; makes the sprites known and
// registers the bubble template first. The caller sets the result into the view stack
// (ViewController::notificationViewController) before the notification list is made.
NotificationViewController* BuildBubbleColumn(engine::Transform* hudRoot);

// The bubble template, registered when missing.
void RegisterBubbleTemplate();

}  // namespace bubbles_scene
