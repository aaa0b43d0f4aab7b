#pragma once
// Building blocks of the game's UI templates: the common elements (rectangles, labels,
// buttons, panels) the views, the HUD and the pages are made of. Their pictures are sprite
// files, found by name.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Slider;
class TableView;
class Text;
}  // namespace engine::ui

class WarningView;

namespace ui_build {

// --- Colours of the game's panels --------------------------------------------------------

inline const engine::Color kPanel(1.0f, 0.96f, 0.88f, 1.0f);
inline const engine::Color kTopBar(0.36f, 0.60f, 0.31f, 1.0f);
inline const engine::Color kInk(0.22f, 0.16f, 0.10f, 1.0f);
inline const engine::Color kGreen(0.30f, 0.64f, 0.30f, 1.0f);
inline const engine::Color kRed(0.80f, 0.32f, 0.27f, 1.0f);
inline const engine::Color kInfoBlue(0.27f, 0.56f, 0.86f, 1.0f);
inline constexpr engine::Color32 kWhite{255, 255, 255, 255};

// --- Sprites ------------------------------------------------------------------------------

// Makes the game's sprites (the pictures in assets/sprites, listed in its index.json) known
// by name. Cheap after the first call, so every builder that places images calls it.
void UseGameSprites();

// --- Elements -----------------------------------------------------------------------------

engine::ui::RectTransform* Rt(engine::GameObject* object);

// A rectangle of a fixed size centred at a point of its parent's middle.
engine::GameObject* Element(const char* name, engine::Transform* parent, glm::vec2 position, glm::vec2 size);
// Stretched over the whole parent.
engine::GameObject* Fill(const char* name, engine::Transform* parent);

engine::ui::Image* SlicedImage(engine::GameObject* object, const char* sprite, engine::Color color);

// Makes `list` a vertically scrolling table: masked, clamped, its content stretched across
// its top. The list's own image (if any) takes the drags between the cells.
engine::ui::TableView* VerticalTable(engine::GameObject* list);

// A non-raycast picture of a sprite, stretched over its rectangle.
engine::ui::Image* Picture(const char* name, engine::Transform* parent, glm::vec2 position, glm::vec2 size,
                           const std::string& sprite);
// A non-raycast picture of a sprite, drawn at the sprite's own aspect within its rectangle.
engine::ui::Image* FittedPicture(const char* name, engine::Transform* parent, glm::vec2 position, glm::vec2 size,
                                 const std::string& sprite);

// A bar that shows a value from 0 to 1 (the player does not drag it): a sliced track in one
// colour and a fill in another.
engine::ui::Slider* ReadOnlyBar(const char* name, engine::Transform* parent, glm::vec2 position, glm::vec2 size,
                                const char* sprite, engine::Color track, engine::Color fill);

// A centred, non-raycast label.
engine::ui::Text* Label(const char* name, engine::Transform* parent, glm::vec2 position, glm::vec2 size,
                        int fontSize, engine::Color color, bool bold = false);

struct MadeButton {
  engine::GameObject* object;
  engine::ui::Button* button;
  engine::ui::Text* label;
};

// A rounded button ("Views/Button") in a colour with a white bold label.
MadeButton MakeButton(const char* name, engine::Transform* parent, glm::vec2 position, glm::vec2 size,
                      engine::Color color);

// Every button under the root clicks when pressed.
void AddClickSounds(engine::GameObject& root);

// A coloured band along the top of a view's panel (`panelSize` its size) with a white bold
// title; gives the title.
engine::ui::Text* TitleBand(engine::Transform* panel, glm::vec2 panelSize, engine::Color color, float titleWidth = 540.0f,
                            int fontSize = 32);

// The cream panel of a view, centred on the root.
engine::GameObject* MakePanel(engine::GameObject& root, glm::vec2 size);

// A map introduction's dialog on the root: a 600 x 480 panel with a title band in `band`, a
// picture, a body text and one button of that name. The caller wires them into its view.
struct IntroDialog {
  engine::ui::Text* title;
  engine::ui::Text* body;
  MadeButton button;
};
IntroDialog BuildIntroDialog(engine::GameObject& root, engine::Color band, const char* pictureName,
                             const std::string& picture, const char* buttonName);

// A one-button warning's panel on the root: title, attention icon ("Views/WarningIcon"),
// text and an "OkButton", wired into the view's fields. Gives the button for the caller to
// subscribe.
MadeButton BuildWarningPanel(engine::GameObject& root, WarningView& view);

}  // namespace ui_build
