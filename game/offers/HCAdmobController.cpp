/*
 * Starts the ads service, keeps one rewarded video and one interstitial on hand, and decides when
 * an interstitial may go up. Initialize asks the network to start; its answer reaches OnStarted,
 * which creates the adverts and begins loading. From then on the ad events drive the cycle: a
 * failed load retries after a delay, and a close or failed show leads to the next request. Network
 * callbacks pass through OnMainThread, and delayed work through After; both hold the wrapper
 * weakly, so work still queued when Reset drops it does nothing. Both show methods push back the
 * stored time before which no interstitial may appear.
 */
#include "game/offers/HCAdmobController.h"

#include <charconv>
#include <cstdint>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/Text.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/RemoteConfig.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/RemoteValues.h"
#include "game/offers/HCConstants.h"
#include "game/offers/HCController.h"
#include "game/offers/InterstitialController.h"
#include "game/offers/cAdsManager.h"
#include "game/online/AnalyticsController.h"

using engine::ads::Ad;
using engine::ads::AdKind;

namespace {

std::shared_ptr<HCAdmobController>& Slot() {
  static std::shared_ptr<HCAdmobController> slot;
  return slot;
}

void Log(const std::string& text) { engine::Log::Info("HCAdmobController: " + text); }

// Falls back to the engine's own configuration while no RemoteValues object exists, so the gate
// can be read before one is made.
engine::RemoteConfigValue RemoteValue(std::string_view key) {
  if (RemoteValues::instance) return RemoteValues::instance->getRemoteValue(key);
  return engine::RemoteConfig::Current().GetValue(key);
}

}  // namespace

HCAdmobController& HCAdmobController::Instance() {
  auto& slot = Slot();
  // The slot is filled before Initialize runs, because Initialize calls weak_from_this, which
  // gives an empty pointer until a shared_ptr owns the object. Calling it from a constructor would
  // leave the start callback with nothing to lock.
  if (!slot) {
    slot = std::make_shared<HCAdmobController>();
    slot->Initialize();
  }
  return *slot;
}

bool HCAdmobController::HasInstance() { return static_cast<bool>(Slot()); }

void HCAdmobController::Reset() {
  // Callbacks that are still queued lock a weak pointer to the wrapper, so after this they find
  // none and return. The figures live outside the wrapper and have to be cleared separately.
  Slot().reset();
  figures() = {};
}

HCAdmobController::Figures& HCAdmobController::figures() {
  static Figures figures;
  return figures;
}

long HCAdmobController::AdTimerCount() {
  const engine::RemoteConfigValue value = RemoteValue("AdTimerCount");
  // HasValue separates an unset value from a set 0: unset gives the default of 3 minutes, while 0
  // is used as it is and makes the gate due at once.
  return value.HasValue() ? long(value.LongValue()) : kDefaultAdTimerCount;
}

bool HCAdmobController::EnableInterstitialAds() {
  const engine::RemoteConfigValue value = RemoteValue("EnableInterstitialAds");
  return value.HasValue() ? value.BooleanValue() : kDefaultEnableInterstitialAds;
}

void HCAdmobController::StoreGateIn(long minutes) {
  // The due time is saved as the decimal text of the DateTime's binary form, which
  // ShowInterstitial parses back. With 3 minutes, a call at 12:00 stores 12:03. Both sides must
  // keep the same format.
  const std::int64_t due = engine::DateTime::Now().AddMinutes(double(minutes)).ToBinary();
  engine::PreferencesStore::Current().SetString(engine::Utf8ToUtf16(kInterstitialTimerKey),
                                                engine::Utf8ToUtf16(std::to_string(due)));
}

void HCAdmobController::Initialize() {
  // Two flags cover the two phases: starting_ from the request until the network answers, started_
  // from then on. A repeated call in either phase must not start the network again.
  if (started_ || starting_) return;
  const long minutes = AdTimerCount();
  // The first launch holds interstitials back for the configured minutes.
  if (!engine::PreferencesStore::Current().HasKey(engine::Utf8ToUtf16(kInterstitialTimerKey))) StoreGateIn(minutes);
  starting_ = true;
  std::weak_ptr<HCAdmobController> self = weak_from_this();
  engine::ads::AdsNetwork::Current().Start([self] {
    engine::MainThread::Post([self] {
      if (auto wrapper = self.lock()) wrapper->OnStarted();
    });
  });
}

void HCAdmobController::OnStarted() {
  if (started_) return;
  // Has to be set before the requests below, since RequestInterstitial returns at once while it is
  // false.
  started_ = true;
  starting_ = false;
  figures().startedAt = engine::Time::GameTime();
  Log("ads service started");
  rewardBasedVideo = engine::ads::AdsNetwork::Current().CreateAd(AdKind::Rewarded, HCConstants::adUnitIdRewardedVideo);
  // Handlers go on before the first Load so that its answer cannot be missed. This rewarded object
  // is created once and loaded again for each video, so its handlers are attached just this once.
  AttachRewardedHandlers(rewardBasedVideo);
  RequestRewardBasedVideo();
  RequestInterstitial();
}

