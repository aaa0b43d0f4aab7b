#pragma once
// The spin wheel's rules and state: spin credits (one per watched video), the prize draw over
// the current weights, the weight moves after each prize, and the live-ops weights.
//
// A prize just won becomes rarer: its weight loses `decrementFactor` and every other prize
// gains `incrementFactor`, until every prize has come up once, when all moves are undone.
// The moves are kept in the store ("probabilityFactor" + index, "probabilityShown" + index),
// so they survive a relaunch. The draw scales the weights to a total of 100 first, so moves
// that do not sum to zero never push a prize out of reach.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "game/core/AdPlacement.h"
#include "game/core/OrderedMap.h"
#include "game/core/RewardType.h"
#include "game/core/SpinWheelData.h"

class SpinWheelView;

class SpinWheelController : public engine::Component {
 public:
  SpinWheelController() = default;

  void OnEnable() override;
  void OnDisable() override;
  // A wanted spin starts as soon as a credit is there.
  void Update() override;

  // The prize table empty; spin credits and lifetime spins from the save store.
  void Initialize();
  // By spinID; a repeated id throws DuplicateKeyError.
  void AddSpinData(std::shared_ptr<SpinWheelData> data);
  // The weights from the table plus the stored moves (left alone while the live-ops wheel
  // offer runs).
  void LoadData();
  // The two counters.
  void SaveState();

  void OnViewLoaded(SpinWheelView* view);
  // Takes a credit and spins the registered view's wheel; without an active view nothing
  // happens and the credit stays.
  void SpinWheel();
  void SpinOnly() { autoSpin = true; }
  // Asks for a rewarded video that earns a credit.
  void ShowAdForSpin();
  // Draws the prize of the spin that has just been counted and moves the weights.
  float GetSpinReward();
  // Starts the double-cash boost with the last prize.
  void KeepReward();

  void ProbabilityChanged();
  void RebalanceProbabilities(int currentIndex);
  void ResetProbabilities();
  void UpdateProbilitiesBasedOnFactor();
  // The live-ops weights: one non-negative number per prize, comma-separated; any other text
  // keeps the table weights and logs an error.
  void liveOpsProbabilitiesReset(const std::string& probabilityString);

  // Spin credits from videos placed on the wheel.
  void GiveRewardOnVideo(AdPlacement placement, RewardType rewardType, double amount);

  // The index of the prize a draw over these weights picks: the weights scaled to a total of
  // 100, then a random value in [0, 101] and the first index whose running sum reaches it
  // (index 0 when none does, or when the weights sum to nothing).
  static int PickIndex(std::span<const float> weights);
  // The weights a live-ops text gives for `rows` prizes, or nothing when it is not exactly
  // that many non-negative numbers in the invariant culture.
  static std::optional<std::vector<float>> ParseProbabilities(std::string_view text, std::size_t rows);

  static std::string FactorKey(int index) { return "probabilityFactor" + std::to_string(index); }
  static std::string ShownKey(int index) { return "probabilityShown" + std::to_string(index); }

  engine::Handle<SpinWheelView> spinWheelView;
  OrderedMap<int, std::shared_ptr<SpinWheelData>> spinWheelDataDict;
  // Index i belongs to spin id i + 1; empty until first built.
  std::optional<std::vector<float>> probabilities;
  int spinCount = 0;
  int lifetimeSpinCount = 0;
  bool autoSpin = false;
  float generatedReward = 2.0f;
  int incrementFactor = 2;
  int decrementFactor = 6;

  bool CanSpin() const { return spinCount > 0; }

 private:
  static bool WheelOfferRunning();
  // The table's own weights, by spin id.
  std::vector<float> TableWeights() const;
  void WheelProbabilityChanged() { ProbabilityChanged(); }
};
