#pragma once
// The wool level (1 to 15) and the farm value. The wool level sets the wool-sack value, the
// worth of one shipped sack; the farm value, recomputed every second, buys the next levels.
// A move to a higher level (the level view's upgrade button) stores the level and resets the
// farm; prestige puts the level back to 1.
//
// A plain object of the registry (GameController.levelProgressionController), made after the
// world. Its routines run on the world's routine runner and stop with this object. Main
// thread only.

#include <map>
#include <memory>
#include <string>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"

struct LevelData;
class LevelProgressionViewController;

class LevelProgressionController {
 public:
  // The level view and the HUD know fifteen levels whatever the table holds.
  static constexpr int kMaxWoolLevel = 15;
  static constexpr float kBaseBuildingUnlockDelay = 5.0f;

  // Reads "WoolLevel" (default 1; a stored level without a row is clamped to the table's
  // levels, with an error logged), sets the wool-sack value, starts the farm-value routine,
  // subscribes to the research that changes the farm value and the wool-sack value and
  // applies it; above level 1, opens the island after 5 s.
  LevelProgressionController();
  ~LevelProgressionController();
  LevelProgressionController(const LevelProgressionController&) = delete;
  LevelProgressionController& operator=(const LevelProgressionController&) = delete;

  int WoolLevel() const { return woolLevel; }
  float WoolSackValue() const { return woolSackValue; }
  double FarmValue() const { return farmValue; }
  float FarmValueMultiplier() const { return farmValueMultiplier; }

  // The farm value of the farm as it is now (nothing stored).
  double GetFarmValue() const;
  // The farm value, computed now and stored, as a percentage of the next level's unlock
  // value; 100 at the last level.
  float GetLevelProgressInPercentage();
  // The stored farm value reaches the next level's unlock value; never at the last level.
  bool IsFarmUpgradeAvailable() const;
  // Levels up to the current one; a higher one once the farm value now reaches its discovery
  // value; false for a level the table lacks.
  bool IsDiscovered(int level) const;
  void SavePreviousFarmValue();

  // Moves the farm to the level the view shows, when that level is above the current one
  // and the farm value now reaches its unlock value; otherwise the view is refilled.
  void UpgradeBtnClicked();
  // The level view: open (made on first opening), close, and one level down.
  void OpenHUDUI();
  void Close();
  void LeftWoolBtnClicked();

  // The farm reset: back to level 1 (stored) on prestige, else the stored level; then the
  // multiplier and the wool-sack value anew.
  void ResetState(bool isPrestige);
  std::map<std::string, std::string> GetUserState() const;

  // One step of the farm-value routine: store the farm value, raise the next-level
  // notification when due, hand the open view the new figure.
  void UpdateFarmValue();
  // Raised once per move and per run, when the farm value reaches the next level's unlock.
  void CheckNextLevelNotification();
  // The research handlers.
  void ApplyFarmValueMultiplier();
  void ApplyWoolSackValue();

  // The row of a level, or null.
  std::shared_ptr<LevelData> LevelRow(int level) const;
  // The rows the table holds.
  int LevelCount() const;
  // The view controller, once the view has been opened.
  LevelProgressionViewController* View() const { return levelProgressionViewController.Get(); }

  // The lifetime of this object's subscriptions and routines.
  std::weak_ptr<const void> LifetimeToken() const { return alive_; }

  int woolLevel = 1;
  float woolSackValue = 0.0f;
  float farmValueMultiplier = 1.0f;
  double farmValue = 0.0;
  double previousFarmValue = 0.0;
  int previousWoolLevel = 1;
  bool isOpen = false;
  bool notificationFired = false;
  engine::Handle<LevelProgressionViewController> levelProgressionViewController;

 private:
  void StartOnRunner(engine::Routine routine);
  static engine::Routine FarmValueRoutine(LevelProgressionController* self, std::weak_ptr<const void> alive);
  static engine::Routine BaseBuildingUnlock(float delay, std::weak_ptr<const void> alive);
  // The stored level, clamped to the table (error logged when it had to be).
  int ReadStoredLevel() const;

  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};
