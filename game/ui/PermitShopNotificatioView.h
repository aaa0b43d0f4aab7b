#pragma once
// The one-time notification that introduces the permit shop after the early missions.
// Closing it in any way (its button or the back key) takes its bubble off the list, closes
// the view, opens the permit shop's page under the Build tab and marks the introduction shown.

#include <memory>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class PermitShopNotificatioView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  engine::Handle<engine::ui::Text> titleText, bodyText, btnText;
  std::shared_ptr<NotificationModel> nModel;
};
