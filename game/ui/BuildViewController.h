#pragma once
// The build page of the tab panel: a row of three sub-tabs (0 the shearing centres, 1 the
// shipping depot, 2 the silos, the order of the world taps) over their pages, and for each a
// sub-page (its upgrade page) that steps back to the build page. Child i of the buttons,
// views and sub-views containers belongs to sub-tab i.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
}

class TabViewController;

class BuildViewController : public BaseView {
 public:
  // An integer init object picks the page; none keeps the last one (the first at start).
  void OnOpen(const ViewObject& index) override;
  void OnClose() override {}

  // Bound to the sub-tab buttons.
  void ButtonPressedIndex(int index);
  void SwitchViewForIndex(int index, bool animate);
  // Opens the current page's sub-page with the init object.
  void ShowSubView(const ViewObject& initObj);
  void SwitchSubviewForIndex(int index, const ViewObject& initObj);
  void ShowViewFor(int index, bool animate);
  void SelectButtonIndex(int index);
  void HideAllViews();
  void AnimateViewSlideIn(engine::Transform* view);
  void AnimateViewSlideOut(engine::Transform* view);

  // --- Scene references ----------------------------------------------------------------
  engine::Handle<TabViewController> tabViewController;
  engine::Handle<engine::Transform> buttonsContainer;
  engine::Handle<engine::Transform> viewsContainer;
  engine::Handle<engine::Transform> subViewsContainer;
  // The sub-tab icons, in sub-tab order (the sprite catalogue's build icon lists).
  std::vector<std::string> buildBtnIconSprites;
  std::vector<std::string> buildActiveBtnIconSprites;

  // --- State ---------------------------------------------------------------------------
  std::vector<engine::Handle<engine::ui::Image>> buttons;
  std::vector<engine::Handle<engine::ui::Image>> buttonIcons;
  glm::vec2 normalHeight{0.0f};
  glm::vec2 activeHeight{0.0f};
  int currentViewIndex = -1;

  static constexpr float kActiveGrowth = 10.0f;
  static constexpr float kSlideSeconds = 0.2f;

 private:
  void CollectButtons();
  float SlideWidth() const;
  static BaseView* PageOf(engine::Transform* container, int index);

  bool collected_ = false;
};
