#pragma once
// The newspaper. Stand-in: only the news frequency table, filled by the data-table loader.

#include "game/core/StandInCalls.h"
#include <memory>

#include "game/core/NewsFrequencyData.h"
#include "game/core/OrderedMap.h"

class NewsController {
 public:
  NewsController() = default;
  // Behaviour that comes with the feature; until then these calls are recorded.
  void CreateNewsPackage() { StandInCalls::Record("NewsController.CreateNewsPackage"); }

  // By newsNumber; a repeated number throws DuplicateKeyError.
  void SetNewsFrequencyData(std::shared_ptr<NewsFrequencyData> data);

  OrderedMap<int, std::shared_ptr<NewsFrequencyData>> newsFrequencyData;
};
