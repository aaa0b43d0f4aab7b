/*
 * Drives the cabinet's table, from binding the page to drawing each row. OpenHudUI stores the
 * page, the cabinet and the reward table, makes this object the table's data source, then
 * initializes and reloads. The table calls back for rows: CellForRow gets a cell and Fill gathers
 * the level's figures with FiguresFor, turns them into a look with CellFor and hands that to the
 * cell. Figures are read afresh for each row, so a reload is enough to show new progress. The
 * reward table, cabinet and progression controller are borrowed pointers that must outlive their
 * use here.
 */
#include "game/ui/TrophyCabnetViewController.h"

#include <algorithm>
#include <span>

#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/farm/IsoController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/TrophyCabnetController.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/TableCells.h"
#include "game/ui/TabViewController.h"
#include "game/ui/TrophyCabnetItemRefs.h"
#include "game/ui/TrophyCabnetRefs.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/ViewController.h"

namespace {

// Progress as 0..1: 30 of 40 gives 0.75 and 50 of 40 stops at 1. The negated tests also turn a NaN
// into 0, which a plain "<= 0" would let through.
float Ratio(double count, double goal) {
  if (!(goal > 0.0) || !(count > 0.0)) return 0.0f;
  return static_cast<float>(std::min(count / goal, 1.0));
}

// A tier outside the list takes the nearest end, so -1 reads the first goal and a count equal to
// the list's size reads the last. With no goals the answer is 1, which keeps it usable as a
// divisor.
int GoalOf(const std::vector<int>& goals, int tier) {
  if (goals.empty()) return 1;
  return goals[std::size_t(std::clamp(tier, 0, int(goals.size()) - 1))];
}

std::string Text(const std::string& key) {
  const Language* language = Language::Instance();
  return language ? language->GetText(key) : key;
}

TrophyCabnetController* RegistryCabinet() {
  if (!GameController::HasSharedInstance()) return nullptr;
  IsoController* world = GameController::SharedInstance().isoController.Get();
  return world ? world->trophyCabnet.Get() : nullptr;
}

// A missing or empty list gives a null sprite, so GetSpriteForLevel is handed at least one entry.
TrophyCabnetItemRefs::SpriteRef SpriteAt(const UIIconsData::SpriteList* list, int index) {
  if (!list || list->empty()) return nullptr;
  return Utility::GetSpriteForLevel(std::span<const UIIconsData::SpriteRef>(*list), index);
}

}  // namespace

// --- The look of a row ----------------------------------------------------------------------

TrophyCabnetCell TrophyCabnetViewController::CellFor(const TrophyCabnetData& row, const TrophyCabnetCellFigures& f) {
  // Depends on its two arguments alone, so equal figures give an equal look. The local a starts as
  // the trophy count and ends as the index of the next tier, and the lines between rely on which
  // of the two it is at that point.
  TrophyCabnetCell cell;
  const int tiers = int(f.goals.size());
  int a = f.trophies;
  bool reached = false;
  cell.background = f.level % 2 == 0 ? kEvenRow : kOddRow;
  if (f.level == f.currentLevel) {
    cell.current = true;
    // Both bars divide by the same goal so they can be compared: 30 now and 45 in the previous
    // run, against 60, give 0.5 and 0.75.
    cell.slider = Ratio(f.currentSheep, f.currentGoal);
    cell.prevSlider = Ratio(f.prevSheep, f.currentGoal);
    cell.goalCount = f.currentSheep;
  } else {
    const double g = GoalOf(f.goals, a);
    cell.slider = Ratio(f.bestSheep, g);
    cell.goalCount = f.bestSheep;
    // At a level other than the current one, a stored best count above zero is enough to light the
    // wool picture, even without a trophy.
    reached = f.bestSheep > 0.0 && g > 0.0;
  }
  // Must be read before a is turned into an index below; afterwards a full set would no longer
  // reach the tier count.
  cell.completed = a >= tiers;
  cell.sheepShown = !cell.completed;
  cell.goalTarget = GoalOf(f.goals, std::min(a, 3));

  if (a < 0) {
    // A broken count: no earned trophy, the first one next.
    cell.earnedShown = false;
    a = 0;
  } else if (a == 0) {
    cell.earnedSilhouette = true;
  } else if (a < tiers) {
    // The count is one ahead of the last earned index. With 2 trophies of 4 tiers the earned
    // sprite is 1, the next is 2 and the reward is row.Gold.
    cell.earnedTrophy = a - 1;
    reached = true;
  } else {
    // All tiers earned: with 4 of 4, a drops to 3, so the earned sprite, next sprite and reward
    // all use the last tier. The bar is forced full whatever the counts say.
    a = std::max(tiers - 1, 0);
    cell.earnedTrophy = a;
    cell.slider = 1.0f;
    reached = true;
  }
  cell.nextTrophy = a;
  cell.spiritWool = row.Type == TrophyCabnetEnum::SpiritWool;
  cell.bright = reached || f.discovered || f.woolLevel >= f.level;
  // Keeps the index inside the four rewards below, even if the cabinet has more tiers than that.
  cell.rewardTier = std::clamp(a, 0, 3);
  const double rewards[] = {row.Bronze, row.Silver, row.Gold, row.Platinum};
  cell.reward = rewards[cell.rewardTier];
  return cell;
}

