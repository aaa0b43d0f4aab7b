/*
 * Works out the prestige monument's level from the spirit wool held, shows the matching building
 * and reports progress to the next level. The rows arrive after Initialize, and
 * LoadPrestigeBuilding is what turns them into currentMonumentLevel. The progress and next-level
 * figures build on that stored level, so they change step only when the building is loaded again.
 * A tap refreshes the gain first and then opens a view that depends on whether a prestige was
 * done.
 */
#include "game/progression/PrestigeMonumentController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/PrestigeController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

void PrestigeMonumentController::Initialize(PrestigeController* controller) {
  prestigeController = controller;
  // The rows go with every change of controller, so a new one has to supply the table again.
  prestigeDataDict.Clear();
}

void PrestigeMonumentController::AddMonumentData(std::shared_ptr<PrestigeData> data) {
  if (!data) throw std::invalid_argument("a prestige row must not be null");
  // Taken before the move below, which may otherwise empty data first.
  const int level = data->level;
  prestigeDataDict.Set(level, std::move(data));
}

double PrestigeMonumentController::SpiritWoolHeld() const {
  if (!GameController::HasSharedInstance()) return 0;
  const CurrencyController* currencies = GameController::SharedInstance().currencyController.Get();
  return currencies ? currencies->updatedSpiritWoolValue : 0;
}

double PrestigeMonumentController::SpiritWoolToGain() const { return prestigeController ? prestigeController->spiritWool : 0; }

const PrestigeData* PrestigeMonumentController::Row(int level) const {
  const auto* row = prestigeDataDict.Find(level);
  return row && *row ? row->get() : nullptr;
}

int PrestigeMonumentController::CalculateMonumentLevel() const {
  const double held = SpiritWoolHeld();
  const bool prestigeDone = prestigeController && prestigeController->PrestigeDone();
  // Once a prestige is done the table is consulted even for a small balance, and the result is
  // still 0 if no row's threshold is reached.
  if (held < kFirstLevelSpiritWool && !prestigeDone) return 0;
  // The highest threshold reached; of equal thresholds the row filed first.
  const PrestigeData* best = nullptr;
  // All rows are compared, so the table need not be sorted. With thresholds 10, 50 and 200 and 60
  // held, the row of 50 wins.
  for (const auto& [level, row] : prestigeDataDict) {
    if (!row || !(double(row->spiritWoolCount) <= held)) continue;
    if (!best || row->spiritWoolCount > best->spiritWoolCount) best = row.get();
  }
  return best ? best->level : 0;
}

int PrestigeMonumentController::GetMaxLevel() const {
  int top = 0;
  // Lets the first level replace the initial 0 even if it is negative. An empty table returns 0.
  bool any = false;
  for (const auto& [level, row] : prestigeDataDict) {
    top = any ? std::max(top, level) : level;
    any = true;
  }
  return top;
}

float PrestigeMonumentController::TargetValueForNextLevel() const {
  const PrestigeData* next = Row(currentMonumentLevel + 1);
  // Infinity stands for "no further level" and carries through to the amount still needed.
  return next ? next->spiritWoolCount : std::numeric_limits<float>::infinity();
}

double PrestigeMonumentController::SpiritWoolNeededForNextLevel() const {
  // Wool still to gain counts as if already held: a threshold of 100 with 30 held and 25 to gain
  // leaves 45. A surplus reads as 0.
  const double needed = double(TargetValueForNextLevel()) - (SpiritWoolToGain() + SpiritWoolHeld());
  return std::max(0.0, needed);
}

int PrestigeMonumentController::SpiritWoolNeededText() const {
  // A far threshold (or none) would not fit the text's integer: it reads as the largest.
  const double needed = std::trunc(SpiritWoolNeededForNextLevel());
  constexpr double top = double(std::numeric_limits<int>::max());
  // The negated comparison also catches infinity and NaN, whose conversion to int would be
  // undefined.
  return !(needed < top) ? std::numeric_limits<int>::max() : int(needed);
}