void HCAdmobController::OnMainThread(std::function<void(HCAdmobController&)> work) {
  std::weak_ptr<HCAdmobController> self = weak_from_this();
  // The queued task owns a copy of the work but not the wrapper, so a waiting task does not keep a
  // dropped wrapper alive.
  engine::MainThread::Post([self, work = std::move(work)] {
    if (auto wrapper = self.lock()) work(*wrapper);
  });
}

void HCAdmobController::After(double seconds, std::function<void(HCAdmobController&)> work) {
  std::weak_ptr<HCAdmobController> self = weak_from_this();
  // HCController::Instance makes the plug-in object if there is none yet, so a delay can be
  // scheduled even when no component has asked for it before.
  HCController::Instance()->RunAfter(seconds, [self, work = std::move(work)] {
    if (auto wrapper = self.lock()) work(*wrapper);
  });
}

// Each event hops to the main thread first, and the inner work uses the wrapper passed to it
// rather than the captured this, which may be gone by the time the work runs.
void HCAdmobController::AttachRewardedHandlers(const std::shared_ptr<Ad>& ad) {
  std::weak_ptr<HCAdmobController> self = weak_from_this();
  std::weak_ptr<const void> owner = self;
  ad->onLoaded.Subscribe([this] {
    OnMainThread([](HCAdmobController&) {
      Log("rewarded video loaded");
      AnalyticsController::SendAdsBootupAnalytics("Loaded");
    });
  }, owner);
  ad->onFailedToLoad.Subscribe([this](std::string error) {
    OnMainThread([error](HCAdmobController& wrapper) {
      Log("rewarded video failed to load: " + error);
      AnalyticsController::SendAdsBootupAnalytics("Failed To Load");
      // There is no limit on attempts: while loads keep failing, each failure schedules one more
      // request 2 seconds later.
      wrapper.After(kRewardedRetrySeconds, [](HCAdmobController& w) { w.RequestRewardBasedVideo(); });
    });
  }, owner);
  ad->onOpened.Subscribe([this] {
    OnMainThread([](HCAdmobController&) {
      Log("rewarded video opening");
      figures().shown[AdKind::Rewarded] += 1;
      AnalyticsController::SendAdsImpressionsAnalytics("Opened");
    });
  }, owner);
  ad->onUserEarnedReward.Subscribe([this](engine::ads::Reward reward) {
    OnMainThread([reward](HCAdmobController&) {
      Log("user earned reward " + reward.type + " " + std::to_string(reward.amount));
      // Payment hangs on this event and not on the close, so a video closed without earning pays
      // nothing. The network's type and amount are only logged; cAdsManager is told just that a
      // reward is due.
      cAdsManager::Instance().GiveRewardOnVideoSuccess();
      AnalyticsController::SendAdsImpressionsAnalytics("Rewarded");
    });
  }, owner);
  ad->onClosed.Subscribe([this] {
    OnMainThread([](HCAdmobController& wrapper) {
      Log("rewarded video closed");
      // The mark is cleared only if it belongs to this kind, so a late event from a video cannot
      // wipe the mark of an interstitial.
      if (figures().showing == AdKind::Rewarded) figures().showing.reset();
      EventManager::DoFireAdClosedEvent();
      wrapper.After(kRewardedReloadSeconds, [](HCAdmobController& w) { w.RequestRewardBasedVideo(); });
      AnalyticsController::SendAdsImpressionsAnalytics("Closed");
    });
  }, owner);
  // Not one of the service's promised events, but an advert that could not go up is used
  // up all the same: load the next one rather than have no video for the rest of the run.
  ad->onFailedToShow.Subscribe([this](std::string error) {
    OnMainThread([error](HCAdmobController& wrapper) {
      Log("rewarded video failed to show: " + error);
      if (figures().showing == AdKind::Rewarded) figures().showing.reset();
      wrapper.RequestRewardBasedVideo();
    });
  }, owner);
}

