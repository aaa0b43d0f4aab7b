#pragma once
// The platform's own screens over the game (an advert, a store's purchase sheet): a canvas
// above every game canvas, kept across scene loads, whose full-screen shade takes every
// pointer, and the few building blocks their layouts use.

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Text;

namespace overlay {

// A new overlay root named `name` on its own canvas at `sortingOrder`, kept across scene
// loads, with a full-screen image `shadeName` of `shade` under everything placed on it.
GameObject* Open(std::string_view name, int sortingOrder, std::string_view shadeName, Color shade);

// A rectangle of `size` whose centre sits `offset` from its parent's centre (y up).
GameObject* Place(std::string_view name, Transform* parent, glm::vec2 offset, glm::vec2 size);

// A centred label that takes no pointer.
Text* Label(std::string_view name, Transform* parent, glm::vec2 offset, glm::vec2 size, std::string text, int fontSize,
            Color color);

}  // namespace overlay
}  // namespace engine::ui
