/*
 * Assembles overlay screens from ordinary UI objects. Open makes the root with its canvas and a
 * stretched backdrop, and Place and Label then hang fixed-size, centre-anchored rectangles under a
 * parent the caller passes. Each object is created with a RectTransform from the start, which the
 * casts here depend on.
 */
#include "engine/ui/Overlay.h"

#include <memory>
#include <utility>

#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui::overlay {

namespace {

// The unchecked cast is valid only for objects created with a RectTransform, as Open and Place do.
RectTransform* Rect(GameObject* o) { return static_cast<RectTransform*>(o->transform()); }

}  // namespace

GameObject* Open(std::string_view name, int sortingOrder, std::string_view shadeName, Color shade) {
  GameObject* root = GameObject::Create(std::string(name), nullptr, std::make_unique<RectTransform>());
  root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  root->AddComponent<CanvasScaler>();
  Engine::Instance().DontDestroyOnLoad(root);
  GameObject* backdrop = GameObject::Create(std::string(shadeName), root->transform(), std::make_unique<RectTransform>());
  // Anchors on the parent's corners plus a zero size delta make the backdrop follow the root's
  // size.
  Rect(backdrop)->SetAnchors({0, 0}, {1, 1});
  Rect(backdrop)->SetSizeDelta({0, 0});
  backdrop->AddComponent<Image>()->SetColor(shade);
  return root;
}

GameObject* Place(std::string_view name, Transform* parent, glm::vec2 offset, glm::vec2 size) {
  GameObject* o = GameObject::Create(std::string(name), parent, std::make_unique<RectTransform>());
  RectTransform* rt = Rect(o);
  // With both anchors on the parent's centre, the size delta is the size itself and the anchored
  // position is the offset between the two centres.
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(offset);
  return o;
}

Text* Label(std::string_view name, Transform* parent, glm::vec2 offset, glm::vec2 size, std::string text, int fontSize,
            Color color) {
  auto* label = Place(name, parent, offset, size)->AddComponent<Text>();
  label->SetText(std::move(text));
  label->fontSize = fontSize;
  label->alignment = TextAnchor::MiddleCenter;
  label->SetColor(color);
  label->raycastTarget = false;
  return label;
}

}  // namespace engine::ui::overlay
