#pragma once
// One shop cell's values: the shop index it sells, the amount it credits and its price text.

#include <string>

struct ShopProductModel {
  int productId = 0;         // the shop index
  float productValue = 0.0f; // golden wool or golden biscuits
  std::string productPrice;  // as the cell shows it
};
