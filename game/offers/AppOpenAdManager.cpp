/*
 * Keeps one app-open advert loading or ready, and shows the first to load if no load failed before
 * it. LoadAd starts the ads service if needed, creates the advert and subscribes to its events;
 * LoadCompleted stores the result, and closing or failing to show leads back to LoadAd. Network
 * callbacks are posted to the main thread, where all the manager's state is changed.
 */
#include "game/offers/AppOpenAdManager.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Text.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/PreferencesStore.h"
#include "game/offers/HCAdmobController.h"

using engine::ads::Ad;
using engine::ads::AdKind;

AppOpenAdManager* AppOpenAdManager::Instance = nullptr;

namespace {
void Log(const std::string& text) { engine::Log::Info("AppOpenAdManager: " + text); }
}  // namespace

std::string AppOpenAdManager::NonPersonalisedExtra() {
  // Only a stored 2 gives "0". A missing key reads as 0 and so gives "1", like every other value.
  const int consent = engine::PreferencesStore::Current().GetInt(engine::Utf8ToUtf16(kConsentKey)).value_or(0);
  return consent == 2 ? "0" : "1";
}

void AppOpenAdManager::Start() {
  // The duplicate leaves before it loads anything, and OnDestroy compares the pointer so that its
  // removal does not clear the surviving manager's Instance.
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  LoadAd();
}

void AppOpenAdManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AppOpenAdManager::LoadAd() {
  engine::ads::AdsNetwork& network = engine::ads::AdsNetwork::Current();
  // The loading scene comes before the ads wrapper: start the service first if need be.
  if (!network.IsStarted()) {
    // Calls made while the service is starting are dropped, since the pending callback will call
    // LoadAd itself.
    if (waitingForStart_) return;
    waitingForStart_ = true;
    engine::Handle<AppOpenAdManager> self(this);
    network.Start([self] {
      engine::MainThread::Post([self] {
        if (AppOpenAdManager* manager = self.Get()) {
          manager->waitingForStart_ = false;
          manager->LoadAd();
        }
      });
    });
    return;
  }
  // The network takes no request extras; the value is logged with the first request.
  if (!requestLogged_) {
    requestLogged_ = true;
    Log("loading " + AppOpenID + " (portrait, npa=" + NonPersonalisedExtra() + ")");
  }
  loading_ = network.CreateAd(AdKind::AppOpen, AppOpenID);
  // The advert's own handlers hold it weakly; a shared pointer inside them would make the advert
  // keep itself alive.
  std::weak_ptr<Ad> which = loading_;
  engine::Handle<AppOpenAdManager> self(this);
  std::weak_ptr<const void> owner = LifetimeToken();
  // The network may answer on a thread of its own: the result waits for the main thread.
  loading_->onLoaded.Subscribe([self, which] {
    engine::MainThread::Post([self, which] {
      if (AppOpenAdManager* manager = self.Get())
        if (auto loaded = which.lock()) manager->LoadCompleted(loaded, nullptr);
    });
  }, owner);
  loading_->onFailedToLoad.Subscribe([self, which](std::string error) {
    engine::MainThread::Post([self, which, error] {
      if (AppOpenAdManager* manager = self.Get())
        if (auto loaded = which.lock()) manager->LoadCompleted(loaded, &error);
    });
  }, owner);
  loading_->onOpened.Subscribe([self] {
    engine::MainThread::Post([self] {
      AppOpenAdManager* manager = self.Get();
      if (!manager) return;
      Log("presented");
      manager->isShowingAd = true;
      HCAdmobController::figures().shown[AdKind::AppOpen] += 1;
    });
  }, owner);
  loading_->onClosed.Subscribe([self] {
    // The handle is read only once the task runs, because the manager may be destroyed between
    // posting and running.
    engine::MainThread::Post([self] {
      AppOpenAdManager* manager = self.Get();
      if (!manager) return;
      Log("dismissed");
      // Cleared only if it still names this kind, so a record set for another kind of advert
      // survives.
      if (HCAdmobController::figures().showing == AdKind::AppOpen) HCAdmobController::figures().showing.reset();
      // Dropping the used advert makes IsAdAvailable false until the replacement has loaded.
      manager->ad.reset();
      manager->isShowingAd = false;
      manager->LoadAd();
    });
  }, owner);
  loading_->onFailedToShow.Subscribe([self](std::string error) {
    engine::MainThread::Post([self, error] {
      AppOpenAdManager* manager = self.Get();
      if (!manager) return;
      Log("failed to present: " + error);
      if (HCAdmobController::figures().showing == AdKind::AppOpen) HCAdmobController::figures().showing.reset();
      manager->ad.reset();
      manager->LoadAd();
    });
  }, owner);
  loading_->Load();
}

void AppOpenAdManager::LoadCompleted(const std::shared_ptr<Ad>& loaded, const std::string* error) {
  if (loaded != loading_) return;  // an answer for an advert replaced meanwhile
  if (error) {
    Log("failed to load: " + *error);
    // A failed first load means no app-open advert this run.
    firstRunOnly = false;
    LoadAd();
    return;
  }
  ad = loaded;
  if (firstRunOnly) {
    // Cleared before showing, so the advert loaded after this one closes is only stored.
    firstRunOnly = false;
    ShowAdIfAvailable();
  }
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (!IsAdAvailable() || isShowingAd) return;
  // A true result records the kind as showing right away, while isShowingAd waits for the opened
  // event to reach the main thread.
  if (ad->Show()) HCAdmobController::figures().showing = AdKind::AppOpen;
  else Log("could not show");
}
