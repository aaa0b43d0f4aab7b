#include "game/online/Rillwatch.h"

#include <mutex>

namespace {

struct Sent {
  std::mutex mutex;  // reports may come from the log hook on another thread
  std::vector<Rillwatch::Report> reports;
};

Sent& SentSlot() {
  static Sent sent;
  return sent;
}

}  // namespace

std::string_view Rillwatch::KindOf(engine::LogType type) {
  return type == engine::LogType::Error ? "Client Error" : "Client Exception";
}

void Rillwatch::doSendAnalytic(engine::LogType type, std::string_view text) noexcept {
  try {
    auto& sent = SentSlot();
    std::lock_guard lock(sent.mutex);
    sent.reports.push_back({type, std::string(KindOf(type)), std::string(text)});
  } catch (...) {
    // A report that cannot be kept is dropped, as one that cannot be delivered would be.
  }
}

std::vector<Rillwatch::Report> Rillwatch::SentReports() {
  auto& sent = SentSlot();
  std::lock_guard lock(sent.mutex);
  return sent.reports;
}

void Rillwatch::ClearSentReports() {
  auto& sent = SentSlot();
  std::lock_guard lock(sent.mutex);
  sent.reports.clear();
}
