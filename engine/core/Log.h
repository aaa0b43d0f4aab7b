#pragma once
// The engine log: messages, warnings, errors and exceptions, and the hooks that
// watch them (error reports, the in-game exception dialog).

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

std::string_view LogTypeName(LogType type);

class Log {
 public:
  // (type, message, stack text)
  using Hook = std::function<void(LogType, const std::string&, const std::string&)>;
  using HookId = int;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // An exception that reached the engine; the stack text is taken where it is caught.
  static void Exception(const std::exception& e);
  static void Exception(std::string_view message, std::string_view stack);
  // Logs the exception currently being handled (call inside a catch block).
  static void CurrentException();

  static HookId AddHook(Hook hook);
  static void RemoveHook(HookId id);
  static void ClearHooks();

  // Debug-only log lines are written only when this is on (development builds).
  static bool IsDebugBuild();
  static void SetDebugBuild(bool on);

  // Console echo (stderr); the headless runner and tests may turn it off.
  static void SetEcho(bool on);

  // A text of the calling thread's stack, one frame a line.
  static std::string StackText(int skipFrames = 1);

  template <class... T>
  static void Infof(fmt::format_string<T...> f, T&&... args) {
    Info(fmt::format(f, std::forward<T>(args)...));
  }
  template <class... T>
  static void Warningf(fmt::format_string<T...> f, T&&... args) {
    Warning(fmt::format(f, std::forward<T>(args)...));
  }
  template <class... T>
  static void Errorf(fmt::format_string<T...> f, T&&... args) {
    Error(fmt::format(f, std::forward<T>(args)...));
  }

 private:
  static void Write(LogType type, std::string_view message, std::string_view stack);
};

}  // namespace engine
