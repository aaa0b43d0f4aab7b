/*
 * Leads a new player through a fixed row of steps and afterwards gives timed hints. currentState
 * holds the step; it is moved on by taps on the speech bubble and by cues from the farm, such as
 * sheep counted, the flock's return, the cart's arrival and the train's start. Cues with a state
 * check are dropped when they come in another step. Timed parts are routines that Run starts on
 * the overlay, and their handles are kept for StopTutorial. Outside the tutorial, or once it is
 * completed, a loop runs HintStep once a second.
 */
#include "game/farm/TutorialController.h"

#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/farm/CartController.h"
#include "game/farm/DogController.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/FactoryController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/LittleDragonCaveController.h"
#include "game/farm/TrainController.h"
#include "game/farm/TutorialFlockingController.h"
#include "game/farm/TutorialSheepController.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/PrestigeController.h"
#include "game/ui/ClickerTutorialViewController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "game/ui/RewardViewController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

// Bubble numbers of the steps.
constexpr int kIntroBubble = 0, kCloneBubble = 7, kDogDenBubble = 8, kShearingBubble = 9, kCartBubble = 10,
              kDepotBubble = 11, kLastBubble = 42;

// Camera fields of view of the steps.
constexpr float kFlockFov = 8.0f, kDogFov = 9.0f, kHouseFov = 8.0f, kCartFov = 6.0f, kTrainFov = 12.0f,
                kLandedDogFov = 20.0f;


TabViewController* Tabs() { return ViewController::Instance().tabViewController.Get(); }

}  // namespace

float TutorialController::Now() { return static_cast<float>(engine::Time::GameTime()); }

TutorialController::TutorialController() {
  gameController = &GameController::SharedInstance();
  if (ViewController* views = gameController->viewController.Get())
    if (engine::GameObject* overlay = views->tutorialViewController.Get())
      tutorialViewController = overlay->GetComponent<ClickerTutorialViewController>();
  // The destructor has to undo this, since the event would otherwise go on calling a destroyed
  // object.
  EventManager::HouseWarningNotification.Subscribe(this, &TutorialController::HouseFullWarningRecieved);
}

TutorialController::~TutorialController() {
  EventManager::HouseWarningNotification.Unsubscribe(this, &TutorialController::HouseFullWarningRecieved);
  // The overlay outlives a dropped registry until the scene goes: its routines must not
  // reach this controller any more.
  StopTutorial();
}

// Without an overlay the routine is dropped unstarted, and the step routines rely on this when
// they use Overlay() unchecked. A handle stays in the list after its routine has ended, until
// StopTutorial clears it.
void TutorialController::Run(engine::Routine routine) {
  ClickerTutorialViewController* overlay = Overlay();
  if (!overlay) return;
  running_.push_back(overlay->StartCoroutine(std::move(routine)));
}

TutorialFlockingController* TutorialController::Flock() const {
  IsoController* iso = gameController->isoController.Get();
  IsoRef* ref = iso ? iso->isoRef.Get() : nullptr;
  return ref ? ref->tutorialFlockingController.Get() : nullptr;
}

// --- Start and bubbles ------------------------------------------------------------------------

void TutorialController::StartTutorial() {
  GameController& gc = *gameController;
  // The interval also marks the stage of the hints: other methods compare it with the three
  // constants to see which is in force, so the three must keep different values. A full-house
  // warning moves the first to the second, and the next counted sheep moves the second to the
  // third.
  keepMakingChickenNotificationTime = DatabaseManager::ReadBool(Constants::HouseTutorialCompletedKey, false)
                                          ? keepMakingChickenNotificationTime2
                                          : keepMakingChickenNotificationTime1;
  if (gc.IsTutorialMode) {
    gc.DisableISOTouch();
    gc.DisableCameraTouch();
    currentState = TutorialState::Intro;
    tutorialStarted = true;
    if (ClickerTutorialViewController* overlay = Overlay()) {
      overlay->HideHUD();
      overlay->ShowDogSpeechBubble(kIntroBubble, true, true, true);
    }
    // The hint loop is not started on this path; LastStepCompletion does that when the steps are
    // done.
    return;
  }
  gc.EnableISOTouch();
  gc.EnableCameraTouch();
  if (IsoController* iso = gc.isoController.Get())
    if (HouseIsoController* houses = iso->houseIsoController.Get()) shownHouseFullWarning = houses->GetEmptySheepSlots() == 0;
  StartHintLoop();
}

