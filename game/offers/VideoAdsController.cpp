/*
 * Runs one offer cycle at a time: CreateAds draws a wait and arms showAds, a once-a-second routine
 * counts timePassed up to that wait, and ShowAds draws a reward and either fires the offer event
 * or goes back to CreateAds. After the event nothing here rearms the cycle until AdsWatched,
 * AdsCancelled or ResetState calls CreateAds. A shared_ptr must own the object before CreateAds is
 * called, because the routine holds it weakly. The lifetime count, address index and elapsed
 * seconds carry over between runs through the store.
 */
#include "game/offers/VideoAdsController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/Routine.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/RoutineRunner.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/offers/HCAdmobController.h"
#include "game/offers/WeightedRowPick.h"
#include "game/offers/cAdsManager.h"
#include "game/online/LiveOpsContoller.h"
#include "game/online/ServerController.h"
#include "game/progression/LevelProgressionController.h"

namespace {

// Throws before the caller appends, so the tables gain no null row and the draws can dereference
// rows unchecked.
template <class T>
void Require(const std::shared_ptr<T>& data) {
  if (!data) throw std::invalid_argument("an ads table row must not be null");
}

// Minutes from a settings text; a text that is no finite, non-negative number gives the
// fallback (with an error, as the remote settings were damaged).
float Minutes(const std::string& text, float fallback, const char* name) {
  float value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed: "2.5" gives 2.5, while "2.5 min" stops early and takes the
  // fallback. The finite test is needed because from_chars also accepts "inf" and "nan".
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0) {
    engine::Log::Errorf("The video offers' {} \"{}\" is no number of minutes; {} is used", name, text, fallback);
    return fallback;
  }
  return value;
}

// A stored counter; a damaged one (not a number, or negative) counts from 0 again with an
// error rather than stopping the load.
template <class T>
T Stored(const char* key) {
  try {
    T value;
    if constexpr (std::is_same_v<T, float>)
      value = DatabaseManager::GetFloat(key, 0);
    else
      value = DatabaseManager::GetInt(key, 0);
    // NaN fails the first comparison and infinity the second; both then fall through to the same
    // error and 0 as a text that does not parse.
    if (value >= 0 && std::isfinite(double(value))) return value;
  } catch (const engine::FormatError&) {
  }
  engine::Log::Errorf("The stored \"{}\" is no count; the video offers count it from 0", key);
  return 0;
}

// A missing session number reads as 0 and counts as the first session; a damaged one does not, so
// the ordinary drawn wait applies.
bool FirstSession() {
  try {
    return DatabaseManager::GetInt(Constants::sessionNumber, 0) <= 1;
  } catch (const engine::FormatError&) {
    return false;
  }
}

// A negative share would shift the boundaries between the reward kinds in DrawReward, so it
// becomes 0.
float Percentage(int value) { return value > 0 ? float(value) : 0.0f; }

// Weight k belongs to row k, so the index the weighted draw returns can be used directly on the
// table.
std::vector<float> Weights(const VideoAdsController::RewardList& rows) {
  std::vector<float> weights;
  weights.reserve(rows.size());
  for (const auto& row : rows) weights.push_back(row->Probability);
  return weights;
}

}  // namespace

VideoAdsController::VideoAdsController()
    : adsWatchedLifeTime(Stored<int>(kLifeTimeKey)),
      serverURLIndex(Stored<int>(kUrlIndexKey)),
      timePassed(Stored<float>(kTimePassedKey)) {
  adsData.enabled = Configs::kVideoAdsEnabled;
  adsData.minimunInterval = Minutes(Configs::VideoAdIntervalMin(), 2.5f, "shortest wait");
  adsData.maximumInterval = Minutes(Configs::VideoAdIntervalMax(), 4.5f, "longest wait");
  // Bounds stored the wrong way round, such as 4.5 and 2.5, are swapped so that the draw in
  // CreateAds gets the lower one first.
  if (adsData.maximumInterval < adsData.minimunInterval) std::swap(adsData.minimunInterval, adsData.maximumInterval);
  adsData.commonRewardPercentage = Percentage(Configs::VideoAdCommonPerc());
  adsData.epicRewardPercentage = Percentage(Configs::VideoAdEpicPerc());
  adsData.builderRewardPercentage = 0;  // no setting feeds it
  adsData.maxPerSession = Configs::VideoAdMaxPerSession();
  adsData.maxPerFarm = Configs::VideoAdMaxPerFarm();
  EventManager::AdClosed.Subscribe(this, &VideoAdsController::OnAdClosed);
}

