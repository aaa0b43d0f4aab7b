/*
 * Declares process-wide event channels through which game features report mission progress without
 * knowing who listens. A feature raises the channel that matches its goal with a figure, and the
 * subscribed handlers decide whether a mission takes it. Subscriptions outlive the objects behind
 * them unless they are removed or ResetAllChannels is called.
 */
#pragma once
// The missions' static progress channels, raised by many features and heard by the missions.
// They live for the whole process; ResetAllChannels empties them with the hub before a reload.

#include "engine/core/Event.h"

class MissionEvents {
 public:
  using MissionEngineEvent = engine::Event<double>;
  using MissionEngineEvent2 = engine::Event<double, int>;

  // constinit guarantees that each channel is ready before any dynamic initialiser runs, so code
  // in another static's constructor can already use it.
  static inline constinit MissionEngineEvent ProduceXSheepEvent;
  static inline constinit MissionEngineEvent XResearchesEvent;
  static inline constinit MissionEngineEvent EarnXCashPerSecondEvent;
  static inline constinit MissionEngineEvent FarmXSheepCapacityEvent;
  static inline constinit MissionEngineEvent ReachXWoolLevelEvent;
  static inline constinit MissionEngineEvent GetXDronesEvent;
  static inline constinit MissionEngineEvent XRuningSheepsEvent;
  static inline constinit MissionEngineEvent UseXBoostEvent;
  static inline constinit MissionEngineEvent ReachXShippingCapacityEvent;
  // The second argument is the research tier, which handlers need to tell goals of the same type
  // apart.
  static inline constinit MissionEngineEvent2 XResearchPerTierEvent;
  static inline constinit MissionEngineEvent XEpicResearchesEvent;
  static inline constinit MissionEngineEvent XAmountInBankEvent;
  static inline constinit MissionEngineEvent ReachXLifetimeEarningsEvent;
  static inline constinit MissionEngineEvent GetXSpiritWoolsEvent;
  static inline constinit MissionEngineEvent ReachXWoolSackValueEvent;
  static inline constinit engine::Event<> AllMissionCompleted;

  // Each channel is cleared by name, so a channel added above needs its line here too, or its old
  // subscribers survive the reload.
  static void ResetAllChannels() {
    ProduceXSheepEvent.Clear();
    XResearchesEvent.Clear();
    EarnXCashPerSecondEvent.Clear();
    FarmXSheepCapacityEvent.Clear();
    ReachXWoolLevelEvent.Clear();
    GetXDronesEvent.Clear();
    XRuningSheepsEvent.Clear();
    UseXBoostEvent.Clear();
    ReachXShippingCapacityEvent.Clear();
    XResearchPerTierEvent.Clear();
    XEpicResearchesEvent.Clear();
    XAmountInBankEvent.Clear();
    ReachXLifetimeEarningsEvent.Clear();
    GetXSpiritWoolsEvent.Clear();
    ReachXWoolSackValueEvent.Clear();
    AllMissionCompleted.Clear();
  }
};