// Maps a tap on the bubble to the action of the current step. Clicker and LastStep ignore it
// because they wait for a number of sheep instead.
void TutorialController::SpeechBubbleClicked() {
  switch (currentState) {
    case TutorialState::Intro:
      HideDogSpeechBubble();
      Run(InitialTutorialStatus());
      break;
    case TutorialState::DragonDen:
      HideDogSpeechBubble();
      Run(DogDenPan());
      break;
    case TutorialState::ShearingCenter: StartForklifter(); break;
    case TutorialState::MineCart: FastForwardForklifter(); break;
    case TutorialState::ShippingDepot: MoveTrainFromPlatform(); break;
    case TutorialState::Clicker:
    case TutorialState::LastStep: break;
  }
}

void TutorialController::HideDogSpeechBubble() {
  if (ClickerTutorialViewController* overlay = Overlay()) overlay->HideDogSpeechBubble();
}

void TutorialController::HideClickerHand() {
  if (ClickerTutorialViewController* overlay = Overlay()) overlay->HideBigHand();
}

// --- The steps ------------------------------------------------------------------------------

engine::Routine TutorialController::InitialTutorialStatus() {
  // Set before the first wait, so that a second tap on the bubble does not start this routine
  // again. The step ends when sheepCounter has passed kClickerSheep; being equal is not enough.
  currentState = TutorialState::Clicker;
  co_await engine::WaitForSeconds(1.0);
  ClickerTutorialViewController* overlay = Overlay();
  overlay->ShowClicker();
  overlay->ShowDogSpeechBubble(kCloneBubble, false, false, true);
  co_await engine::WaitForSeconds(2.0);
  overlay->ShowBigHand();
  while (!(sheepCounter > float(kClickerSheep))) co_await engine::NextFrame();
  co_await engine::WaitForSeconds(1.0);
  overlay->HideClicker();
  overlay->HideBigHand();
  overlay->HideDogSpeechBubble();
  if (TutorialFlockingController* flock = Flock(); flock && !flock->ActiveSheepList().empty())
    if (TutorialSheepController* first = flock->ActiveSheepList().front())
      gameController->MakeCameraFollowObject(first->body ? first->body.Get() : first->transform(), kFlockFov);
  co_await engine::WaitForSeconds(5.0);
  // The state changes before the bubble is shown, since a tap on the bubble is judged by the
  // state.
  currentState = TutorialState::DragonDen;
  overlay->ShowDogSpeechBubble(kDogDenBubble, true, true, true);
  AnalyticsController::SendTutorialCloneSheepAnalytics();
}

engine::Routine TutorialController::DogDenPan() {
  co_await engine::WaitForSeconds(1.0);
  engine::Transform* dog = nullptr;
  if (LittleDragonCaveController* cave = gameController->littleDragonCaveController.Get())
    dog = cave->StartChasingDelverInTutorial();
  if (dog) gameController->MakeCameraFollowObject(dog, kDogFov);
  AnalyticsController::SendTutorialShepherdSheepAnalytics();
  // Without a dog to land, the flock is sent home all the same: the tutorial cannot stall.
  if (!dog) DragonCameUpOnDelvers();
}

void TutorialController::DragonCameUpOnDelvers() {
  dogCameUp = true;
  Run(FlockHomeAfterLanding());
}

engine::Routine TutorialController::FlockHomeAfterLanding() {
  co_await engine::WaitForSeconds(2.0);
  if (TutorialFlockingController* flock = Flock()) flock->DogOnTheGround();
}

