/*
 * Builds the outline copies once in Start, then restyles and places them in LateUpdate. Each
 * position goes from world to screen, is shifted there by pixels and goes back to world, so the
 * outline keeps its width whatever the camera's distance.
 */
#include "game/ui/textOutline.h"

#include <memory>

#include "engine/core/Screen.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/WorldText.h"

glm::vec2 textOutline::Offset(int i) {
  static constexpr glm::vec2 kOffsets[kCopies] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
  // Wraps any index into 0 to 7, negative ones too: -1 gives (-1 + 8) % 8 = 7, the up-left offset.
  return kOffsets[((i % kCopies) + kCopies) % kCopies];
}

void textOutline::Start() {
  if (!textMesh) textMesh = GetComponent<engine::WorldText>();
  if (!meshRenderer) meshRenderer = textMesh;
  engine::WorldText* own = textMesh.Get();
  if (!own) return;
  for (int i = 0; i < kCopies; ++i) {
    engine::GameObject* child = engine::GameObject::Create("outline", transform());
    child->transform()->SetLocalScale(glm::vec3(1.0f));
    auto* copy = child->AddComponent<engine::WorldText>();
    // Each copy gets a material of its own, so a change to a copy's material does not reach the
    // text's shared one.
    if (const auto& material = own->sharedMaterial())
      copy->SetSharedMaterial(std::make_shared<engine::Material>(*material));
    copy->sortingLayerName = own->sortingLayerName;
    // Behind the text it outlines.
    copy->sortingOrder = own->sortingOrder - 1;
    copies_[std::size_t(i)] = copy;
  }
}

void textOutline::LateUpdate() {
  const engine::WorldText* own = textMesh.Get();
  const engine::Camera* camera = engine::Camera::main();
  if (!own || !camera) return;
  const glm::vec3 p = camera->WorldToScreenPoint(transform()->position());
  engine::Color color = outlineColor;
  // The text's alpha squared replaces the outline colour's own: at 0.5 the copies get 0.25, so the
  // outline fades out faster than the text.
  color.a = own->color.a * own->color.a;
  float s = pixelSize;
  if (resolutionDependant &&
      (engine::Screen::width() > doubleResolution || engine::Screen::height() > doubleResolution))
    s *= 2.0f;
  for (int i = 0; i < kCopies; ++i) {
    engine::WorldText* copy = copies_[std::size_t(i)].Get();
    if (!copy) continue;
    copy->color = color;
    copy->text = own->text;
    copy->size = own->size;
    copy->bold = own->bold;
    copy->richText = own->richText;
    copy->anchor = own->anchor;
    const glm::vec2 d = Offset(i) * s;
    // The depth p.z is kept, so a copy lands as far from the camera as the text.
    copy->transform()->SetPosition(camera->ScreenToWorldPoint({p.x + d.x, p.y + d.y, p.z}));
    copy->sortingLayerName = own->sortingLayerName;
  }
}
