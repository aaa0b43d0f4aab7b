#pragma once
// The seven timed advantages of the game and the warp computation, on the scene's boosts
// object. Four boosts run for a while once started (unlimited sheep, double cash, unlimited
// birds, running bonus); three warps pay out at once what the farm makes in one, four or
// eight hours. The same computation pays the time away (the silos' resume handler).
//
// The effects are switched by the subscribers of the four boost events of the hub; this
// controller only starts, saves, loads and expires the models.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/Component.h"
#include "game/offers/BoostModel.h"
#include "game/offers/BoostType.h"

class CurrencyController;
class HouseIsoController;
class LevelProgressionController;
class ShippingDepotController;
struct GameState;

// One payout of the warp computation, kept for the state report.
struct WarpRecord {
  std::string source;  // "Warp1Hour", "Warp4Hour", "Warp8Hour", "TimeAway"
  float minutes = 0;
  double cash = 0;
  double sheep = 0;
};

class BoostsController : public engine::Component {
 public:
  void OnEnable() override { RegisterEvents(); }
  void OnDisable() override { UnRegisterEvents(); }
  void Start() override;
  void Update() override;

  // Computes the caps, makes a new empty map, takes the references, then applies the epic
  // research bonuses (which build the double-cash and warp-8 models).
  void Create();
  // Builds all seven models from saved state and raises the four boost events.
  void LoadBoosts();
  // Writes the active flag and the start time of every model in the map.
  void SaveState();

  BoostModel* GetUnlimitedSheepProductionBoost() { return Find(BoostType::UnlimitedSheepForWool); }
  BoostModel* GetDoubleCashBoost() { return Find(BoostType::DoubleCashForAds); }
  BoostModel* GetUnlimitedBirdsProductionBoost() { return Find(BoostType::UnlimitedBirds); }
  BoostModel* GetRunningBonusBoost() { return Find(BoostType::RunningBonus); }
  BoostModel* GetWARP1HourBoost() { return Find(BoostType::Warp1Hour); }
  BoostModel* GetWARP4HourBoost() { return Find(BoostType::Warp4Hour); }
  BoostModel* GetWARP8HourBoost() { return Find(BoostType::Warp8Hour); }
  // The model of a kind, or null when the map has none.
  BoostModel* Find(BoostType type);

  // Start a boost now (the caller has charged for it). A running boost starts again with its
  // full duration.
  void UnlimitedSheepProductionBoost();
  void UnlimitedBirdsProductionBoost();
  void RunningBonusBoost();
  // Starts the double-cash boost with the cash multiplier xCash.
  void XCashBoost(float xCash);

  // Pay out a warp: cash and sheep of the warp's hours, the camera flash and the boost sound.
  void WARP1HourBoost();
  void WARP4HourBoost();
  void WARP8HourBoost();
  // Pays out a warp of mins minutes, kept in the recent payouts under `source`.
  void BoostWARPTime(float mins, std::string_view source);
  void BoostWARPTime(float mins) { BoostWARPTime(mins, "Warp"); }

  // The payout of `mins` minutes: "MoneyMadeWhileAwayKey" (cash) and "SheepMadeWhileAwayKey"
  // (whole sheep). Nothing is credited, and no boost is read: a boost ending within the
  // span changes nothing, and warps are not doubled.
  static std::map<std::string, double> WARPTime(float mins);
  // The same computation for the time away; the result is kept as "TimeAway".
  static std::map<std::string, double> SiloWARPTime(float mins);
  // The whole number of sheep the houses clone in mins minutes.
  static int GetSheepPerMinute(float mins) { return SheepPerMin(mins); }
  static int SheepPerMin(float mins);

  // The last ten payouts of the warp computation, oldest first.
  static const std::deque<WarpRecord>& RecentWarps() { return recentWarps_; }
  static void RecordWarp(std::string_view source, float mins, const std::map<std::string, double>& payout);
  static void ClearRecentWarps() { recentWarps_.clear(); }

