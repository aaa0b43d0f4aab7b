#include "game/online/AnalyticsController.h"

namespace {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

}  // namespace

void AnalyticsController::SendClicksAnalytics() { Calls().emplace_back("SendClicksAnalytics"); }

const std::vector<std::string>& AnalyticsController::RecordedCalls() { return Calls(); }

void AnalyticsController::ClearRecordedCalls() { Calls().clear(); }
