#pragma once
// The view stack, a scene component found once and cached. Stand-in until the UI shell's
// stack arrives: no view is ever shown, CreateView shows nothing, and the calls the game
// makes are recorded. It carries the HUD panel and the reward layer the game reaches
// through it.

#include <memory>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class HudPanelViewController;
class NotificationColumn;
class RewardViewController;
class TabViewController;

class ViewController : public engine::Component {
 public:
  ViewController();
  ~ViewController() override;

  // The scene's view stack; when the scene has none, a fallback that lives for the process
  // (so the shared utilities work in any scene).
  static ViewController& Instance();

  void Initialize();
  void InitializeNewHud();
  bool AnyViewShown() const { return false; }
  // Shows nothing until the stack arrives.
  void* CreateView(int viewId) {
    (void)viewId;
    return nullptr;
  }
  void RemoveView();
  void ResetState();
  void PlayLevelUpgradeAnimation(bool isPrestige);

  std::unique_ptr<HudPanelViewController> hudPanelViewController;
  std::unique_ptr<TabViewController> tabViewController;
  std::unique_ptr<RewardViewController> rewardViewController;
  NotificationColumn* notificationViewController = nullptr;
};
