#include "game/scenes/UiBuild.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/ui/WarningView.h"

namespace ui_build {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Transform;
using engine::ui::RectTransform;

namespace {

// Coverage of a shape over a pixel, from 4 x 4 samples, so edges are smooth.
float Coverage(const Shape& inside, int x, int y) {
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx)
      if (inside(float(x) + (float(sx) + 0.5f) / 4.0f, float(y) + (float(sy) + 0.5f) / 4.0f)) ++hits;
  return float(hits) / 16.0f;
}

}  // namespace

// Paints the shape over the texture in a colour (alpha blended).
void Paint(engine::Texture& texture, const Shape& inside, Color32 color) {
  for (int y = 0; y < texture.height(); ++y)
    for (int x = 0; x < texture.width(); ++x) {
      const float a = Coverage(inside, x, y) * float(color.a) / 255.0f;
      if (a <= 0.0f) continue;
      const Color32 under = texture.GetPixel(x, y);
      const float ua = float(under.a) / 255.0f;
      const float oa = a + ua * (1.0f - a);
      auto mix = [&](std::uint8_t top, std::uint8_t bottom) {
        return std::uint8_t(std::lround((float(top) * a + float(bottom) * ua * (1.0f - a)) / oa));
      };
      texture.SetPixel(x, y, {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b),
                              std::uint8_t(std::lround(oa * 255.0f))});
    }
}

// Clears the shape out of the texture (holes punched by coverage).
void Punch(engine::Texture& texture, const Shape& inside) {
  for (int y = 0; y < texture.height(); ++y)
    for (int x = 0; x < texture.width(); ++x) {
      const float c = Coverage(inside, x, y);
      if (c <= 0.0f) continue;
      Color32 p = texture.GetPixel(x, y);
      p.a = std::uint8_t(std::lround(float(p.a) * (1.0f - c)));
      texture.SetPixel(x, y, p);
    }
}

Shape Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape RoundedBox(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    const float dx = std::max({x0 + r - x, 0.0f, x - (x1 - r)});
    const float dy = std::max({y0 + r - y, 0.0f, y - (y1 - r)});
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= r * r;
  };
}

Shape Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return [=](float x, float y) {
    auto side = [&](glm::vec2 p, glm::vec2 q) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
  };
}

// A bar of width w from p to q.
Shape Bar(glm::vec2 p, glm::vec2 q, float w) {
  return [=](float x, float y) {
    const glm::vec2 d = q - p;
    const float t = std::clamp(((x - p.x) * d.x + (y - p.y) * d.y) / (d.x * d.x + d.y * d.y), 0.0f, 1.0f);
    const float ex = x - (p.x + d.x * t), ey = y - (p.y + d.y * t);
    return ex * ex + ey * ey <= w * w / 4.0f;
  };
}

void RegisterSprite(const std::string& name, const std::function<void(engine::Texture&)>& draw, int size,
                    float border) {
  if (engine::ui::Sprites::Contains(name)) return;
  // A sprite is painted once a process: a registry cleared (a new scene set-up, a test) takes
  // the same picture again.
  static std::unordered_map<std::string, std::shared_ptr<const engine::Texture>> painted;
  std::shared_ptr<const engine::Texture>& texture = painted[name];
  if (!texture || texture->width() != size) {
    auto fresh = std::make_shared<engine::Texture>(size, size);
    draw(*fresh);
    texture = std::move(fresh);
  }
  engine::ui::Sprites::Register(name, texture, engine::ui::SpriteBorder{border, border, border, border});
}

// --- Elements ----------------------------------------------------------------------

