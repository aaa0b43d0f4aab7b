#pragma once
// The simulated network's advert on screen: a canvas above every other that takes every
// pointer and the back key while the game runs beneath. The advert is drawn from UI shapes
// and texts; a countdown runs in unscaled seconds (pausing the game does not stop it).
//   rewarded:     5 s with "AdSkipButton" (closes, no reward), then the reward and "AdCloseButton"
//   interstitial: 3 s with no button, then "AdCloseButton"
//   app-open:     "AdCloseButton" at once
// The back key presses the button shown, and does nothing while none is.

#include <functional>

#include "engine/ads/AdsNetwork.h"
#include "engine/objects/Component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace engine::ads {

class AdOverlay : public Component {
 public:
  static constexpr double kRewardedSeconds = 5.0;
  static constexpr double kInterstitialSeconds = 3.0;
  // Above every canvas the game makes.
  static constexpr int kSortingOrder = 32000;
  static constexpr const char* kCanvasName = "AdOverlay";
  static constexpr const char* kSkipButtonName = "AdSkipButton";
  static constexpr const char* kCloseButtonName = "AdCloseButton";

  struct Callbacks {
    std::function<void()> rewarded;  // the countdown of a rewarded video ran out
    std::function<void()> closed;    // skipped or closed; the overlay is going away
  };

  // Builds the overlay (kept across scene switches) and returns it.
  static AdOverlay* Open(AdKind kind, Callbacks callbacks);
  // The overlay on screen, else null.
  static AdOverlay* Showing();

  AdKind kind() const { return kind_; }
  // Unscaled seconds until the countdown ends (0 once it has).
  double SecondsLeft() const;
  // "AdSkipButton" or "AdCloseButton" while one is up, else null.
  ui::Button* ShownButton() const;
  // Skip or close, as a press of the button would.
  void Finish();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void Tick();
  ui::Button* AddButton(const char* name, const char* label);

  AdKind kind_ = AdKind::Rewarded;
  Callbacks callbacks_;
  double openedAt_ = 0.0;
  double duration_ = 0.0;
  bool countdownOver_ = false;
  bool finished_ = false;
  Handle<ui::Button> button_;
  Handle<ui::Text> countdown_;
};

}  // namespace engine::ads
