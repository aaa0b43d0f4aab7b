#pragma once
// The attribution hook. The game reports to no attribution service, so nothing here sends.

#include <map>
#include <string>

class HCAppFlyerController {
 public:
  static void Initialize() {}
  static void AppsFlyerTrackerCallbacks() {}
  // The purchase's fields as the attribution service would take them; sent nowhere.
  static std::map<std::string, std::string> SendPurchaseEvent(const std::string& currency, double price,
                                                              double rewardAmount);
};
