/*
 * Decides when to offer the pet's story and steers the player from it to the puzzle or the kennel.
 * Initialize must run first, since it creates the piece counters and starts the onboarding check.
 * That check offers the story at once, stops, or starts a single delayed poll that measures
 * progress and then either fires the offer or runs the check again. Stored flags carry the
 * onboarding state between sessions, while the kennel controller decides who owns the pet. Lookups
 * of the game's controllers tolerate null, so most actions quietly do nothing when the farm is
 * absent.
 */
#include "game/online/ViralityController.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/RoutineRunner.h"
#include "game/core/Utility.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

bool Flag(std::string_view key) { return DatabaseManager::GetBool(key, false); }

GameController* Game() { return GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr; }

DogHouseController* DogHouse() {
  GameController* game = Game();
  return game ? game->dogHouseController.Get() : nullptr;
}

// Falls back to the stored level, or 1, when the progression controller does not exist, so the
// analytics call still has a number to send.
int WoolLevel() {
  GameController* game = Game();
  const LevelProgressionController* levels = game ? game->levelProgressionController.Get() : nullptr;
  return levels ? levels->WoolLevel() : DatabaseManager::GetInt("WoolLevel", 1);
}

RoutineRunner* WorldRunner() {
  GameController* game = Game();
  IsoController* iso = game ? game->isoController.Get() : nullptr;
  IsoRef* ref = iso ? iso->isoRef.Get() : nullptr;
  return ref ? ref->routineRunner.Get() : nullptr;
}

}  // namespace

// --- Start-up and configuration ----------------------------------------------------------------

void ViralityController::Initialize() {
  // The counters must exist before ReadConfigs, which writes the invite limit through this pointer
  // without a null check.
  viralityPuzzleController = std::make_unique<ViralityPuzzleController>();
  tabViewController = Tabs();
  ReadConfigs();
  CheckLevelProgressionPercentage();
}

void ViralityController::ReadConfigs() {
  const std::string text = Configs::ViralityConfigs();
  try {
    const Utility::StringMap configs = Utility::CustomStringtoDictionary(text);
    // A key missing from the text leaves its field alone, so without this entry the threshold
    // stays at 60.
    if (auto it = configs.find("FarmValuePercentageThreshold"); it != configs.end())
      farmValuePercentageThreshold = Utility::toFloat(it->second);
    if (auto it = configs.find("FbInviteRequestsLimit"); it != configs.end())
      viralityPuzzleController->SetFbInviteRequestsLimit(Utility::toFloat(it->second));
  } catch (const std::exception& e) {
    engine::Log::Errorf("the virality settings \"{}\" do not read ({}); the defaults stay", text, e.what());
  }
}

// The handle is tried first and the view controller asked only when it is empty. This covers a
// panel that did not exist during Initialize or has been destroyed since.
TabViewController* ViralityController::Tabs() {
  if (TabViewController* cached = tabViewController.Get()) return cached;
  GameController* game = Game();
  ViewController* views = game ? game->viewController.Get() : nullptr;
  return views ? views->tabViewController.Get() : nullptr;
}

// The routine runs on the world's runner, not on this component, so it has to be stopped here
// explicitly.
void ViralityController::OnDestroy() { StopPoll(); }

// --- The onboarding --------------------------------------------------------------------------------

void ViralityController::CheckLevelProgressionPercentage() {
  const bool fired = Flag(Constants::viralityNotificationFired);
  const bool seen = Flag(Constants::ViralitySeenTheStory);
  // An offer made earlier whose story was never seen is raised again at once, without waiting for
  // progress. After a restart this brings the offer back.
  if (fired && !seen) {
    FireViralityOnBoardingNotification();
    return;
  }
  // Owning any dog replaces the progress condition. The return also applies when the one-time call
  // declines to fire, so no poll starts for such a player.
  if (const DogHouseController* dogs = DogHouse(); dogs && dogs->IsAnyDogPurchased()) {
    FireViralityOnBoardingNotificationOneTime();
    return;
  }
  // Polling ends for good once the story is seen and the kennel visited, and pauses while the
  // current level's flag is set. ResetState clears only that second flag.
  if ((seen && Flag(Constants::IsUserTakenToKennel)) || Flag(Constants::IsAlreadyNotifyForCurrentLevel)) return;

  // Any earlier poll is cancelled before a new one starts, which keeps the number of waiting polls
  // at one or none.
  StopPoll();
  RoutineRunner* runner = WorldRunner();
  if (!runner) return;  // no world to wait on (a test without the farm)
  pollRunner_ = runner;
  poll_ = runner->StartCoroutine(Poll(engine::Handle<ViralityController>(this), pollDelay));
}