void TutorialController::OnSheepShepherdComplete() {
  // Only the dog's herding ends the den step; a flock emptied at any other time is no cue.
  if (currentState != TutorialState::DragonDen) return;
  // Changing the state first makes a repeated cue fail the check above.
  currentState = TutorialState::ShearingCenter;
  if (ClickerTutorialViewController* overlay = Overlay()) overlay->ShowDogSpeechBubble(kShearingBubble, true, true, true);
  gameController->StopCameraFollow();
  if (IsoController* iso = gameController->isoController.Get())
    if (HouseIsoController* houses = iso->houseIsoController.Get())
      if (engine::GameObject* building = houses->GetBuildingForHouseIndex(1))
        gameController->MakeCameraFollowObject(building->transform(), kHouseFov);
}

void TutorialController::StartForklifter() {
  HideDogSpeechBubble();
  if (IsoController* iso = gameController->isoController.Get())
    if (CartController* cart = iso->cartController.Get()) {
      if (engine::Transform* body = cart->cart.Get()) gameController->MakeCameraFollowObject(body, kCartFov);
      cart->StartCart();
    }
  // Run is called with or without a cart, so the next bubble appears in either case.
  Run(FastForwardBubble());
  AnalyticsController::SendTutorialShearingCenterAnalytics();
}

engine::Routine TutorialController::FastForwardBubble() {
  co_await engine::WaitForSeconds(1.0);
  // From here on OnCartComplete is heeded, and a tap on the bubble speeds the cart up instead of
  // starting it.
  currentState = TutorialState::MineCart;
  Overlay()->ShowDogSpeechBubble(kCartBubble, true, true, true);
}

void TutorialController::FastForwardForklifter() {
  HideDogSpeechBubble();
  if (IsoController* iso = gameController->isoController.Get())
    if (CartController* cart = iso->cartController.Get()) cart->FastForwardCart();
  AnalyticsController::SendTutorialForklifterFastForwardAnalytics();
}

void TutorialController::OnCartComplete() {
  if (currentState != TutorialState::MineCart) return;
  // Moved on at once, so a second arrival cannot start VehicleRoutine again.
  currentState = TutorialState::ShippingDepot;
  Run(VehicleRoutine());
}

engine::Routine TutorialController::VehicleRoutine() {
  // This step is entered by the cart's cue and not by a tap, so the cart bubble may still be
  // showing.
  HideDogSpeechBubble();
  co_await engine::WaitForSeconds(0.5);
  gameController->StopCameraFollow();
  TrainController* train = nullptr;
  if (IsoController* iso = gameController->isoController.Get()) train = iso->trainController.Get();
  if (train) {
    if (engine::GameObject* locomotive = train->engine.Get())
      gameController->MakeCameraFollowObject(locomotive->transform(), kTrainFov);
    // In tutorial mode the train stops at the platform without loading or a timed departure; this
    // call fills it, and MoveTrainFromPlatform sends it off.
    train->FillTrain();
  }
  co_await engine::WaitForSeconds(1.0);
  Overlay()->ShowDogSpeechBubble(kDepotBubble, true, true, true);
}

void TutorialController::MoveTrainFromPlatform() {
  HideDogSpeechBubble();
  TrainController* train = nullptr;
  if (IsoController* iso = gameController->isoController.Get()) train = iso->trainController.Get();
  // A scene without a train still moves on, as the train's start would have called back.
  if (train)
    train->StartMoving();
  else
    OnVehicleAppearanceComplete();
  AnalyticsController::SendTutorialShippingDepotAnalytics();
}

// In tutorial mode the train reports each start, including the one that first brings it in. The
// state check lets a start count only in the ShippingDepot step, and moving the state on makes it
// count once.
void TutorialController::OnVehicleAppearanceComplete() {
  if (currentState != TutorialState::ShippingDepot) return;
  currentState = TutorialState::LastStep;
  gameController->StopCameraFollow();
  Run(LastStepCompletion());
}

