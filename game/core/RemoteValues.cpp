/*
 * Keeps one holder for the run and uses it to bring in the remote configuration. Awake registers
 * the holder and calls Initialize, which sets the defaults and arranges DelayedFetch; that waits
 * for the analytics dependencies and starts the fetch, whose end comes back through the main
 * thread to FetchComplete. getRemoteValue asks the configuration service directly and does not
 * check is_initialized.
 */
#include "game/core/RemoteValues.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/objects/Engine.h"
#include "engine/objects/Object.h"
#include "game/online/AnalyticsController.h"

RemoteValues* RemoteValues::instance = nullptr;
std::function<bool()> RemoteValues::dependenciesResolved = [] { return AnalyticsController::IsDependenciesResolved(); };
engine::DateTime RemoteValues::Time1ForAds;

void RemoteValues::log(std::string_view text) { engine::Log::Info("RemoteConfig::" + std::string(text)); }

void RemoteValues::Awake() {
  if (instance && instance != this) {
    engine::Engine::Instance().Destroy(gameObject());
    return;
  }
  instance = this;
  engine::Engine::Instance().DontDestroyOnLoad(gameObject());
  Initialize();
}

void RemoteValues::OnDestroy() {
  // A duplicate also comes through here when it is destroyed; the test keeps it from clearing the
  // pointer to the holder that stays.
  if (instance == this) instance = nullptr;
}

void RemoteValues::Initialize() {
  // fetchStarted covers the time until the fetch ends, when is_initialized is still false; without
  // it a second call in that span would start a second fetch.
  if (is_initialized || fetchStarted) return;
  defaults = {
      {"SessionCount", std::int64_t(2)},
      {"AdTimerCount", std::int64_t(3)},
      {"EnableInterstitialAds", true},
  };
  engine::RemoteConfig::Current().SetDefaults(defaults);
  engine::Log::Info("Remote Values Initialize...");
  fetchStarted = true;
  // Called from Awake the holder is not live yet; its enabling starts the wait then.
  if (IsActiveAndEnabled()) StartCoroutine(DelayedFetch());
  else fetchWaiting = true;
}

void RemoteValues::OnEnable() {
  if (!fetchWaiting) return;
  fetchWaiting = false;
  StartCoroutine(DelayedFetch());
}

engine::Routine RemoteValues::DelayedFetch() {
  co_await engine::WaitUntil([] { return !dependenciesResolved || dependenciesResolved(); });
  FetchDataAsync();
}

void RemoteValues::FetchDataAsync() {
  log("SplashScene: Fetching data");
  // The fetch may outlast this object, so the callback carries a handle and looks it up on the
  // main thread; if the holder is gone, the result is dropped.
  engine::Handle<RemoteValues> self(this);
  // A real service may end the task on its own thread: the result waits for the main one.
  engine::RemoteConfig::Current().FetchAsync(0, [self](engine::RemoteFetchTask task) {
    engine::MainThread::Post([self, task] {
      if (RemoteValues* holder = self.Get()) holder->FetchComplete(task);
    });
  });
}

// The task's own outcome is only logged; the service's last fetch status decides whether the
// values are activated.
void RemoteValues::FetchComplete(engine::RemoteFetchTask fetchTask) {
  switch (fetchTask) {
    case engine::RemoteFetchTask::Canceled: log("SplashScene: Fetch canceled."); break;
    case engine::RemoteFetchTask::Faulted: log("SplashScene: Fetch encountered an error."); break;
    case engine::RemoteFetchTask::Completed: log("SplashScene: Fetch completed successfully!"); break;
  }
  engine::RemoteConfig& config = engine::RemoteConfig::Current();
  const engine::RemoteConfigInfo info = config.Info();
  const auto invariant = engine::Culture::Invariant();
  switch (info.lastFetchStatus) {
    case engine::RemoteFetchStatus::Pending:
      log("SplashScene: Latest Fetch call still pending.");
      break;
    case engine::RemoteFetchStatus::Failure:
      if (info.lastFetchFailureReason == engine::RemoteFetchFailure::Throttled)
        log("SplashScene: Fetch throttled until " + invariant->ToString(info.throttledEndTime));
      else
        log("SplashScene: Fetch failed for unknown reason");
      break;
    case engine::RemoteFetchStatus::Success:
      config.FetchAndActivate();
      log("SplashScene: Remote data loaded and ready (last fetch time " + invariant->ToString(info.fetchTime) + ").");
      break;
  }
  // Set whatever the status was: it says that the fetch attempt has ended, not that fresh values
  // arrived.
  is_initialized = true;
}

engine::RemoteConfigValue RemoteValues::getRemoteValue(std::string_view key) const {
  engine::RemoteConfigValue value = engine::RemoteConfig::Current().GetValue(key);
  log("Getting Remote Value for Key: " + std::string(key) + " Value:" + value.StringValue());
  return value;
}

void RemoteValues::setTime1ForAds() { Time1ForAds = engine::DateTime::UtcNow(); }

bool RemoteValues::isDealayCompleteForAds() {
  const std::int64_t adDelay = engine::RemoteConfig::Current().GetValue("AdDelay").LongValue();
  const auto secondsPassed = std::int64_t(std::trunc((engine::DateTime::UtcNow() - Time1ForAds).TotalSeconds()));
  log("Value for Ad Delay is:" + std::to_string(adDelay));
  log("Value for SecondsPassed is: " + std::to_string(secondsPassed));
  // The delay must be exceeded in whole seconds: with a delay of 30, 30.9 seconds truncate to 30
  // and give false, while 31 gives true.
  return adDelay < secondsPassed;
}
