#pragma once
// The gift box a van drops on the farm. Placeholder until gift packages arrive: it carries
// the notification record its tap will hand on.

#include <memory>

#include "engine/objects/Component.h"
#include "game/ui/NotificationModel.h"

class DeliveryPackage : public engine::Component {
 public:
  std::shared_ptr<NotificationModel> nModel;
};
