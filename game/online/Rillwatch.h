#pragma once
// The error-report hook. It watches the engine's log: the first exception of a run becomes
// an error report to the queue, and every exception shows the exception dialog. Other
// features send their own reports through doSendAnalytic. The hook's object (with its
// transport, CVAnalyticsRequestDelegate) stays across scene loads.

#include <atomic>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class CVAnalyticsRequestDelegate;

class Rillwatch : public engine::Component {
 public:
  struct Report {
    engine::LogType type;
    std::string kind;  // "Client Error" or "Client Exception"
    std::string text;
  };

  static constexpr std::string_view kNotSignedInText = "Must be logged in to call this method";
  static constexpr std::string_view kDiskFullText = "IOException: Disk full";
  static constexpr std::string_view kDiskFullMessage = "Disk full. Please free up some disk space and try again";

  // The hook in the loaded scenes (searched on first use); null when there is none.
  static Rillwatch* Instance();
  // The hook, made on a new object "Rillwatch" with its transport when the scenes have none.
  static Rillwatch* EnsureCreated();

  // One report to the back-end client's queue address: kind "Client Error" for an error,
  // "Client Exception" for every other log type (the engine's log has no assert type, so
  // "Client Assert" is never sent). Dropped when no hook with its transport exists or no
  // address is set. Never fails to the caller; from another thread it is handed to the
  // main thread.
  static void doSendAnalytic(engine::LogType type, std::string_view text) noexcept;
  static std::string_view KindOf(engine::LogType type);

  // The log hook: exceptions only. The first one is reported; each shows the dialog.
  void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
  // The exception dialog's text for a log text.
  static std::string ExceptionDialogText(std::string_view logString);

  // Every report asked for since start-up or the last clear, oldest first, whether or not
  // a transport posted it (the last 256 are kept).
  static std::vector<Report> SentReports();
  static void ClearSentReports();

  // Cleared by the first reported exception and never set again: one report per run.
  bool gameStateIsSafe = true;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void ShowExceptionDialog(std::string_view logString);

  static inline engine::Handle<Rillwatch> instance;
  static inline engine::Handle<CVAnalyticsRequestDelegate> analyticsDelegate;
  // The thread the hook was made on, which runs the game; reports and log entries from
  // other threads are handed to it.
  static inline std::atomic<std::thread::id> mainThread{};
  engine::Log::HookId hookId_ = 0;
};
