#pragma once
// The grain silos: how many are built, what the next one costs, what research does to them,
// and the time away they pay for (the cap, and the minutes counted since the last pause).
//
// The pause stamp ("ApplicationPauseTime") is the UTC instant in round-trip ISO 8601 form
// ("2026-12-27T21:05:00.0000000Z"), so a change of culture, zone or clock between pause and
// resume never pays the cap; stamps of older builds (local time in the invariant general
// form) still read.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

class IsoController;

class SiloIsoController {
 public:
  using UserState = std::map<std::string, std::string>;

  SiloIsoController();
  ~SiloIsoController();
  SiloIsoController(const SiloIsoController&) = delete;
  SiloIsoController& operator=(const SiloIsoController&) = delete;

  void RegisterEvents();
  void UnRegisterEvents();

  void CreateSilos();
  void HideAllSilos();
  engine::Transform* CreateSiloWithId(int id);
  void ApplyResearches();
  void SaveState();
  void ResetState();

  int GetSiloInstalledCount() const { return int(siloList.size()); }
  int GetMaxSiloInstalledCount() const;
  float GetSiloQuality() const { return siloQuality; }
  float GetSheepMadeWhileAwayQuality() const { return sheepsWhileAway; }
  float GetSiloMaxQuality() const;
  double GetNextSiloBuildCost() const;
  void BuildNextSilo();
  void PanToBuilding();
  // Minutes: the row's hours for the silo count plus research minutes per silo.
  float GetAwayTimeCap() const;
  // Minutes since the pause stamp plus those counted and not yet collected.
  float GetUserAwayTime() const;

  UserState GetUserState() const;
  void SetServerState(const UserState& updatedState);

  void ApplyCapacityResearch();
  void ApplyQualityResearch();
  void ApplySiloCostReductionResearch();
  void ApplyIdleCloningResearch();
  void EpicResearchCountChanged();
  void UpdateSiloLevel(int calcSiloLevel);

  // The pause stamp: written as UTC round-trip text; read from it or from older local
  // texts; nothing for any other text.
  static std::string PauseStampText(const engine::DateTime& utc);
  static std::optional<engine::DateTime> ParsePauseStamp(const std::string& text);
  // Stamps "ApplicationPauseTime" with now.
  static void StampPauseTime();

  std::vector<engine::Handle<engine::Transform>> siloList;
  float siloCapacity = 0.0f;
  float siloQuality = 1.0f;
  float siloCostReductionFactor = 1.0f;
  float sheepsWhileAway = 1.0f;
  IsoController* isoController = nullptr;
  int currentSilosLevel = -1;

  static constexpr const char* kPauseTimeKey = "ApplicationPauseTime";
  static constexpr const char* kPauseIntervalKey = "ApplicationPauseInterval";
  static constexpr const char* kSiloCountKey = "SiloCountKey";
  static constexpr const char* kPermitKey = "SiloPermitPurchased";
  static constexpr const char* kPanningCountKey = "SiloPanningCountKey";

 private:
  void OnQualityResearch();
  void OnCapacityResearch();
};
