#pragma once
// The HUD's clone button. A tap (its click) clones `cloneMultiplier` sheep; holding it
// clones at the factory's hold rate, at most once a frame (a surplus carries over); while
// the unlimited-sheep boost runs it clones at that rate with no press at all. A tap holds
// the bar's draining back for 0.5 s and holding holds it back while it lasts. Each clone
// first judges its sound: a bleat for the first running sheep, the icon's punch when the
// clone is taken, and the refusal sound once per press when it is not.
//
// The platform delivers a press's pointer up before its click, so a release after hold
// cloning clears the hold and the click then clones once more.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class Image;
}
class BoostModel;
class FactoryController;

class ClickerEventHandler : public engine::Component,
                            public engine::ui::IPointerDownHandler,
                            public engine::ui::IPointerUpHandler,
                            public engine::ui::IPointerExitHandler,
                            public engine::ui::IPointerEnterHandler {
 public:
  // Seconds a tap holds the bar's draining back.
  static constexpr float kPressHoldTime = 0.5f;

  // Takes the factory from the world registry when none is set.
  void Init();
  void RegisterEvents();
  void UnRegisterEvents();

  // The button's click action.
  void HenButtonClicked();
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void OnPointerExit(engine::ui::PointerEventData& eventData) override;
  void OnPointerEnter(engine::ui::PointerEventData& eventData) override;

  // One clone request, its sound and punch judged first.
  void GenerateHen(bool autoSpawning);
  // The clones of a tap beyond the first (for a control bound in the scene).
  void CloneMultiplier();
  void PlayBgAnimation();
  void PlayClickerSounds();
  void CreateBgAnimation();

  void ApplyUnlimitedSheepProductionBoost(BoostModel& model);
  void InterstitialReward(int multiplier);

  engine::Handle<engine::ui::Image> bgImage, sheepIcon;
  bool pressed = false;
  float touchDownTime = 0.0f;  // seconds held, not yet turned into clones
  float clickTime = 0.0f;
  bool playedNegativeSound = false;  // the refusal sound has played during this press
  bool unlimitedSpawning = false;
  int cloneMultiplier = 1;
  engine::Handle<FactoryController> factoryController;

 protected:
  void Start() override { Init(); }
  void OnEnable() override { RegisterEvents(); }
  void OnDisable() override;
  void Update() override;

 private:
  // The factory, taken from the registry on first need; null while there is none.
  FactoryController* Factory();
  void EndPress();
};
