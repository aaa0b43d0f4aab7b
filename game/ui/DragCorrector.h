#pragma once
// Scales the event system's drag threshold with the screen's density, so a drag starts
// after the same finger distance on every phone: 6 pixels at 210 pixels per inch.

#include "engine/objects/Component.h"

class DragCorrector : public engine::Component {
 public:
  int baseTH = 6;
  int basePPI = 210;
  int dragTH = 0;

  // In whole numbers: baseTH x whole pixels per inch / basePPI, rounded toward zero.
  static int Threshold(int baseTH, int basePPI, float dpi);

 protected:
  void Start() override;
};