double PrestigeMonumentController::ProgressWith(double spiritWool) const {
  const PrestigeData* next = Row(currentMonumentLevel + 1);
  // At the top level there is no next row, so the bar stays empty. A threshold of 0 or less counts
  // as already reached, which also avoids dividing by it.
  if (!next) return 0;
  if (next->spiritWoolCount <= 0) return 1;
  const float fill = float(spiritWool) / next->spiritWoolCount;
  return double(std::clamp(fill, 0.0f, 1.0f));
}

double PrestigeMonumentController::CurrentPrimaryProgressPercentage() const { return ProgressWith(SpiritWoolHeld()); }

double PrestigeMonumentController::CurrentSecondaryProgressPercentage() const {
  // Adds the pending gain, so with 20 held, 10 to gain and a threshold of 40 this gives 0.75 where
  // the primary bar gives 0.5.
  return ProgressWith(SpiritWoolHeld() + SpiritWoolToGain());
}

// Removes the old building first, then either hides the monument or computes the level and places
// the new building. It can be called repeatedly without stacking buildings.
void PrestigeMonumentController::LoadPrestigeBuilding(bool isPrestige) {
  if (engine::GameObject* old = currentPrestigeBuilding.Get()) {
    // Gone from the farm at once; the object itself goes at the end of the frame.
    old->SetActive(false);
    old->transform()->SetParent(nullptr, false);
    engine::Destroy(old);
  }
  // Cleared here because the hidden case below returns without setting a new building.
  currentPrestigeBuilding = {};

  int woolLevel = 1;
  if (GameController::HasSharedInstance())
    if (const LevelProgressionController* levels = GameController::SharedInstance().levelProgressionController.Get())
      woolLevel = levels->woolLevel;
  const bool prestigeDone = prestigeController && prestigeController->PrestigeDone();
  // A farm at wool level 1 that has never prestiged shows no monument. The collider is switched
  // off as well, and currentMonumentLevel keeps its earlier value.
  if (woolLevel <= 1 && !prestigeDone) {
    shown = false;
    if (engine::GameObject* collider = buildingCollider.Get()) collider->SetActive(false);
    return;
  }

  const int previousLevel = currentMonumentLevel;
  currentMonumentLevel = CalculateMonumentLevel();
  if (!buildingTemplates.empty()) {
    // Levels beyond the last template reuse it: with 3 templates, level 5 uses index 2 and level 0
    // uses index 0.
    const std::size_t index = std::size_t(std::clamp<long long>(currentMonumentLevel, 0, (long long)buildingTemplates.size() - 1));
    engine::Transform* parent = buildingContainer.Get() ? buildingContainer.Get() : transform();
    currentPrestigeBuilding = engine::Templates::Instantiate(buildingTemplates[index], parent);
  } else {
    engine::Log::Error("The prestige monument has no building templates; it stands without a building");
  }
  shown = true;
  if (engine::GameObject* collider = buildingCollider.Get()) collider->SetActive(true);

  // The level-up is reported only when the level differs from the one held before this call, so
  // placing the same level again sends nothing.
  if (isPrestige && currentMonumentLevel != previousLevel)
    AnalyticsController::SendMonumentLevelUpAnalytics(currentMonumentLevel);
}

void PrestigeMonumentController::MonumentBuildingClicked() {
  ViewController& views = ViewController::Instance();
  if (!tabViewController.Get()) tabViewController = views.tabViewController.Get();
  AnalyticsController::SendMonumentClickAnalytics(currentMonumentLevel);
  // Brings the gain up to date before a view opens, instead of leaving it at the last timed
  // computation. This can also raise the prestige notification.
  if (prestigeController) prestigeController->CalculateSpiritWool();
  if (prestigeController && prestigeController->PrestigeDone()) {
    views.CreateView(ViewController::GetViewModel(View::PrestigeMonumentView, ViewTransition::BounceView));
  } else {
    views.CreateNotificationView(ViewController::GetNotificationViewModel(
        NotificationViewType::PrestigeMonumentNotificationView, ViewObject{}, transform()->position(),
        ViewTransition::NotificationView));
  }
}