void HCAdmobController::AttachInterstitialHandlers(const std::shared_ptr<Ad>& ad) {
  std::weak_ptr<HCAdmobController> self = weak_from_this();
  std::weak_ptr<const void> owner = self;
  // Held weakly because the handlers are stored in the ad itself: a shared pointer captured here
  // would make the ad own itself and never be freed.
  std::weak_ptr<Ad> which = ad;
  // Load answers of an interstitial that was replaced meanwhile are let go.
  auto current = [which](HCAdmobController& wrapper) {
    auto live = which.lock();
    return live && live == wrapper.interstitial;
  };
  ad->onLoaded.Subscribe([this, current] {
    OnMainThread([current](HCAdmobController& wrapper) {
      if (!current(wrapper)) return;
      Log("interstitial loaded");
      AnalyticsController::SendRewardedInterstitialAdHealthAnalytics("Loaded");
    });
  }, owner);
  ad->onFailedToLoad.Subscribe([this, current](std::string error) {
    OnMainThread([current, error](HCAdmobController& wrapper) {
      if (!current(wrapper)) return;
      Log("interstitial failed to load: " + error);
      AnalyticsController::SendRewardedInterstitialAdHealthAnalytics("Failed To Load");
      // A retry is scheduled only for the current ad. Without the check above, a late failure of a
      // replaced ad would start a second chain of requests.
      wrapper.After(kInterstitialRetrySeconds, [](HCAdmobController& w) { w.RequestInterstitial(); });
    });
  }, owner);
  // The show events below skip the current check: an advert that went up counts and must clear its
  // mark even if another has since taken its place.
  ad->onOpened.Subscribe([this] {
    OnMainThread([](HCAdmobController&) {
      Log("interstitial opening");
      figures().shown[AdKind::Interstitial] += 1;
      figures().interstitialAt.push_back(engine::Time::GameTime());
    });
  }, owner);
  ad->onClosed.Subscribe([this] {
    OnMainThread([](HCAdmobController& wrapper) {
      Log("interstitial closed");
      if (figures().showing == AdKind::Interstitial) figures().showing.reset();
      wrapper.RequestInterstitial();
      // A reload may have left no interstitial rules standing: then only the next loads.
      if (GameController::HasSharedInstance())
        if (InterstitialController* rules = GameController::SharedInstance().interstitialController.Get())
          rules->OnAdCompleted();
    });
  }, owner);
  ad->onFailedToShow.Subscribe([this](std::string error) {
    OnMainThread([error](HCAdmobController& wrapper) {
      Log("interstitial failed to show: " + error);
      if (figures().showing == AdKind::Interstitial) figures().showing.reset();
      wrapper.RequestInterstitial();
    });
  }, owner);
}

void HCAdmobController::RequestRewardBasedVideo() {
  // No rewarded-ad object before the service has started: nothing to ask.
  if (!rewardBasedVideo) return;
  rewardBasedVideo->Load();
  AnalyticsController::SendAdsBootupAnalytics("Requests");
}

void HCAdmobController::RequestInterstitial() {
  if (!started_) return;
  // Each request makes a new ad object and replaces the old one, unlike the rewarded video. Load
  // answers of the old one then fail the check in AttachInterstitialHandlers.
  interstitial = engine::ads::AdsNetwork::Current().CreateAd(AdKind::Interstitial, HCConstants::adUnitIdInterestrials);
  AttachInterstitialHandlers(interstitial);
  interstitial->Load();
  AnalyticsController::SendRewardedInterstitialAdHealthAnalytics("Requested");
}

bool HCAdmobController::IsVideoAdAvailable() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

bool HCAdmobController::IsInterstitialAvailable() const { return interstitial && interstitial->IsLoaded(); }

bool HCAdmobController::ShowRewardedVideoAd() {
  const long minutes = AdTimerCount();
  if (!rewardBasedVideo) return false;
  if (!rewardBasedVideo->IsLoaded()) {
    // With nothing loaded the caller gets false now, and this request prepares a video for a later
    // attempt.
    RequestRewardBasedVideo();
    return false;
  }
  giveReward = false;
  if (!rewardBasedVideo->Show()) {
    Log("rewarded video could not be shown");
    return false;
  }
  // Setting the mark after Show is sound because the close and failure handlers are queued for the
  // main thread, so they clear it later rather than before it is set. True means the show began,
  // not that a reward was earned.
  figures().showing = AdKind::Rewarded;
  // A rewarded video also holds interstitials back.
  StoreGateIn(minutes);
  return true;
}

bool HCAdmobController::ShowInterstitial() {
  if (!EnableInterstitialAds()) return false;
  const long minutes = AdTimerCount();
  if (!IsInterstitialAvailable()) {
    RequestInterstitial();
    return false;
  }
  const engine::DateTime now = engine::DateTime::Now();
  // Due starts as now, so a missing or unreadable stored time gives a difference of 0 and lets the
  // advert through.
  engine::DateTime due = now;
  if (auto stored = engine::PreferencesStore::Current().GetString(engine::Utf8ToUtf16(kInterstitialTimerKey))) {
    const std::string text = engine::Utf16ToUtf8(*stored);
    std::int64_t binary = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // The whole text must be a number: "12x" parses as 12 but leaves the end pointer short of the
    // text's end, and is refused.
    if (error == std::errc() && end == text.data() + text.size())
      due = engine::DateTime::FromBinary(binary);
    else
      engine::Log::Error("HCAdmobController: unreadable \"INTERSTITIAL_TIMER\" \"" + text + "\", taken as now");
  }
  // With a due time of 12:03, a call at 12:02 gives -60 seconds and is held back, while one at
  // 12:03 gives 0 and passes.
  if ((now - due).TotalSeconds() < 0.0) return false;
  // Rearmed before Show is tried, so a refused show also waits out the full interval.
  StoreGateIn(minutes);
  if (!interstitial->Show()) {
    Log("interstitial could not be shown");
    return false;
  }
  figures().showing = AdKind::Interstitial;
  return true;
}

void HCAdmobController::ShowBanner() { Log("no banner on this ads network"); }

void HCAdmobController::HideBanner() { bannerView.reset(); }

void HCAdmobController::UpdateText(const std::string& text) {
  if (updateCallback) updateCallback(text);
}
