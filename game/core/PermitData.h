#pragma once
// One row of "[PERMITS]": a permit of the permit shop and the epic research it completes.

struct PermitData {
  int permitID = 0;
  bool permitStatus = false;
  int permitCost = 0;
  int permitEpicID = 0;
  bool purchased = false;  // set by the permit shop when it files the row, and on purchase
};
