/*
 * Shows the build panel's pages and sub-pages, one at a time. A switch hides everything through
 * HideAllViews, records the index in currentViewIndex, activates the container child at that
 * index, calls OnOpen on its BaseView and restyles the buttons. Animated pages start one screen
 * width to the left and slide to the origin; running tweens are killed before a page is placed, so
 * an old slide cannot drag it away again. OnOpen has to run before the buttons can be restyled,
 * because the first opening fills the button lists.
 */
#include "game/ui/BuildViewController.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

// Slide distance used while the HUD has no positive screen width to offer.
constexpr float kReferenceWidth = 740.0f;

}  // namespace

void BuildViewController::OnOpen(const ViewObject& index) {
  if (!collected_) {
    // The lists are filled on the first opening, so buttons added to the container later get no
    // entry.
    CollectButtons();
    if (!tabViewController) tabViewController = ViewController::Instance().tabViewController.Get();
    collected_ = true;
  }
  HideAllViews();
  // The pointer form of any_cast yields null for an empty object or another type instead of
  // throwing. The last page is then kept, and max turns the initial -1 into page 0.
  const int* page = std::any_cast<int>(&index);
  SwitchViewForIndex(page ? *page : std::max(0, currentViewIndex), false);
}

void BuildViewController::CollectButtons() {
  buttons.clear();
  buttonIcons.clear();
  engine::Transform* container = buttonsContainer.Get();
  if (!container) return;
  for (engine::Transform* child : container->Children()) {
    buttons.emplace_back(child->gameObject()->GetComponent<engine::ui::Image>());
    engine::Transform* icon = child->GetChild(0);
    // A button without an icon child still adds an empty entry, so index i means the same sub-tab
    // in both lists.
    buttonIcons.emplace_back(icon ? icon->gameObject()->GetComponent<engine::ui::Image>() : nullptr);
  }
  if (!buttons.empty() && buttons.front()) {
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(buttons.front()->transform())) {
      // Only the first button is measured, and its size serves the whole row: a height of 60
      // becomes 70 when active, with the width unchanged. This must happen before
      // SelectButtonIndex resizes the buttons.
      normalHeight = rect->sizeDelta();
      activeHeight = normalHeight + glm::vec2(0.0f, kActiveGrowth);
    }
  }
}

void BuildViewController::ButtonPressedIndex(int index) { SwitchViewForIndex(index, true); }

void BuildViewController::SwitchViewForIndex(int index, bool animate) {
  HideAllViews();
  currentViewIndex = index;
  // Only a page on screen speaks for the panel's history: the first opening of every view
  // at load runs with the page hidden, and must not leave a build page behind in the history
  // of a panel that is closed.
  if (gameObject()->activeInHierarchy())
    if (TabViewController* tabs = tabViewController.Get()) tabs->CloseBuildViewSubTab();
  ShowViewFor(index, animate);
  SelectButtonIndex(index);
}

void BuildViewController::ShowViewFor(int index, bool animate) {
  engine::Transform* container = viewsContainer.Get();
  // The clamp keeps a negative index from wrapping to a huge std::size_t; the check below still
  // rejects it, so nothing is shown.
  engine::Transform* page = container ? container->GetChild(static_cast<std::size_t>(std::max(0, index))) : nullptr;
  if (!page || index < 0) return;
  page->gameObject()->SetActive(true);
  engine::Tweens::Kill(page);
  if (animate) {
    page->SetLocalPosition({-SlideWidth(), 0.0f, 0.0f});
    AnimateViewSlideIn(page);
  } else {
    page->SetLocalPosition(glm::vec3(0.0f));
  }
  if (BaseView* view = page->gameObject()->GetComponent<BaseView>()) view->OnOpen(ViewObject{});
}

// The sub-page is picked by currentViewIndex, so that must be set first, as SwitchSubviewForIndex
// does. The initial -1 is read as 0.
void BuildViewController::ShowSubView(const ViewObject& initObj) {
  HideAllViews();
  if (TabViewController* tabs = tabViewController.Get()) tabs->OpenBuildViewSubTab();
  BaseView* sub = PageOf(subViewsContainer.Get(), std::max(0, currentViewIndex));
  if (!sub) return;
  engine::Transform* t = sub->transform();
  sub->gameObject()->SetActive(true);
  engine::Tweens::Kill(t);
  t->SetLocalPosition({-SlideWidth(), 0.0f, 0.0f});
  AnimateViewSlideIn(t);
  sub->OnOpen(initObj);
}

void BuildViewController::SwitchSubviewForIndex(int index, const ViewObject& initObj) {
  currentViewIndex = index;
  SelectButtonIndex(index);
  ShowSubView(initObj);
}

// An index that matches no button puts the whole row in its normal look.
void BuildViewController::SelectButtonIndex(int index) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const bool active = static_cast<int>(i) == index;
    if (engine::ui::Image* image = buttons[i].Get())
      if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(image->transform()))
        rect->SetSizeDelta(active ? activeHeight : normalHeight);
    const std::vector<std::string>& sprites = active ? buildActiveBtnIconSprites : buildBtnIconSprites;
    // An icon beyond the end of the sprite list keeps the sprite it has.
    if (i < buttonIcons.size() && buttonIcons[i] && i < sprites.size()) buttonIcons[i]->SetSprite(sprites[i]);
  }
}

void BuildViewController::HideAllViews() {
  for (engine::Transform* container : {viewsContainer.Get(), subViewsContainer.Get()}) {
    if (!container) continue;
    for (engine::Transform* page : container->Children()) {
      engine::Tweens::Kill(page);
      page->gameObject()->SetActive(false);
    }
  }
}

void BuildViewController::AnimateViewSlideIn(engine::Transform* view) {
  if (!view) return;
  // OutBack runs slightly past the target and then settles on it.
  engine::TransformTweens::LocalMove(view, glm::vec3(0.0f), kSlideSeconds).SetEase(engine::Ease::OutBack);
}

void BuildViewController::AnimateViewSlideOut(engine::Transform* view) {
  if (!view) return;
  // The callback runs after the slide, so it captures a handle and asks it again rather than
  // keeping a raw pointer to an object that may be gone by then.
  engine::Handle<engine::GameObject> leaving(view->gameObject());
  engine::TransformTweens::LocalMove(view, {SlideWidth(), 0.0f, 0.0f}, kSlideSeconds)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([leaving] {
        if (engine::GameObject* object = leaving.Get()) object->SetActive(false);
      });
}

float BuildViewController::SlideWidth() const {
  // The canvas width the HUD views slide by.
  if (const auto* hud = ViewController::Instance().newHudViewsController.Get())
    if (hud->screenSize.x > 0.0f) return hud->screenSize.x;
  // Reached without a HUD controller or while its width is zero; a zero width would leave the
  // slide no distance to cover.
  return kReferenceWidth;
}

// Null also covers a child that has no BaseView, so callers need just one check.
BaseView* BuildViewController::PageOf(engine::Transform* container, int index) {
  if (!container || index < 0) return nullptr;
  engine::Transform* page = container->GetChild(static_cast<std::size_t>(index));
  return page ? page->gameObject()->GetComponent<BaseView>() : nullptr;
}
