#pragma once
// The kinds of message dialog: they set the dialog's icon colour, its single button's text
// and whether closing it quits the application.

#include <cstdint>
#include <string_view>

enum class InfoMessageType : std::int32_t {
  NONE,       // icon unchanged, "OK", closes
  Exception,  // dark red, "Quit", quits
  Error,      // dark red, "Quit", closes
  Warning,    // dark yellow, "OK", closes
  Log,        // icon unchanged, "OK", closes
  Quit,       // icon unchanged, "OK", quits
};

inline std::string_view InfoMessageTypeName(InfoMessageType type) {
  switch (type) {
    case InfoMessageType::NONE: return "NONE";
    case InfoMessageType::Exception: return "Exception";
    case InfoMessageType::Error: return "Error";
    case InfoMessageType::Warning: return "Warning";
    case InfoMessageType::Log: return "Log";
    case InfoMessageType::Quit: return "Quit";
  }
  return "";
}
