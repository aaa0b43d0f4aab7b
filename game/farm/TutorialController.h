#pragma once
// The first-run tutorial and, after it (or at every launch outside tutorial mode), the hint
// loop that reminds an idle player to keep cloning and to research. The tutorial walks one
// production cycle: clone four sheep, the farm dog herds them home, the cart carries the wool
// to the depot, the train leaves with it, and the player clones six more with the HUD still
// hidden. Every cue of the farm is heard only in the step that waits for it. The routines run
// on the HUD's tutorial overlay.

#include <vector>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/farm/TutorialState.h"

class ClickerTutorialViewController;
class GameController;
class TutorialFlockingController;

class TutorialController {
 public:
  static constexpr float keepMakingChickenNotificationTime1 = 30.0f;
  static constexpr float keepMakingChickenNotificationTime2 = 60.0f;
  static constexpr float keepMakingChickenNotificationTime3 = 180.0f;
  static constexpr int kMaxKeepMakingHints = 5;
  static constexpr int kClickerSheep = 3;   // the fourth sheep ends the clone step
  static constexpr int kLastStepSheep = 5;  // the sixth ends the tutorial

  // Takes the overlay from the view stack and starts hearing house-full warnings.
  TutorialController();
  ~TutorialController();
  TutorialController(const TutorialController&) = delete;
  TutorialController& operator=(const TutorialController&) = delete;

  void StartTutorial();
  void SpeechBubbleClicked();
  void SheepCount();
  void HouseFullWarningRecieved(bool enable, float percent, bool animateScale);
  void OnSheepShepherdComplete();
  void DragonCameUpOnDelvers();
  void OnCartComplete();
  void OnVehicleAppearanceComplete();
  void ResearchNotificationClosed();
  void HouseWarningClosed();
  void ShippingWarningClosed();
  void HatcheryEmptyWarningClosed();
  void HatcheryFillWarningClosed() {}
  void HideDogSpeechBubble();
  void HideClickerHand();
  // Offered, called by nothing: the camera follows the herding dog in use at once, and the
  // flock stops roaming 7 s later.
  void DogOnTheGround();
  // Offered, called by nothing: stops every routine the tutorial has running.
  void StopTutorial();

  // The hint gate: at the first idle threshold always; later only with a free house place,
  // fewer than six hints so far, wool level 1 and no prestige.
  bool canFireKeepMakingSheepNotification() const;
  // One pass of the hint loop at game time `now`.
  void HintStep(float now);

  ClickerTutorialViewController* Overlay() const { return tutorialViewController.Get(); }

  engine::Handle<ClickerTutorialViewController> tutorialViewController;
  float sheepCounter = 0.0f;
  float lastTapTime = 0.0f;
  float lastHatcheryWarningTime = 0.0f;
  float lastResearchWarningTime = 0.0f;
  float lastMakeSheepNotificationTime = 0.0f;
  bool shownHouseFullWarning = false;
  int keepMakingChickenNotificationCount = 1;
  float keepMakingChickenNotificationTime = keepMakingChickenNotificationTime1;
  float NotificationDelayTime = 60.0f;
  int defaultShippingDepotMenuShowCount = 3;
  GameController* gameController = nullptr;
  TutorialState currentState = TutorialState::Clicker;
  bool hintLoopRunning = false;
  // This launch played the tutorial (StartTutorial in tutorial mode), and it has completed.
  bool tutorialStarted = false;
  bool tutorialCompleted = false;
  // The farm dog has come up to chase the tutorial's sheep.
  bool dogCameUp = false;

 private:
  engine::Routine InitialTutorialStatus();
  engine::Routine DogDenPan();
  engine::Routine FlockHomeAfterLanding();
  engine::Routine FastForwardBubble();
  engine::Routine VehicleRoutine();
  engine::Routine LastStepCompletion();
  engine::Routine ResearchAndHatcheryTutorialStatus();
  engine::Routine DogLanded();
  void StartForklifter();
  void FastForwardForklifter();
  void MoveTrainFromPlatform();
  void StartHintLoop();
  void Run(engine::Routine routine);
  TutorialFlockingController* Flock() const;
  static float Now();

  std::vector<engine::RoutineHandle> running_;
  engine::RoutineHandle hintLoop_;
};
