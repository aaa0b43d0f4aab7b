/*
 * Copies the advert controller's static figures into the report's "ads" object. There is no check
 * that the game has loaded, so the section is written in any run that calls this. A start time or
 * showing advert that is not set becomes null.
 */
#include "app/GameReport.h"

#include <string>

#include "engine/ads/AdsNetwork.h"
#include "game/offers/HCAdmobController.h"

namespace app {

void AppendAdsFigures(nlohmann::ordered_json& report) {
  using engine::ads::AdKind;
  const HCAdmobController::Figures& figures = HCAdmobController::figures();
  nlohmann::ordered_json ads;
  ads["startedAt"] = figures.startedAt ? nlohmann::ordered_json(RoundedSeconds(*figures.startedAt)) : nlohmann::ordered_json();
  ads["showing"] = figures.showing ? nlohmann::ordered_json(std::string(engine::ads::KindName(*figures.showing)))
                                   : nlohmann::ordered_json();
  nlohmann::ordered_json shown = nlohmann::ordered_json::object();
  // Walking a fixed list rather than the map gives these kinds a key in the same order, with 0 for
  // one not yet shown.
  for (AdKind kind : {AdKind::Rewarded, AdKind::Interstitial, AdKind::AppOpen}) {
    const auto it = figures.shown.find(kind);
    shown[std::string(engine::ads::KindName(kind))] = it == figures.shown.end() ? 0 : it->second;
  }
  ads["shown"] = shown;
  ads["earned"] = figures.earned;
  nlohmann::ordered_json at = nlohmann::ordered_json::array();
  for (double seconds : figures.interstitialAt) at.push_back(RoundedSeconds(seconds));
  ads["interstitialAt"] = at;
  report["ads"] = ads;
}

}  // namespace app
