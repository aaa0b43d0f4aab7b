#pragma once
// One error report on its way to the queue.

#include <string>

struct AnalyticsObject {
  std::string requestString;  // the queue's address
  std::string logString;      // the report text
  std::string type;           // "Client Error", "Client Assert" or "Client Exception"
};
