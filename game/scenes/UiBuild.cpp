/*
 * Builds the common UI elements out of GameObjects with rect transforms and adds image, text,
 * button, slider or table components to them. Element and Fill lay out the rectangle, the helpers
 * after them put graphics on it, and the panel, warning and intro builders combine those. Nothing
 * is kept between calls: a builder returns what it made, and its caller subscribes the buttons and
 * sets the texts. Siblings are created from back to front, so the order of calls also decides what
 * covers what.
 */
#include "game/scenes/UiBuild.h"

#include <string>

#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "game/ui/UIButtonSound.h"
#include "game/ui/WarningView.h"

namespace ui_build {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Transform;
using engine::ui::RectTransform;

// The sprite names used below, such as "Views/Panel", are looked up through this index.
void UseGameSprites() { engine::ui::Sprites::UseIndex(engine::Paths::AssetsFolder() / "sprites" / "index.json"); }

// --- Elements ----------------------------------------------------------------------

RectTransform* Rt(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

// A rectangle of a fixed size centred at a point of its parent's middle (the view roots are
// plain transforms, so children place themselves from the root's origin).
GameObject* Element(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size) {
  GameObject* object = GameObject::Create(name, parent, std::make_unique<RectTransform>());
  // Both anchors sit on the parent's middle, so the size delta is the full size and the position
  // is an offset from that middle, whatever size the parent has.
  Rt(object)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  Rt(object)->SetSizeDelta(size);
  Rt(object)->SetAnchoredPosition(position);
  return object;
}

// Stretched over the whole parent.
GameObject* Fill(const char* name, Transform* parent) {
  GameObject* object = GameObject::Create(name, parent, std::make_unique<RectTransform>());
  Rt(object)->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With the anchors on opposite corners the size delta is added to the parent's size; zero makes
  // the rectangle match it and follow its changes.
  Rt(object)->SetSizeDelta({0.0f, 0.0f});
  return object;
}

// The image's raycastTarget stays at its default here; callers that only decorate, such as
// ReadOnlyBar, switch it off themselves.
engine::ui::Image* SlicedImage(GameObject* object, const char* sprite, Color color) {
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->type = engine::ui::ImageType::Sliced;
  image->SetColor(color);
  return image;
}

engine::ui::TableView* VerticalTable(GameObject* list) {
  list->AddComponent<engine::ui::Mask>();
  auto* scroll = list->AddComponent<engine::ui::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ui::MovementType::Clamped;
  GameObject* content = GameObject::Create("Content", list->transform(), std::make_unique<engine::ui::RectTransform>());
  engine::ui::RectTransform* rect = Rt(content);
  // Both anchors lie on the top edge: the width follows the list, while the height comes from the
  // size delta alone and so starts at zero.
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  // With the pivot on the top edge, a growing height extends the content downwards and the first
  // row stays at the top.
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  scroll->SetContent(rect);
  return list->AddComponent<engine::ui::TableView>();
}

engine::ui::Image* Picture(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size,
                           const std::string& sprite) {
  auto* image = Element(name, parent, position, size)->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->raycastTarget = false;
  return image;
}

engine::ui::Image* FittedPicture(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size,
                                 const std::string& sprite) {
  auto* image = Element(name, parent, position, size)->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

engine::ui::Slider* ReadOnlyBar(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size,
                                const char* sprite, Color track, Color fill) {
  GameObject* object = Element(name, parent, position, size);
  SlicedImage(object, sprite, track)->raycastTarget = false;
  // The fill sits in an area of its own that spans the whole track, so the slider can resize the
  // bar inside it without touching the track.
  GameObject* area = Fill("FillArea", object->transform());
  GameObject* bar = Fill("Fill", area->transform());
  SlicedImage(bar, sprite, fill)->raycastTarget = false;
  auto* slider = object->AddComponent<engine::ui::Slider>();
  slider->SetFillRect(Rt(bar));
  // The range is set before the value, so that the starting value is taken within 0 to 1.
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(1.0f);
  slider->SetInteractable(false);
  // With no transition the non-interactable state gets no look of its own, and the track and fill
  // keep the colours passed in.
  slider->transition = engine::ui::Transition::None;
  slider->SetValue(0.0f);
  return slider;
}

engine::ui::Text* Label(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, int fontSize,
                        Color color, bool bold) {
  GameObject* object = Element(name, parent, position, size);
  auto* text = object->AddComponent<engine::ui::Text>();
  text->fontSize = fontSize;
  text->fontStyle = bold ? engine::ui::FontStyle::Bold : engine::ui::FontStyle::Normal;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->SetColor(color);
  // A label often lies on a button; it must not take the touch in the button's place.
  text->raycastTarget = false;
  return text;
}

MadeButton MakeButton(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, Color color) {
  GameObject* object = Element(name, parent, position, size);
  auto* image = SlicedImage(object, "Views/Button", color);
  auto* button = object->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(image);
  // The label leaves 8 units free at each side and 4 above and below: a 230 x 72 button gets a 214
  // x 64 label. Its text is still unset when the button is returned.
  auto* label = Label("Label", object->transform(), {0.0f, 0.0f}, size - glm::vec2(16.0f, 8.0f), 28,
                      Color::White(), true);
  return {object, button, label};
}

void AddClickSounds(GameObject& root) {
  // Passing true includes inactive objects, which matters because builders hide buttons before
  // this runs. The check for an existing UIButtonSound lets it run twice over the same tree
  // without doubling the sound.
  for (auto* button : root.GetComponentsInChildren<engine::ui::Button>(true))
    if (!button->gameObject()->GetComponent<UIButtonSound>()) button->gameObject()->AddComponent<UIButtonSound>();
}

engine::ui::Text* TitleBand(Transform* panel, glm::vec2 panelSize, Color color, float titleWidth, int fontSize) {
  // For a 600 x 480 panel the band is 584 x 80, centred at y = 240 - 46 = 194. It covers 154 to
  // 234, leaving 6 units above it and 8 at each side.
  GameObject* bar = Element("TopBar", panel, {0.0f, panelSize.y / 2.0f - 46.0f}, {panelSize.x - 16.0f, 80.0f});
  SlicedImage(bar, "Views/Panel", color);
  return Label("Title", bar->transform(), {0.0f, 0.0f}, {titleWidth, 64.0f}, fontSize, Color::White(), true);
}

GameObject* MakePanel(GameObject& root, glm::vec2 size) {
  GameObject* panel = Element("Panel", root.transform(), {0.0f, 0.0f}, size);
  SlicedImage(panel, "Views/Panel", kPanel);
  return panel;
}

MadeButton BuildWarningPanel(GameObject& root, WarningView& view) {
  // From the middle of the 440 high panel the parts stack without overlap: title 133 to 197, icon
  // 27 to 123, text -95 to 15, button -191 to -119. Check these spans when changing a size.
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

IntroDialog BuildIntroDialog(GameObject& root, Color band, const char* pictureName, const std::string& picture,
                             const char* buttonName) {
  const glm::vec2 size{600, 480};
  Transform* p = MakePanel(root, size)->transform();
  IntroDialog dialog{};
  dialog.title = TitleBand(p, size, band);
  // Below the band, which ends at y = 154, the picture takes 10 to 130, the body -100 to 0 and the
  // button -210 to -130.
  Picture(pictureName, p, {0, 70}, {120, 120}, picture);
  dialog.body = Label("Body", p, {0, -50}, {size.x - 60, 100}, 22, kInk);
  dialog.button = MakeButton(buttonName, p, {0, -170}, {280, 80}, kGreen);
  return dialog;
}

}  // namespace ui_build
