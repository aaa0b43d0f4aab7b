#pragma once
// The house-full pop-up (NotificationViewType::HouseWarningView), opened from the house
// warning bubble with its record. Closing it drops the bubble; the warning may come again
// after the houses' recheck interval.

#include <memory>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class WarningNotificationModel;

class HouseWarningView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Text> warningText;
  engine::Handle<engine::ui::Text> btnText;
  engine::Handle<engine::ui::Text> titleText;
  std::shared_ptr<WarningNotificationModel> nModel;
};
