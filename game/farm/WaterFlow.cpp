/*
 * Scrolls a water texture by setting its vertical offset to game time times scrollSpeed, so at 0.5
 * ten seconds give an offset of 5.
 */
#include "game/farm/WaterFlow.h"

#include <glm/vec2.hpp>

#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Material.h"

void WaterFlow::Awake() { waterMeshRenderer = gameObject()->GetComponent<engine::Renderer>(); }

void WaterFlow::Update() {
  engine::Renderer* renderer = waterMeshRenderer.Get();
  if (!renderer) return;
  // The material is shared, so everything drawn with it scrolls too.
  const auto& material = renderer->sharedMaterial();
  if (!material) return;
  material->SetTextureOffset(engine::Material::kMainTexture,
                             glm::vec2(0.0f, float(engine::Time::GameTime()) * scrollSpeed));
}
