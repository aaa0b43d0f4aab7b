#pragma once
// The cabinet building's shelves: one shelf per wool level with trophies earned there, in
// level order, each holding that level's trophy count.

#include <vector>

#include "game/progression/TrophyCabnetController.h"

struct TrophyCabnetShelf {
  int woolLevel = 1;
  int trophies = 0;
  bool operator==(const TrophyCabnetShelf&) const = default;
};

class TrophyCabnetModel {
 public:
  // The shelves of a trophy record; levels without a trophy get none.
  static TrophyCabnetModel FromRecord(const TrophyCabnetController::Record& record) {
    TrophyCabnetModel model;
    for (int level = 1; level <= TrophyCabnetController::kLevelCount; ++level) {
      const TrophyCabnetController::Record::const_iterator it = record.find("Level" + std::to_string(level));
      const int count = it == record.end() ? 0 : std::atoi(it->second.c_str());
      if (count > 0) model.shelves.push_back({level, count});
    }
    return model;
  }

  std::vector<TrophyCabnetShelf> shelves;
};
