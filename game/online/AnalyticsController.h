#pragma once
// Stand-in for the analytics facade: until it lands, each call is only recorded, in
// order, so callers and tests can see what would have been sent.

#include <string>
#include <vector>

class AnalyticsController {
 public:
  // A button click (every button with a click sound reports one).
  static void SendClicksAnalytics();

  // The operations called since start-up or the last clear, oldest first, by name.
  static const std::vector<std::string>& RecordedCalls();
  static void ClearRecordedCalls();
};
