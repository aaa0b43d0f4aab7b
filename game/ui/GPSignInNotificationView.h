#pragma once
// The offer to sign in with the platform account, behind its bubble. OK signs in; cancel
// and the back key withdraw the permission and say where the sign-in can be found later.
// Either way the bubble leaves the list and the view closes.

#include <memory>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class GPSignInNotificationView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCancelBtn(); }
  void OnPressOkBtn();
  void OnPressCancelBtn();

  engine::Handle<engine::ui::Text> warningText, okBtnText, cancelBtnText, titleText;
  std::shared_ptr<NotificationModel> nModel;

 private:
  // Takes the bubble off the list and closes the view.
  void Dismiss();
};
