#pragma once
// The mission chain: one current goal at a time from the missions table, in table order.
// Only the current mission counts progress, except passive ones, which count all the time.
// A mission reaching its target is marked done, raises its completion notification and the
// next row becomes current; the chain is finished when mission N - 1 of N rows is done (the
// last row is a placeholder that is made current but never counts).
//
// Progress arrives on the static channels of MissionEvents. Completions made while the
// load initialises the chain (before the notification bubbles exist) are held and raised,
// in order, by RaiseHeldCompletions once the bubbles are there.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/MissionType.h"
#include "game/progression/MissionModel.h"

class MissionMetaData;

class MissionController {
 public:
  using ModelList = std::vector<std::shared_ptr<MissionModel>>;

  // Subscribes the progress handlers. The rows are read from the registry's MissionMetaData,
  // or from `metaData` when given (tests).
  explicit MissionController(std::shared_ptr<MissionMetaData> metaData = nullptr);
  ~MissionController();
  MissionController(const MissionController&) = delete;
  MissionController& operator=(const MissionController&) = delete;

  // LoadState, then either raises AllMissionCompleted (chain finished) or brings the current
  // mission up to date. Completions it makes are held for RaiseHeldCompletions.
  void Initialize();
  // Raises the completion notifications held by Initialize, oldest first, once each.
  void RaiseHeldCompletions();
  void LoadState();
  // The current id, then every mission's two keys, then one flush.
  void SaveState();
  void SaveMission(const MissionModel& model, bool autoSave);

  // True once the current id reaches the number of rows.
  bool AllMissionCompleted() const;

  void UpdateCurrentMission();
  // Adds `value` to (or, when isTotal, sets it as) the progress of every model in the list that
  // is not done and is passive or current.
  void UpdateProgress(const ModelList* list, double value, bool isTotal);
  void UpdateMissions(const ModelList* list);
  void MissionCompleted();
  // Reads the live figure of the model's goal into its progress, where its type has one.
  void LoadCurrentValueMission(MissionModel& model);

  std::shared_ptr<MissionModel> GetMissionById(int id) const;
  std::shared_ptr<MissionModel> GetCurrentMission() const { return currentMission; }
  // The type's models in table order, or nullptr when the table has none of that type.
  const ModelList* GetMissionByType(MissionType type) const;

  std::map<std::string, std::string> GetUserState() const;
  // Reads every mission's two cloud entries and the current id (a missing entry logs an error
  // and keeps the value held), then saves.
  void SetServerState(const std::map<std::string, std::string>& data);
  // Sets the current mission's progress to its target and checks every mission.
  void SkipMission();

  void RegisterEvents();
  void UnRegisterEvents();

  // The progress handlers, one per channel.
  void ProduceXSheep(double value);
  void XResearches(double value);
  void EarnXCashPerSecond(double value);
  void FarmXSheepCapacity(double value);
  void ReachXWoolLevel(double value);
  void GetXDrones(double value);
  void XRuningSheeps(double value);
  void UseXBoost(double value);
  void ReachXShippingCapacity(double value);
  void XResearchPerTier(double value, int tier);
  void XEpicResearches(double value);
  void XAmountInBank(double value);
  void ReachXLifetimeEarnings(double value);
  void GetXSpiritWools(double value);
  void ReachXWoolSackValue(double value);

  int currentMissionId = 1;
  std::shared_ptr<MissionModel> currentMission;
  ModelList missionList;
  std::map<MissionType, ModelList> missionTypeDict;

 private:
  void Handle(MissionType type, double value, bool isTotal);
  void RaiseCompletion(MissionModel& model);
  void SendAnalytics(const MissionModel& model) const;
  void ReportError(const std::string& message, const std::string& stackTrace) const;
  std::shared_ptr<MissionMetaData> MetaData() const;

  std::shared_ptr<MissionMetaData> metaData_;
  bool holding_ = false;
  std::vector<std::shared_ptr<MissionModel>> held_;
};