// Static and given a handle rather than this, because the component may be destroyed during the
// wait; the handle then yields null and the routine ends.
engine::Routine ViralityController::Poll(engine::Handle<ViralityController> self, float delay) {
  co_await engine::WaitForSeconds(delay);
  ViralityController* controller = self.Get();
  if (!controller) co_return;
  // Both handles are cleared before going on, because the calls below reach StopPoll, which would
  // otherwise stop the very routine that is running.
  controller->poll_ = {};
  controller->pollRunner_ = nullptr;
  GameController* game = Game();
  LevelProgressionController* levels = game ? game->levelProgressionController.Get() : nullptr;
  const float progress = levels ? levels->GetLevelProgressInPercentage() : 0.0f;
  // With the default threshold, progress of 60 fires the offer, while 59 goes back through the
  // check and waits another pollDelay seconds. A missing progression controller counts as 0.
  if (progress >= controller->farmValuePercentageThreshold)
    controller->FireViralityOnBoardingNotification();
  else
    controller->CheckLevelProgressionPercentage();
}

void ViralityController::StopPoll() {
  // If the runner is already gone there is nothing to stop, but the handles are still cleared so
  // that IsPolling turns false.
  if (poll_)
    if (RoutineRunner* runner = pollRunner_.Get()) runner->StopCoroutine(poll_);
  poll_ = {};
  pollRunner_ = nullptr;
}

void ViralityController::ResetState() {
  DatabaseManager::SetBool(Constants::IsAlreadyNotifyForCurrentLevel, false);
  CheckLevelProgressionPercentage();
}

void ViralityController::FireViralityOnBoardingNotification() {
  StopPoll();
  // The flags are stored before the event is raised, so a listener that reads them already sees
  // the offer as made.
  DatabaseManager::SetBool(Constants::IsAlreadyNotifyForCurrentLevel, true);
  DatabaseManager::SetBool(Constants::viralityNotificationFired, true);
  AnalyticsController::SendZovadUIImpressionsAnalytics(WoolLevel());
  EventManager::DoFireViralityOnBoardingNotification();
}

void ViralityController::FireViralityOnBoardingNotificationOneTime() {
  if (!Flag(Constants::viralityNotificationFired) && !Flag(Constants::ViralitySeenTheStory))
    FireViralityOnBoardingNotification();
}

// --- Navigation ----------------------------------------------------------------------------------

bool ViralityController::ShowPuzzleView() {
  ViewController& views = ViewController::Instance();
  if (Flag(Constants::ViralitySeenTheStory)) {
    // The puzzle lives in the tab panel; its close closes the panel.
    TabViewController* tabs = Tabs();
    if (!tabs || views.AnyViewShown()) return false;  // the panel refuses under a view
    tabs->OpenSubTab(HudView::ViralityPuzzleView, HUDTabButtons::Build, true);
    return true;
  }
  // Asking for the puzzle before the story counts as an offer: the flags are stored and the poll
  // stopped even if the view below cannot be created.
  FireViralityOnBoardingNotification();
  return views.CreateNotificationView(ViewController::GetNotificationViewModel(
             NotificationViewType::ViralityOnBoardingView, true, glm::vec3(0.0f, kOnBoardingViewOffset, 0.0f),
             ViewTransition::NotificationView)) != nullptr;
}

void ViralityController::OnBoardViewButtonClicked(bool isSolvePuzzleUser) {
  if (isSolvePuzzleUser)
    ShowPuzzleView();
  else
    ShowDogKenelView();
}

void ViralityController::ShowDogKenelView() {
  if (TabViewController* tabs = Tabs()) tabs->OpenSubTab(HudView::DogHouseView, HUDTabButtons::Build, kPetId);
}

void ViralityController::OnDogKennelRevealButtonClicked() {
  // This counts placed pieces, not found ones: with six found and five placed the player still
  // goes to the puzzle.
  if (PuzzlePieces() < MaxPuzzlePiecesToFind())
    ShowPuzzleView();
  else
    UnlockPetAndShowKennel();
}

void ViralityController::UnlockPetAndShowKennel() {
  UnlockPet();
  if (TabViewController* tabs = Tabs()) tabs->OpenSubTab(HudView::DogHouseView, HUDTabButtons::Build, true);
}

// --- The pet ---------------------------------------------------------------------------------------

bool ViralityController::IsPetOwned() const {
  const DogHouseController* dogs = DogHouse();
  return dogs && dogs->IsDogAtIndexBeenPurchased(kPetId);
}

void ViralityController::UnlockPet() {
  // Granting an owned dog again would mark it bought and send its purchase once more.
  DogHouseController* dogs = DogHouse();
  if (!dogs || dogs->IsDogAtIndexBeenPurchased(kPetId)) return;
  dogs->PurchaseDog(kPetId, false, true);
}

bool ViralityController::PurchasePet() {
  DogHouseController* dogs = DogHouse();
  return dogs && dogs->PurchaseDog(kPetId, false, false);
}

int ViralityController::GetPetPrice() const {
  const DogHouseController* dogs = DogHouse();
  return dogs ? dogs->DogCostAtIndex(kPetId) : 0;
}

// The counters are null until Initialize has run, and a save before that writes nothing.
void ViralityController::SaveState() {
  if (viralityPuzzleController) viralityPuzzleController->SaveState();
}