// Detaches only if the table still points here, so a source set by another controller is left in
// place.
TrophyCabnetViewController::~TrophyCabnetViewController() {
  if (TrophyCabnetRefs* refs = trophyCabnetRefs.Get())
    if (engine::ui::TableView* table = refs->trophyCabnet_tableView.Get(); table && table->dataSource() == this)
      table->SetDataSource(nullptr);
}

// --- Opening ----------------------------------------------------------------------------------

void TrophyCabnetViewController::OpenHudUI(const GameMetaData::Table<TrophyCabnetData>* rewards) {
  TabViewController* tabs = ViewController::Instance().tabViewController.Get();
  NewHudViewsController* hudViews = tabs ? tabs->newHudViewsController.Get() : nullptr;
  BaseView* panel = hudViews ? hudViews->GetViewObjectFor(HudView::TrophyCabnet) : nullptr;
  TrophyCabnetController* registry = RegistryCabinet();
  auto* refs = dynamic_cast<TrophyCabnetRefs*>(panel);
  // A cabinet kept from an earlier opening will do when the registry has none; with neither, the
  // page is not set up.
  if (refs && (registry || trophyCabnetController)) {
    trophyCabnetDict = rewards;
    // Binds again only when the cabinet or page is unset, so later openings keep the existing
    // pair.
    if (!trophyCabnetController || !trophyCabnetRefs) {
      if (registry) trophyCabnetController = registry;
      trophyCabnetRefs = refs;
    }
    engine::ui::TableView* table = refs->trophyCabnet_tableView.Get();
    // An existing source is kept. This has to come before the reload, which needs a source to ask
    // for rows.
    if (table && !table->dataSource()) table->SetDataSource(this);
    trophyCabnetController->isTrophyCabnetOpen = true;
    // Runs before the reload because FiguresFor reads the progression pointer set there; while it
    // is null, the wool level counts as 1 and nothing as discovered.
    Initialize();
    ReloadTabData();
    trophyCabnetController->UpdateSheepData();
    trophyCabnetController->UpdateSheepData();
    // Wool IDs start at 1 and rows at 0, so level 5 scrolls to row 4. The check for rows comes
    // first because clamp needs its upper bound to be no lower than 0.
    if (engine::ui::TableView* scrolled = refs->mainScroll.Get(); scrolled && scrolled->RowCount() > 0)
      scrolled->ScrollToRow(std::clamp(trophyCabnetController->currentWoolID - 1, 0, scrolled->RowCount() - 1));
  } else if (panel && !refs) {
    engine::Log::Error("the trophy cabinet's page holds no TrophyCabnetRefs; the cabinet shows nothing");
  }
  // Done whenever the tabs exist, even if the page could not be opened.
  if (tabs) tabs->HideCloseButton();
}

void TrophyCabnetViewController::Initialize() {
  if (GameController::HasSharedInstance()) maxSceneWool = GameController::SharedInstance().levelProgressionController.Get();
  if (TrophyCabnetRefs* refs = trophyCabnetRefs.Get())
    if (engine::ui::Text* heading = refs->HeadingText.Get()) heading->SetText(Text("TrophyPanelHeading"));
  if (trophyCabnetController) trophyCabnetController->UpdateTrophyCabnet(trophyCabnetController->currentSheepCount);
}

void TrophyCabnetViewController::ReloadTabData() {
  TrophyCabnetRefs* refs = trophyCabnetRefs.Get();
  if (!refs || !trophyCabnetController) return;
  if (engine::ui::TableView* table = refs->trophyCabnet_tableView.Get()) table->ReloadData();
}

