#include "app/GameReport.h"

#include <string>

#include "engine/notify/LocalNotifications.h"

namespace app {

// "notifications": the reminders scheduled (by fire time, then id), what fell due in this run
// and how it went, and how often all were cancelled.
void AppendNotificationFigures(nlohmann::ordered_json& report) {
  const engine::LocalNotifications& service = engine::LocalNotifications::Current();
  nlohmann::ordered_json scheduled = nlohmann::ordered_json::array();
  for (const auto& n : service.Scheduled())
    scheduled.push_back({{"id", n.id}, {"at", engine::LocalNotifications::IsoUtc(n.fireTime)}});
  nlohmann::ordered_json delivered = nlohmann::ordered_json::array();
  for (const auto& d : service.Deliveries())
    delivered.push_back({{"id", d.id}, {"how", std::string(engine::OutcomeName(d.how))}});
  nlohmann::ordered_json figures;
  figures["scheduled"] = std::move(scheduled);
  figures["delivered"] = std::move(delivered);
  figures["cancels"] = service.CancelCount();
  report["notifications"] = std::move(figures);
}

}  // namespace app
