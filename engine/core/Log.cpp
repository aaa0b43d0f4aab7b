/*
 * Sends each log message to stderr and then to the registered hooks. The public logging calls all
 * end in Write, which echoes and copies the hook list under one mutex, then runs the copies
 * unlocked. Errors and caught exceptions also carry a stack text taken on the calling thread.
 */
#include "engine/core/Log.h"

#include <execinfo.h>

#include <cstdio>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;  // hooks may be added while another thread logs
  std::vector<std::pair<Log::HookId, Log::Hook>> hooks;
  Log::HookId nextId = 1;
  bool echo = true;
#ifdef NDEBUG
  bool debugBuild = false;
#else
  bool debugBuild = true;
#endif
};
LogState& State() {
  // Built on first use, so code that logs during static initialisation finds it ready.
  static LogState state;
  return state;
}
// A hook that logs must not recurse into the hooks; other threads still reach them.
thread_local bool tInHook = false;
}  // namespace

std::string_view LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

void Log::Info(std::string_view message) { Write(LogType::Log, message, {}); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message, {}); }
// Skipping 2 frames drops StackText itself (frame 0) and this function (frame 1), so the text
// starts at the caller.
void Log::Error(std::string_view message) { Write(LogType::Error, message, StackText(2)); }

void Log::Exception(const std::exception& e) {
  Write(LogType::Exception, fmt::format("{}: {}", typeid(e).name(), e.what()), StackText(2));
}
void Log::Exception(std::string_view message, std::string_view stack) {
  Write(LogType::Exception, message, stack);
}

void Log::CurrentException() {
  try {
    // Rethrows to recover the exception's type; with no exception being handled this ends in
    // std::terminate.
    throw;
  } catch (const std::exception& e) {
    Exception(e);
  } catch (...) {
    Write(LogType::Exception, "unknown exception", StackText(2));
  }
}

Log::HookId Log::AddHook(Hook hook) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  HookId id = s.nextId++;
  s.hooks.emplace_back(id, std::move(hook));
  return id;
}

void Log::RemoveHook(HookId id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.hooks, [id](const auto& h) { return h.first == id; });
}

void Log::ClearHooks() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.hooks.clear();
}

bool Log::IsDebugBuild() { return State().debugBuild; }
void Log::SetDebugBuild(bool on) { State().debugBuild = on; }
void Log::SetEcho(bool on) { State().echo = on; }

std::string Log::StackText(int skipFrames) {
  void* frames[48];
  int count = backtrace(frames, 48);
  char** symbols = backtrace_symbols(frames, count);
  std::string text;
  for (int i = skipFrames; i < count; ++i) {
    text += symbols ? symbols[i] : "?";
    // If symbol lookup fails, each frame still gets a "?" line, which keeps the depth visible.
    text += '\n';
  }
  // backtrace_symbols returns one malloc'ed block, so the single strings are not freed.
  std::free(symbols);
  return text;
}

void Log::Write(LogType type, std::string_view message, std::string_view stack) {
  auto& s = State();
  std::vector<Hook> hooks;
  {
    std::lock_guard lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type).data(), int(message.size()), message.data());
    // A message logged from inside a hook is still echoed, but goes no further.
    if (tInHook) return;
    hooks.reserve(s.hooks.size());
    // Copies let a hook add or remove hooks without deadlocking on the mutex; one removed
    // meanwhile may still get this message.
    for (auto& [id, hook] : s.hooks) hooks.push_back(hook);
  }
  tInHook = true;
  std::string msg(message), st(stack);
  for (auto& hook : hooks) {
    try {
      hook(type, msg, st);
    } catch (...) {
      // A failing hook must not take the log down with it.
    }
  }
  tInHook = false;
}

}  // namespace engine
