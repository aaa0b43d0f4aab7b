#pragma once
// The currencies and the economy tick. // Placeholder until its feature lands in this issue.

#include <map>
#include <string>

#include "engine/objects/Component.h"

class CurrencyController : public engine::Component {
 public:
  void Create() {}
  void SaveState() {}
  void ResetState(bool isPrestige) { (void)isPrestige; }
  std::map<std::string, std::string> GetUserState() const { return {}; }
  void AddCash(double) {}
  void AddGoldenWool(double) {}
  void AddSpiritWool(double) {}
  void AddGoldenBiscuit(int) {}
  void AddBuilderOrbs(double) {}
};
