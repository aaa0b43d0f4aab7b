#pragma once
// The buy button of a research row. A common research buys one level on the press and,
// held, keeps buying at a quickening pace: after 0.2 s, then 0.18, 0.16 ... down to one
// every 0.08 s. When the row reaches its maximum or its button greys out, the refusal click
// plays once. An epic research buys one level per click.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/EventHandlers.h"

class ResearchItemRefs;
class ResearchRowAnimation;

class ResearchItemEventHandler : public engine::Component,
                                 public engine::ui::IPointerDownHandler,
                                 public engine::ui::IPointerUpHandler,
                                 public engine::ui::IPointerExitHandler {
 public:
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void OnPointerExit(engine::ui::PointerEventData& eventData) override;
  // The epic buy button's click.
  void EpicResearchItemClicked();
  void CommonInfoButtonClicked();
  void EpicInfoButtonClicked();

  engine::Handle<ResearchItemRefs> itemRefs;
  engine::Handle<ResearchRowAnimation> rowAnimation;
  bool pressed = false;
  float touchDownTime = 0.0f;
  float upgradeDelay = 0.2f;
  float upgradeDelayMax = 0.2f;
  float upgradeDelayMin = 0.08f;
  float upgradeDelayDelta = 0.02f;
  bool upgradeCallComplete = true;
  bool playLastNegative = false;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool BuyCommon();
  void Release();
  bool ButtonGreyed() const;
};
