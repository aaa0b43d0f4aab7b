#pragma once
// Scripted play for headless runs: one command per line, blank and '#' lines skipped,
// numbers in the invariant culture. A malformed line is reported as "FILE:LINE: message".
//
//   wait S            frames until S more game seconds have passed
//   down X Y          pointer down (pixels of the 740 x 960 screen from its top left)
//   move X Y          pointer moves (held or not)
//   up X Y            pointer up
//   tap X Y           down and up on one frame
//   tap NAME          the same at the named active object (a widget's middle, or a world
//                     object's as the main camera sees it); "Root/Child" names a child
//   hold NAME S       down at the named object (or X Y), S game seconds, then up
//   wheel N X Y       N wheel notches at a point (positive: up)
//   key back          the back key (also "key escape", the desktop's back key)
//   away S            the application pauses, the wall clock moves on S seconds, it resumes
//   screenshot PATH   draws the current frame offscreen into a PNG
//   state             prints the state as one JSON object
//   drag X1 Y1 X2 Y2 S   pointer down at the first point, moved evenly to the second over S
//                     game seconds, up there
//   loaded            frames until the game has been assembled and launched (fails after 60
//                     game seconds): at once at a script's start, which waits for the launch;
//                     after a reload, until the new registry's load has launched. With a back
//                     end at an address also until nothing is in flight, so an answer that
//                     reloads the game (a cloud restore) is waited for
//   synced            frames until the back end has no call or download in flight (none when
//                     nothing is); fails after 30 game seconds, which keep to the wall clock
//                     while calls run
//   ready             frames until the game's launch has completed (the same limit)
//   quit              ends the script: the run quits and prints its last state
//   until NAME S      frames until NAME can be tapped (a widget is the top hit at its middle;
//                     a world object is on screen between the HUD's bands and first on the
//                     ray); fails after S game seconds
//   until-step STEP S frames until the tutorial's step is STEP; fails after S game seconds
//   scroll NAME ROW   the list (table view) NAME shows row ROW (from 0) at its top, then
//                     one frame; an unknown list or a row it does not have fails the line
//
// A name held by several objects means the first active one in hierarchy order; bubbles go
// by their kind's name ("PackageNotification").
//
// Later layers add their own commands with `AddCommand`.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

struct ScriptLine {
  int number = 0;
  std::string command;
  std::vector<std::string> args;
};

class ScriptError : public std::runtime_error {
 public:
  ScriptError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

class Script {
 public:
  // Checks one command's arguments; throws std::invalid_argument with a message when malformed.
  using Validator = std::function<void(const ScriptLine&)>;
  // Runs one command.
  using Action = std::function<void(const ScriptLine&)>;

  void AddCommand(const std::string& name, Validator validate, Action run);

  // Reads and checks the whole file before anything runs; throws ScriptError.
  void Load(const std::string& path);
  void LoadText(const std::string& text, const std::string& name);
  // Runs the commands in order; a failing command is reported as a ScriptError of its line.
  void Run();
  // Ends the run after the command now running (a script's "quit").
  void Stop() { stopped_ = true; }
  bool Stopped() const { return stopped_; }

  const std::vector<ScriptLine>& Lines() const { return lines_; }

  // Argument helpers for validators and actions.
  static double Number(const ScriptLine& line, std::size_t index);
  static void ExpectArgs(const ScriptLine& line, std::size_t count);

 private:
  struct Command {
    Validator validate;
    Action run;
  };
  std::map<std::string, Command> commands_;
  std::vector<ScriptLine> lines_;
  std::string file_;
  bool stopped_ = false;
};

}  // namespace app
