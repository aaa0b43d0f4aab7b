/*
 * Turns watched videos into spin credits, spins the wheel and draws the prize from weights that
 * can shift after a win. ShowAdForSpin sets the autoSpin wish, the video's reward event adds the
 * credit, and Update starts the spin once both are there. SpinWheel has to count the spin before
 * GetSpinReward runs, because the draw treats the first lifetime spin differently; KeepReward then
 * reads the prize left in generatedReward. The store holds the weight moves, and the weights in
 * memory are rebuilt from the table plus those moves, unless a live-ops offer supplies its own.
 */
#include "game/offers/SpinWheelController.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/offers/BoostsController.h"
#include "game/offers/VideoAdsController.h"
#include "game/offers/VideoPayoutSwitch.h"
#include "game/offers/cAdsManager.h"
#include "game/online/AnalyticsController.h"
#include "game/online/LiveOpsContoller.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoMessageType.h"
#include "game/ui/Language.h"
#include "game/ui/SpinWheelView.h"

namespace {

constexpr const char* kLiveOpsWeightsKey = "Probability";

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

void SpinWheelController::OnEnable() {
  EventManager::GiveRewardOnVideo.Subscribe(this, &SpinWheelController::GiveRewardOnVideo);
  LiveOpsContoller::WheelProbabilityEvent.Subscribe(this, &SpinWheelController::WheelProbabilityChanged);
}

void SpinWheelController::OnDisable() {
  EventManager::GiveRewardOnVideo.Unsubscribe(this, &SpinWheelController::GiveRewardOnVideo);
  LiveOpsContoller::WheelProbabilityEvent.Unsubscribe(this, &SpinWheelController::WheelProbabilityChanged);
}

void SpinWheelController::Update() {
  if (autoSpin && spinCount > 0) {
    // Cleared before the spin, so one wish starts at most one spin, even with several credits
    // left.
    autoSpin = false;
    SpinWheel();
  }
}

void SpinWheelController::Initialize() {
  spinWheelDataDict.Clear();
  spinCount = DatabaseManager::GetInt("SpinWheelCountKey", 0);
  lifetimeSpinCount = DatabaseManager::GetInt("LifeTimeSpinsCountKey", 0);
}

void SpinWheelController::AddSpinData(std::shared_ptr<SpinWheelData> data) {
  if (!data) throw std::invalid_argument("a spin wheel row must not be null");
  // The id is read before the move: within one call the order of arguments is not fixed, so data
  // could already be empty.
  const int id = data->spinID;
  spinWheelDataDict.Add(id, std::move(data));
}

// Saves the counters only; the weight moves go to the store as they happen.
void SpinWheelController::SaveState() {
  DatabaseManager::SetInt("SpinWheelCountKey", spinCount);
  DatabaseManager::SetInt("LifeTimeSpinsCountKey", lifetimeSpinCount);
}

// --- Weights --------------------------------------------------------------------------------

bool SpinWheelController::WheelOfferRunning() {
  if (!GameController::HasSharedInstance()) return false;
  const LiveOpsContoller* liveOps = GameController::SharedInstance().liveOpsContoller.Get();
  return liveOps && liveOps->IsEvent(EventTypes::Spin_Wheel_Probability_Event);
}

std::vector<float> SpinWheelController::TableWeights() const {
  // Sized by the number of rows, so ids should run from 1 without gaps. With rows 1, 2 and 4 there
  // are three slots: id 4 is left out and slot 2 stays at 0, which PickIndex gives no share.
  std::vector<float> weights(spinWheelDataDict.Size(), 0.0f);
  for (const auto& [id, row] : spinWheelDataDict) {
    if (id >= 1 && std::size_t(id) <= weights.size())
      weights[std::size_t(id - 1)] = row->spinProbability;
    else
      engine::Log::Errorf("spin wheel row {} is outside ids 1 to {}: its weight is left out", id, weights.size());
  }
  return weights;
}

void SpinWheelController::LoadData() {
  if (WheelOfferRunning()) return;
  // Starts again from the table each time, because the stored moves are running totals: adding
  // them to weights that already hold them would count them twice.
  probabilities = TableWeights();
  UpdateProbilitiesBasedOnFactor();
}

void SpinWheelController::UpdateProbilitiesBasedOnFactor() {
  if (!probabilities) return;
  for (std::size_t i = 0; i < probabilities->size(); ++i)
    (*probabilities)[i] += float(DatabaseManager::GetInt(FactorKey(int(i)), 0));
}

void SpinWheelController::ProbabilityChanged() {
  if (WheelOfferRunning()) {
    // The offer's weights are used as given, without the stored moves.
    liveOpsProbabilitiesReset(DatabaseManager::GetString(kLiveOpsWeightsKey, ""));
    return;
  }
  // Outside an offer a change of weights starts a fresh round, with every move and shown mark
  // cleared.
  ResetProbabilities();
}

void SpinWheelController::ResetProbabilities() {
  for (std::size_t i = 0; i < spinWheelDataDict.Size(); ++i) {
    DatabaseManager::SetInt(FactorKey(int(i)), 0);
    DatabaseManager::SetBool(ShownKey(int(i)), false);
  }
  // Comes after the stored moves are zeroed, so the rebuilt weights equal the table's.
  LoadData();
}

// With three rows, "10, 20,30" gives 10, 20 and 30, while "10,20" fails on the count. One bad cell
// rejects the whole text, so weights are never half applied.
std::optional<std::vector<float>> SpinWheelController::ParseProbabilities(std::string_view text, std::size_t rows) {
  const auto culture = engine::Culture::Invariant();
  std::vector<float> weights;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view cell = Trimmed(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    const std::optional<float> value = culture->TryParseFloat(cell);
    if (!value || !std::isfinite(*value) || *value < 0.0f) return std::nullopt;
    weights.push_back(*value);
    if (comma == std::string_view::npos) break;
    // After a trailing comma, start equals the text's length; substr accepts that and yields an
    // empty cell.
    start = comma + 1;
  }
  if (weights.size() != rows) return std::nullopt;
  return weights;
}

void SpinWheelController::liveOpsProbabilitiesReset(const std::string& probabilityString) {
  if (auto weights = ParseProbabilities(probabilityString, spinWheelDataDict.Size())) {
    probabilities = std::move(*weights);
    return;
  }
  engine::Log::Errorf("the live-ops spin wheel weights \"{}\" are not one number per prize: the table's weights stand",
                      probabilityString);
  probabilities = TableWeights();
}

// Works on stored totals: with the default steps, a prize of weight 20 that wins goes to 14 and
// the others gain 2 each; a second win brings its stored move to -12 plus whatever it gained in
// between. A prize of weight 7 can still drop to 1, but at weight 6 the result would be 0, so no
// weight moves at all. The shown mark is set in either case, so a rare prize still counts towards
// finishing the round.
void SpinWheelController::RebalanceProbabilities(int currentIndex) {
  if (!probabilities || currentIndex < 0 || std::size_t(currentIndex) >= probabilities->size()) return;
  DatabaseManager::SetBool(ShownKey(currentIndex), true);
  // A prize this rare keeps its weight, so no weight ever drops to zero or below.
  if ((*probabilities)[std::size_t(currentIndex)] - float(decrementFactor) > 0.0f) {
    for (std::size_t i = 0; i < probabilities->size(); ++i) {
      const int index = int(i);
      const int move = index == currentIndex ? -decrementFactor : incrementFactor;
      DatabaseManager::SetInt(FactorKey(index), DatabaseManager::GetInt(FactorKey(index), 0) + move);
    }
    // The moves just written take effect only through this rebuild.
    LoadData();
  }
  // Once every prize has come up, the moves are undone, whichever prize came up last.
  for (std::size_t i = 0; i < spinWheelDataDict.Size(); ++i)
    if (!DatabaseManager::GetBool(ShownKey(int(i)), false)) return;
  ResetProbabilities();
}

int SpinWheelController::PickIndex(std::span<const float> weights) {
  // A weight below zero (a damaged stored move) counts as none rather than hiding the rest.
  auto usable = [](float w) { return std::isfinite(w) && w > 0.0f ? double(w) : 0.0; };
  double total = 0.0;
  for (float w : weights) total += usable(w);
  // Guards the division below; an empty list also ends here, with index 0.
  if (!(total > 0.0)) return 0;
  std::vector<float> scaled;
  scaled.reserve(weights.size());
  // Weights 10 and 30 total 40 and become 25 and 75, so the shares stay the same whatever the
  // moves did to the sum.
  for (float w : weights) scaled.push_back(float(usable(w) * 100.0 / total));
  return Utility::GetRandomProbabilityIndex(scaled);
}

// --- Spins ----------------------------------------------------------------------------------

void SpinWheelController::GiveRewardOnVideo(AdPlacement placement, RewardType, double amount) {
  // Converting a NaN or an infinity to int is undefined, so such amounts are dropped before the
  // cast.
  if (placement != AdPlacement::AdsOnSpin || !std::isfinite(amount)) return;
  // Fractions are cut off: 1.9 adds one credit.
  spinCount += int(std::trunc(amount));
}

void SpinWheelController::OnViewLoaded(SpinWheelView* view) { spinWheelView = view; }

void SpinWheelController::SpinWheel() {
  SpinWheelView* view = spinWheelView.Get();
  // A view that is built but not on screen cannot show the spin, which would be lost.
  if (!view || !view->gameObject()->activeInHierarchy()) return;
  // The credit is taken only after the view check above, and both counters change before the view
  // starts, so code that runs during Spin sees this spin already counted.
  --spinCount;
  ++lifetimeSpinCount;
  view->Spin();
}

float SpinWheelController::GetSpinReward() {
  // Weights that were never built are built here, since the draw below reads them without a check.
  // Outside an offer this also clears the stored moves.
  if (!probabilities) ProbabilityChanged();
  int index = 0;
  // SpinWheel has already counted this spin, so the first one ever arrives here with a count of 1
  // and gets the fixed prize of 4 instead of a draw.
  if (lifetimeSpinCount > 1) {
    index = PickIndex(*probabilities);
  } else {
    bool found = false;
    for (const auto& [id, row] : spinWheelDataDict) {
      if (row->spinReward == 4.0f) {
        // Ids start at 1 and indexes at 0, hence the shift here and back in the lookup below.
        index = id - 1;
        found = true;
        break;
      }
    }
    if (!found) engine::Log::Error("the spin wheel table holds no prize of 4: the first spin gives the first prize");
  }
  const std::shared_ptr<SpinWheelData>* row = spinWheelDataDict.Find(index + 1);
  if (row && *row) {
    generatedReward = (*row)->spinReward;
  } else {
    // generatedReward keeps its earlier value, which is 2 if nothing was drawn before.
    engine::Log::Errorf("the spin wheel drew prize {}, which the table does not hold", index + 1);
  }
  // Skipped during an offer, so the weights it supplied stay constant from spin to spin.
  if (!WheelOfferRunning()) RebalanceProbabilities(index);
  return generatedReward;
}

void SpinWheelController::KeepReward() {
  if (!GameController::HasSharedInstance()) return;
  if (BoostsController* boosts = GameController::SharedInstance().boostsController.Get())
    boosts->XCashBoost(generatedReward);
}

void SpinWheelController::ShowAdForSpin() {
  if (!GameController::HasSharedInstance()) return;
  GameController& game = GameController::SharedInstance();
  cAdsManager* ads = game.adsManager.Get();
  // Read once and kept, so the VideoShown or SwitchOn below answers the SwitchOff made in this
  // same call.
  const bool loaded = ads && ads->IsVideoAdAvailable();
  if (loaded) VideoPayoutSwitch::SwitchOff();
  // Asked even when no video was reported as available; this result alone decides which path
  // follows.
  const bool shown = ads && ads->ShowAds(AdPlacement::AdsOnSpin, RewardType::Spin, 1.0, false);
  if (shown) {
    // Only a wish: the spin waits for the credit that GiveRewardOnVideo adds, so closing the video
    // without a reward event starts nothing by itself.
    autoSpin = true;
    AnalyticsController::SendAdsPlacementAnalytics("Spin");
    if (VideoAdsController* videos = game.videoAdsController.Get()) videos->AdsWatched();
    if (loaded) VideoPayoutSwitch::VideoShown();
    return;
  }
  AnalyticsController::SendAdsImpressionsAnalytics("Not Available");
  // Only a switch this request turned off is turned back on: without a video it stays as it was.
  if (loaded) VideoPayoutSwitch::SwitchOn();
  InfoController* info = game.infoController.Get();
  Language* language = Language::Instance();
  if (info && language)
    info->ShowDialog(language->GetText("Warning"), language->GetText(Constants::DescriptionAdsNotAvailable), InfoMessageType::Warning);
}
