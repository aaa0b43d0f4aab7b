#pragma once
// Client error reports to the error-report queue. Until the back-end transport exists
// every report is kept in memory, in order, so callers and tests can see what was sent.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

class Rillwatch {
 public:
  struct Report {
    engine::LogType type;
    std::string kind;  // "Client Error" or "Client Exception"
    std::string text;
  };

  // One report: kind "Client Error" for an error, "Client Exception" for every other log
  // type (the engine's log has no assert type, so "Client Assert" is never sent). Never
  // fails to the caller.
  static void doSendAnalytic(engine::LogType type, std::string_view text) noexcept;

  static std::string_view KindOf(engine::LogType type);

  // Every report since start-up or the last clear, oldest first.
  static std::vector<Report> SentReports();
  static void ClearSentReports();
};
