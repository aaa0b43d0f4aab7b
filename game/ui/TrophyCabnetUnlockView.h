#pragma once
// Shown once, when the trophy cabinet unlocks: its label bounces in, then gives way with its
// glow to the description. Its button (and the back key) closes it and opens the cabinet's
// tab.

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class TrophyCabnetUnlockView : public BaseView {
 public:
  static constexpr int kCabinetTabIndex = 6;

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override;

  engine::Handle<engine::Transform> Label;
  engine::Handle<engine::Transform> Glow;
  engine::Handle<engine::Transform> Description;
  engine::Handle<engine::ui::Text> Heading;
  engine::Handle<engine::ui::Text> Body;
  engine::Handle<engine::ui::Text> buttonText;
  engine::Handle<engine::ui::Text> areaUnlockedText;

 private:
  static engine::Routine Animate(engine::Handle<engine::Transform> label, engine::Handle<engine::Transform> glow,
                                 engine::Handle<engine::Transform> description);
};
