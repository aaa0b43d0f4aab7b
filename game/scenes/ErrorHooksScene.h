#pragma once
// The game scene's outside services first: the error-report hook and the analytics flush
// (each made once and kept across scene loads)
// and the scene's own exception dialog hook.

namespace game_scenes {

// Call first in the game scene's builder, so the report hook sees the rest of the build and
// shows its dialog before the plainer hook's.
void BuildErrorHooks();

}  // namespace game_scenes