  void ApplyResearchVideoDoubleTimer();
  void ApplyIncreaseWarpTime();
  void BoostCostChanged();
  void BoostTimeChanged();

  // Rebuild a boost started during the boost-time event once it has run out, with the normal
  // duration (the boost tab calls them while the boost is not running).
  void ResetUnlimitedSheepBoost();
  void ResetRunningBonusBoost();
  void ResetUnlimitedBirdsBoost();
  void ResetDoubleCashBoost();

  // Raises the event of a timed boost; nothing for the warps.
  static void FireEventForBoost(BoostType type, BoostModel& model);

  void RegisterEvents();
  void UnRegisterEvents();

  // The golden-wool price of a kind: its game-state cost times boostCostMultiplier,
  // truncated; 0 for the double-cash boost, which has none.
  int Price(BoostType type) const;
  // The game-state cost of a kind without the multiplier (0 for the double-cash boost).
  int Cost(BoostType type) const;

  float AdsBoostTimeCap() const { return adsBoostTimeCap; }
  float UnLimitedSheepBoostTimeCap() const { return unLimitedSheepBoostTimeCap; }
  float UnLimitedBirdsBoostTimeCap() const { return unLimitedBirdsBoostTimeCap; }
  float RunningBonusTimeCap() const { return runningBonusTimeCap; }
  float Warp1HourBoostTimeCap() const { return warp1HourBoostTimeCap; }
  float Warp4HourBoostTimeCap() const { return warp4HourBoostTimeCap; }
  float Warp8HourBoostTimeCap() const { return warp8HourBoostTimeCap; }

  static std::string ActiveKey(BoostType type) { return std::string(BoostTypeName(type)) + "BoostActiveKey"; }
  static std::string TimePassedKey(BoostType type) { return std::string(BoostTypeName(type)) + "BoostTimePassedKey"; }
  static constexpr std::string_view kBoostNotificationShownKey = "BoostNotificationShown";
  static constexpr std::string_view kEpicNotificationShownKey = "EpicNotificationShown";
  static constexpr float kBoostHintDelay = 300.0f;
  static constexpr float kEpicHintDelay = 360.0f;

  float adsBoostTimeCap = 0;             // hours
  float unLimitedSheepBoostTimeCap = 0;  // seconds
  float unLimitedBirdsBoostTimeCap = 0;  // seconds
  float runningBonusTimeCap = 0;         // seconds
  float warp1HourBoostTimeCap = 0;       // hours
  float warp4HourBoostTimeCap = 0;       // hours
  float warp8HourBoostTimeCap = 0;       // hours
  std::map<BoostType, std::unique_ptr<BoostModel>> boostsDict;
  HouseIsoController* houseIsoController = nullptr;
  ShippingDepotController* shippingDepotController = nullptr;
  CurrencyController* currencyController = nullptr;
  LevelProgressionController* levelProgression = nullptr;
  float boostCostMultiplier = 1;
  float boostTimeMultiplier = 1;
  bool isSheepBoost = false;
  bool isBirdBoost = false;
  bool isRunningBoost = false;
  bool isXCashBoost = false;
  float timePassed = 0;

 private:
  static constexpr std::size_t kRecentWarpCount = 10;
  static inline std::deque<WarpRecord> recentWarps_;

  const GameState& State() const;
  void ComputeCaps();
  // A model of `type` from saved state with the full duration maxTime (seconds), in the map.
  BoostModel& CreateBoostModel(BoostType type, float maxTime);
  void StartTimedBoost(BoostType type, bool& flag);
  void PayWarp(BoostType type);
  // Rebuilds model `type` with the normal cap once it has run out, when it was started
  // during the boost-time event or still carries a lengthened duration.
  void ResetTimedBoost(BoostType type, bool& flag, float& cap, float normalDuration);
  engine::Routine BoostHint();
  engine::Routine EpicHint();
};