engine::Routine TutorialController::LastStepCompletion() {
  co_await engine::WaitForSeconds(1.0);
  if (ViewController* views = gameController->viewController.Get())
    if (RewardViewController* reward = views->rewardViewController.Get()) reward->AnimateTutorialCashReward();
  co_await engine::WaitForSeconds(2.0);
  ClickerTutorialViewController* overlay = Overlay();
  overlay->ShowClicker();
  overlay->ShowIdleBigHand();
  gameController->TutorialLastStep();
  // Counting starts afresh, as sheep from the Clicker step could otherwise satisfy the wait below
  // at once.
  sheepCounter = 0.0f;
  overlay->ShowDogSpeechBubble(kLastBubble, false, false, true);
  while (!(sheepCounter > float(kLastStepSheep))) co_await engine::NextFrame();
  gameController->TutorialCompleted();
  tutorialCompleted = true;
  overlay->ShowHUD();
  overlay->HideDogSpeechBubble();
  StartHintLoop();
  AnalyticsController::SendTutorialCompleteAnalytics();
}

// --- Farm cues --------------------------------------------------------------------------------

void TutorialController::SheepCount() {
  // The waits in Clicker and LastStep watch this counter each frame, while lastTapTime holds back
  // the make-sheep hint.
  sheepCounter += 1.0f;
  lastTapTime = Now();
  if (keepMakingChickenNotificationTime == keepMakingChickenNotificationTime2)
    keepMakingChickenNotificationTime = keepMakingChickenNotificationTime3;
  if (NotificationController* bubbles = gameController->notificationController.Get())
    bubbles->RemoveNotification(NotificationType::HatcheryFillNotification);
}

void TutorialController::HouseFullWarningRecieved(bool enable, float, bool) {
  if (!enable) return;
  shownHouseFullWarning = true;
  if (keepMakingChickenNotificationTime == keepMakingChickenNotificationTime1)
    keepMakingChickenNotificationTime = keepMakingChickenNotificationTime2;
}

// --- Hint loop --------------------------------------------------------------------------------

void TutorialController::StartHintLoop() {
  ClickerTutorialViewController* overlay = Overlay();
  // StartTutorial and LastStepCompletion both come here, and the flag keeps a second loop from
  // running beside the first. StopTutorial clears it, so the loop can be started again.
  if (!overlay || hintLoopRunning) return;
  hintLoopRunning = true;
  hintLoop_ = overlay->StartCoroutine(ResearchAndHatcheryTutorialStatus());
}

// In the first stage hints pass freely. Later they need a free sheep slot, a hint count not above
// kMaxKeepMakingHints, a wool level of at most 1 and no prestige. A missing house controller
// blocks them, while a missing level or prestige controller counts as no obstacle.
bool TutorialController::canFireKeepMakingSheepNotification() const {
  if (keepMakingChickenNotificationTime == keepMakingChickenNotificationTime1) return true;
  IsoController* iso = gameController->isoController.Get();
  HouseIsoController* houses = iso ? iso->houseIsoController.Get() : nullptr;
  if (!houses || !(houses->GetEmptySheepSlots() > 0)) return false;
  if (keepMakingChickenNotificationCount > kMaxKeepMakingHints) return false;
  const LevelProgressionController* level = gameController->levelProgressionController.Get();
  if (level && level->woolLevel > 1) return false;
  const PrestigeController* prestige = gameController->prestigeController.Get();
  return !(prestige && prestige->prestigeCount > 0);
}

