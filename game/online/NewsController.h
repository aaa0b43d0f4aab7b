#pragma once
// The newspaper's schedule. Each wool level has its own series of numbered news items; an
// item becomes due when the level's progress (the farm value as a percentage of the next
// level's unlock value) reaches its row of the frequency table, and it arrives as a news
// bubble. Every 20 seconds the loop looks for the next item of the current level; at most
// one news bubble waits at a time, and a level's series goes on where it stopped whenever
// that level is current again.
//
// The table's numbers run from 1; a number the table lacks ends that level's series (the
// rows after a gap are never reached).

#include <memory>
#include <set>
#include <string>

#include "engine/objects/Routine.h"
#include "game/core/NewsFrequencyData.h"
#include "game/core/OrderedMap.h"

class NewsController {
 public:
  static constexpr float kNewsDelay = 20.0f;

  NewsController() = default;
  NewsController(const NewsController&) = delete;
  NewsController& operator=(const NewsController&) = delete;

  // By newsNumber; a repeated number throws DuplicateKeyError.
  void SetNewsFrequencyData(std::shared_ptr<NewsFrequencyData> data);

  // Starts the news loop on the world's runner of timed routines; once per controller.
  void CreateNewsPackage();
  // One look of the loop: lists the bubble of the next news item of the current level when
  // it is due and no news bubble is listed, and moves the level's counter on. True when it
  // listed one.
  bool CheckNews();

  // The next news number of a wool level as stored (1 when nothing is stored yet).
  static int StoredNewsCount(int woolLevel);
  static std::string NewsCountKey(int woolLevel);

  OrderedMap<int, std::shared_ptr<NewsFrequencyData>> newsFrequencyData;
  int currentNewsCount = 1;

 private:
  static engine::Routine SpawnNewsPackage(NewsController* self, std::weak_ptr<const bool> alive, float delay);

  bool started = false;
  std::set<std::pair<int, int>> reportedGaps;  // (level, number) already logged
  // Expires with the controller, so a loop outliving it (a reload) ends.
  std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
};
