#pragma once
// The HUD's one-line mission ticker under the top bar. It starts dim with its texts off
// screen, brightens and slides the current mission in once shown, and when the mission
// changes slides the old line out, passes a "mission completed" line through and slides the
// new mission in.

#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class HudMissionBarController : public engine::Component {
 public:
  // Seconds of each slide, and of the completion line's rest in the middle.
  static constexpr float kSlideSeconds = 0.8f;
  static constexpr float kRestStart = 1.0f;
  static constexpr float kRestSeconds = 1.5f;
  static constexpr float kBrightenSeconds = 1.0f;
  // How far beyond the screen's width the texts wait.
  static constexpr float kOffScreen = 300.0f;
  static constexpr float kDimAlpha = 10.0f / 255.0f;
  static constexpr float kShownAlpha = 111.0f / 255.0f;

  // Hides, then shows after 5 seconds. (The HUD panel runs the two steps itself.)
  void Init();
  // Dims the background and puts both texts off screen to the right; the completion line
  // is given its text.
  void HideMissionBar();
  // After transitionTime seconds the background brightens; then the bar counts as shown and
  // the mission text slides in.
  void ShowMissionBar(float transitionTime);
  // The line to show, at once.
  void SetMission(const std::string& text);
  // Plays the change of mission to `text` (at once while the bar is not shown yet or another
  // change is playing; the one playing then ends on the latest text).
  void AnimateMission(const std::string& text);

  // Where the texts wait off screen: the view stack's screen width plus kOffScreen.
  float OffScreenX() const;

  engine::Handle<engine::ui::Image> missionBg;
  engine::Handle<engine::ui::Text> missionText;
  engine::Handle<engine::ui::Text> completionText;

  bool UIShown = false;
  bool animating = false;
  std::string newText;

 private:
  void PlayCompletion();
};
