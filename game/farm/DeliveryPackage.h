#pragma once
// The gift box a van drops on the farm: it stands for a listed package notification. A tap
// opens that notification's view; the box goes once its notification is removed; it thuds
// when it lands on the ground or on another box or newspaper.

#include <memory>

#include "engine/physics/Collision.h"
#include "game/ui/GenericIsoEventHandler.h"
#include "game/ui/NotificationModel.h"

class DeliveryPackage : public GenericIsoEventHandler {
 public:
  void OnPress(const glm::vec3& hitPoint) override;
  void RemoveBox(NotificationModel& removed);

  std::shared_ptr<NotificationModel> nModel;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};
