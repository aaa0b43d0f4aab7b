#pragma once
// The one-time notification that introduces the dog house. Closing it in any way (its button
// or the back key) takes its bubble off the list, closes the view, pans the camera to the dog
// house and opens the kennel 0.5 s later, and saves "DragonDenOpened".

#include <memory>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class DragonDenNotificatioView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  engine::Handle<engine::ui::Text> bodyText;
  engine::Handle<engine::ui::Text> btnText;
  engine::Handle<engine::ui::Text> titleText;
  std::shared_ptr<NotificationModel> nModel;
};
