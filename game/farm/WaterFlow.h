#pragma once
// A water surface whose texture scrolls: every frame the main texture's offset of its shared
// material follows game time.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/render/Renderer.h"

class WaterFlow : public engine::Component {
 public:
  float scrollSpeed = 0.5f;
  engine::Handle<engine::Renderer> waterMeshRenderer;

 protected:
  void Awake() override;
  void Update() override;
};
