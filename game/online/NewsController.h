#pragma once
// The newspaper. Stand-in: only the news frequency table, filled by the data-table loader.

#include <memory>

#include "game/core/NewsFrequencyData.h"
#include "game/core/OrderedMap.h"

class NewsController {
 public:
  NewsController() = default;

  // By newsNumber; a repeated number throws DuplicateKeyError.
  void SetNewsFrequencyData(std::shared_ptr<NewsFrequencyData> data);

  OrderedMap<int, std::shared_ptr<NewsFrequencyData>> newsFrequencyData;
};
