#pragma once
// The view of a feature that comes later: a titled panel with one close button. Closing it
// (the button or the back key) takes the view's notification record off the list first when
// a bubble opened it, then closes the view, so no bubble outlives its view.

#include <memory>
#include <string>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class StandInView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  // The language key of the title.
  std::string titleKey;
  engine::Handle<engine::ui::Text> titleText;
  engine::Handle<engine::ui::Text> closeButtonText;
  std::shared_ptr<NotificationModel> nModel;
};
