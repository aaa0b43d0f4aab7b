#pragma once
// The island-unlocked pop-up (NotificationViewType::BaseBuildingNotificationView), opened
// from its bubble or from the farm's go-to-island button before the island was visited.
// Opening it answers the unlock notice; its button and the back key take the player to the
// island.

#include <memory>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class BaseBuildingNotificationView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressButton(); }
  void OnPressButton();

  engine::Handle<engine::ui::Text> headerText;
  engine::Handle<engine::ui::Text> descriptionText;
  engine::Handle<engine::ui::Text> takeMeThereText;
  std::shared_ptr<NotificationModel> nModel;
};
