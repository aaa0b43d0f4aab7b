#pragma once
// Research levels and the multipliers other features read. Stand-in until the research
// centre arrives: the research lists stay empty unless a test fills them, and every call
// the farm makes is recorded. The static per-kind channels are real: readers subscribe
// and a test raises them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "game/core/OrderedMap.h"
#include "game/progression/RESEARCH_TYPE.h"
#include "game/progression/ResearchModel.h"

// clang-format off
#define RESEARCH_CHANNELS(X)                                                                   \
  X(CloningCapacityEvent) X(CloningRefillRateEvent) X(HoldButtonEvent) X(RunningBonusEvent)   \
  X(MaxRunningBonusEvent) X(SheepHouseCapacityEvent) X(AutoSheepEvent) X(WoolShearingRateEvent) \
  X(WoolValueEvent) X(VehicleSlotEvent) X(VehicleCapacityEvent)                               \
  X(WoolShearingRateAndWoolValueEvent) X(HoverVehicleCapaictyEvent) X(VideoDoubleTimerEvent)   \
  X(SheepHouseAndSiloCostReductionMultEvent) X(VehicleCostReductionMultEvent)                 \
  X(SiloQualityMultEvent) X(SiloCapacityEvent) X(FarmValueMultEvent) X(SpiritWoolMultEvent)   \
  X(BonusSupplyRewardsChanceEvent) X(WoolValueMultEvent) X(LoadSharingPodsEvent)              \
  X(IdleCloningEvent) X(PrestigeBoostEvent) X(IncreaseWarpTimeEvent) X(OrbBoostMultEvent)
// clang-format on

class ResearchController : public engine::Component {
 public:
  using Models = std::vector<std::shared_ptr<ResearchModel>>;
  // Research id to model, in table order.
  using ModelTable = OrderedMap<int, std::shared_ptr<ResearchModel>>;

#define RESEARCH_DECLARE_CHANNEL(channel) static inline constinit engine::Event<> channel;
  RESEARCH_CHANNELS(RESEARCH_DECLARE_CHANNEL)
#undef RESEARCH_DECLARE_CHANNEL

  // Every channel loses its listeners (with the hub, before a reload).
  static void ResetAllChannels() {
#define RESEARCH_RESET_CHANNEL(channel) channel.Clear();
    RESEARCH_CHANNELS(RESEARCH_RESET_CHANNEL)
#undef RESEARCH_RESET_CHANNEL
  }

  // New lists, in table order, of the models whose row has `type`.
  Models GetCommonResearchByType(RESEARCH_TYPE type) const { return ByType(commonResearchesDict, type); }
  Models GetEpicResearchByType(RESEARCH_TYPE type) const { return ByType(epicResearchesDict, type); }

  void LoadResearches();
  void CreateResearchCenter();
  void ResetState();
  void StarterPackUpgrade(int count);
  void AddResearchCount(int count) { totalResearches += count; }
  std::map<std::string, std::string> GetUserState() const { return {}; }

  // Filled by tests; the research centre fills them from the tables.
  ModelTable commonResearchesDict;
  ModelTable epicResearchesDict;
  int totalResearches = 0;

 private:
  static Models ByType(const ModelTable& all, RESEARCH_TYPE type) {
    Models out;
    for (const auto& [id, m] : all)
      if (m && m->researchData && m->researchData->researchType == static_cast<int>(type)) out.push_back(m);
    return out;
  }
};
