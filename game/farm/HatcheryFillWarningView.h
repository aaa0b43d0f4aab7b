#pragma once
// The keep-making-sheep hint's pop-up, opened from its bubble. Closing it drops the bubble.
// Its text runs over several lines; warningText is the first of them.

#include <vector>

#include "game/ui/WarningView.h"

class HatcheryFillWarningView : public WarningView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  // One line per entry: "TutorialString4" followed by the entry's number from 1.
  std::vector<engine::Handle<engine::ui::Text>> warningTexts;
};
