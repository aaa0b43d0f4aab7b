#pragma once
// What the game's one-button warnings share: a title, an attention icon, a text and an OK
// button, filled in each time the warning opens.

#include <string>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class WarningView : public BaseView {
 public:
  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Text> warningText;
  engine::Handle<engine::ui::Text> btnText;
  engine::Handle<engine::ui::Text> titleText;

 protected:
  // Sets the title and text (the button reads "OK") and plays the icon's attention loop,
  // replacing the loop of an earlier opening.
  void ShowTexts(const std::string& title, const std::string& text);
};
