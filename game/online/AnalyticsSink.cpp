#include "game/online/AnalyticsSink.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

void JsonlAnalyticsSink::Record(AnalyticsEvent event) {
  engine::Json line = engine::Json::object();
  line["sink"] = event.sink;
  line["name"] = event.name;
  line["params"] = event.params.is_object() ? event.params : engine::Json::object();
  line["utc"] = event.utc;
  // Bad UTF-8 in a name must not throw out of an analytics call.
  pending_.push_back(line.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
}

void JsonlAnalyticsSink::Flush() {
  if (pending_.empty()) return;
  std::string text;
  for (const auto& line : pending_) text += line + "\n";
  pending_.clear();
  const auto path = engine::Paths::DataFolder() / "analytics.jsonl";
  try {
    // An append: the earlier lines stay whatever happens to this one.
    engine::Files::Current().AppendText(path, text);
  } catch (const std::exception& e) {
    if (!warned_) {
      warned_ = true;
      engine::Log::Warningf("Analytics lines dropped: {}", e.what());
    }
  }
}
