#pragma once
// The hatchery-empty hint's pop-up, opened from its bubble. Closing it marks the hint seen,
// drops its bubble and fills the factory bar.

#include <memory>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class HatcheryEmptyWarningView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Text> warningText;
  engine::Handle<engine::ui::Text> btnText;
  engine::Handle<engine::ui::Text> titleText;
  std::shared_ptr<NotificationModel> nModel;
};
