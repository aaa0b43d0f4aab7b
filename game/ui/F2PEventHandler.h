#pragma once
// The card gacha view's buttons.

#include "engine/objects/Component.h"

class F2PEventHandler : public engine::Component {
 public:
  void F2pCardClicked(int cardIndex);
  void TryAgainButtonClicked();
  void CloseClicked();
};
