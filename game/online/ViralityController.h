#pragma once
// The pet story: the pet dog (kennel dog 15) asks for help once the farm is well on its way
// to the next wool level, or once any dog has been bought; after its story the player
// places the six pieces of its picture (the detective finds them all for the pet's price in
// golden biscuits) and unlocks it for free. A component on the world root, in the registry's
// viralityController; it owns the piece counters. Main thread only.
//
// The onboarding check polls every pollDelay seconds on the world's routine runner until the
// wool-level progress reaches the threshold; at most one poll runs.

#include <map>
#include <memory>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/online/ViralityPuzzleController.h"

class RoutineRunner;
class TabViewController;

class ViralityController : public engine::Component {
 public:
  using UserState = std::map<std::string, std::string>;
  static constexpr int kPetId = 15;
  static constexpr float kOnBoardingViewOffset = 8.0f;  // the view comes in from up x 8

  // After the world is built: the counters, the tab panel, the configuration, the check.
  void Initialize();

  // The onboarding check; see the file comment.
  void CheckLevelProgressionPercentage();
  // A farm reset: the onboarding may be offered again for the new farm.
  void ResetState();
  // Offers the onboarding: the poll stops, both flags are stored, the impression is sent and
  // the onboarding event raised (its bubble opens the story).
  void FireViralityOnBoardingNotification();
  // The same, only when it was never offered and the story never seen.
  void FireViralityOnBoardingNotificationOneTime();

  // Before the story: offers it and opens the onboarding view. After it: opens the puzzle
  // in the tab panel under Build. False when a view in the way kept it from opening.
  bool ShowPuzzleView();
  void NewPieceFoundNotificationViewButtonClicked() { ShowPuzzleView(); }
  // The story's end: the puzzle for a player who asked to solve it, else the pet's kennel.
  void OnBoardViewButtonClicked(bool isSolvePuzzleUser);
  void ShowDogKenelView();
  // The kennel's reveal button for the pet: the puzzle until all six pieces are placed, then
  // the free pet and its kennel.
  void OnDogKennelRevealButtonClicked();
  void UnlockPetAndShowKennel();

  // Gives the pet for free while it is not owned; an owned pet is left alone.
  void UnlockPet();
  // Buys the pet with golden biscuits; false with too few (the shop opens).
  bool PurchasePet();
  int GetPetPrice() const;
  bool IsPetOwned() const;

  void SaveState();
  UserState GetUserState() const { return ViralityPuzzleController::GetUserState(); }

  int PuzzlePieces() const { return viralityPuzzleController ? viralityPuzzleController->PuzzlePiecesClaimed() : 0; }
  int MaxPuzzlePiecesToFind() const { return ViralityPuzzleController::kMaxPuzzlePiecesToFind; }

  // The invite path: no social network is connected, so it finds nothing and sends nothing.
  bool IsUserConnectedToSocialNetwork() const { return false; }
  void CheckForNewPiece() {
    if (viralityPuzzleController) viralityPuzzleController->CheckForNewPieceFound(0);
  }
  void LoadFacebookFriends() {}
  void ShowSocialView() {}
  void ShowInviteFriendsView() {}
  void ShowConnectToSocialNetworkView() {}
  void SendInvitation() {}
  void SelectFacebookFriendToInvite() {}

  // A poll is waiting.
  bool IsPolling() const { return bool(poll_); }

  engine::Handle<TabViewController> tabViewController;
  std::unique_ptr<ViralityPuzzleController> viralityPuzzleController;
  float pollDelay = 10.0f;
  float farmValuePercentageThreshold = 60.0f;

 protected:
  void OnDestroy() override;

 private:
  void ReadConfigs();
  void StopPoll();
  TabViewController* Tabs();
  static engine::Routine Poll(engine::Handle<ViralityController> self, float delay);

  engine::RoutineHandle poll_;
  engine::Handle<RoutineRunner> pollRunner_;
};
