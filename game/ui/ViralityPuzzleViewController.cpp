/*
 * Drives the picture puzzle: it shows the placed pieces, sells the missing ones through the
 * detective and offers the pet once the picture is full. Placing is a chain: CheckFoundNewPiece
 * claims one piece, PlayPieceAnimation flies it in, and its last callback reaches NextPiece, which
 * claims the next until none is left. The counts live in the puzzle controller, and the view reads
 * them afresh at each step. When all are placed, closeLocked_ shuts the close button and only the
 * unlock button leads on. A second panel with two friend tables shares the view, and Close steps
 * back from it first.
 */
#include "game/ui/ViralityPuzzleViewController.h"

#include <any>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Color.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"
#include "game/core/ColorConstants.h"
#include "game/core/GameController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/ViralityController.h"
#include "game/online/ViralityPuzzleController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/SoundController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/TextFill.h"
#include "game/ui/ViewController.h"

namespace {

constexpr int kPieces = ViralityPuzzleController::kMaxPuzzlePiecesToFind;
const engine::Color kSendDisabled(0.6f, 0.6f, 0.6f, 1.0f);

std::string Text(std::string_view key) { return Language::Instance()->GetText(key); }

void SetText(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

bool Shown(const engine::Handle<engine::GameObject>& object) {
  const engine::GameObject* o = object.Get();
  return o && o->activeSelf();
}

// Removes by type, so the caller needs no model of the bubble.
void RemovePieceFoundBubble() {
  if (GameController::HasSharedInstance())
    if (NotificationController* notes = GameController::SharedInstance().notificationController.Get())
      notes->RemoveNotification(NotificationType::PuzzlePieceFoundNotification);
}

}  // namespace

// --- Opening -------------------------------------------------------------------------------------

void ViralityPuzzleViewController::OnOpen(const ViewObject& viewObject) {
  // The controllers are looked up on every opening; without them the view still opens, with a
  // price and counts of 0.
  if (GameController::HasSharedInstance()) viralityController = GameController::SharedInstance().viralityController.Get();
  ViralityController* virality = viralityController.Get();
  viralityPuzzleController = virality ? virality->viralityPuzzleController.get() : nullptr;
  // Gives the puzzle controller a way back to this view.
  if (viralityPuzzleController) viralityPuzzleController->viralityPuzzleViewController = this;
  // A payload that is not a bool leaves isUserOpened unchanged.
  if (const bool* opened = std::any_cast<bool>(&viewObject)) isUserOpened = *opened;
  findMoreClicked = false;

  SetText(invitableHeaderText, Text("InviteFriends"));
  SetText(playingHeaderText, Text("FriendsPlaying"));
  SetText(detectiveCaptionText, Text("HireDetective"));
  SetText(detectiveDescriptionText, Text("HireDetectiveDescription"));
  SetText(detectivePriceText, std::to_string(virality ? virality->GetPetPrice() : 0));
  ShowPicturePanel();
}

// Enabling the view takes away the tab panel's own close button and background; this view has a
// close button of its own.
void ViralityPuzzleViewController::OnEnable() {
  if (!GameController::HasSharedInstance()) return;
  if (ViewController* views = GameController::SharedInstance().viewController.Get())
    if (TabViewController* tabs = views->tabViewController.Get()) tabs->DisableCloseBtnAndBg();
}

void ViralityPuzzleViewController::ShowPicturePanel() {
  Show(picturePanel, true);
  Show(friendsPanel, false);
  const ViralityPuzzleController* puzzle = viralityPuzzleController;
  // The detective is on offer only while pieces are still to be found, counted by those found and
  // not by those placed.
  Show(detectivePanel, puzzle && puzzle->TotalPuzzlePieces() < kPieces);
  SetText(loadingText, Text("Loading") + "...");
  // Once the picture is full, the texts stay as the last piece left them.
  if (!closeLocked_) ShowRemaining();
  // One placed piece shows none: the first piece comes with the picture's frame.
  const int claimed = puzzle ? puzzle->PuzzlePiecesClaimed() : 0;
  // With three pieces claimed, entries 0 to 2 are shown. The size check guards a picture with
  // fewer entries than pieces. Nothing is hidden here, so pieces already on show stay.
  if (claimed >= 2)
    for (int i = 0; i < claimed && i < int(piecesList.size()); ++i) Show(piecesList[i], true);
}

void ViralityPuzzleViewController::ShowRemaining() {
  const int claimed = viralityPuzzleController ? viralityPuzzleController->PuzzlePiecesClaimed() : 0;
  // The sentence names the pieces still missing, kPieces - claimed, while the count below shows
  // those placed out of all.
  SetText(remainingText, TextFill::Format(Text("ViralityPuzzleRemainingDes"), kPieces - claimed));
  SetText(countText, std::to_string(claimed) + "/" + std::to_string(kPieces));
}

void ViralityPuzzleViewController::StartAnimation() {
  engine::Transform* t = transform();
  t->SetLocalScale(glm::vec3(kStartScale));
  engine::TransformTweens::Scale(t, 1.0f, kStartSeconds).SetEase(engine::Ease::Linear);
}

void ViralityPuzzleViewController::LoginFacebookSuccess() { ShowPicturePanel(); }

// --- The detective and the pieces ----------------------------------------------------------------

void ViralityPuzzleViewController::HireDetectiveClicked() {
  ViralityPuzzleController* puzzle = viralityPuzzleController;
  ViralityController* virality = viralityController.Get();
  // Tested before the purchase, so a player who has found every piece is not charged again.
  if (!puzzle || !virality || puzzle->TotalPuzzlePieces() >= kPieces) return;
  if (!virality->PurchasePet()) return;  // too few biscuits: the shop is open
  puzzle->AllPiecesFoundFromDetective();
  // The biscuits are spent and stored at once; so are the pieces they bought.
  puzzle->SaveState();
  // Only the first piece waits for kDetectiveDelay; NextPiece passes 0 for those that follow. The
  // detective flag lets the chain go on even from the very first piece.
  CheckFoundNewPiece(kDetectiveDelay, true);
  Show(socialLoginObject, false);
  Show(findMorePiecesButton, true);
}

// Claims at most one piece per call, and only while fewer are placed than found. With 3 placed and
// 5 found, this call places the fourth and the chain comes back for the fifth. The texts change
// before the flight, so they already count the piece in the air. The bubble goes even when nothing
// was claimed.
void ViralityPuzzleViewController::CheckFoundNewPiece(float delay, bool detective) {
  ViralityPuzzleController* puzzle = viralityPuzzleController;
  if (puzzle && puzzle->PuzzlePiecesClaimed() < puzzle->TotalPuzzlePieces()) {
    puzzle->ClaimPuzzlePiece();
    ShowRemaining();
    PlayPieceAnimation(delay, detective);
  }
  RemovePieceFoundBubble();
}

// Needs the puzzle controller and a piece just claimed: the pointer is not checked again, and
// claimed - 1 is used as an index. CheckFoundNewPiece ensures both.
void ViralityPuzzleViewController::PlayPieceAnimation(float delay, bool detective) {
  const int claimed = viralityPuzzleController->PuzzlePiecesClaimed();
  AnalyticsController::SendPieceFoundAnalytics(claimed);
  // A first piece that did not come from the detective ends here, without going on to NextPiece.
  const bool chained = claimed > 1 || detective;
  // The callback may run after the view is gone, so it goes through a handle.
  engine::Handle<ViralityPuzzleViewController> self(this);
  auto next = [self] {
    if (ViralityPuzzleViewController* view = self.Get()) view->NextPiece();
  };

  engine::GameObject* piece = claimed - 1 < int(piecesList.size()) ? piecesList[claimed - 1].Get() : nullptr;
  if (!piece) {
    // A picture without that piece still counts it and goes on.
    if (chained) Invoke(next, delay);
    return;
  }
  engine::Transform* p = piece->transform();
  // Completed rather than killed: a flight cut off halfway would leave the piece in mid-air, and
  // the position read next would be taken for its place in the picture.
  engine::Tweens::Complete(p);
  const glm::vec3 place = p->localPosition();
  // Without a spawn point the piece simply grows at its own place.
  const glm::vec3 spawn = pieceSpawnPoint ? pieceSpawnPoint->localPosition() : place;
  engine::ui::Image* glow = glowImage.Get();
  if (glow) {
    engine::Tweens::Complete(glow);
    glow->transform()->SetLocalPosition(place);
  }
  // Position and zero scale are set before the piece is activated, so it does not show up at its
  // place before the flight.
  p->SetLocalPosition(spawn);
  p->SetLocalScale(glm::vec3(0.0f));
  piece->SetActive(true);
  engine::ParticleSystem* stars = starParticles.Get();
  if (stars) stars->transform()->SetLocalPosition({spawn.x, spawn.y, kParticleDepth});
  engine::ui::Image* backdrop = darkBackdrop.Get();

  engine::Sequence fly = engine::Tweens::NewSequence();
  fly.AppendInterval(delay);
  engine::Handle<engine::ParticleSystem> starsHandle(stars);
  fly.AppendCallback([starsHandle] {
    if (engine::ParticleSystem* s = starsHandle.Get()) s->Play();
  });
  // The width jumps to -0.4, which mirrors the piece. The next tween takes it through 0 to 1.15,
  // so the piece seems to turn over as it flies.
  fly.Append(engine::TransformTweens::ScaleX(p, -0.4f, 0.01f));
  fly.Append(engine::TransformTweens::Scale(p, 1.15f, 0.5f).SetEase(engine::Ease::Linear));
  // The joined tweens run alongside the growth, from delay + 0.01 to delay + 0.51 s. The backdrop
  // is dark after 0.2 s of it.
  if (backdrop) fly.Join(engine::ui::UiTweens::Fade(backdrop, kBackdropAlpha, 0.2f));
  fly.Join(engine::TransformTweens::LocalMove(p, place, 0.5f).SetEase(engine::Ease::Linear));
  if (stars)
    fly.Join(engine::TransformTweens::LocalMove(stars->transform(), {place.x, place.y, kParticleDepth}, 0.5f)
                 .SetEase(engine::Ease::Linear));
  fly.AppendInterval(0.2f);
  // After a short hold the piece settles from 1.15 to its true size, between delay + 0.71 and
  // delay + 0.91 s, while the glow pulses and the backdrop clears.
  fly.Append(engine::TransformTweens::Scale(p, 1.0f, 0.2f));
  if (glow) {
    engine::Sequence pulse = engine::Tweens::NewSequence();
    pulse.Append(engine::ui::UiTweens::Fade(glow, kGlowAlpha, 0.15f));
    pulse.Append(engine::ui::UiTweens::Fade(glow, 0.0f, 0.15f));
    fly.Join(pulse);
  }
  if (backdrop) fly.Join(engine::ui::UiTweens::Fade(backdrop, 0.0f, 0.15f));
  if (chained) fly.AppendCallback(next);
  // The sounds go in last: a callback appended after them would start where they end.
  fly.InsertCallback(delay, [] { SoundController::PlayPuzzlePieceReleaseSound(); });
  // The place sound starts about 0.16 s before the piece arrives at delay + 0.51 s.
  fly.InsertCallback(delay + 0.35f, [] { SoundController::PlayPuzzlePiecePlaceSound(); });
  // Naming the piece as target lets Complete(p) above find this sequence when the same piece is
  // animated again.
  fly.SetTarget(engine::TweenTarget(p, this));
}

void ViralityPuzzleViewController::NextPiece() {
  // A missing controller counts as 0 and takes the branch below, so the pointer used after it is
  // set.
  const int claimed = viralityPuzzleController ? viralityPuzzleController->PuzzlePiecesClaimed() : 0;
  if (claimed < kPieces) {
    CheckFoundNewPiece(0.0f, false);
    return;
  }
  // Every piece is placed, and stored.
  viralityPuzzleController->ClaimAllPuzzlePieces();
  // The flag backs up the disabled button: CloseButtonClicked tests it too, and ShowPicturePanel
  // stops refreshing the texts.
  closeLocked_ = true;
  if (engine::ui::Button* close = closeButton.Get()) close->SetInteractable(false);
  // The delay leaves the finished picture on view before the button appears.
  Invoke([this] { ShowUnlockButton(); }, kUnlockDelay);
}

void ViralityPuzzleViewController::ShowUnlockButton() {
  if (engine::GameObject* unlock = unlockPetButton.Get()) {
    engine::Transform* t = unlock->transform();
    // An earlier pop must not go on scaling the button after the reset to zero.
    engine::Tweens::Kill(t);
    t->SetLocalScale(glm::vec3(0.0f));
    unlock->SetActive(true);
    engine::TransformTweens::Scale(t, kUnlockScale, kUnlockSeconds).SetEase(engine::Ease::OutBack);
  }
  SetText(unlockCaptionText, Text("Unlock"));
  SetText(unlockDescriptionText, Text("ViralityUnlockPet"));
  // The hint about missing pieces and both ways of getting more make no sense once the picture is
  // full.
  if (engine::ui::Text* remaining = remainingText.Get()) remaining->gameObject()->SetActive(false);
  Show(findMorePiecesButton, false);
  Show(detectivePanel, false);
}

void ViralityPuzzleViewController::UnlockPetButtonClicked() {
  // Calls Close directly, because CloseButtonClicked returns at once while closeLocked_ is set.
  // The puzzle is closed before the share view is requested.
  Close();
  SoundController::PlayPuzzleCompletedSound();
  ViralityController* virality = viralityController.Get();
  if (virality) virality->UnlockPet();
  ViewController::Instance().CreateNotificationView(ViewController::GetNotificationViewModel(
      NotificationViewType::ShareUnlockedNewPet, ViewObject{},
      glm::vec3(0.0f, ViralityController::kOnBoardingViewOffset, 0.0f), ViewTransition::BounceView));
}

// --- Closing ---------------------------------------------------------------------------------------

void ViralityPuzzleViewController::CloseButtonClicked() {
  if (closeLocked_) return;  // the unlock button is the way on
  Close();
}

// Works in two steps: with the friends panel open it only goes back to the picture, otherwise it
// closes the whole tab panel. isUserOpened is reset only in the second case.
void ViralityPuzzleViewController::Close() {
  if (Shown(friendsPanel)) {
    Show(friendsPanel, false);
    Show(loadingObject, false);
    Show(picturePanel, true);
  } else {
    isUserOpened = false;
    if (GameController::HasSharedInstance()) GameController::SharedInstance().CloseTabPanel();
  }
  RefreshTabButtons();
}

// --- The friends panel (the invite path) ---------------------------------------------------------

void ViralityPuzzleViewController::FindMorePiecesClicked() {
  // Opens on the invitable tab; the loading sign shown here is hidden again when Close leaves the
  // panel.
  findMoreClicked = true;
  Show(picturePanel, false);
  Show(friendsPanel, true);
  Show(loadingObject, true);
  InvitableFriendsTabClicked();
}

void ViralityPuzzleViewController::InvitableFriendsTabClicked() {
  isFriendsTabSelected = false;
  isInvitableTabSelected = true;
  // The rows are emptied before the reload, so RowCount answers 0 for this table.
  invitableFriendRows.clear();
  if (engine::ui::TableView* table = invitableFriendsTable.Get()) {
    table->gameObject()->SetActive(true);
    table->ReloadData();
  }
  if (engine::ui::TableView* other = playingFriendsTable.Get()) other->gameObject()->SetActive(false);
  RefreshTabButtons();
}

// Mirrors InvitableFriendsTabClicked; the two flags are kept opposite, and only one table is
// active at a time.
void ViralityPuzzleViewController::PlayingFriendsTabClicked() {
  isFriendsTabSelected = true;
  isInvitableTabSelected = false;
  playingFriendRows.clear();
  if (engine::ui::TableView* table = playingFriendsTable.Get()) {
    table->gameObject()->SetActive(true);
    table->ReloadData();
  }
  if (engine::ui::TableView* other = invitableFriendsTable.Get()) other->gameObject()->SetActive(false);
  RefreshTabButtons();
}

void ViralityPuzzleViewController::SelectAllFacebookFriends() {
  engine::ui::Toggle* toggle = selectAllToggle.Get();
  if (!toggle) return;
  // The toggle has flipped itself by the time its change is heard.
  const bool on = toggle->isOn();
  // The send button follows the toggle: it can be pressed and turns green when on, and is grey and
  // locked when off.
  if (engine::ui::Button* send = sendInvitationButton.Get()) send->SetInteractable(on);
  if (engine::ui::Image* image = sendInvitationImage.Get()) image->SetColor(on ? ColorConstants::darkGreen : kSendDisabled);
}

void ViralityPuzzleViewController::SendInvitationClicked() {
  if (viralityPuzzleController) viralityPuzzleController->SendInvitation();
}

// Looks only at isInvitableTabSelected, so the playing tab is drawn as selected whenever the
// invitable one is not.
void ViralityPuzzleViewController::RefreshTabButtons() {
  const bool invitable = isInvitableTabSelected;
  if (engine::ui::Image* image = invitableTabBackground.Get()) image->SetSprite(invitable ? selectedTabSprite : normalTabSprite);
  if (engine::ui::Image* image = playingTabBackground.Get()) image->SetSprite(invitable ? normalTabSprite : selectedTabSprite);
  Show(invitableTabOutline, invitable);
  Show(playingTabOutline, !invitable);
}

// One data source serves both tables, so the address of the asking table decides which list is
// counted; an unknown table gets 0 rows.
int ViralityPuzzleViewController::RowCount(engine::ui::TableView& table) {
  if (&table == invitableFriendsTable.Get()) return int(invitableFriendRows.size());
  if (&table == playingFriendsTable.Get()) return int(playingFriendRows.size());
  return 0;
}

// Both tables use the same height for every row.
float ViralityPuzzleViewController::RowHeight(engine::ui::TableView&, int) { return friendItemHeight; }

engine::ui::TableViewCell* ViralityPuzzleViewController::CellForRow(engine::ui::TableView&, int) {
  return nullptr;  // no friend source fills a row
}
