#pragma once
// Loads app-open adverts and shows the first one that finishes loading in a run. A failed
// first load clears the first-run flag all the same, so that run shows none; adverts loaded
// later are held and never shown. Sits on a root object of the loading scene and keeps it
// across scene loads; a second manager removes its own object.

#include <memory>
#include <string>

#include "engine/ads/AdsNetwork.h"
#include "engine/objects/Component.h"

class AppOpenAdManager : public engine::Component {
 public:
  static AppOpenAdManager* Instance;

  void LoadAd();
  void ShowAdIfAvailable();
  bool IsAdAvailable() const { return static_cast<bool>(ad); }

  // The app-open ad unit (set on the scene object).
  std::string AppOpenID;
  std::shared_ptr<engine::ads::Ad> ad;  // the loaded advert
  bool isShowingAd = false;
  bool firstRunOnly = true;

  // The consent value this manager reads, and the "npa" extra its requests carry.
  static constexpr const char* kConsentKey = "ConsentValue";
  static std::string NonPersonalisedExtra();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void LoadCompleted(const std::shared_ptr<engine::ads::Ad>& loaded, const std::string* error);
  std::shared_ptr<engine::ads::Ad> loading_;  // the advert being loaded
  bool waitingForStart_ = false;
  bool requestLogged_ = false;
};
