/*
 * Turns a view id into a built view: the id selects a template path, the template is instantiated
 * under the controller's transform, and the BaseView at its root is remembered by handle. The
 * constructor tries each id up front; later lookups go through GetViewObjectForID, which builds
 * again when the remembered object has been destroyed. A failed build stores nothing, so the next
 * lookup tries once more.
 */
#include "game/ui/HUDNewViewContainer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/NewHudViewsController.h"

HUDNewViewContainer::HUDNewViewContainer(NewHudViewsController* controller) : newHudViewsController(controller) {
  LoadAllViews();
}

void HUDNewViewContainer::LoadAllViews() {
  for (int i = 0; i < kHudViewCount; ++i) LoadView(static_cast<HudView>(i));
}

BaseView* HUDNewViewContainer::LoadView(HudView view) {
  const int id = static_cast<int>(view);
  const std::vector<std::string>& templates = newHudViewsController->viewTemplates;
  // The controller's own list wins where it has an entry for this id; ids outside it fall back to
  // HudViewTemplatePath.
  const std::string path = id >= 0 && id < static_cast<int>(templates.size()) ? templates[id] : HudViewTemplatePath(view);
  if (!engine::Templates::Exists(path)) {
    engine::Log::Error("the HUD view template \"" + path + "\" is missing");
    return nullptr;
  }
  engine::Transform* parent = newHudViewsController->transform();
  engine::GameObject* object = engine::Templates::Instantiate(path, parent);
  if (!object) return nullptr;
  BaseView* built = object->GetComponent<BaseView>();
  if (!built) {
    engine::Log::Error("the HUD view template \"" + path + "\" has no view at its root");
    // Without this the useless instance would stay under the controller's object.
    engine::Destroy(object);
    return nullptr;
  }
  object->SetActive(false);
  hudViewObjects[view] = built;
  return built;
}

BaseView* HUDNewViewContainer::GetViewObjectForID(HudView view) {
  auto it = hudViewObjects.find(view);
  if (it != hudViewObjects.end())
    if (BaseView* built = it->second.Get()) return built;
  return LoadView(view);
}

void HUDNewViewContainer::OpenView(HudView view) {
  if (BaseView* built = GetViewObjectForID(view)) built->OnOpen(ViewObject{});
}

engine::Routine HUDNewViewContainer::OpenAllViews() {
  for (int i = 0; i < kHudViewCount; ++i) {
    OpenView(static_cast<HudView>(i));
    co_await engine::WaitForSeconds(kOpenAllInterval);
  }
}
