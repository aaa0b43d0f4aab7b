#pragma once
// The keep-making-sheep hint's pop-up, opened from its bubble. Closing it drops the bubble.

#include <vector>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class HatcheryFillWarningView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Text> warningText;
  // One line per entry: "TutorialString4" followed by the entry's number from 1.
  std::vector<engine::Handle<engine::ui::Text>> warningTexts;
  engine::Handle<engine::ui::Text> titleText;
  engine::Handle<engine::ui::Text> btnText;
};
