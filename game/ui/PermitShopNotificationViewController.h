#pragma once
// The permit-shop notification of a later session: closing it in any way saves
// "IsPermitShopAlreadyOpened", takes its bubble off the list, closes the view, pans the camera
// to the shop and opens the shop's page under the Build tab.

#include <memory>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class PermitShopNotificationViewController : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  engine::Handle<engine::ui::Text> headingText, bodyText, btnText;
  engine::Handle<engine::ui::Image> icon;
  std::shared_ptr<NotificationModel> nModel;
};
