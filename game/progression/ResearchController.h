#pragma once
// The research centre: the common researches bought with cash (tiers 1 to 9, reset with the
// farm) and the epic ones bought with golden wool (kept for good), their levels in the save
// store, the prices, the tier state, the building that grows with the unlocked tier and the
// per-kind channels the tuned features hear. It is a component on the research centre's
// object; the world registry keeps it as IsoController::researchController.
//
// A level change raises its kind's channel synchronously, so every reader has recomputed
// before the purchase returns.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "game/core/OrderedMap.h"
#include "game/progression/RESEARCH_TYPE.h"
#include "game/progression/ResearchModel.h"

namespace engine {
class GameObject;
}
class ResearchViewController;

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
  using UserState = std::map<std::string, std::string>;

  // Store keys (ints unless said otherwise).
  static constexpr const char* kCommonLevelKey = "CommonResearchLevelKey";    // + id
  static constexpr const char* kEpicLevelKey = "EpicResearchLevelKey";        // + id
  static constexpr const char* kDonePerTierKey = "ResearchesDonePerTierKey";  // + tier
  static constexpr const char* kCenterLevelKey = "ResearchCenterLevelKey";
  static constexpr const char* kCountKey = "ResearchesCountKey";
  static constexpr const char* kTutorialCompletedKey = "ResearchTutorialCompletedKey";  // bool
  // Common levels since the last farm reset that complete the research tutorial.
  static constexpr int kTutorialResearches = 30;
  static constexpr int kTiers = 9;
  static constexpr int kBuildingLevels = 8;
  // The card gacha's trigger point of a refused epic research.
  static constexpr int kPremiumResearchTrigger = 4;

#define RESEARCH_DECLARE_CHANNEL(channel) static inline constinit engine::Event<> channel;
  RESEARCH_CHANNELS(RESEARCH_DECLARE_CHANNEL)
#undef RESEARCH_DECLARE_CHANNEL

  // Every channel loses its listeners (with the hub, before a reload).
  static void ResetAllChannels() {
#define RESEARCH_RESET_CHANNEL(channel) channel.Clear();
    RESEARCH_CHANNELS(RESEARCH_RESET_CHANNEL)
#undef RESEARCH_RESET_CHANNEL
  }

  ResearchController();
  ~ResearchController() override;

  // New lists, in table order, of the models whose row has `type`.
  Models GetCommonResearchByType(RESEARCH_TYPE type) const { return ByType(commonResearchesDict, type); }
  Models GetEpicResearchByType(RESEARCH_TYPE type) const { return ByType(epicResearchesDict, type); }

  // Builds the models from the registry's tables and the store's levels.
  void LoadResearches();
  // Places the building of the current building level under the research centre.
  void CreateResearchCenter();

  // One level bought; false (nothing stored or paid) when it cannot be.
  bool UpgradeCommonResearch(int researchId);
  bool UpgradeEpicResearch(int researchId);
  // Raises an epic research to its maximum without payment (a bought permit).
  void FullyUpgradeEpicResearch(int researchId);
  int GetEpicResearchUpgradeCount(int researchId) const;
  float EpicResearchesLeft() const { return totalEpicResearchesCap - float(totalEpicResearches); }
  // The cheapest next common price (reduction applied, no live-ops multiplier), rounded
  // down; 0 when no common research can be bought further.
  double GetMinCashToUpgrade() const;
  // Whether some common research is below its maximum and has a next cost.
  bool AnyCommonResearchOpen() const;
  int GetBuildingLevel() const;
  void SetLastUnlockedTier(int tier);

  // --- Prices ---------------------------------------------------------------------------
  // The reduction as prices use it: the epic reduction factor, at most 100 (so no price
  // turns negative).
  float EffectiveReductionFactor() const;
  // The next common price, reduced and times the live-ops multiplier, not rounded; none at
  // the maximum or past the row's last cost.
  std::optional<double> CommonPrice(const ResearchModel& model) const;
  // The price charged: CommonPrice rounded up.
  std::optional<double> ChargedCommonPrice(const ResearchModel& model) const;
  // The next epic price times the live-ops multiplier, not rounded; none at the maximum or
  // past the last cost.
  std::optional<double> EpicPrice(const ResearchModel& model) const;
  std::optional<double> ChargedEpicPrice(const ResearchModel& model) const;
  // The research's analytics name.
  static std::string EpicResearchAnalyticsName(int researchId);

  // --- The research tab -----------------------------------------------------------------
  void OpenHudUI(bool openEpicTab);
  void CommonTabSelected();
  void EpicTabSelected();
  // The end of a visit: analytics and a backup when levels were bought.
  void SendResearchEvent();
  // Places the building again when the unlocked tier asks for another level.
  void UpgradeBuilding();
  bool AnimateEpicResearchButton() const { return animateEpicResearchButton; }
  void SetAnimateEpicResearchButton(bool value) { animateEpicResearchButton = value; }

  // --- Farm reset, backup and restore ---------------------------------------------------
  void ResetState();
  UserState GetUserState() const;
  // Writes the research entries of a cloud state into the store (all or nothing).
  static bool SetServerState(const UserState& updatedState);

  // --- Live ops -------------------------------------------------------------------------
  void CommonResearchCostChanged();
  void EpicResearchCostChanged();

  // --- Others ---------------------------------------------------------------------------
  // Adds to the researches bought; from 30 on the research tutorial is done.
  void AddResearchCount(int count);
  void StarterPackUpgrade(int count);
  // Raises the kind's channel of a model (type 17 resets the reduction instead).
  void RaiseResearchEvent(const ResearchModel& model);

  // --- State ----------------------------------------------------------------------------
  ModelTable commonResearchesDict;
  ModelTable epicResearchesDict;
  OrderedMap<int, int> commonResearchesUnlockTierDict;
  std::unique_ptr<ResearchViewController> researchViewController;
  int totalResearches = 0;
  int totalEpicResearches = 0;
  float totalEpicResearchesCap = 0.0f;
  float commonResearchPriceMultiplier = 1.0f;
  float epicResearchPriceMultiplier = 1.0f;
  float researchReductionFactor = 0.0f;
  int lastUnlockedTier = 1;
  engine::Handle<engine::GameObject> researchBuilding;
  int researchBuildingLevel = 0;
  int commonResearchAnalytics = 0;
  int epicResearchAnalytics = 0;
  bool animateEpicResearchButton = false;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static Models ByType(const ModelTable& all, RESEARCH_TYPE type) {
    Models out;
    for (const auto& [id, m] : all)
      if (m && m->researchData && m->researchData->researchType == static_cast<int>(type)) out.push_back(m);
    return out;
  }
  // The next cost of a model: none at the maximum; past the row's last cost none, with one
  // error log when `report` is set.
  static std::optional<double> NextCost(const ResearchModel& model, bool isEpic, bool report);
  static bool TakeMultiplier(float value, float& into, const char* which);
  void MissionProgress();
  void CheckActiveUser();
  void MarkListsForReload();
  // The sprite catalogue's research pictures, one per id in table order.
  void FillResearchIcons() const;
  bool subscribed_ = false;
};
