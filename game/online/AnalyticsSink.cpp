#include "game/online/AnalyticsSink.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

JsonlAnalyticsSink::JsonlAnalyticsSink() = default;
JsonlAnalyticsSink::~JsonlAnalyticsSink() = default;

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
  engine::Files& files = engine::Files::Current();
  const auto path = engine::Paths::DataFolder() / "analytics.jsonl";
  try {
    if (!size_ || sizePath_ != path || sizeFiles_ != &files) {
      // Another folder or other files: the file held open is not the one to write.
      file_.reset();
      // Once a run: the lines of earlier runs count towards the limit too.
      size_ = files.TryReadBytes(path).value_or(engine::Bytes()).size();
      sizePath_ = path;
      sizeFiles_ = &files;
    }
    if (*size_ > 0 && *size_ + text.size() > kRotateBytes) {
      // A copy, then the delete: a crash between them leaves both, and the next flush
      // copies again, so no line is lost that the limit keeps.
      auto previous = path;
      previous += ".1";
      file_.reset();
      files.Copy(path, previous);
      files.Delete(path);
      size_ = 0;
    }
    // An append: the earlier lines stay whatever happens to this one.
    if (!file_) file_ = files.OpenForAppend(path);
    file_->Append(text);
    *size_ += text.size();
  } catch (const std::exception& e) {
    // A failed append may have left part of its text; the next flush opens the file afresh.
    file_.reset();
    size_.reset();
    if (!warned_) {
      warned_ = true;
      engine::Log::Warningf("Analytics lines dropped: {}", e.what());
    }
  }
}

void JsonlAnalyticsSink::Close() {
  Flush();
  file_.reset();
}
