/*
 * A box is tied to one notification through nModel: a press passes that model to the notification
 * controller, and a removal event for the same model destroys the box. It listens only while
 * enabled.
 */
#include "game/farm/DeliveryPackage.h"

#include <string>

#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/SoundController.h"

void DeliveryPackage::OnPress(const glm::vec3& hitPoint) {
  (void)hitPoint;
  GameController& gc = GameController::SharedInstance();
  if (nModel && gc.notificationController) gc.notificationController->TapNotification(*nModel);
}

void DeliveryPackage::RemoveBox(NotificationModel& removed) {
  // The event reaches every enabled box, so the model's address picks the right one. The pending
  // check avoids a second destroy request.
  if (!nModel || nModel.get() != &removed || IsDestroyPending()) return;
  engine::Destroy(gameObject());
}

void DeliveryPackage::OnEnable() { EventManager::RemoveNotificationItem.Subscribe(this, &DeliveryPackage::RemoveBox); }

void DeliveryPackage::OnDisable() {
  EventManager::RemoveNotificationItem.Unsubscribe(this, &DeliveryPackage::RemoveBox);
}

void DeliveryPackage::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  const std::string& name = collision.gameObject->Name();
  // Substring matching also accepts names with additions, such as "Giftbox 2". The return limits
  // each collision to one sound.
  for (const char* part : {"Surface", "Giftbox", "NewsPaper"})
    if (name.find(part) != std::string::npos) {
      SoundController::PlayDeliveryPackageDropSound();
      return;
    }
}
