#pragma once
// The trophy cabinet's panel: a table with one row per wool level showing the trophies
// earned there, the way to the next one and its reward. Owned by the cabinet, made when the
// cabinet tab first opens; the cabinet's refresh reloads the table every second while the
// panel is open.
//
// Each row's look is worked out by CellFor from the figures alone; the cell only applies it.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/objects/Object.h"
#include "engine/ui/TableViewDataSource.h"
#include "game/core/GameMetaData.h"

class LevelProgressionController;
class TrophyCabnetController;
class TrophyCabnetItemRefs;
class TrophyCabnetRefs;

// What a row is drawn from.
struct TrophyCabnetCellFigures {
  int level = 1;            // the row's wool level
  int trophies = 0;         // trophies earned there (the record's count)
  int currentLevel = 1;     // the level the cabinet's figures belong to
  int woolLevel = 1;        // the wool level in force
  double currentSheep = 0;  // the cabinet's latest count, for the current level
  double currentGoal = 1;   // the cabinet's current goal
  double prevSheep = 0;     // the count reached at the current level before the last reset
  double bestSheep = 0;     // the best count stored for the row's level
  std::vector<int> goals;   // the goal of each tier, in tier order
  bool discovered = false;  // the row's wool level was discovered
};

// How a row looks.
struct TrophyCabnetCell {
  bool current = false;             // the frame of the current level shows
  float slider = 0, prevSlider = 0; // the progress bars, 0..1
  bool completed = false;           // every tier earned: the completed text instead of a goal
  double goalCount = 0, goalTarget = 0;
  bool sheepShown = false;          // the sheep icon beside the goal
  bool earnedShown = true;          // the last trophy earned (or its silhouette) shows
  bool earnedSilhouette = false;    // nothing earned yet: the earned trophy is a black shape
  int earnedTrophy = 0;             // the sprite index of the earned trophy
  int nextTrophy = 0;               // the sprite index of the next trophy (the last when all are earned)
  bool spiritWool = false;          // the reward is spirit wool (else golden wool)
  bool bright = false;              // the wool picture in full colour; dark and "Undiscovered" otherwise
  int rewardTier = 0;               // the tier whose reward the row shows
  double reward = 0;
  engine::Color32 background{};
};

class TrophyCabnetViewController : public engine::ui::ITableViewDataSource {
 public:
  static constexpr float kRowHeight = 100.0f;
  static constexpr engine::Color32 kEvenRow{236, 206, 115, 255};
  static constexpr engine::Color32 kOddRow{248, 222, 144, 255};
  static constexpr engine::Color32 kDarkWool{0, 0, 0, 160};

  TrophyCabnetViewController() = default;
  TrophyCabnetViewController(const TrophyCabnetViewController&) = delete;
  TrophyCabnetViewController& operator=(const TrophyCabnetViewController&) = delete;
  // The table forgets this source: the panel outlives the cabinet at a reload.
  ~TrophyCabnetViewController() override;

  // The look of a row of the table from its figures and its level's table row.
  static TrophyCabnetCell CellFor(const TrophyCabnetData& row, const TrophyCabnetCellFigures& figures);

  // Opens the panel on the cabinet tab's page with the reward rows.
  void OpenHudUI(const GameMetaData::Table<TrophyCabnetData>* rewards);
  void Initialize();
  // Reloads the table when the panel and the cabinet are known.
  void ReloadTabData();
  // The figures of a level's row, as the cabinet and the store hold them now.
  TrophyCabnetCellFigures FiguresFor(int level) const;
  // Colours the strip's wool pictures by what each level holds (not called by the game).
  void InitializeWoolImages();

  int RowCount(engine::ui::TableView& table) override;
  float RowHeight(engine::ui::TableView& table, int row) override;
  engine::ui::TableViewCell* CellForRow(engine::ui::TableView& table, int row) override;

  const GameMetaData::Table<TrophyCabnetData>* trophyCabnetDict = nullptr;
  engine::Handle<TrophyCabnetRefs> trophyCabnetRefs;
  TrophyCabnetController* trophyCabnetController = nullptr;
  LevelProgressionController* maxSceneWool = nullptr;

 private:
  void Fill(TrophyCabnetItemRefs& cell, int level);
  int cellsMade_ = 0;
};
