/*
 * Turns script text into checked lines and runs them through a table of named commands. Commands
 * have to be added before loading, because `LoadText` looks up and validates each line as it reads
 * it; `Run` then only walks the stored lines. Failures in either phase come out as a `ScriptError`
 * carrying the file and line.
 */
#include "app/Script.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Culture.h"

namespace app {

void Script::AddCommand(const std::string& name, Validator validate, Action run) {
  // Adding a name again replaces the earlier command.
  commands_[name] = Command{std::move(validate), std::move(run)};
}

void Script::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError(path, 0, "cannot read the script");
  std::ostringstream text;
  text << in.rdbuf();
  LoadText(text.str(), path);
}

void Script::LoadText(const std::string& text, const std::string& name) {
  file_ = name;
  lines_.clear();
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // The file is opened in binary, so CRLF endings leave a carriage return here.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::istringstream words(raw);
    ScriptLine line;
    line.number = number;
    if (!(words >> line.command) || line.command.front() == '#') continue;
    for (std::string w; words >> w;) line.args.push_back(w);
    auto it = commands_.find(line.command);
    if (it == commands_.end()) throw ScriptError(file_, number, "unknown command '" + line.command + "'");
    try {
      if (it->second.validate) it->second.validate(line);
    } catch (const std::exception& e) {
      throw ScriptError(file_, number, e.what());
    }
    lines_.push_back(std::move(line));
  }
}

void Script::Run() {
  // A stop requested before the run starts is forgotten.
  stopped_ = false;
  for (const ScriptLine& line : lines_) {
    if (stopped_) break;
    try {
      commands_.at(line.command).run(line);
    } catch (const ScriptError&) {
      // Already carries its place; the handler below would prefix it a second time.
      throw;
    } catch (const std::exception& e) {
      throw ScriptError(file_, line.number, e.what());
    }
  }
}

double Script::Number(const ScriptLine& line, std::size_t index) {
  if (index >= line.args.size()) throw std::invalid_argument(line.command + ": missing a number");
  auto value = engine::Culture::Invariant()->TryParseDouble(line.args[index]);
  // Infinities and NaN are refused even if they parse.
  if (!value || !std::isfinite(*value))
    throw std::invalid_argument(line.command + ": '" + line.args[index] + "' is not a number");
  return *value;
}

void Script::ExpectArgs(const ScriptLine& line, std::size_t count) {
  if (line.args.size() != count)
    throw std::invalid_argument(line.command + " takes " + std::to_string(count) + " argument" +
                                (count == 1 ? "" : "s") + ", got " + std::to_string(line.args.size()));
}

}  // namespace app
