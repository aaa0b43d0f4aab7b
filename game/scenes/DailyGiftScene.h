#pragma once
// The daily gift's view.

#include <string>

namespace daily_gift_scene {

// One gift picture per row of the gift table, "DailyGift/Gift1" on.
inline constexpr int kGiftSpriteCount = 5;
std::string GiftSprite(int index);

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterDailyGiftViews();

}  // namespace daily_gift_scene
