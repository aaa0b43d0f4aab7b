#pragma once
// A forklift's tuning per depot level. The "[FORKLIFTERS]" rows are dropped, so no such
// record is made; the forklifts look them up and find none.

struct ForklifterData {
  int shippingCenterLevel = 0;
  float travelSpeed = 0;
  int numberOfBoxes = 0;
  float minRestTime = 0;
  float maxRestTime = 0;
};
