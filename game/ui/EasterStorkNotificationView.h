#pragma once
// The Easter stork's bubble view: tells of the richer bird gifts. Its button and the back key
// close it, using up one showing of the bubble.

#include <memory>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class EasterStorkNotificationView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseButton(); }
  void OnPressCloseButton();

  std::shared_ptr<NotificationModel> nModel;
  engine::Handle<engine::ui::Text> headerText, notifyText;
};
