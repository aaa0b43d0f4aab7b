#pragma once
// The subscriber gift's dialogs and its handler in the game scene.

namespace engine {
class Transform;
}

class GameSubscriptionHandler;
class HudPanelViewController;

namespace subscription_scene {

inline constexpr const char* kGiftDialogTemplate = "Subscription/GiftDialog";
inline constexpr const char* kOfferDialogTemplate = "Subscription/OfferDialog";
inline constexpr const char* kCongratsDialogTemplate = "Subscription/CongratulationDialog";

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterSubscriptionViews();
// The handler with its three dialogs on their own canvas under `ui`, above the views; the HUD's
// "SubscriptionPack" button opens the gift dialog.
GameSubscriptionHandler* BuildSubscription(HudPanelViewController& hud, engine::Transform* ui);

}  // namespace subscription_scene
