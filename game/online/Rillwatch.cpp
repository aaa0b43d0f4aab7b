/*
 * Turns logged exceptions into reports and dialogs, and posts other features' reports through the
 * same static path. Awake sets the shared handles and the main thread's id and then adds the log
 * hook; OnDestroy removes the hook and clears the handles. Work from other threads is posted to
 * the main thread, while the list of kept reports has its own mutex and can be used from any
 * thread.
 */
#include "game/online/Rillwatch.h"

#include <deque>
#include <exception>
#include <mutex>

#include <fmt/format.h>

#include "engine/core/MainThread.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "game/core/GameController.h"
#include "game/online/CVAnalyticsRequestDelegate.h"
#include "game/online/ServerController.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoMessageType.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"

namespace {

constexpr std::size_t kKeptReports = 256;

struct Sent {
  std::mutex mutex;  // reports may come from other threads
  std::deque<Rillwatch::Report> reports;
};

Sent& SentSlot() {
  // Made on first use, which the language guarantees to be thread-safe, so a report may come
  // before any hook exists.
  static Sent sent;
  return sent;
}

void Keep(engine::LogType type, std::string_view text) {
  auto& sent = SentSlot();
  std::lock_guard lock(sent.mutex);
  sent.reports.push_back({type, std::string(Rillwatch::KindOf(type)), std::string(text)});
  // The 257th report pushes out the first, so memory stays bounded however many are sent.
  if (sent.reports.size() > kKeptReports) sent.reports.pop_front();
}

}  // namespace

Rillwatch* Rillwatch::Instance() {
  // The search is repeated at each call for as long as none is found.
  if (!instance) instance = engine::Engine::Instance().FindObjectOfType<Rillwatch>(true);
  return instance.Get();
}

Rillwatch* Rillwatch::EnsureCreated() {
  if (Rillwatch* existing = Instance()) return existing;
  engine::GameObject* object = engine::GameObject::Create("Rillwatch");
  // The transport first: the hook takes it when it wakes.
  object->AddComponent<CVAnalyticsRequestDelegate>();
  return object->AddComponent<Rillwatch>();
}

void Rillwatch::Awake() {
  if (Rillwatch* other = instance.Get(); other && other != this) {
    // One hook per run: a second would report and ask for the dialog twice.
    engine::Destroy(this);
    // Leaves before a hook is added, so the duplicate's hookId_ stays 0 and its OnDestroy has
    // nothing to remove.
    return;
  }
  instance = this;
  mainThread = std::this_thread::get_id();
  engine::DontDestroyOnLoad(gameObject());
  analyticsDelegate = GetComponent<CVAnalyticsRequestDelegate>();
  // The hook holds a handle and not the bare pointer, because a posted entry may run after this
  // component is destroyed.
  engine::Handle<Rillwatch> self(this);
  hookId_ = engine::Log::AddHook([self](engine::LogType type, const std::string& message, const std::string& stack) {
    // HandleLog and the dialog code write Info and Warning entries themselves; this test keeps
    // those from coming back in.
    if (type != engine::LogType::Exception) return;
    if (std::this_thread::get_id() == mainThread.load()) {
      if (Rillwatch* hook = self.Get()) hook->HandleLog(message, stack, type);
      return;
    }
    // The strings are captured by copy, as the references are only good during the hook's call.
    engine::MainThread::Post([self, type, message, stack] {
      if (Rillwatch* hook = self.Get()) hook->HandleLog(message, stack, type);
    });
  });
}

void Rillwatch::OnDestroy() {
  if (hookId_ != 0) engine::Log::RemoveHook(hookId_);
  hookId_ = 0;
  // The handle may already be empty while this object is being destroyed, hence the second test. A
  // duplicate fails both as long as the real hook lives, and leaves the shared handles alone.
  if (instance.Get() == this || !instance) {
    instance = nullptr;
    analyticsDelegate = nullptr;
  }
}

std::string_view Rillwatch::KindOf(engine::LogType type) {
  return type == engine::LogType::Error ? "Client Error" : "Client Exception";
}

void Rillwatch::doSendAnalytic(engine::LogType type, std::string_view text) noexcept {
  try {
    // Kept before any test of thread or transport, so SentReports also lists reports that were
    // never posted.
    Keep(type, text);
    const std::thread::id main = mainThread.load();
    if (main == std::thread::id()) return;  // no hook was ever made, so no transport
    if (std::this_thread::get_id() != main) {
      // The text is copied because the view may not outlive this call. The transport is looked up
      // when the task runs, as it may be gone by then.
      engine::MainThread::Post([type, report = std::string(text)] {
        if (auto* transport = analyticsDelegate.Get())
          transport->SendPostRequest(ServerController::SharedInstance().RillwatchURL(), KindOf(type), report, false);
      });
      return;
    }
    if (auto* transport = analyticsDelegate.Get())
      transport->SendPostRequest(ServerController::SharedInstance().RillwatchURL(), KindOf(type), text, false);
  } catch (...) {
    // A report that cannot be sent is dropped, as one that cannot be delivered is.
  }
}

void Rillwatch::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
  if (type != engine::LogType::Exception) return;
  // Returns before gameStateIsSafe is touched, so a sign-in exception does not use up the run's
  // one report.
  if (logString.find(kNotSignedInText) != std::string::npos) {
    // The back-end library used before the sign-in: not the game's fault, not worth a
    // report or the player's attention.
    engine::Log::Info("playfab exception");
    return;
  }
  const std::string report = fmt::format("Stack Trace: {0}, {1}", logString, stackTrace);
  if (gameStateIsSafe) doSendAnalytic(engine::LogType::Exception, report);
  gameStateIsSafe = false;
  ShowExceptionDialog(logString);
}

std::string Rillwatch::ExceptionDialogText(std::string_view logString) {
  // The disk-full message is a fixed text and needs no Language lookup; every other exception gets
  // the same translated text.
  if (logString.find(kDiskFullText) != std::string_view::npos) return std::string(kDiskFullMessage);
  return Language::Instance()->GetText(LanguageConstants::ExceptionInfo);
}

void Rillwatch::ShowExceptionDialog(std::string_view logString) {
  try {
    InfoController* dialogs =
        GameController::HasSharedInstance() ? GameController::SharedInstance().infoController.Get() : nullptr;
    if (!dialogs) {
      engine::Log::Info("No UI dialog");
      return;
    }
    dialogs->ShowDialog("", ExceptionDialogText(logString), InfoMessageType::Exception);
  } catch (const std::exception& e) {
    // Logged as a warning on purpose: an exception entry would reach HandleLog again and ask for
    // another dialog, which could fail the same way without end.
    engine::Log::Warningf("Rillwatch: the exception dialog could not be shown: {}", e.what());
  } catch (...) {
    engine::Log::Warning("Rillwatch: the exception dialog could not be shown");
  }
}

std::vector<Rillwatch::Report> Rillwatch::SentReports() {
  auto& sent = SentSlot();
  std::lock_guard lock(sent.mutex);
  // The copy is made while the lock is held, so the caller's list stays whole when other threads
  // add reports.
  return {sent.reports.begin(), sent.reports.end()};
}

void Rillwatch::ClearSentReports() {
  auto& sent = SentSlot();
  std::lock_guard lock(sent.mutex);
  sent.reports.clear();
}
