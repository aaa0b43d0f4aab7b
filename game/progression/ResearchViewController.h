#pragma once
// The research tab's controller: the data source of the common and the epic list, the
// filling of their rows and tier headers, the page switch and the refresh every 0.5 s while
// the tab shows. Made by the research controller at the tab's first opening and kept until
// the game scene goes.
//
// The common list walks the research ids in table order with a tier header before each
// tier; drawing (or refreshing) a header whose tier has enough researches done unlocks it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TableViewDataSource.h"
#include "game/core/OrderedMap.h"
#include "game/progression/ResearchController.h"

class ResearchItemRefs;
class ResearchRefs;
struct ResearchData;

class ResearchViewController : public engine::ui::ITableViewDataSource {
 public:
  using ModelTable = ResearchController::ModelTable;
  using TierTable = OrderedMap<int, int>;

  static constexpr float kCommonResearchRowHeight = 115.0f;
  static constexpr float kTierRowHeight = 35.0f;
  static constexpr float kRefreshSeconds = 0.5f;
  static constexpr int kEpicBaseBuildingResearch = 20;

  explicit ResearchViewController(ResearchController& research);
  ~ResearchViewController() override;

  void OpenHudUI(ModelTable& common, ModelTable& epic, TierTable& tiers, bool openEpicTab);
  void CommonTabSelected();
  void EpicTabSelected();
  // After a purchase: the bought row, and for common research the headers and every row.
  void UpgradeCommonResearchItem(const ResearchModel& model);
  void UpgradeEpicResearchItem(const ResearchModel& model);
  // No epic research below its maximum is affordable.
  bool isAllEpicResearchesDisabled() const;
  // Stops the refresh and closes the tab.
  void Close();
  // Both lists reload, scrolled to the top, when next shown.
  void MarkForReload();
  void RefreshAllCommonRows();
  void RefreshAllEpicRows();
  void StopButtonAnimation();

  // --- Data source ----------------------------------------------------------------------
  int RowCount(engine::ui::TableView& table) override;
  float RowHeight(engine::ui::TableView& table, int row) override;
  engine::ui::TableViewCell* CellForRow(engine::ui::TableView& table, int row) override;

  // --- Rules, on their own ---------------------------------------------------------------
  // Row index to research id, -1 for a tier header. A header goes before row 0 and wherever
  // the next id's tier differs from the current one, which it then becomes. An id the
  // table lacks ends the map there (logged).
  static std::vector<int> BuildCommonRowMap(const ModelTable& common, const TierTable& tiers);
  // The shown epic researches in table order; id 20 only, and always, with base building.
  static std::vector<int> BuildEpicRowMap(const ModelTable& epic, bool baseBuildingEnabled);
  // The gain of one level as its row shows it ("+5%", "+1/Sheep", "-5%" ...).
  static std::string GainLabel(const ResearchData& row);

  // --- State ----------------------------------------------------------------------------
  ModelTable* commonRearchesDict = nullptr;
  ModelTable* epicRearchesDict = nullptr;
  TierTable* commonResearchesUnlockTierDict = nullptr;
  std::vector<int> commonResearchRowToIDDict;
  std::vector<int> epicResearchRowToIDDict;
  std::map<int, engine::Handle<ResearchItemRefs>> commonResearchItemRefsDict;
  std::map<int, engine::Handle<ResearchItemRefs>> commonResearchTierItemRefsDict;
  std::map<int, engine::Handle<ResearchItemRefs>> epicResearchItemRefsDict;
  bool reloadCommonResearch = false;
  bool reloadEpicResearch = false;
  bool resetCommonResearchScroll = false;
  bool resetEpicResearchScroll = false;
  glm::vec2 normalHeaderButtonRect{0.0f};
  glm::vec2 selectedHeaderButtonRect{0.0f};
  engine::RoutineHandle refreshRoutine{};
  engine::Tween animateButtonSequence;
  bool initialized = false;
  int m_numCommonInstancesCreated = 1;
  int m_numEpicInstancesCreated = 1;
  engine::Handle<ResearchRefs> refs;

 private:
  engine::Routine RefreshRoutine(std::weak_ptr<int> life);
  void StopRefresh();
  bool IsCommonTable(const engine::ui::TableView& table) const;
  const ResearchModel* CommonModel(int id) const;
  const ResearchModel* EpicModel(int id) const;
  void FillCommonRow(ResearchItemRefs& cell, const ResearchModel& model, int row);
  void FillTierHeader(ResearchItemRefs& cell, int tier);
  void FillEpicRow(ResearchItemRefs& cell, const ResearchModel& model, int row);
  void FillCommonTexts(ResearchItemRefs& cell, const ResearchModel& model, bool epic);
  void ShowBuyButton(ResearchItemRefs& cell, bool show);
  void SetCommonButtonState(ResearchItemRefs& cell, bool active);
  void SetEpicButtonState(ResearchItemRefs& cell, bool active);
  bool TierUnlocked(int tier) const;
  double Cash() const;
  double GoldenWool() const;
  static void Record(std::map<int, engine::Handle<ResearchItemRefs>>& cells, int key, ResearchItemRefs& cell);
  void StartButtonAnimation(ResearchItemRefs& cell);
  void ShowPage(bool epic);

  ResearchController& research_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
