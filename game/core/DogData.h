#pragma once
// One row of "[DRAGONS]": a dog of the kennel catalogue. `ID` keys the catalogue and the
// saved purchase flags; `orderID` (from 1) is its place in the kennel.

#include <string>

struct DogData {
  std::string dogName;
  int ID = 0;
  bool status = false;  // the dog has a cell in the kennel
  int cost = 0;         // golden biscuits; 0 is free
  int orderID = 0;
  int nestID = 0;
  int eggID = 0;
  bool purchased = false;  // set by the dog house when it files the row, and on purchase
};
