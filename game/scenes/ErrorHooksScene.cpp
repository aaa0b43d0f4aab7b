#include "game/scenes/ErrorHooksScene.h"

#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "game/online/ExceptionHandler.h"
#include "game/online/PushController.h"
#include "game/online/Rillwatch.h"

namespace game_scenes {

void BuildErrorHooks() {
  Rillwatch::EnsureCreated();
  engine::GameObject::Create("ExceptionHandler")->AddComponent<ExceptionHandler>();
  // The analytics flush and dependency check live across scene loads: made once a run.
  if (!engine::Engine::Instance().FindObjectOfType<PushController>(true))
    engine::GameObject::Create("PushController")->AddComponent<PushController>();
}

}  // namespace game_scenes
