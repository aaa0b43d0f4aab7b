#pragma once
// Prestige: the whole farm traded for spirit wool. The cash earned since the last prestige
// converts into whole spirit wool by a power law, scaled by the epic PrestigeBoost research;
// taking it resets the farm to wool level 1 while golden wool, epic research, the spirit wool
// held and the prestige count stay. Before the first prestige a notification tells the
// player once that prestige has become worthwhile.
//
// A plain object: the load creates it before the data tables (so that the monument receives
// its rows) and starts it after the HUD. The prestige screen is the Menu tab's HUD view
// PrestigeNewView. Main thread only.

#include <map>
#include <memory>
#include <string>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/core/PrestigeData.h"

class PrestigeMonumentController;
class PrestigeRefs;
class PrestigeViewController;
class ResearchController;

class PrestigeController : public std::enable_shared_from_this<PrestigeController> {
 public:
  // The card gacha's trigger point of a prestige.
  static constexpr int kPrestigeTriggerPoint = 2;
  // Spirit wool to gain at which the prestige-available notification is raised.
  static constexpr double kNotificationSpiritWool = 35;
  // Before the first prestige the button shows only above this much spirit wool to gain.
  static constexpr double kFirstPrestigeSpiritWool = 10;
  static constexpr double kRecomputeSeconds = 30;

  // Reads "PrestigeCountKey" and initialises the monument of the world's IsoRef (the world
  // registry must exist).
  PrestigeController();
  // The same with a given monument (none: the rows are dropped, the placement skipped).
  explicit PrestigeController(PrestigeMonumentController* monument);
  ~PrestigeController();

  // One "[PRESTIGE]" row, handed to the monument.
  void AddMonumentData(std::shared_ptr<PrestigeData> data);
  // Places the monument as after a prestige and starts the recomputation every 30 s on the
  // world's routine runner.
  void Create();

  // Recomputes spiritWool and remainder from the prestige earnings, then checks the
  // notification.
  void CalculateSpiritWool();
  // The spirit wool `earnings` convert into: whole spirit wool, and the fraction left over.
  static double SpiritWoolFor(double earnings, double* remainder = nullptr);
  // The PrestigeBoost factor of the epic research: 1 + the last such row's factor / 100, in
  // single precision; 1 without such a row.
  static float PrestigeBoostMultiplier(const ResearchController* research);

  // Performs the prestige; nothing unless there is spirit wool to gain.
  void PrestigeBtnClicked();
  // The prestige screen, opened and closed by its view.
  void OpenHUDUI();
  void Close();
  void PrestigeNotAvailableBtnClicked();
  // Adds spirit wool and refills the screen (the screen's development buttons).
  void AddSpiritWool(int value);
  // The monument's tap.
  void MonumentBuildingClicked();

  // A prestige has been done: the count is above 0 or "PrestigeDone" is 1 (a restore can
  // bring one without the other).
  bool PrestigeDone() const;
  // Whether the prestige button shows for an amount to gain.
  bool PrestigeButtonShown(double toGain) const;

  std::map<std::string, std::string> GetUserState() const;

  double spiritWool = 0;  // whole spirit wool a prestige would give now, before the boost
  double remainder = 0;   // the fraction left over, 0..1
  int prestigeCount = 0;
  engine::Handle<PrestigeMonumentController> prestigeMonumentController;
  std::unique_ptr<PrestigeViewController> prestigeViewController;

 private:
  static engine::Routine RecomputeEvery(std::weak_ptr<PrestigeController> owner, double seconds);
  void CheckPrestigeNotification();
  void ApplyPrestigeBoost();
  PrestigeRefs* ScreenRefs() const;
};
