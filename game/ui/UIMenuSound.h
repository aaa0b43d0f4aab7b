#pragma once
// Gives a menu its sounds: the open effect as it is shown, the close effect as it goes.

#include "engine/objects/Component.h"

class UIMenuSound : public engine::Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};
