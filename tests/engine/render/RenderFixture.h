/*
 * Screen, RenderPipeline, RenderBackend and QualitySettings are reached through static calls, so
 * what one test sets would still be there in the next unless the fixture put it back. A test
 * places cameras and shapes as game objects, then either builds a draw list itself or installs a
 * recorder and runs a frame.
 */
#pragma once
// A fresh engine with a 200 x 100 screen, the default light, no render backend, and helpers
// to place cameras and shapes.

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Screen.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shape.h"
#include "support/EngineFixture.h"

class RenderFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::SetSize(200, 100);
    engine::RenderPipeline::Reset();
    engine::RenderBackend::SetCurrent(nullptr);
  }
  void TearDown() override {
    engine::RenderBackend::SetCurrent(nullptr);
    engine::RenderPipeline::Reset();
    engine::QualitySettings::Reset();
    engine::Screen::Reset();
    EngineFixture::TearDown();
  }

  // A camera at `position` looking along +z (turned by `rotation`), 90 degrees tall.
  engine::Camera* MakeCamera(glm::vec3 position = glm::vec3(0.0f), glm::quat rotation = glm::quat(1, 0, 0, 0),
                             const char* tag = "MainCamera") {
    auto* o = engine::GameObject::Create("Camera");
    o->SetTag(tag);
    o->transform()->SetPosition(position);
    o->transform()->SetRotation(rotation);
    auto* c = o->AddComponent<engine::Camera>();
    // At 90 degrees the half height of the view equals the distance, and on the 2:1 screen the
    // half width is twice that. Tests work out their pixels from this: x = 100 + 50 * x / z.
    c->fieldOfView = 90.0f;
    return c;
  }

  engine::Shape* MakeShape(engine::ShapeKind kind, glm::vec3 position, engine::Color color, bool lit = false,
                           int layer = 0) {
    auto* o = engine::GameObject::Create("Shape");
    o->SetLayer(layer);
    o->transform()->SetPosition(position);
    auto* s = o->AddComponent<engine::Shape>(kind, color);
    s->lit = lit;
    return s;
  }

  std::shared_ptr<engine::RecordingRenderBackend> InstallRecorder() {
    auto backend = std::make_shared<engine::RecordingRenderBackend>();
    engine::RenderBackend::SetCurrent(backend);
    return backend;
  }

  // Counts corners, three to a triangle. Clears and text add nothing, so zero means that no shape
  // was drawn.
  static std::size_t TriangleVertices(const engine::DrawList& list) {
    std::size_t n = 0;
    for (const auto& c : list.commands)
      if (c.kind == engine::DrawKind::Triangles) n += c.vertices.size();
    return n;
  }
};
