#pragma once
// The view stack: every modal screen over the farm and the HUD. Two families of views, the
// ordinary views (View ids) and the notification views (NotificationViewType ids), each with
// its own cache and its own stack; a view is built from its template "NotificationViews/" +
// its name the first time it is asked for and kept, deactivated, for reuse. A dimming blocker
// lies behind open views and catches touches. The same component answers the back key and
// switches the HUD between the farm and the island.
//
// Opening: build the request with GetViewModel or GetNotificationViewModel and pass it to
// CreateView or CreateNotificationView; null means refused (nothing shown, no OnOpen). A
// view's own close path ends in RemoveView (or RemoveViewWithId).
//
// The component sits on the views canvas (game/scenes/ViewsScene.h builds it). Without a
// canvas (a scene that only places the component) views go under the component's own
// object and there is no blocker. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/CheckedRef.h"
#include "game/ui/ViewModel.h"

namespace engine::ui {
class Image;
}

class HudPanelViewController;
class LevelUpgradeAnimation;
class NewHudViewsController;
class NotificationColumn;
class RewardViewController;
class TabViewController;

// A view that cannot be built: its template is missing or has no BaseView at its root.
class ViewTemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ViewController : public engine::Component {
 public:
  ViewController();
  ~ViewController() override;

  // The scene's view stack, found once and cached; when the scene has none, a fallback that
  // lives for the process (so the shared utilities work in any scene).
  static ViewController& Instance();

  // Set-up at game load: hides the blocker, starts empty caches and stacks, records the
  // screen size.
  void Initialize();

  // The cached record of the id with these request values written into it, or a new,
  // uncached record when the id has not been built yet.
  static std::shared_ptr<ViewModel> GetViewModel(View viewId, ViewTransition viewTransitionType,
                                                 ViewObject initObject = {}, engine::Transform* animObject = nullptr,
                                                 bool reverseAnimation = false);
  static std::shared_ptr<ViewModel> GetNotificationViewModel(NotificationViewType nViewId, ViewObject initObject,
                                                             glm::vec3 startPosition,
                                                             ViewTransition viewTransitionType);

  // Opens a view; the record kept for its id (the one handed in, or the cached one the
  // request was written into), or null when refused. Throws ViewTemplateError when the view
  // cannot be built.
  std::shared_ptr<ViewModel> CreateView(std::shared_ptr<ViewModel> model);
  std::shared_ptr<ViewModel> CreateNotificationView(std::shared_ptr<ViewModel> model);

  // Closes the top view (a notification view before an ordinary one); no OnClose, no
  // closing animation. Hides the blocker when nothing is left.
  void RemoveView();
  // Closes one ordinary view wherever it lies in the stack; nothing while a transition runs.
  void RemoveViewWithId(View viewId);
  // Hides every stacked view and empties both stacks; the views' features are not told.
  void RemoveAllViews();
  // The back key: true when it closed something.
  bool RemoveViewByNativeBackButton();
  // Destroys the built view of the id and forgets its record; the caller takes the record
  // off the stack itself.
  void DestoryView(View viewId);
  void RemoveNotificationViewObject(NotificationViewType nViewId);
  void RemoveViewAndShowBuildButton();

  // Either stack holds a view, the spin wheel is in the tab panel, or the Easter card is open.
  bool AnyViewShown() const;
  bool ViewShown() const { return !viewStack.empty(); }
  bool ViewShown(View viewId) const;
  bool NotificationViewShown() const { return !notificationViewStack.empty(); }

  void ShowBlockerView();
  void HideBlockerView();

  // The HUD switch between the farm and the island; both directions close the tab panel.
  void ShowMainHud();
  void ShowIsoExpansionHud();
  void SetPanels(bool value);

  // After a prestige or a wool-level move: every view closed and destroyed, the caches
  // emptied, the HUD panel reset and the tab panel closed.
  void ResetState();
  void InitializeNewHud();
  // Starts the level-up celebration (nothing without one in the scene).
  void PlayLevelUpgradeAnimation(bool isPrestige);
  void printMessageCount() {}

  // The back key's own step once the game is loaded: closes the top thing, or asks for the
  // quit prompt when nothing was closed.
  void HandleBackKey();
  void ShowGameQuitDialogue();

  // True from the start of a transition until it ends, is killed, or its view is destroyed.
  bool IsTweening() const;

  // --- Scene references ----------------------------------------------------------------
  // Components of the HUD, set by the scene builder.
  SceneRef<HudPanelViewController> hudPanelViewController{"ViewController.hudPanelViewController"};
  SceneRef<TabViewController> tabViewController{"ViewController.tabViewController"};
  SceneRef<RewardViewController> rewardViewController{"ViewController.rewardViewController"};
  // The HUD tab views, built by InitializeNewHud; set by the scene builder with the tab panel.
  SceneRef<NewHudViewsController> newHudViewsController{"ViewController.newHudViewsController"};
  NotificationColumn* notificationViewController = nullptr;
  // The level-up celebration of the HUD scene.
  engine::Handle<LevelUpgradeAnimation> levelUpgradeAnimation;
  // The parent of every view (the component's own object when unset).
  engine::Handle<engine::Transform> viewsPanel;
  engine::Handle<engine::GameObject> PopUpsPanel;  // unused by the game
  engine::Handle<engine::GameObject> blockerView;
  engine::Handle<engine::ui::Image> UIbgImage;
  // Objects of features that come later; the switch shows and hides them when present.
  engine::Handle<engine::GameObject> tutorialViewController;
  engine::Handle<engine::GameObject> isoExpansionHudViewController;
  engine::Handle<engine::GameObject> isoExpansionTutorialViewController;
  // The short and the long side of the controller's rectangle, whatever the orientation.
  glm::vec2 screenSize{0.0f};

  // --- Run-time state -------------------------------------------------------------------
  std::map<NotificationViewType, std::shared_ptr<ViewModel>> notificationViewDict;
  std::vector<std::shared_ptr<ViewModel>> notificationViewStack;
  std::map<View, std::shared_ptr<ViewModel>> viewDict;
  std::vector<std::shared_ptr<ViewModel>> viewStack;
  std::shared_ptr<ViewModel> viewModel;  // the last one opened or removed
  // Ends the running transition.
  std::function<void()> tweenCallback;

  static constexpr float kBlockerAlpha = 0.57f;
  static constexpr float kBlockerFadeSeconds = 0.25f;
  static constexpr float kNotificationViewSeconds = 0.35f;
  static constexpr float kDialogViewSeconds = 0.2f;

 protected:
  void Update() override;

 private:
  // The running transition: its tween (or, for a slide, the objects it moves).
  struct Transition {
    std::uint64_t id = 0;
    bool running = false;
    bool slide = false;
    engine::Tween tween;
    engine::Handle<engine::Transform> view;
    engine::Handle<engine::Transform> anim;
  };

  engine::Transform* ViewsParent();
  // Loads and instantiates the template; throws ViewTemplateError.
  BaseView* BuildView(const std::string& path);
  void PlayTransition(ViewModel& model);
  // Forgets the tracked transition when it belongs to that view (which is going away).
  void DropTransitionOf(const engine::Transform* view);
  static void Deactivate(const ViewModel& model);
  static void DestroyViewOf(const ViewModel& model);
  bool EasterCardOpen() const;

  Transition transition_;
};
