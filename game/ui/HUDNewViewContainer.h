#pragma once
// Builds every HUD tab view from its template once and keeps it: each is instantiated under
// the NewHudViewsController's object (keeping its own local placement) and deactivated.

#include <map>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/ui/BaseView.h"
#include "game/ui/HudView.h"

class NewHudViewsController;

class HUDNewViewContainer {
 public:
  // Builds all views.
  explicit HUDNewViewContainer(NewHudViewsController* controller);

  void LoadAllViews();
  // Builds one view; null (and an error in the log) when its template is missing or has no
  // view at its root.
  BaseView* LoadView(HudView view);
  // The built view, building it when missing (or gone).
  BaseView* GetViewObjectForID(HudView view);
  // The view's OnOpen with no init object.
  void OpenView(HudView view);
  // Opens every view once, in id order, 0.1 s apart (the views stay inactive).
  engine::Routine OpenAllViews();

  std::map<HudView, engine::Handle<BaseView>> hudViewObjects;
  NewHudViewsController* newHudViewsController = nullptr;

  static constexpr float kOpenAllInterval = 0.1f;
};
