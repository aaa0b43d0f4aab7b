#include "game/scenes/ErrorHooksScene.h"

#include "engine/objects/GameObject.h"
#include "game/online/ExceptionHandler.h"
#include "game/online/Rillwatch.h"

namespace game_scenes {

void BuildErrorHooks() {
  Rillwatch::EnsureCreated();
  engine::GameObject::Create("ExceptionHandler")->AddComponent<ExceptionHandler>();
}

}  // namespace game_scenes
