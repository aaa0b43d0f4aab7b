#pragma once
// The game's figures in the headless report and the "state" line: what the farm holds, as
// the features last computed it (nothing is recomputed for the report).

#include <nlohmann/json.hpp>

namespace app {

// Seconds as the report prints them: to the microsecond, so float sums print short.
double RoundedSeconds(double seconds);
// Whether the registry has assembled the game (LoadGame has run).
bool GameAssembled();
// Whether the game has finished its launch (GameLoadingCompleted has run).
bool GameLoaded();
// Called after every headless frame: notes the game time at which the game was loaded.
void NoteGameFrame();
// Appends the game's figures, in their fixed order, when the game is loaded.
void AppendGameFigures(nlohmann::ordered_json& report);
// Appends the UI shell's figures after the scene's, when the game is loaded: "ui" (the
// language, the open views bottom to top, the tab panel's view or -1 when it is closed, the
// listed bubbles), "sound" (effects played and dropped), "analytics" (events recorded) and
// "exceptions" (those logged in the run).
void AppendShellFigures(nlohmann::ordered_json& report, int exceptions);
// Forgets the load time (a new run).
void ResetGameReport();

}  // namespace app
