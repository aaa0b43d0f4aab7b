#pragma once
// A button that asks for attention while it is ignored: from ButtonBobTime seconds after
// it is shown it bobs, from ButtonPulseTime it pulses a ring (or, without a ring, bobs
// faster). A press stops it all for as long as the button stays shown.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

class UIScrollButtonAnimation : public engine::Component, public engine::ui::IPointerDownHandler {
 public:
  static constexpr float kCheckInterval = 0.25f;

  engine::Handle<engine::Transform> buttonTransform;  // unset: its own
  engine::Handle<engine::ui::Image> ringImage;        // optional
  float ButtonBobTime = 4.0f;
  float ButtonPulseTime = 10.0f;
  glm::vec3 initialScale{1.0f};  // taken at start, before any animation can run
  double buttonShownTime = 0.0;
  bool buttonClicked = false;
  bool isButtonBobbing = false;
  bool isButtonPulsing = false;

  void StartUpdating();
  void StopUpdating();
  void StopTweenAnimation();
  void PlayBobbingAnimation(float interval);
  void PlayPulseAnimation();
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Check();
  engine::Transform* Target() const;

  engine::Sequence bobbing_;
  engine::Handle<engine::Transform> bobbed_;  // what the bobbing moves
  engine::Sequence pulse_;
  engine::RoutineHandle check_{};
  bool checking_ = false;
};
