#pragma once
// The pet's call for help and its story (notification view "ViralityOnBoardingView"). Before
// the story has been seen the help-me panel pops up with its three thought bubbles; the help
// button starts the story: three panels slide in one after the other, the first two moving
// on by themselves after 1 + waitBetweenStories seconds, the third waiting for a tap. The
// tap after the third ends the story, closes the view and hands over to the virality
// controller (the puzzle, or the kennel). Main thread only.

#include <array>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class ViralityOnBoardingViewController : public BaseView {
 public:
  static constexpr int kStoryCount = 3;
  static constexpr float kOffScreenX = 800.0f;
  static constexpr float kPanelPopSeconds = 0.5f;
  static constexpr float kStoryBackgroundDelay = 0.2f;
  static constexpr float kStoryBackgroundFadeSeconds = 1.0f;
  static constexpr float kFirstPanelDelay = 0.5f;
  static constexpr float kSlideInSeconds = 0.34f;
  static constexpr float kSlideOutSeconds = 0.3f;
  static constexpr float kTapLockSeconds = 1.0f;
  static constexpr float kStoryEndSeconds = 0.5f;

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }

  void HelpButtonClicked();
  // The tap to continue, and the automatic advance.
  void NextStory();
  // Removes the story's bubble and the view.
  void OnPressCloseBtn();

  int StoryIndex() const { return storyIndex; }
  bool IsSolvePuzzleUser() const { return isSolvePuzzleUser; }

  // --- Scene references ------------------------------------------------------------------
  engine::Handle<engine::GameObject> helpMePanel;
  engine::Handle<engine::ui::Text> helpMeDescriptionText;
  engine::Handle<engine::ui::Text> helpMeButtonText;
  std::array<engine::Handle<engine::ui::Image>, 3> thoughtBubbles;
  engine::Handle<engine::GameObject> storyPanel;
  engine::Handle<engine::ui::Image> storyBackground;
  std::array<engine::Handle<engine::ui::RectTransform>, kStoryCount> storyPanels;
  engine::Handle<engine::GameObject> tapToContinueButton;
  engine::Handle<engine::ui::Text> tapToContinueText;

  // --- State -----------------------------------------------------------------------------
  int storyIndex = 1;
  float waitBetweenStories = 4.0f;
  bool isSolvePuzzleUser = false;

 protected:
  void OnDisable() override;

 private:
  void LoadStory();
  void SlideIn(int panel);
  void EndStory();
  void StartAdvance();
  void StopAdvance();
  engine::Routine Advance();
  void SetTapEnabled(bool enabled);

  engine::RoutineHandle advance_;
  engine::RoutineHandle ending_;
};
