#pragma once
// The bank-level hint behind its bubble. Its button and the back key both take the bubble
// off the list, close the view and tell the piggy bank, which never shows the hint again
// and opens its page.

#include <memory>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class BankLevelNotificationView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressNotifyButton(); }
  void OnPressNotifyButton();

  std::shared_ptr<NotificationModel> nModel;
  engine::Handle<engine::ui::Text> headerText, notifyText;
};
