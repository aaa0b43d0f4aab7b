#include "game/online/Rillwatch.h"

namespace {

std::vector<Rillwatch::SentReport>& Reports() {
  static std::vector<Rillwatch::SentReport> reports;
  return reports;
}

}  // namespace

void Rillwatch::doSendAnalytic(engine::LogType type, const std::string& text) {
  try {
    Reports().push_back({type, text});
  } catch (...) {
    // A report must never fail its caller.
  }
}

std::vector<Rillwatch::SentReport> Rillwatch::SentReports() { return Reports(); }
void Rillwatch::ClearSentReports() { Reports().clear(); }
