#pragma once
// A label mirror: whenever the source label's text changes, the target label takes it and
// onTextChanged is raised with the target.

#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "game/ui/OnTextChanged.h"

namespace engine::ui {
class Text;
}

class UITextEvent : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> text;  // the source; unset: its own
  engine::Handle<engine::ui::Text> targetText;
  std::string lastText;
  std::string currentText;
  OnTextChanged onTextChanged;

  // Copies the source label's text into the label.
  void OnUpdateText(engine::ui::Text* label);

 protected:
  void Awake() override;
  void Update() override;
};
