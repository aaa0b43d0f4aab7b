#pragma once
// The view behind the prestige-available bubble. Closing it in any way (its button or the
// back key) takes the prestige bubbles off the list, closes the view and opens the prestige
// screen under the Menu tab.

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class PrestigeAvailableNotificationView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  engine::Handle<engine::ui::Text> titleText;
  engine::Handle<engine::ui::Text> descText;
  engine::Handle<engine::ui::Text> btnText;
  engine::Handle<engine::ui::Image> iconImage;
};