VideoAdsController::~VideoAdsController() {
  EventManager::AdClosed.Unsubscribe(this, &VideoAdsController::OnAdClosed);
  LiveOpsContoller::VideoRewardEvent.Unsubscribe(this, &VideoAdsController::VideoRewardChanged);
}

// Called from CreateAds rather than the constructor, so a controller whose offers are switched off
// never subscribes.
void VideoAdsController::ListenToLiveOps() {
  // Once, however often the offers are scheduled.
  LiveOpsContoller::VideoRewardEvent.Unsubscribe(this, &VideoAdsController::VideoRewardChanged);
  LiveOpsContoller::VideoRewardEvent.Subscribe(this, &VideoAdsController::VideoRewardChanged);
}

void VideoAdsController::VideoRewardChanged() {
  // Without a game or a live-ops controller the previous multiplier stays in force.
  if (!GameController::HasSharedInstance()) return;
  if (const LiveOpsContoller* liveOps = GameController::SharedInstance().liveOpsContoller.Get())
    videoReward = liveOps->currentMultiplier;
}

// --- Scheduling -----------------------------------------------------------------------------

void VideoAdsController::CreateAds() {
  if (!adsData.enabled) return;
  // Tested on each scheduling. At a cap showAds goes off, which idles the routine without ending
  // it; a later ResetState can arm it again.
  if (adsShownCountPerSession >= adsData.maxPerSession || adsShownCountPerFarm >= adsData.maxPerFarm) {
    showAds = false;
    ListenToLiveOps();
    return;
  }
  // Minutes become seconds here: bounds of 2.5 and 4.5 give a wait between 150 and 270 s.
  // timePassed is not cleared, so with 100 s already counted a wait of 200 s ends after 100 more.
  float wait = engine::Random::Range(adsData.minimunInterval, adsData.maximumInterval) * 60.0f;
  if (FirstSession()) wait = firstSessionDelay * 60.0f;
  timeIntervalShowAds = wait;
  showAds = true;
  // One routine serves every later wait. Starting another would add a second tick per second and
  // halve the waits.
  if (!countdownRunning) {
    GameController* game = GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr;
    IsoController* world = game ? game->isoController.Get() : nullptr;
    IsoRef* ref = world ? world->isoRef.Get() : nullptr;
    RoutineRunner* runner = ref ? ref->routineRunner.Get() : nullptr;
    if (!runner) {
      engine::Log::Error("The world has no routine runner; no rewarded-video offer is timed");
    } else if (weak_from_this().expired()) {
      engine::Log::Error("The video offers are not held by the registry; no rewarded-video offer is timed");
    } else {
      runner->StartCoroutine(Countdown(weak_from_this()));
      countdownRunning = true;
    }
  }
  ListenToLiveOps();
}

// The routine keeps only a weak pointer while it sleeps and locks it for the length of one tick.
// It therefore does not prolong the controller's life, and ends at the first wake-up after the
// controller is gone.
engine::Routine VideoAdsController::Countdown(std::weak_ptr<VideoAdsController> owner) {
  for (;;) {
    co_await engine::WaitForSeconds(1.0);
    std::shared_ptr<VideoAdsController> self = owner.lock();
    if (!self) co_return;
    self->CountdownTick();
  }
}

void VideoAdsController::CountdownTick() {
  if (!showAds) return;
  timePassed += 1;
  if (timePassed < timeIntervalShowAds) return;
  // Both resets must come before ShowAds, which may call CreateAds at once; clearing showAds
  // afterwards would cancel the wait just armed.
  timePassed = 0;
  showAds = false;
  ShowAds();
}

// --- The offer ------------------------------------------------------------------------------

