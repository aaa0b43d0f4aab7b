#pragma once
// The game scene's intro: the interface and the world stay hidden behind a black overlay
// with a quote for a moment (one second of real time, then 0.2 s more); then they show, the
// registry assembles the game, and the overlay fades away over 1.5 s, after which the launch
// camera starts. No tap is awaited. Each start counts a session and sends the onboarding
// events (while the player is not yet an activated user).

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class VideoPlayerController;

class TapToContinue : public engine::Component {
 public:
  static constexpr float kFirstWait = 1.0f;   // real seconds before the intro step
  static constexpr float kIntroWait = 0.2f;   // real seconds within it
  static constexpr float kFadeSeconds = 1.5f;
  static constexpr int kFrameRate = 30;

  void Awake() override;
  void Start() override;

  void Setup();
  void Localize();
  void EnableGame(bool on);
  void OnTapPlayVideo();
  void FadeOutScreen();
  void RunGame();
  void SplashEvent();
  void TapToContinueEvent();
  void VideoStartedEvent();
  void VideoEndedEvent();
  void Startgame();
  void GameSettings();

  engine::Handle<engine::GameObject> UI;
  engine::Handle<engine::GameObject> World;
  engine::Handle<engine::GameObject> text1, text2;
  engine::Handle<engine::ui::Image> blackImage;
  engine::Handle<engine::GameObject> overlay;
  engine::Handle<engine::GameObject> videoCanvas;
  engine::Handle<engine::ui::Text> quoteText, quoteAuthorText, taptoContText;
  engine::Handle<VideoPlayerController> videoPlayerController;

 private:
  engine::Routine IntroWait();
  void SetOverlayButtonInteractable(bool on);
};
