#pragma once
// The tutorial's overlay in the HUD: the dog that rises from the bottom with its speech
// bubble (and the bubble's button), the pointing hand over the clone button, and the HUD
// elements the tutorial hides. It stays active for the whole game: the tutorial's and the
// hint loop's routines run on it. While enabled, a hatchery-fill hint shows the hand for 5 s.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class Text;
}

class ClickerTutorialViewController : public engine::Component {
 public:
  static constexpr float kDogDrop = 530.0f;        // below its resting height while hidden
  static constexpr float kSmallDogHeight = -187.0f;
  static constexpr float kLargeDogRise = 132.0f;  // a large bubble lifts the dog to -55
  static constexpr float kLargeBubbleGrowth = 20.0f;
  static constexpr float kLargeBubbleLift = 100.0f;
  static constexpr float kButtonBubbleHeight = 40.0f;
  static constexpr float kBubbleWidthDelta = -150.0f;
  static constexpr float kClickerMove = 371.0f;
  static constexpr float kIdleHandSeconds = 5.0f;

  void HideHUD();
  void ShowHUD();
  // Every entry of HUDElementsToHide is active.
  bool IsHUDShown() const;
  // Bubble `id` ("TutorialString" + id): large ones sit higher with the dog; the button and
  // the dog's rise are optional.
  void ShowDogSpeechBubble(int id, bool largeBubble, bool showButton, bool showDragon);
  void HideDogSpeechBubble();
  void ShowClicker();
  void HideClicker();
  // Shows the hand unless the HUD's tab panel is open.
  void ShowBigHand();
  // Shows the hand and hides it again 5 s later.
  void ShowIdleBigHand();
  void HideBigHand();
  // The bubble button's press: handed to the tutorial, unless the bubble is already on its
  // way out (every step that acts on a press hides it first, so a second quick tap would
  // start the step's work and send its analytics again).
  void SpeechBubbleClicked();
  // A bubble is up (shown and not hidden since).
  bool IsBubbleShown() const { return bubbleShown_; }

  std::vector<engine::Handle<engine::GameObject>> HUDElementsToHide;
  engine::Handle<engine::Transform> dogBubbleContainer;
  engine::Handle<engine::Transform> dogObject;
  engine::Handle<engine::Transform> bubbleObject;
  engine::Handle<engine::GameObject> bubbleButtonObject;
  engine::Handle<engine::ui::Text> speechBubbleText;
  engine::Handle<engine::Transform> clickerBtn;
  engine::Handle<engine::Transform> bigHand;
  glm::vec2 normalRect{0.0f};
  glm::vec2 finalRect{0.0f};
  float yAxisMove = 0.0f;
  engine::Sequence seq;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MoveClicker(float by);
  engine::RoutineHandle idleHand_;
  bool subscribed_ = false;
  bool bubbleShown_ = false;
};
