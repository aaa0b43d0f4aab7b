#pragma once
// Where analytics events end up. Both services (the engine's analytics and Firebase) are
// stand-ins on the desktop: each event becomes one record, tagged with the service's name.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace engine {
class AppendFile;
class Files;
}

struct AnalyticsEvent {
  std::string sink;     // "engine" or "firebase"
  std::string name;
  engine::Json params;  // an object; engine params keep numbers, Firebase params are texts
  std::string utc;      // ISO 8601, e.g. "2026-12-27T18:05:00.123Z"
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Record(AnalyticsEvent event) = 0;
  // Hands on what was recorded since the last flush (frame end).
  virtual void Flush() {}
  // Flushes, then lets go of what the sink holds open (pause, quit).
  virtual void Close() { Flush(); }
};

// Appends one JSON object a line to "analytics.jsonl" in the data folder, at each flush.
// The file is kept open from the first flush with lines until Close (pause, quit), a change
// of the data folder or of the files (seen at the next flush), or a failed write; the next
// flush opens it again.
// The file stays within kRotateBytes: a flush that would take it past that first moves it to
// "analytics.jsonl.1" (replacing the one before), so the two hold the latest 2 MiB at most.
// A failed write logs one warning for the run and drops the lines: analytics must never
// stall or break the game.
class JsonlAnalyticsSink : public AnalyticsSink {
 public:
  static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;

  JsonlAnalyticsSink();
  ~JsonlAnalyticsSink() override;

  void Record(AnalyticsEvent event) override;
  void Flush() override;
  void Close() override;
  std::size_t PendingLines() const { return pending_.size(); }
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::vector<std::string> pending_;
  bool warned_ = false;
  std::unique_ptr<engine::AppendFile> file_;
  // The file's size as this sink left it, so a flush only appends; read again on the first
  // flush, after a failure, and when the data folder or the files change.
  std::optional<std::uintmax_t> size_;
  std::filesystem::path sizePath_;
  const engine::Files* sizeFiles_ = nullptr;
};

// Keeps every event in memory, for tests.
class RecordingAnalyticsSink : public AnalyticsSink {
 public:
  void Record(AnalyticsEvent event) override { events.push_back(std::move(event)); }
  void Flush() override { ++flushes; }
  std::vector<AnalyticsEvent> events;
  int flushes = 0;
};
