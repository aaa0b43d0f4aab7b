#pragma once
// The research tab's own handler: its page buttons, its close, and the end of a visit when
// the tab goes away (the research analytics, the backup and the building's growth).

#include "engine/objects/Component.h"

class ResearchEventHandler : public engine::Component {
 public:
  void CommonResearchTabClicked();
  void EpicResearchTabClicked();
  void CloseBtnClicked();

 protected:
  void OnDisable() override;
};
