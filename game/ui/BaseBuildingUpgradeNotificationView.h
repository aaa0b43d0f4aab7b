#pragma once
// The upgrade-affordable pop-up (NotificationViewType::BaseBuildingUpgradeNotificationView):
// the builder orbs reach the cheapest upgrade again. Its button and the back key drop the
// bubble, close the pop-up and go to the island.

#include <memory>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class BaseBuildingUpgradeNotificationView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressButton(); }
  void OnPressButton();

  engine::Handle<engine::ui::Text> headerText;
  engine::Handle<engine::ui::Text> descriptionText;
  engine::Handle<engine::ui::Text> takeMeThereText;
  std::shared_ptr<NotificationModel> nModel;
};
