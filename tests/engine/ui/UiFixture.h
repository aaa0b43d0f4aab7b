#pragma once
// A fresh engine with a 740 x 960 screen, an overlay canvas of scale 1, and helpers to make
// rectangles and to press, move and release the mouse through a frame.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "support/EngineFixture.h"

class UiFixture : public EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::Reset();
    engine::Input::Reset();
    MakeCanvas();
  }
  void MakeCanvas() {
    canvasObject = engine::GameObject::Create("Canvas", nullptr, std::make_unique<engine::ui::RectTransform>());
    canvas = canvasObject->AddComponent<engine::ui::Canvas>();
  }
  // A fresh world with a new canvas (between the rows of a table).
  void Restart() {
    engine::Engine::Reset();
    engine::Input::Reset();
    engine::Screen::Reset();
    MakeCanvas();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::Input::Reset();
    engine::Screen::Reset();
    engine::ui::Sprites::Clear();
  }

  static engine::ui::RectTransform* Rt(engine::GameObject* o) {
    return static_cast<engine::ui::RectTransform*>(o->transform());
  }
  engine::ui::RectTransform* CanvasRect() { return Rt(canvasObject); }

  // A rectangle with its anchors closed on a point, at a size and position.
  engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                               glm::vec2 position = {0, 0}) {
    auto* o = engine::GameObject::Create(name, (parent ? parent : canvasObject)->transform(),
                                         std::make_unique<engine::ui::RectTransform>());
    Rt(o)->SetAnchors(anchor, anchor);
    Rt(o)->SetSizeDelta(size);
    Rt(o)->SetAnchoredPosition(position);
    return o;
  }
  // The same with an image, a raycast target.
  engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                                glm::vec2 position = {0, 0}) {
    auto* o = MakeRect(name, parent, anchor, size, position);
    o->AddComponent<engine::ui::Image>();
    return o;
  }
  // Stretched over the whole parent.
  engine::GameObject* MakeFill(const std::string& name, engine::GameObject* parent) {
    auto* o = MakeRect(name, parent, {0, 0}, {0, 0});
    Rt(o)->SetAnchors({0, 0}, {1, 1});
    return o;
  }

  // Turns the canvas into a camera canvas 10 units in front of a camera at (0, 8, -10), so
  // its centre stands at (0, 8, 0).
  engine::Camera* ViewThroughCamera() {
    auto* camObject = engine::GameObject::Create("Camera");
    camObject->transform()->SetPosition({0, 8, -10});
    auto* cam = camObject->AddComponent<engine::Camera>();
    canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(10);
    return cam;
  }

  void Frame() { Frames().RunFrame(1.0 / 30); }
  void Down(glm::vec2 p) {
    engine::Input::InjectMouseButton(0, true, p);
    Frame();
  }
  void Move(glm::vec2 p) {
    engine::Input::InjectMouseMove(p);
    Frame();
  }
  void Up(glm::vec2 p) {
    engine::Input::InjectMouseButton(0, false, p);
    Frame();
  }
  void Tap(glm::vec2 p) {
    engine::Input::InjectMouseButton(0, true, p);
    engine::Input::InjectMouseButton(0, false, p);
    Frame();
  }

  engine::GameObject* canvasObject = nullptr;
  engine::ui::Canvas* canvas = nullptr;
};
