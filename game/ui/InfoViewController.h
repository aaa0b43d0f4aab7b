#pragma once
// The message dialog's view (the notification view DialogView): a title, a body, a coloured
// icon and either one button or a pair of buttons with callbacks. The template binds the
// buttons to the handlers below.

#include <memory>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"
#include "game/ui/InfoViewModel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class InfoViewController : public BaseView {
 public:
  // A body shorter than this many UTF-16 units is set between two line breaks.
  static constexpr std::size_t kShortDescription = 100;
  static constexpr float kIconFadeSeconds = 0.1f;

  // The record is a std::shared_ptr<InfoViewModel>; anything else is a programming error
  // (std::invalid_argument).
  void OnOpen(const ViewObject& viewObject) override;
  // The back key: the same as the OK button.
  void OnClose() override { Close(); }
  // Exception and Quit dialogs quit the application (and stay); the others close.
  void Close();
  void OkButtonButtonClicked() { Close(); }
  void CrossButtonButtonClicked() { Close(); }
  void RightButtonButtonClicked();
  void LeftButtonButtonClicked();

  engine::Handle<engine::ui::Text> titleText;
  engine::Handle<engine::ui::Text> descText;
  engine::Handle<engine::ui::Text> btnText;
  engine::Handle<engine::ui::Text> LeftBtnText;
  engine::Handle<engine::ui::Text> rightBtnText;
  engine::Handle<engine::GameObject> btnGO;
  engine::Handle<engine::GameObject> LeftBtnGO;
  engine::Handle<engine::GameObject> rightBtnGO;
  engine::Handle<engine::ui::Image> topBar;
  engine::Handle<engine::ui::Image> infoIcon;

  std::shared_ptr<InfoViewModel> currentDialogData;
};
