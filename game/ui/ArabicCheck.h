#pragma once
// Marks a part of a template whose labels carry Arabic: when enabled it gathers the text
// labels beneath it. It changes nothing; the texts are shaped when the table loads.

#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine::ui {
class Text;
}

class ArabicCheck : public engine::Component {
 public:
  std::vector<engine::Handle<engine::ui::Text>> textLabels;

 protected:
  void OnEnable() override;
};