// Dereferences the cabinet without a check, so callers must test it first, as Fill and
// InitializeWoolImages do.
TrophyCabnetCellFigures TrophyCabnetViewController::FiguresFor(int level) const {
  TrophyCabnetCellFigures f;
  f.level = level;
  const TrophyCabnetController& cabinet = *trophyCabnetController;
  const auto it = cabinet.serverTrophyCabnet.find("Level" + std::to_string(level));
  // A level without a record counts as no trophies, and LevelTrophy is not asked about it.
  f.trophies = it == cabinet.serverTrophyCabnet.end() ? 0 : cabinet.LevelTrophy(level);
  f.currentLevel = cabinet.currentWoolID;
  f.woolLevel = maxSceneWool ? maxSceneWool->WoolLevel() : 1;
  f.currentSheep = cabinet.currentSheepCount;
  f.currentGoal = cabinet.currentGoal;
  f.prevSheep = cabinet.prevSheepAmount;
  f.bestSheep = DatabaseManager::ReadFloat("TrophyCabnetSheepCountLevel" + std::to_string(level), 0.0f);
  for (int tier = 0; tier < cabinet.Totaltrophies(); ++tier) f.goals.push_back(cabinet.GetLevelGoal(tier));
  f.discovered = maxSceneWool && maxSceneWool->IsDiscovered(level);
  return f;
}

void TrophyCabnetViewController::InitializeWoolImages() {
  TrophyCabnetRefs* refs = trophyCabnetRefs.Get();
  if (!refs || !trophyCabnetController || !trophyCabnetDict) return;
  // Leaves out the last two levels: 10 table rows colour levels 1 to 8. A table of two rows or
  // fewer makes the loop do nothing.
  const int last = int(trophyCabnetDict->Size()) - 2;
  for (int level = 1; level <= last && level <= int(refs->WoolImages.size()); ++level) {
    engine::ui::Image* image = refs->WoolImages[std::size_t(level - 1)].Get();
    if (!image) continue;
    // The order matters: a full set of trophies wins over mere discovery, which is drawn white at
    // about 30% opacity.
    if (FiguresFor(level).trophies >= TrophyCabnetController::kTierCount)
      image->SetColor(engine::Color::White());
    else if (maxSceneWool && maxSceneWool->IsDiscovered(level))
      image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 76.0f / 255.0f));
    else
      image->SetColor(engine::Color::Black());
  }
}

// --- Table ------------------------------------------------------------------------------------

int TrophyCabnetViewController::RowCount(engine::ui::TableView&) {
  return trophyCabnetDict ? int(trophyCabnetDict->Size()) : 0;
}

float TrophyCabnetViewController::RowHeight(engine::ui::TableView&, int) { return kRowHeight; }

engine::ui::TableViewCell* TrophyCabnetViewController::CellForRow(engine::ui::TableView& table, int row) {
  TrophyCabnetRefs* refs = trophyCabnetRefs.Get();
  if (!refs) return nullptr;
  const std::string& path = refs->commonItem;
  bool made = false;
  auto* cell = table_cells::DequeueOrInstantiate<TrophyCabnetItemRefs>(table, path, refs->trophyCabnetItemsContainer.Get(),
                                                                         "trophy row", made);
  if (!cell) return nullptr;
  if (made) {
    cell->gameObject()->SetName("Trophy");
    ++cellsMade_;
  }
  // Row 0 is wool level 1, so the reward table needs its keys to run from 1 to its size without
  // gaps.
  Fill(*cell, row + 1);
  return cell;
}

void TrophyCabnetViewController::Fill(TrophyCabnetItemRefs& cell, int level) {
  if (!trophyCabnetController || !trophyCabnetDict) return;
  const auto* found = trophyCabnetDict->Find(level);
  // Covers both a missing key and an empty entry. A recycled cell then keeps whatever it showed
  // before.
  if (!found || !*found) {
    engine::Log::Errorf("the trophy rewards have no wool level {}; its row stays as it was", level);
    return;
  }
  const TrophyCabnetCell look = CellFor(**found, FiguresFor(level));
  const UIIconsData* icons = UIIconsData::Instance();
  const UIIconsData::SpriteList* wools = icons ? &icons->woolLevelSprites : nullptr;
  const UIIconsData::SpriteList* trophies = icons ? &icons->trophiesSprites : nullptr;
  // The name follows the same flag as the picture's brightness, so a dark picture does not reveal
  // its level's name.
  const std::string name = look.bright ? Text("WoolLevelName" + std::to_string(level)) : Text("Undiscovered");
  cell.Apply(look, name, Text("TrophyCabnetCompleted"), SpriteAt(wools, level - 1), SpriteAt(trophies, look.earnedTrophy),
             SpriteAt(trophies, look.nextTrophy));
}
