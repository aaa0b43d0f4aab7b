#include "game/online/NewsController.h"

#include <stdexcept>

void NewsController::SetNewsFrequencyData(std::shared_ptr<NewsFrequencyData> data) {
  if (!data) throw std::invalid_argument("a news frequency row must not be null");
  const int number = data->newsNumber;
  newsFrequencyData.Add(number, std::move(data));
}
