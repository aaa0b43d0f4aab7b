#pragma once
// The player's currencies and the economy tick. Once a second (as soon as more than a
// second of game time has gathered) the tick turns the wool the houses hold, capped by what
// the depot can ship, into cash per second, credits the cash of the whole gathered time with
// the builder orbs it yields, tells the HUD, saves and reports to the missions. Every feature
// pays and rewards through the add and deduct operations here; none of the deducts checks
// the balance (the callers decide what the player can afford).
//
// A component on the world root, added and started (Create) by the game's load. A farm reset
// is served at the end of the frame that asked for it (LateUpdate), after that frame's
// per-frame work, so a tick in the same frame still saves under the wool level it loaded.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "game/core/RewardType.h"

class BoostModel;
class FactoryController;
class GameController;
class HouseIsoController;
class LevelProgressionController;
class ShippingDepotController;

class CurrencyController : public engine::Component {
 public:
  using UserState = std::map<std::string, std::string>;

  // The wool counted per tick is the shippable wool per minute times this single-precision
  // constant (not 1/60).
  static constexpr float kWoolPerMinuteToSecond = 0.0166f;
  static constexpr double kCashToOrbs = 0.0036;

  // --- Start, save, reset ---
  void Create();
  void ApplyAllResearches();
  void LoadState();
  void SaveState();
  void UpdateUI();
  // Marks a reset for the end of the current frame.
  void ResetState(bool isPrestige);
  void ResetStateOnPrestige();
  // The currencies' part of the cloud backup: the fields, and the wool counts of levels 1
  // to 10 from the store (default 1).
  UserState GetUserState() const;
  // Writes the present currency entries into their keys; nothing when one does not read.
  static void SetServerState(const UserState& updatedState);

  // --- Economy ---
  void CalculateCashPerSecond();
  double GetShippableWoolPerMinute();
  double ConvertCashToOrbs(double cash) const { return cash * kCashToOrbs * orbsEarningMultiplier; }
  double DoubleCashBoost(double cash) const { return xCashBoostEnabled ? cash * xCashBoostMult : cash; }

  // --- Paying and rewarding ---
  void AddCashInSystem(double cash);
  void AddCash(double cash);
  void DeductCash(double cash);
  void AddGoldenWool(double value);
  void DeductGoldenWool(int value);
  void AddSpiritWool(double value);
  void DeductSpiritWool(int value);
  void AddGoldenBiscuit(int value);
  void DeductGoldenBiscuit(int value);
  void AddBuilderOrbs(double value);
  void AddOrbsInSystem(double value);
  void DeductBuilderOrbs(double value);
  void AddPrestigeEarning(int value);
  // Through the reward layer, which credits it and plays its fly-in.
  void AddReward(RewardType type, double quantity);

  // --- Listeners ---
  void WoolShearingRateChanged();
  void ApplySpiritWoolResearch();
  void ApplyOrbBoostResearch();
  void ApplyDoubleCashBoost(BoostModel& model);
  void GoldenWoolReward();
  void CashReward();
  void SpiritWoolReward();
  void LavaGemsReward();
  void SpiritWoolMultiplierChanged();

  // --- Properties ---
  double TotalCash() const { return totalCash; }
  double CashPerSecond() const { return cashPerSecond; }
  double SpiritWool() const { return updatedSpiritWoolValue; }
  float SpiritWoolBonus() const { return updatedSpiritWoolBonus; }
  float WoolSackProductionRate() const { return updatedWoolSackProductionRate; }
  double WoolCountByLevel() const { return woolCountByLevel; }
  double CashOverLifeTime() const { return cashOverLifeTime; }
  double PrestigeEarning() const { return prestigeEarning; }
  double GoldenWool() const { return goldenWool; }
  double GoldenBiscuit() const { return goldenBiscuit; }
  double BuilderOrbs() const { return builderOrbs; }
  double BuilderOrbsPerSecond() const { return builderOrbsPerSecond; }

  // --- Fields (other features read several of them) ---
  double totalCash = 0;
  double SpiritWoolMultiplier = 1;
  double cashPerSecond = 0;
  double updatedSpiritWoolValue = 0;
  float updatedSpiritWoolBonus = 0;
  float updatedWoolSackProductionRate = 0;  // wool per sheep held per minute, after research
  double woolCountByLevel = 0;
  double cashOverLifeTime = 0;
  double prestigeEarning = 0;
  double goldenWool = 0;
  double goldenBiscuit = 0;
  double builderOrbs = 0;
  double builderOrbsPerSecond = 0;
  float updateDelay = 1;
  bool xCashBoostEnabled = false;
  float xCashBoostMult = 0;
  bool gameLoaded = false;
  bool reset = false;
  bool resetOnPrestige = false;
  double orbsEarningMultiplier = 1;
  float timePassed = 0;  // game seconds gathered since the last tick

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

  // The farm's figures the tick reads: sheep held in all houses, the depot's cap, and the
  // depot's warning check with the uncapped wool per minute. Tests drive the economy with
  // their own figures by overriding these.
  virtual double TotalUtilization();
  virtual double MaxShippingRate();
  virtual void CheckShippingWarning(double woolPerMinute);

 private:
  // The references, cached on first use; an empty registry field throws naming itself.
  GameController& Registry();
  HouseIsoController& Houses();
  FactoryController& Factory();
  ShippingDepotController& Depot();
  LevelProgressionController& Levels();
  void ServeReset();
  void Tick();
  static std::string WoolCountKey(int woolLevel);

  GameController* gameController = nullptr;
  engine::Handle<HouseIsoController> houseIsoController;
  engine::Handle<FactoryController> factoryController;
  engine::Handle<ShippingDepotController> shippingDepotController;
  std::weak_ptr<LevelProgressionController> levelProgressionController;
  // The wool level whose count `woolCountByLevel` holds: a level upgrade changes the level
  // before the deferred reset reloads the count, and a save in between must not file the
  // old level's count under the new level.
  std::optional<int> woolCountLevel;
  bool economyOverflowReported = false;
};
