#pragma once
// The quit prompt (View::GameQuitMessageView), opened by the back key when nothing else is
// open: "Yes" quits the application, "No" and the back key close the prompt.

#include <memory>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class GameQuitView : public BaseView {
 public:
  // Keeps a notification record handed in (the back key hands none) and fills the texts.
  void OnOpen(const ViewObject& viewObject) override;
  // The no button and the back key: the record leaves the notification list, the prompt
  // closes.
  void OnClose() override;
  void QuitGameClicked();

  engine::Handle<engine::ui::Text> headerText;
  engine::Handle<engine::ui::Text> discriptionText;
  engine::Handle<engine::ui::Text> yesButtonText;
  engine::Handle<engine::ui::Text> noButtonText;

  std::shared_ptr<NotificationModel> nModel;
};
