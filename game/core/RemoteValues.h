#pragma once
// The holder of the remote-configuration values: the compiled defaults, and one fresh
// fetch per run once the analytics service has resolved its dependencies. A component of
// the loading scene whose object stays across scene loads; a second holder removes its
// own object. The ads façade reads "AdTimerCount" and "EnableInterstitialAds" through
// getRemoteValue.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/objects/Component.h"
#include "engine/objects/Routine.h"
#include "engine/platform/RemoteConfig.h"

class RemoteValues : public engine::Component {
 public:
  static RemoteValues* instance;
  // When the delayed fetch may start; the analytics dependency check by default.
  static std::function<bool()> dependenciesResolved;

  void Initialize();
  void FetchDataAsync();
  // The fetch task's end, on the main thread.
  void FetchComplete(engine::RemoteFetchTask fetchTask);
  engine::RemoteConfigValue getRemoteValue(std::string_view key) const;
  bool isInitialized() const { return is_initialized; }
  int NumberOfTries() const { return CurrentTry; }

  // The ad-delay test; nothing calls it.
  static void setTime1ForAds();
  static bool isDealayCompleteForAds();

  // Writes "RemoteConfig::" + text to the engine log.
  static void log(std::string_view text);

  std::map<std::string, engine::RemoteDefault> defaults;
  bool is_initialized = false;
  static engine::DateTime Time1ForAds;
  int CurrentTry = 0;
  bool EnableRemoteAdDelay = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine DelayedFetch();
  bool fetchStarted = false;
  bool fetchWaiting = false;
};
