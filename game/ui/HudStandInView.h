#pragma once
// A HUD tab view of a feature that comes later, and the build page's stand-in pages: a title
// and a line of text, and, for a tab view, one close button on the view's close path (the
// tab panel's step back).

#include <string>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class HudStandInView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  // Steps back in the tab panel (or closes it).
  void OnPressCloseBtn();

  // Language keys of the title and of the line of text ("" for none).
  std::string titleKey;
  std::string textKey;
  engine::Handle<engine::ui::Text> titleText;
  engine::Handle<engine::ui::Text> bodyText;
  engine::Handle<engine::ui::Text> closeButtonText;
  int opens = 0;  // times opened
};