void TutorialController::HintStep(float now) {
  const bool gate = canFireKeepMakingSheepNotification();
  // The time stamp is renewed even when the event is not fired. If the house tutorial is completed
  // just after such a check, the research hint waits for another full delay.
  if (gate && now - lastResearchWarningTime >= NotificationDelayTime) {
    if (!DatabaseManager::ReadBool(Constants::ResearchTutorialCompletedKey, false) &&
        DatabaseManager::ReadBool(Constants::HouseTutorialCompletedKey, false))
      EventManager::DoFireResearchNotificationEvent();
    lastResearchWarningTime = now;
  }
  // The hatchery-empty hint has no trigger in play: only its time stamp is kept.
  if (!DatabaseManager::ReadBool(Constants::CloningPodEmptyTutorialCompletedKey, false) &&
      now - lastHatcheryWarningTime >= NotificationDelayTime)
    lastHatcheryWarningTime = now;
  // The else branch renews the stamp while taps are recent, so the wait for a hint begins only
  // after the idle time. Example with an interval of 10 and a delay of 30: after a tap at 0 the
  // stamp is last renewed at 9, and the hint comes at 19, when the shorter of the two waits is
  // over. Without further taps it then repeats every 10 seconds.
  if (gate && now - lastTapTime >= keepMakingChickenNotificationTime) {
    const float since = now - lastMakeSheepNotificationTime;
    if ((since >= NotificationDelayTime || since >= keepMakingChickenNotificationTime) &&
        !DatabaseManager::ReadBool(Constants::CloningPodFilledTutorialCompletedKey, false)) {
      EventManager::DoFireHatcheryFillNotificationEvent();
      // First-stage hints are not counted, so the limit applies to the later stages alone.
      if (keepMakingChickenNotificationTime != keepMakingChickenNotificationTime1) ++keepMakingChickenNotificationCount;
      lastMakeSheepNotificationTime = now;
    }
  } else {
    lastMakeSheepNotificationTime = now;
  }
}

engine::Routine TutorialController::ResearchAndHatcheryTutorialStatus() {
  while (true) {
    co_await engine::WaitForSeconds(1.0);
    HintStep(Now());
  }
}

// --- View closes ------------------------------------------------------------------------------

void TutorialController::ResearchNotificationClosed() {
  if (TabViewController* tabs = Tabs()) tabs->OpenTab(0);
}

void TutorialController::HouseWarningClosed() {
  if (TabViewController* tabs = Tabs()) tabs->OpenSubTab(HudView::BuildView, HUDTabButtons::Build, ViewObject(0));
}

void TutorialController::ShippingWarningClosed() {
  if (TabViewController* tabs = Tabs()) tabs->OpenSubTab(HudView::BuildView, HUDTabButtons::Build, ViewObject(1));
  // Takes one off the stored count, or off the default passed to ReadInt: from 3, 2 is written
  // back.
  DatabaseManager::SetInt(Constants::ShippingTutorialCountKey,
                          DatabaseManager::ReadInt(Constants::ShippingTutorialCountKey, defaultShippingDepotMenuShowCount) - 1);
}

void TutorialController::HatcheryEmptyWarningClosed() {
  // Once this is set, HintStep no longer renews the hatchery time stamp.
  DatabaseManager::SetBool(Constants::CloningPodEmptyTutorialCompletedKey, true);
  if (IsoController* iso = gameController->isoController.Get())
    if (FactoryController* factory = iso->factoryController.Get()) factory->FillUpFactoryBar();
}

// --- Offered, uncalled ------------------------------------------------------------------------

void TutorialController::DogOnTheGround() {
  // Started before the dog is looked for, so the flock gets its cue after 7 seconds even if no dog
  // is found.
  Run(DogLanded());
  if (DogHouseController* house = gameController->dogHouseController.Get())
    if (DogController* dog = house->GetDogObject()) gameController->MakeCameraFollowObject(dog->transform(), kLandedDogFov);
}

engine::Routine TutorialController::DogLanded() {
  co_await engine::WaitForSeconds(7.0);
  if (TutorialFlockingController* flock = Flock()) flock->DogOnTheGround();
}

// Stops the step routines and the hint loop and forgets their handles, so a second call has
// nothing left to stop. currentState is left as it is. Without an overlay only the handles and the
// flag are cleared.
void TutorialController::StopTutorial() {
  ClickerTutorialViewController* overlay = Overlay();
  if (overlay) {
    for (engine::RoutineHandle handle : running_) overlay->StopCoroutine(handle);
    if (hintLoop_) overlay->StopCoroutine(hintLoop_);
  }
  running_.clear();
  hintLoop_ = {};
  hintLoopRunning = false;
}
