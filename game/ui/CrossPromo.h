#pragma once
// A scene button's link to another game's page: opens the address in the platform's
// browser or store. Only web addresses (http or https) are opened.

#include <string_view>

#include "engine/objects/Component.h"

class CrossPromo : public engine::Component {
 public:
  // False (with an error in the log) for an address that is not a web page, or when the
  // platform did not take it.
  bool CrossPromotion(std::string_view url);
};