RectTransform* Rt(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

// A rectangle of a fixed size centred at a point of its parent's middle (the view roots are
// plain transforms, so children place themselves from the root's origin).
GameObject* Element(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size) {
  GameObject* object = GameObject::Create(name, parent, std::make_unique<RectTransform>());
  Rt(object)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  Rt(object)->SetSizeDelta(size);
  Rt(object)->SetAnchoredPosition(position);
  return object;
}

// Stretched over the whole parent.
GameObject* Fill(const char* name, Transform* parent) {
  GameObject* object = GameObject::Create(name, parent, std::make_unique<RectTransform>());
  Rt(object)->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  Rt(object)->SetSizeDelta({0.0f, 0.0f});
  return object;
}

engine::ui::Image* SlicedImage(GameObject* object, const char* sprite, Color color) {
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->type = engine::ui::ImageType::Sliced;
  image->SetColor(color);
  return image;
}

engine::ui::Text* Label(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, int fontSize,
                        Color color, bool bold) {
  GameObject* object = Element(name, parent, position, size);
  auto* text = object->AddComponent<engine::ui::Text>();
  text->fontSize = fontSize;
  text->fontStyle = bold ? engine::ui::FontStyle::Bold : engine::ui::FontStyle::Normal;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->SetColor(color);
  text->raycastTarget = false;
  return text;
}

MadeButton MakeButton(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, Color color) {
  GameObject* object = Element(name, parent, position, size);
  auto* image = SlicedImage(object, "Views/Button", color);
  auto* button = object->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(image);
  auto* label = Label("Label", object->transform(), {0.0f, 0.0f}, size - glm::vec2(16.0f, 8.0f), 28,
                      Color::White(), true);
  return {object, button, label};
}

GameObject* MakePanel(GameObject& root, glm::vec2 size) {
  GameObject* panel = Element("Panel", root.transform(), {0.0f, 0.0f}, size);
  SlicedImage(panel, "Views/Panel", kPanel);
  return panel;
}

MadeButton BuildWarningPanel(GameObject& root, WarningView& view) {
  Transform* p = MakePanel(root, {600.0f, 440.0f})->transform();
  view.titleText = Label("Title", p, {0.0f, 165.0f}, {540.0f, 64.0f}, 32, kInk, true);
  GameObject* icon = Element("Icon", p, {0.0f, 75.0f}, {96.0f, 96.0f});
  auto* iconImage = icon->AddComponent<engine::ui::Image>();
  iconImage->SetSprite("Views/WarningIcon");
  iconImage->raycastTarget = false;
  view.icon = iconImage;
  view.warningText = Label("WarningText", p, {0.0f, -40.0f}, {540.0f, 110.0f}, 24, kInk);
  MadeButton ok = MakeButton("OkButton", p, {0.0f, -155.0f}, {230.0f, 72.0f}, kGreen);
  view.btnText = ok.label;
  return ok;
}

void RegisterViewSprites() {
  RegisterSprite("Views/Panel", [](engine::Texture& t) { Paint(t, RoundedBox(0, 0, 48, 48, 16), kWhite); }, 48, 18.0f);
  RegisterSprite("Views/Button", [](engine::Texture& t) {
    Paint(t, RoundedBox(0, 0, 48, 48, 14), {205, 205, 205, 255});  // a darker lip along the bottom
    Paint(t, RoundedBox(0, 4, 48, 48, 14), kWhite);
  }, 48, 18.0f);
  RegisterSprite("Views/Cross", [](engine::Texture& t) {
    Paint(t, Circle(32, 32, 30), {255, 255, 255, 70});
    Paint(t, Bar({18, 18}, {46, 46}, 8), kWhite);
    Paint(t, Bar({18, 46}, {46, 18}, 8), kWhite);
  }, 64);
  RegisterSprite("Views/DialogIcon", [](engine::Texture& t) {
    Paint(t, Circle(32, 32, 30), kWhite);
    Punch(t, Circle(32, 47, 5.5f));
    Punch(t, RoundedBox(27, 11, 37, 39, 3));
  }, 64);
  RegisterSprite("Views/WarningIcon", [](engine::Texture& t) {
    Paint(t, Triangle({32, 62}, {2, 6}, {62, 6}), {255, 168, 0, 255});
    Paint(t, RoundedBox(28.5f, 25, 35.5f, 50, 3), {70, 45, 10, 255});
    Paint(t, Circle(32, 16, 4.5f), {70, 45, 10, 255});
  }, 64);
}

}  // namespace ui_build
