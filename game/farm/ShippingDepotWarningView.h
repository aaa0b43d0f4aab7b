#pragma once
// The depot's capacity warning (NotificationViewType::ShippingDepotWarningView), opened from its
// bubble. Closing it drops the bubble and starts the depot's 30-second reminder, so a warning
// that still stands comes back.

#include <memory>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class WarningNotificationModel;

class ShippingDepotWarningView : public BaseView {
 public:
  // The bubble's record (a std::shared_ptr<NotificationModel>); without one an error is logged.
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override;
  void OnPressCloseBtn();

  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Text> warningText;
  engine::Handle<engine::ui::Text> btnText;
  engine::Handle<engine::ui::Text> titleText;
  std::shared_ptr<WarningNotificationModel> nModel;

 private:
  bool open_ = false;
};
