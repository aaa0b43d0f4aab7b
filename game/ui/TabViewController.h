#pragma once
// The HUD's tab bar and its pop-out panel. A button opens its tab's first HUD view in the
// panel; features open a given HUD view under a tab (OpenSubTab). The panel keeps a history
// of the views opened in it, so its close button steps back first and closes the panel only
// at the end; the close icon turns into a back arrow while there is something to go back to.
//
// The bar's buttons are the children of btnsContainer in HUDTabButtons order. The panel's
// local origin is its open place; hidden, it waits 1.3 panel heights lower. The HUD views
// themselves are shown by the NewHudViewsController. Main thread only.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"

namespace engine::ui {
class Image;
}

class NewHudViewsController;

class TabViewController : public engine::Component {
 public:
  // Set-up by the HUD panel's own set-up: records the rest places, takes the HUD views from
  // the view stack (when it has them), and closes the panel.
  void Initialize();

  void OpenTab(int index) { OpenTab(index, ViewObject{}); }
  // Opens a tab by its button; nothing while the view stack shows anything or the HUD is off.
  void OpenTab(int index, const ViewObject& initObj);
  // Opens one HUD view under a tab; nothing while the view stack shows anything.
  void OpenSubTab(HudView view, HUDTabButtons hudTabButton, const ViewObject& initObj = {});
  // Steps back in the history, or closes the panel.
  void CloseTab();
  // The back key's step: CloseTab on the scene's panel, through the registry.
  void Close();
  // CloseTab, and once more when a tab is still current.
  void CloseAllTabs();
  // Closes the panel at once; the camera goes back to the farm when asked.
  void HideTab(bool restoreCamera);
  void CloseAllViews() { openedViewsStack.clear(); }
  // A build sub-page opens: stepping back from it returns to the build page.
  void OpenBuildViewSubTab();
  void CloseBuildViewSubTab();

  // The top of the history, or BuildView when it is empty.
  HudView GetCurrentViewType() const;
  bool IsTabPanelOpen() const;
  bool IsLargeTabPanelOpen() const { return GetCurrentViewType() == HudView::ShopNewView; }
  // The spin wheel is in the history.
  bool IsSpinViewPanelOpen() const;

  // Raises the panel for a tab (the KittyBank tab only part of the way) when it is not up,
  // and hides the tutorial's pointing hand.
  void ShowTabPanel(int index);
  void ShowTabPanel() { ShowTabPanel(currentTabIndex); }
  void AnimateCloseButton();
  // While the HUD is off, OpenTab does nothing (OpenSubTab still works).
  void EnableHud() { isHudDisable = false; }
  void DisableHud() { isHudDisable = true; }
  void ShowCloseButton();
  void HideCloseButton();
  void EnableCloseButton();
  void DisableCloseButton();
  void EnableCloseBtnAndBg();
  void DisableCloseBtnAndBg();
  // All missions done: the trophy-cabinet button takes the mission button's place.
  void UpdateTrophyCabnetIcon();

  // --- Scene references ----------------------------------------------------------------
  engine::Handle<engine::Transform> btnsContainer;
  engine::Handle<engine::Transform> popPanelContainer;
  engine::Handle<engine::Transform> closeIcon;
  engine::Handle<engine::GameObject> closeButton;
  engine::Handle<engine::GameObject> bg;
  engine::Handle<engine::GameObject> TrophyCabnet;
  engine::Handle<engine::GameObject> Mission;
  // Per button, in bar order: its icon and its background image.
  std::vector<engine::Handle<engine::ui::Image>> btnIcons;
  std::vector<engine::Handle<engine::ui::Image>> bottomImages;
  // The bar's icon sprites, in bar order (the sprite catalogue's bottom icon lists).
  std::vector<std::string> bottomBtnIconSprites;
  std::vector<std::string> bottomActiveBtnIconSprites;

  // --- State ---------------------------------------------------------------------------
  std::vector<glm::vec3> normalBtnPos;
  std::vector<glm::vec3> popOutBtnPos;  // not read
  glm::vec3 normalPanelPos{0.0f};
  glm::vec3 popOutPanelPos{0.0f};
  glm::vec3 normalCloseIconAngles{0.0f};
  glm::vec3 tabCloseIconAngles{0.0f, 0.0f, 270.0f};
  int currentTabIndex = -1;
  std::vector<HudView> openedViewsStack;  // top last
  HUDTabButtons hudTabButtons = HUDTabButtons::None;
  engine::Handle<NewHudViewsController> newHudViewsController;
  std::vector<engine::Color> bottomImagesColor;
  bool isHudDisable = false;

  static constexpr float kPanelSeconds = 0.3f;
  static constexpr float kCloseIconSeconds = 0.2f;
  static constexpr float kHiddenPanelHeights = 1.3f;
  static constexpr float kKittyBankPanelY = 165.0f;
  static constexpr float kTrophyDropY = -100.0f;
  static constexpr float kTrophySlideSeconds = 0.5f;

 protected:
  void OnDestroy() override;

 private:
  // Button i becomes current and shows its active icon; -1 deselects all.
  void SelectButtonIndex(int index);
  // Pushes the view when it is not in the history and shows it.
  void PushAndShow(HudView view, const ViewObject& initObj);
  bool InHistory(HudView view) const;
  static void SetBlocker(bool shown);

  bool subscribed_ = false;
  // The panel is on its way down: it counts as closed for the next showing.
  bool panelHiding_ = false;
};
