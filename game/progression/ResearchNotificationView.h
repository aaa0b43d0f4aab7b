#pragma once
// The research hints. The tutorial's hint (notification view 4) sends the player to the
// research tab; the epic-research hint (view 16) opens the tab's epic page with the first
// epic row's buy button pulsing. Closing either (its button or the back key) takes its
// bubble off the list and closes the view first.

#include <memory>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class ResearchNotificationView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  engine::Handle<engine::ui::Text> titleText;
  engine::Handle<engine::ui::Text> bodyText;
  engine::Handle<engine::ui::Text> btnText;
  engine::Handle<engine::ui::Image> iconImage;
  std::shared_ptr<NotificationModel> nModel;
};

class EpicReasearchNotificatioView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  engine::Handle<engine::ui::Text> titleText;
  engine::Handle<engine::ui::Text> bodyText;
  engine::Handle<engine::ui::Text> btnText;
  engine::Handle<engine::ui::Image> iconImage;
  std::shared_ptr<NotificationModel> nModel;
};
