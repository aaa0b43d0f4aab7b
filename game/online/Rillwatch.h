#pragma once
// Error reports to the back end's error-report address. Stand-in until the online services
// land: it records each report (log type and text) in memory and sends nothing. Never
// fails to the caller.

#include <string>
#include <vector>

#include "engine/core/Log.h"

class Rillwatch {
 public:
  Rillwatch() = delete;

  struct SentReport {
    engine::LogType type;
    std::string text;
  };

  static void doSendAnalytic(engine::LogType type, const std::string& text);

  // The reports so far, oldest first (tests).
  static std::vector<SentReport> SentReports();
  static void ClearSentReports();
};
