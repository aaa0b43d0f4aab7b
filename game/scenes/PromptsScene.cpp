#include "game/scenes/PromptsScene.h"

namespace prompts_scene {

void RegisterPromptViews() {}

}  // namespace prompts_scene
