#pragma once
// The monument's view before the first prestige: it tells what the monument is and leads to
// the prestige screen. Its button and the back key both close it and open the prestige
// screen under the Menu tab.

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class PrestigeMonumentNotificationView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressNotifyButton(); }
  void OnPressNotifyButton();

  engine::Handle<engine::ui::Text> headerText;
  engine::Handle<engine::ui::Text> descText;
  engine::Handle<engine::ui::Text> notifyText;
  engine::Handle<engine::ui::Image> buildingImage;
  engine::Handle<engine::GameObject> glow;
};
