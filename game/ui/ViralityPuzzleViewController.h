#pragma once
// The pet puzzle, a page of the tab panel (HUD view "ViralityPuzzleView"): the pet's picture
// with its six pieces, the detective offer (the pet's price in golden biscuits finds every
// piece), and the friends panel of the invite path, whose lists stay empty. Pieces are
// placed one at a time with a short flight from the spawn point; the detective places the
// rest in one chain. With all six placed the unlock button comes up and the close button
// stops answering. Main thread only.

#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "engine/ui/TableViewDataSource.h"
#include "game/ui/BaseView.h"

namespace engine {
class ParticleSystem;
}
namespace engine::ui {
class Button;
class Image;
class TableView;
class Text;
class Toggle;
}  // namespace engine::ui

class ViralityController;
class ViralityPuzzleController;

class ViralityPuzzleViewController : public BaseView, public engine::ui::ITableViewDataSource {
 public:
  static constexpr float kStartScale = 4.0f;
  static constexpr float kStartSeconds = 0.4f;
  static constexpr float kParticleDepth = -65.0f;
  static constexpr float kDetectiveDelay = 0.0f;
  static constexpr float kUnlockDelay = 0.4f;
  static constexpr float kUnlockScale = 0.8f;
  static constexpr float kUnlockSeconds = 0.3f;
  static constexpr float kBackdropAlpha = 0.7f;
  static constexpr float kGlowAlpha = 0.7f;

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { CloseButtonClicked(); }
  // With every piece placed the back key does not close the panel either.
  bool HoldsBackKey() const override { return closeLocked_; }

  // --- Buttons -------------------------------------------------------------------------------
  void CloseButtonClicked();
  void HireDetectiveClicked();
  void UnlockPetButtonClicked();
  void FindMorePiecesClicked();
  void InvitableFriendsTabClicked();
  void PlayingFriendsTabClicked();
  void SelectAllFacebookFriends();
  void SendInvitationClicked();
  void FacebookLoginClicked() {}
  void LoginFacebookSuccess();
  void StartAnimation();

  // Places the next found piece after `delay` seconds (the detective's placement goes on
  // to the next piece by itself); in every case the piece-found bubble goes.
  void CheckFoundNewPiece(float delay, bool detective);

  bool IsCloseLocked() const { return closeLocked_; }

  // --- Table data source (the friend lists) -----------------------------------------------
  int RowCount(engine::ui::TableView& table) override;
  float RowHeight(engine::ui::TableView& table, int row) override;
  engine::ui::TableViewCell* CellForRow(engine::ui::TableView& table, int row) override;

  // --- Scene references ----------------------------------------------------------------------
  engine::Handle<engine::GameObject> picturePanel;
  std::vector<engine::Handle<engine::GameObject>> piecesList;  // in placing order
  engine::Handle<engine::Transform> pieceSpawnPoint;
  engine::Handle<engine::ui::Image> darkBackdrop;
  engine::Handle<engine::ui::Image> glowImage;
  engine::Handle<engine::ParticleSystem> starParticles;
  engine::Handle<engine::ui::Text> remainingText;
  engine::Handle<engine::ui::Text> countText;
  engine::Handle<engine::GameObject> findMorePiecesButton;
  engine::Handle<engine::GameObject> unlockPetButton;
  engine::Handle<engine::ui::Text> unlockCaptionText;
  engine::Handle<engine::ui::Text> unlockDescriptionText;
  engine::Handle<engine::ui::Button> closeButton;
  engine::Handle<engine::GameObject> detectivePanel;
  engine::Handle<engine::ui::Text> detectiveCaptionText;
  engine::Handle<engine::ui::Text> detectiveDescriptionText;
  engine::Handle<engine::ui::Text> detectivePriceText;
  engine::Handle<engine::GameObject> friendsPanel;
  engine::Handle<engine::ui::TableView> invitableFriendsTable;
  engine::Handle<engine::ui::TableView> playingFriendsTable;
  engine::Handle<engine::ui::Text> invitableHeaderText;
  engine::Handle<engine::ui::Text> playingHeaderText;
  engine::Handle<engine::ui::Image> invitableTabBackground;
  engine::Handle<engine::ui::Image> playingTabBackground;
  engine::Handle<engine::GameObject> invitableTabOutline;
  engine::Handle<engine::GameObject> playingTabOutline;
  std::string selectedTabSprite;
  std::string normalTabSprite;
  engine::Handle<engine::ui::Toggle> selectAllToggle;
  engine::Handle<engine::ui::Button> sendInvitationButton;
  engine::Handle<engine::ui::Image> sendInvitationImage;
  engine::Handle<engine::GameObject> loadingObject;
  engine::Handle<engine::ui::Text> loadingText;
  engine::Handle<engine::GameObject> socialLoginObject;
  float friendItemHeight = 90.0f;  // the friend row template's height

  // --- State -----------------------------------------------------------------------------------
  engine::Handle<ViralityController> viralityController;
  ViralityPuzzleController* viralityPuzzleController = nullptr;
  bool isUserOpened = false;
  bool findMoreClicked = false;
  bool isFriendsTabSelected = false;
  bool isInvitableTabSelected = true;
  std::map<int, std::string> invitableFriendRows;  // row -> friend identifier
  std::map<int, std::string> playingFriendRows;

 protected:
  // The page has a close button of its own: the panel's goes while it shows.
  void OnEnable() override;

 private:
  void ShowPicturePanel();
  void Close();
  void ShowRemaining();
  void PlayPieceAnimation(float delay, bool detective);
  void NextPiece();
  void ShowUnlockButton();
  void RefreshTabButtons();

  bool closeLocked_ = false;
};
