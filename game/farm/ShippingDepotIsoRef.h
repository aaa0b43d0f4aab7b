#pragma once
// The depot's scene references: the object templates of its eight building models (one per
// building level, as paths of engine::Templates) and the fences around the small depot.

#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

class ShippingDepotIsoRef : public engine::Component {
 public:
  // The template of a building level: levels 2 to 8 their own, any other value level 1's.
  const std::string& GetShippingDepotTemplateForLevel(int level) const {
    const std::string* const byLevel[] = {&shippingDepotLevel1, &shippingDepotLevel2, &shippingDepotLevel3,
                                          &shippingDepotLevel4, &shippingDepotLevel5, &shippingDepotLevel6,
                                          &shippingDepotLevel7, &shippingDepotLevel8};
    return level >= 2 && level <= 8 ? *byLevel[level - 1] : shippingDepotLevel1;
  }

  std::string shippingDepotLevel1;
  std::string shippingDepotLevel2;
  std::string shippingDepotLevel3;
  std::string shippingDepotLevel4;
  std::string shippingDepotLevel5;
  std::string shippingDepotLevel6;
  std::string shippingDepotLevel7;
  std::string shippingDepotLevel8;
  engine::Handle<engine::GameObject> fences;
};
