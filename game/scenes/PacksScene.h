#pragma once
// The starter pack's and the random pack's dialogs ("NotificationViews/StarterPackView" and
// "NotificationViews/RandomPackView"; claim buttons "StarterPackClaimButton" and
// "RandomPackClaimButton", close buttons "StarterPackCloseButton" and
// "RandomPackCloseButton"), and the starter dialog's thirteen dogs ("Packs/DialogDog1" to
// "Packs/DialogDog13"), each an animator with an idle clip and the int "ID", drawn with the
// kennel's dog pictures.

#include <string>

namespace packs_scene {

inline constexpr int kDialogDogCount = 13;
inline constexpr const char* kDogIdleClip = "Idle";
inline constexpr const char* kShopSprite = "Packs/Shop";
inline constexpr const char* kShopkeeperSprite = "Packs/Shopkeeper";
inline constexpr const char* kSpeechBubbleSprite = "Packs/SpeechBubble";
inline constexpr const char* kRibbonSprite = "Packs/Ribbon";
inline constexpr const char* kCashPileSprite = "Packs/CashPile";
inline constexpr const char* kChestSprite = "Packs/Chest";
inline constexpr const char* kPriceTagSprite = "Packs/PriceTag";
inline constexpr const char* kArrowSprite = "Packs/Arrow";

// The dialog dog of an id (1 to 13).
std::string DialogDogTemplate(int id);

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterPackViews();

}  // namespace packs_scene
