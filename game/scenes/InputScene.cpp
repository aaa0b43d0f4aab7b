/*
 * Sets up world taps for the game scene: one object that reads input and routes it through the
 * main camera, and tap handlers on the buildings placed in the scene. BuildInput does the whole
 * job and is meant to run once the camera and the world exist, since it finds both by tag.
 * MakeTappable is the shared step that prepares a single object.
 */
#include "game/scenes/InputScene.h"

#include <optional>
#include <string_view>

#include "engine/core/Bounds.h"
#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Layers.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Shape.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/GenericInput.h"
#include "game/farm/IsoRef.h"
#include "game/offers/PermitShopController.h"
#include "game/progression/PrestigeMonumentController.h"
#include "game/progression/TrophyCabnetIsoRef.h"
#include "game/ui/GenericIsoEventHandler.h"
#include "game/ui/IsoEventHandler.h"

namespace input_scene {

namespace {

void Tappable(engine::GameObject* object, IsoObject kind) {
  // A building with its own tap area (a child) keeps it.
  if (object && !object->GetComponentInChildren<GenericIsoEventHandler>(true)) MakeTappable(*object, kind);
}

template <class T>
engine::GameObject* ObjectOf(const SceneRef<T>& ref) {
  T* target = ref.Get();
  return target ? target->gameObject() : nullptr;
}

}  // namespace

// The object's shapes must exist before this call, because the box collider is sized around them.
// If there is no "World" layer the object keeps its own. A handler is added on each call, without
// a check for an earlier one.
GenericIsoEventHandler* MakeTappable(engine::GameObject& object, IsoObject kind) {
  if (const int layer = engine::LayerMask::NameToLayer("World"); layer >= 0) object.SetLayer(layer);
  engine::AddBoxColliderAroundShapes(object);
  auto* handler = object.AddComponent<GenericIsoEventHandler>();
  handler->objectType = kind;
  return handler;
}

void MakeScenePlacedTappable(IsoRef& isoRef) {
  // The research centre's building of each level carries its own tap handler.
  // The built silos get their tap handlers from the silos themselves.
  Tappable(ObjectOf(isoRef.permitShopController), IsoObject::PermitShopBuilding);
  Tappable(ObjectOf(isoRef.dogHouseController), IsoObject::DogKennel);
  Tappable(ObjectOf(isoRef.prestigeMonumentController), IsoObject::PrestigeMonument);
  Tappable(ObjectOf(isoRef.trophyCabnetIsoRef), IsoObject::TrophyCabnet);
}

void BuildInput() {
  // A router that already exists, even an inactive one, makes a second call do nothing.
  if (engine::Engine::Instance().FindObjectOfType<IsoEventHandler>(true)) return;
  engine::GameObject* cameraObject = engine::GameObject::FindWithTag("MainCamera");
  engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (!camera) engine::Log::Error("The game scene has no camera tagged \"MainCamera\"; world taps are not routed");

  engine::GameObject* inputObject = engine::GameObject::Create("TouchInput");
  auto* input = inputObject->AddComponent<GenericInput>();
  auto* router = inputObject->AddComponent<IsoEventHandler>();
  router->genericInput = input;
  // Without a camera the input object is still made, and only the router's camera stays unset.
  if (camera) router->worldCamera = camera;

  if (engine::GameObject* world = engine::GameObject::FindWithTag("World"))
    if (auto* isoRef = world->GetComponent<IsoRef>()) MakeScenePlacedTappable(*isoRef);
}

}  // namespace input_scene
