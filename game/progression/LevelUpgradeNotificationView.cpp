/*
 * Fills the pop-up with translated texts and a wool sprite when it opens, and on leaving takes the
 * player on to the wool-level view; a missing bubble or tab controller just skips its step.
 */
#include "game/progression/LevelUpgradeNotificationView.h"

#include <span>

#include "engine/ui/Image.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

void LevelUpgradeNotificationView::OnOpen(const ViewObject&) {
  const Language* language = Language::Instance();
  ShowTexts(language->GetText("Upgrade"), language->GetText("TextNotificationUpgradeWool"));
  // The icon is the wool of the level that can be bought.
  const LevelProgressionController* levels =
      GameController::HasSharedInstance() ? GameController::SharedInstance().levelProgressionController.Get() : nullptr;
  UIIconsData* icons = UIIconsData::Instance();
  // The current level serves as the index without subtracting 1, which gives the next level's
  // wool: at level 3, index 3 is the sprite of level 4. With no sprites or no level controller the
  // icon stays as it was.
  if (engine::ui::Image* image = icon.Get(); image && levels && icons && !icons->woolLevelSprites.empty())
    image->SetSprite(Utility::GetSpriteForLevel(std::span<const UIIconsData::SpriteRef>(icons->woolLevelSprites),
                                                levels->woolLevel));
}

void LevelUpgradeNotificationView::OnPressCloseBtn() {
  if (GameController::HasSharedInstance())
    if (NotificationController* bubbles = GameController::SharedInstance().notificationController.Get())
      bubbles->RemoveNotification(NotificationType::LevelUpgradeAvialableNotification);
  ViewController& views = ViewController::Instance();
  // RemoveView takes no argument, so it is called before the tab below opens another view.
  views.RemoveView();
  if (TabViewController* tabs = views.tabViewController.Get())
    tabs->OpenSubTab(HudView::LevelProgressionNewView, HUDTabButtons::Menu);
}
