#include "game/ui/BaseView.h"

#include "game/core/GameController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationModel.h"

std::shared_ptr<NotificationModel> BaseView::NotificationOf(const ViewObject& viewObject) {
  if (const auto* shared = std::any_cast<std::shared_ptr<NotificationModel>>(&viewObject)) return *shared;
  const auto* raw = std::any_cast<NotificationModel*>(&viewObject);
  if (!raw || !*raw || !GameController::HasSharedInstance()) return nullptr;
  // A raw record is only trusted while the list owns it: a removed one may be gone.
  NotificationController* notifications = GameController::SharedInstance().notificationController.Get();
  if (!notifications) return nullptr;
  for (const auto& listed : notifications->notificationList())
    if (listed.get() == *raw) return listed;
  return nullptr;
}
