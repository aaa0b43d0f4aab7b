#pragma once
// The boost tab (the HUD view BoostsNewView): sells the golden-wool boosts and warps, shows
// the time left of the running boosts and leads to the spin wheel. Everything shown is read
// from the BoostsController on opening, every second while enabled and on each double-cash
// event; the view keeps no state of its own.

#include <string>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/ui/BaseView.h"

class BoostModel;
class BoostsController;
class BoostsRef;
struct GameState;

namespace engine {
class TimeSpan;
}

class BoostsViewController : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  // The tab panel's back step.
  void OnClose() override;
  void OnEnable() override;
  void OnDisable() override;

  void Init();
  void LoadUI();
  // Each row as its boost stands; nothing for an absent model.
  void ApplyUnlimitedSheepBoost(BoostModel* model);
  void ApplyRunningBonusBoost(BoostModel* model);
  void ApplyUnlimitedBirdsBoost(BoostModel* model);
  void ApplyDoubleCashBoost(BoostModel* model);
  void OnDoubleCashBoost(BoostModel& model) { ApplyDoubleCashBoost(&model); }
  // Runs the four rows with the current models.
  void Refresh();

  // The time texts of the rows (timeLeft and forText are the language's texts).
  static std::string SecondsLeftText(const std::string& timeLeft, engine::TimeSpan remaining);
  static std::string RunningBonusLeftText(const std::string& timeLeft, engine::TimeSpan remaining);
  static std::string DoubleCashLeftText(const std::string& forText, float multiplier, engine::TimeSpan remaining);

  engine::Handle<BoostsRef> refs;
  const GameState* gameState = nullptr;
  std::string forString = "For";
  std::string timeLeftString = "Time Left";
  engine::Handle<BoostsController> boostController;

 private:
  engine::Routine RefreshEverySecond();
  engine::RoutineHandle refresh_;
};
