#pragma once
// The trophy cabinet: once the mission chain is finished, every wool level offers four
// trophies (bronze, silver, gold, platinum, in that order), earned one after the other by
// holding sheep in the shearing centres. Each earned trophy waits in a notification whose
// claim pays golden or spirit wool.
//
// Tiers are indices 0..3 everywhere here (goal ids, pending lists, tier texts); only the
// notification kinds number platinum before gold, and TierNotification maps between them.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Routine.h"
#include "game/core/GameMetaData.h"
#include "game/core/TrophyCabnetEnum.h"
#include "game/core/Utility.h"
#include "game/ui/NotificationType.h"

namespace engine::ui {
class Sprite;
}
class TrophyCabnetViewController;
class TrophyNotificationModel;

class TrophyCabnetController : public std::enable_shared_from_this<TrophyCabnetController> {
 public:
  static constexpr int kTierCount = 4;
  static constexpr int kLevelCount = 15;
  using Record = Utility::StringMap;
  using UserState = std::map<std::string, std::string>;

  TrophyCabnetController();
  ~TrophyCabnetController();
  TrophyCabnetController(const TrophyCabnetController&) = delete;
  TrophyCabnetController& operator=(const TrophyCabnetController&) = delete;

  // Unlocks the cabinet once the chain is finished (the first time with the unlock view),
  // loads the current level's figures and lists the pending trophies; while the chain runs,
  // waits for StartTrophyCabnet.
  void InitializeTrophyCabnet();
  // Listener of TrophyCabnetEvents::StartTrophyCabnet: the chain is finished.
  void StartTrophyCabnet();
  // Reloads the figures of the current wool level (also run on every farm reset).
  void InitializeTrophyCabnetData();
  // Listener of the shearing centres' sheep count.
  void UpdateTrophyCabnet(double sheepCount);
  // Awards the next trophy of the level when its goal is held; at most one per call.
  void UpdateSheepData();
  // Lists the tier's notification (carrying its oldest pending level); achieved also sends
  // the analytics event of a newly earned trophy.
  void LoadNotification(int tier, bool achieved);
  // After a farm reset: keeps the old level's count and moves the figures to the new level.
  void GiveForcedReward();
  // Pays the trophy the notification carries, drops it from the pending list and lists the
  // tier's next pending trophy, if any. Returns the amount credited (0 when nothing was due).
  double ClaimTrophy(TrophyNotificationModel& model);

  void OpenHudUI(bool openEpicTab = false);
  void OpenInfo();
  UserState GetUserState() const;

  // Lookups for the panel and the reward view.
  int LevelTrophy(int level) const;
  int GetLevelTrophies(int level) const { return LevelTrophy(level); }
  int Totaltrophies() const;
  int GetLevelGoal(int tier) const;
  int GetTrophyWoolSelectedGoal(int tier) const;
  TrophyCabnetEnum GetSelectedRewardType(int level) const;
  bool IsRewardTypeGoldenWoolForWool(int level) const;
  bool IsRewardTypeGoldenWool() const;
  bool IsAllTrophiesAchieved() const;
  std::shared_ptr<const engine::ui::Sprite> RewardedTrophySprite() const;
  void SetTrophyHistory(const std::string& tierText, int level);
  // The reward of a tier at a level in its row's currency.
  double TierReward(int level, int tier) const;
  void InitializeDefaultSheep();
  // Pays every pending trophy at its own level and clears the lists.
  void UnInitialNotification();

  // Trophies earned and not yet claimed, per tier: their wool levels, oldest first.
  const std::vector<int>& PendingLevels(int tier) const;

  // The record's text forms.
  static std::string FreshRecordText();
  static Record FreshRecord();
  // Reads a stored record: the fresh record, then each "LevelN=k" (N 1..15, whole k 0..4),
  // the first of a key winning; *repaired tells whether anything had to be dropped or filled.
  static Record ReadRecord(std::string_view text, bool* repaired = nullptr);
  static std::string RecordText(const Record& record);
  // The cloud form: "=" written as "q", ";" as "c".
  static std::string CloudText(std::string_view recordText);
  static NotificationType TierNotification(int tier);
  static std::optional<int> NotificationTier(NotificationType type);
  static const char* TierAnalyticsName(int tier);

  // Runs the panel's table reload; set when the panel controller is made.
  std::function<void()> panelReload;
  // Opens the panel with the reward table; set when the panel controller is made.
  std::function<void()> panelOpen;
  // The panel's controller, made at the first opening of the cabinet's tab.
  std::unique_ptr<TrophyCabnetViewController> trophyCabnetViewController;

  // A claimed trophy: its tier, wool level, currency and the amount paid.
  struct Claim {
    int tier = 0;
    int level = 1;
    TrophyCabnetEnum type = TrophyCabnetEnum::GoldenWool;
    double amount = 0.0;
  };
  // The claims paid since this controller was made, oldest first.
  std::vector<Claim> collected;

  const GameMetaData::Table<TrophyCabnetData>* trophyCabnetRewards = nullptr;
  const GameMetaData::Table<TrophyCabnetGoals>* trophyCabnetGoals = nullptr;
  Record serverTrophyCabnet;
  int currentWoolID = 1;
  int currentLevelTrophy = 0;
  float currentGoal = 1.0f;
  double currentSheepCount = 0.0;
  double prevSheepAmount = 0.0;
  int initialWoolId = 1;
  bool isTrophyCabnetInitialized = false;
  bool missionCompleted = false;
  bool isTrophyCabnetOpen = false;
  TrophyCabnetEnum rewardType = TrophyCabnetEnum::GoldenWool;
  int openedTrophy = 0;
  double openedTrophyReward = 0.0;
  bool refreshRunning = false;

 private:
  static int CurrentWoolLevel();
  void LoadTables();
  void LoadPending();
  void StorePending(int tier);
  const TrophyCabnetData* Row(int level) const;
  static engine::Routine UnlockRoutine(std::weak_ptr<TrophyCabnetController> owner);
  static engine::Routine RefreshRoutine(std::weak_ptr<TrophyCabnetController> owner);

  std::array<std::vector<int>, kTierCount> pending;
  bool startSubscribed = false;
  bool sheepSubscribed = false;
};
