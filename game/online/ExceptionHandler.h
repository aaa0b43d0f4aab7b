#pragma once
// A second, plainer log hook: each exception shows its message and stack trace under the
// localised error title. It lives with the scene that holds it.

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/objects/Component.h"

class ExceptionHandler : public engine::Component {
 public:
  // Exceptions only: warnings would be shown in the engine's editor, which this engine does
  // not have. Nothing is shown while the registry or its dialog controller does not exist.
  void HandleException(const std::string& condition, const std::string& stackTrace, engine::LogType type);
  // The condition, a line break, and the stack trace with each line break written "<=".
  static std::string DialogText(std::string_view condition, std::string_view stackTrace);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Log::HookId hookId_ = 0;
};
