#pragma once
// One card's taps: the card itself turns it, its claim button claims what it shows.

#include "engine/objects/Component.h"

class F2pCardEventHandler : public engine::Component {
 public:
  void F2PCardClicked();
  void F2PCardClaim();

  int cardindex = 0;  // the card's position in the view's list
};
