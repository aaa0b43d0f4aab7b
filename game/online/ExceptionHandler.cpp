/*
 * Turns logged exceptions into an error dialog for as long as the component lives. Awake registers
 * a log hook, the hook passes each exception to HandleException on the main thread, and OnDestroy
 * takes the hook out again.
 */
#include "game/online/ExceptionHandler.h"

#include <exception>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/objects/Object.h"
#include "game/core/GameController.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoMessageType.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"

void ExceptionHandler::Awake() {
  engine::Handle<ExceptionHandler> self(this);
  const std::thread::id main = std::this_thread::get_id();
  // The hook and the posted call hold a handle instead of `this`, since either may run once the
  // component is gone; Get() then gives null. The thread that runs Awake counts as the main one.
  hookId_ = engine::Log::AddHook([self, main](engine::LogType type, const std::string& message, const std::string& stack) {
    if (type != engine::LogType::Exception) return;
    if (std::this_thread::get_id() == main) {
      if (ExceptionHandler* hook = self.Get()) hook->HandleException(message, stack, type);
      return;
    }
    // The dialog belongs to the main thread.
    engine::MainThread::Post([self, type, message, stack] {
      if (ExceptionHandler* hook = self.Get()) hook->HandleException(message, stack, type);
    });
  });
}

void ExceptionHandler::OnDestroy() {
  if (hookId_ != 0) engine::Log::RemoveHook(hookId_);
  hookId_ = 0;
}

// Example: a trace "a\r\nb\nc" becomes "a<=b<=c", as the "\r" of a pair is skipped and its "\n"
// writes the mark.
std::string ExceptionHandler::DialogText(std::string_view condition, std::string_view stackTrace) {
  std::string text(condition);
  text += '\n';
  for (std::size_t i = 0; i < stackTrace.size(); ++i) {
    const char c = stackTrace[i];
    if (c == '\r' && i + 1 < stackTrace.size() && stackTrace[i + 1] == '\n') continue;  // one break
    if (c == '\n' || c == '\r') {
      text += "<=";
    } else {
      text += c;
    }
  }
  return text;
}

void ExceptionHandler::HandleException(const std::string& condition, const std::string& stackTrace,
                                       engine::LogType type) {
  if (type != engine::LogType::Exception) return;
  // Nothing may escape into the logging call. A failure is logged as a warning, which the hook
  // ignores, so it cannot start another dialog.
  try {
    InfoController* dialogs =
        GameController::HasSharedInstance() ? GameController::SharedInstance().infoController.Get() : nullptr;
    if (!dialogs) return;
    const std::string title = Language::Instance()->GetText(LanguageConstants::Error) + "!";
    dialogs->ShowDialog(title, DialogText(condition, stackTrace), InfoMessageType::Exception);
  } catch (const std::exception& e) {
    engine::Log::Warningf("ExceptionHandler: the dialog could not be shown: {}", e.what());
  } catch (...) {
    engine::Log::Warning("ExceptionHandler: the dialog could not be shown");
  }
}