VideoAdsController::Offer VideoAdsController::DrawReward(double farmValue, int woolLevel) const {
  const float common = adsData.commonRewardPercentage;
  const float epic = adsData.epicRewardPercentage;
  const float builder = adsData.builderRewardPercentage;
  // The kinds share one line end to end: with common 70 and epic 30, a roll of 50 is cash and 80
  // is golden wool. The row within the chosen table is a separate draw.
  const float r = engine::Random::Range(0.0f, common + epic + builder);
  Offer offer;
  // A live-ops multiplier above 1 forces cash whatever the roll, so the boosted offers are cash
  // offers.
  if (r < common || videoReward > 1) {
    offer.kind = RewardType::Cash;
    if (const auto row = DrawWeightedRow(Weights(commonDeliveryReward))) {
      const double quantity = farmValue * double(commonDeliveryReward[*row]->RewardQuantity) / 100.0;
      // The row's quantity is a percentage of the farm value: 10 on a farm worth 50,000,000 gives
      // 5,000,000, while on 2,000,000 it gives 200,000 and is raised to 1,000,000. The negated
      // test also sends NaN to the minimum, and min keeps an infinite product finite.
      offer.quantity = !(quantity >= 1'000'000) ? 1'000'000 : std::min(quantity, std::numeric_limits<double>::max());
    }
  } else if (r < common + epic) {
    offer.kind = RewardType::GoldenWool;
    if (const auto row = DrawWeightedRow(Weights(epicDeliveryReward)))
      offer.quantity = epicDeliveryReward[*row]->RewardQuantity;
  } else {
    offer.kind = RewardType::builderOrbs;
    // The row at the wool level's position; a level past the table's end takes its last row.
    if (!builderDeliveryReward.empty()) {
      const std::size_t at = std::size_t(std::clamp(woolLevel, 0, int(builderDeliveryReward.size()) - 1));
      offer.quantity = builderDeliveryReward[at]->RewardQuantity;
    }
  }
  return offer;
}

void VideoAdsController::ShowAds() {
  GameController* game = GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr;
  const LevelProgressionController* level = game ? game->levelProgressionController.Get() : nullptr;
  // Without a level controller the farm value is 0, which makes a cash draw land on its minimum.
  const Offer offer = DrawReward(level ? level->FarmValue() : 0.0, level ? level->WoolLevel() : 1);
  if (!(offer.quantity > 0)) {
    // A table without a positive weight (or an empty builder table) has nothing to offer.
    engine::Log::Errorf("The video offers' {} table gives no reward; no offer is made this time", ToString(offer.kind));
    CreateAds();
    return;
  }
  cAdsManager* ads = game && game->adsManager ? game->adsManager.Get() : &cAdsManager::Instance();
  if (ads->IsVideoAdAvailable()) {
    // The count rises only in AdsWatched, so the video now on offer is number count + 1. The call
    // also advances the address index, so it belongs once per offer.
    std::shared_ptr<SponsorData> sponsor = GetSponsorForCount(adsWatchedLifeTime + 1);
    // A named object rather than a temporary: both arms of the conditional below are then lvalues
    // and the listed row itself is passed, not a copy. ListedSponsor compares addresses and would
    // not recognise a copy.
    SponsorData none;
    EventManager::DoFireAdsNotificationEvent(offer.kind, offer.quantity * double(videoReward), sponsor ? *sponsor : none);
    return;
  }
  // No video to offer: one is asked for, and the next offer waits a new interval.
  if (HCAdmobController::HasInstance()) HCAdmobController::Instance().RequestRewardBasedVideoAd();
  CreateAds();
}

void VideoAdsController::AdsWatched() {
  // Counted before CreateAds so that the caps already include this video: with a session cap of 5,
  // the fifth one stops the offers.
  adsShownCountPerSession += 1;
  adsShownCountPerFarm += 1;
  adsWatchedLifeTime += 1;
  SaveStates();
  CreateAds();
}

void VideoAdsController::ResetState() {
  // Cleared first so that CreateAds sees the farm cap released. The session count stays, and its
  // cap can still hold offers back.
  adsShownCountPerFarm = 0;
  CreateAds();
  SaveStates();
}

