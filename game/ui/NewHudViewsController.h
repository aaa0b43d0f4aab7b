#pragma once
// Shows and hides the HUD tab views inside the tab panel with short slides: the view going
// out slides two canvas widths to the right, the one coming in arrives from one width to the
// left. The views are built once, from their templates (one per HudView, in id order), by
// the container and live for the rest of the run. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"

class HUDNewViewContainer;

class NewHudViewsController : public engine::Component {
 public:
  NewHudViewsController();
  ~NewHudViewsController() override;

  // At the end of the game's load: copies the view stack's canvas size, builds every view
  // and starts the routine that opens each of them once. A second call keeps the views.
  void Create();

  // Maps the button to its first view (sending the tab's screen event) and shows it.
  BaseView* ShowViewByButtonId(HUDTabButtons button, const ViewObject& initObj);
  // Shows a view, sliding out the one on screen; the view shown, or null when it cannot be
  // built.
  BaseView* ShowViewByHUDViewId(HudView view, const ViewObject& initObj);
  // The first view of a button's tab; sends the tab's screen event each time.
  HudView GetHUDViewIDFor(HUDTabButtons button);
  // With closeTab the view on screen goes at once, else it slides out.
  void HideCurrentView(bool closeTab);
  // The built view (built now when missing); null when it cannot be built.
  BaseView* GetViewObjectFor(HudView view);

  void AnimateViewSlideIn(BaseView* view);
  void AnimateViewSlideOut(BaseView* view);

  // The mapping of the bar's buttons to their first views, and their screen events ("" for
  // none).
  static HudView FirstViewOf(HUDTabButtons button);
  static const char* ScreenEventOf(HUDTabButtons button);

  // --- Scene settings ------------------------------------------------------------------
  // The template of each view, indexed by HudView.
  std::vector<std::string> viewTemplates;

  // --- State ---------------------------------------------------------------------------
  std::unique_ptr<HUDNewViewContainer> hudNewViewContainer;
  engine::Handle<BaseView> currentHUDViewObject;
  glm::vec2 screenSize{0.0f};

  static constexpr float kSlideSeconds = 0.2f;
  // The card gacha's trigger for a press of the shop tab.
  static constexpr int kMarketClickTrigger = 5;

 private:
  HUDNewViewContainer& Container();
  float CanvasWidth() const;
};
