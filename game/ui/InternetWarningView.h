#pragma once
// The no-internet notice (View::InternetWarningView), opened when an online action is tried
// without a connection. Its icon plays the attention loop each time it opens.

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class InternetWarningView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override;
  void OnPressCloseBtn();

  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Text> warningText;
  engine::Handle<engine::ui::Text> btnText;
  engine::Handle<engine::ui::Text> titleText;
};