// The session count is not written; it starts at 0 with each new controller.
void VideoAdsController::SaveStates() {
  DatabaseManager::SetInt(kPerFarmKey, adsShownCountPerFarm);
  DatabaseManager::SetInt(kLifeTimeKey, adsWatchedLifeTime);
  DatabaseManager::SetInt(kUrlIndexKey, serverURLIndex);
  DatabaseManager::SetFloat(kTimePassedKey, timePassed);
  DatabaseManager::Save();
}

std::map<std::string, std::string> VideoAdsController::GetUserState() const {
  return {{"AdsWatchedCount", std::to_string(adsWatchedLifeTime)}};
}

// --- Sponsors -------------------------------------------------------------------------------

std::shared_ptr<SponsorData> VideoAdsController::GetSponsorForCount(int n) {
  const ServerController& server = ServerController::SharedInstance();
  if (!server.sponsorEnabled) return nullptr;
  std::shared_ptr<SponsorData> picked;
  for (const auto& row : sponsorsList)
    if (std::find(row->showIndex.begin(), row->showIndex.end(), n) != row->showIndex.end()) picked = row;
  // Returning before the index moves means a video without a sponsor uses up no address.
  if (!picked) return nullptr;
  const auto& urls = server.sponsorUrls;
  if (!urls.empty()) {
    // The list may have shrunk since the index was stored: it is taken within its length.
    const int size = int(urls.size());
    // With 3 addresses and a stored index of 7, address 1 is used and 2 is kept for next time. The
    // link is written into the listed row itself, and the new index reaches the store at the next
    // SaveStates.
    const int at = serverURLIndex < 0 ? 0 : serverURLIndex % size;
    picked->link = urls[std::size_t(at)];
    serverURLIndex = (at + 1) % size;
  }
  return picked;
}

std::shared_ptr<SponsorData> VideoAdsController::ListedSponsor(const SponsorData& data) const {
  for (const auto& row : sponsorsList)
    if (row.get() == &data) return row;
  return nullptr;
}

// --- Tables ---------------------------------------------------------------------------------

void VideoAdsController::SetAdsData(std::shared_ptr<AdsData> data) { Require(data); }

void VideoAdsController::AddCommonAdsReward(std::shared_ptr<RewardData> data) {
  Require(data);
  commonDeliveryReward.push_back(std::move(data));
}
void VideoAdsController::AddEpicAdsReward(std::shared_ptr<RewardData> data) {
  Require(data);
  epicDeliveryReward.push_back(std::move(data));
}
void VideoAdsController::AddBuilderAdsReward(std::shared_ptr<RewardData> data) {
  Require(data);
  builderDeliveryReward.push_back(std::move(data));
}

bool VideoAdsController::IsForThisPlatform(Platforms platform) { return platform == Platforms::All; }

void VideoAdsController::AddSponsordData(std::shared_ptr<SponsorData> data) {
  Require(data);
  // Rows dropped here can never be picked, so GetSponsorForCount does not test the flag or
  // platform again.
  if (!data->enabled || !IsForThisPlatform(data->platform)) return;
  sponsorsList.push_back(std::move(data));
}

// --- Developer aid --------------------------------------------------------------------------

void VideoAdsController::ShowRandomNOtifications() {
  SponsorData none;
  switch (count) {
    case 0: EventManager::DoFireAdsNotificationEvent(RewardType::Cash, 100, none); break;
    case 1: EventManager::DoFireDailyBonusNotification(999); break;
    case 2: EventManager::DoFireHatcheryEmptyNotificationEvent(); break;
    case 3: EventManager::DoFireHouseWarningNotification(true, 100, false); break;
    case 4: EventManager::DoFireShippingDepotWarningNotification(true, 100); break;
    case 5: EventManager::DoFireNewsNotificationEvent(1); break;
    case 6: EventManager::DoFirePackageDeliveryNotification(RewardType::Cash, 999); break;
    case 7: EventManager::DoFireResearchNotificationEvent(); break;
    case 8: EventManager::DoFireHatcheryFillNotificationEvent(); break;
    default: EventManager::DoFireBoostNotification(); break;
  }
  // Wraps after ten samples; count 9 is the one that reaches the default case.
  count = (count + 1) % 10;
}
