#pragma once
// The card gacha's view logic, one per offer: deals the six cards face down on two racks,
// turns the tapped card with its reward while the others show their faces, offers another
// turn, re-deals what is left, and flies a claimed card into the HUD's shop button. The rules
// and the draw are F2PController's. The animations run on the view's own component, so they
// end with the view.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/offers/F2PRewardType.h"
#include "game/ui/BaseView.h"

class F2PCardRefs;
class F2PController;
class F2PRefs;
class GameController;
class Language;
class NotificationModel;

class F2PViewController : public std::enable_shared_from_this<F2PViewController> {
 public:
  void Open(F2PRefs& refs, const ViewObject& viewObject);
  // Shows the turned card's reward, then the faces of the others and the try-again button.
  void ShowCardReward(F2PRewardType type, int cardIndex);
  // After a paid or watched turn: the turned card goes, the rest are shuffled back face down.
  void RearrangeAllCards();
  void PlayCardClaimAnimation();
  void Close();
  void EnableCards() {}
  void DisableCards() {}

  // Fills a card's face for a reward (its front left hidden).
  void SetCardData(F2PCardRefs& card, F2PRewardType type);
  // Where the card numbered n (from 1) stands on the racks.
  glm::vec3 RackPosition(int n) const;
  // The try-again button, when a turn is left to make.
  void ShowTryAgainButton();
  bool HasTurnedCard() const;
  // The shop's text for a product's built-in price ("$ 0.99").
  static std::string ShopPriceText(int shopIndex);

  // --- State ------------------------------------------------------------------------------
  engine::Handle<F2PRefs> f2pRefs;
  GameController* gamecontroller = nullptr;
  F2PController* f2pController = nullptr;
  std::shared_ptr<NotificationModel> nModel;
  int selectedCardIndex = -1;
  float cardDifference = 160.0f;
  float cardsFlexibleDistance = 78.0f;
  int maxCardsOnRack = 3;
  glm::vec3 firstCardPostionOnUperRack{0.0f};
  glm::vec3 firstCardPostionOnLowerRack{0.0f};
  engine::Color blurCardColor{0.4704f, 0.686f, 0.58016f, 1.0f};
  engine::Color purpleCardColor{0.63896f, 0.49784f, 0.65856f, 1.0f};
  std::vector<engine::Handle<F2PCardRefs>> cardsRefsList;
  int cardsInUperRack = 0;
  int cardsInLowerRack = 0;
  const Language* lang = nullptr;

  static constexpr float kTurnScale = 1.4f;
  static constexpr float kTurnSeconds = 0.5f;
  static constexpr float kClaimButtonScale = 0.5f;
  static constexpr float kButtonSeconds = 0.3f;
  static constexpr float kOthersAfter = 0.3f;
  static constexpr float kCardStep = 0.1f;
  static constexpr float kBorderY = -83.0f;
  static constexpr float kBackgroundGrowth = 20.0f;
  static constexpr float kShrinkSeconds = 0.5f;
  static constexpr float kToDeckSeconds = 0.2f;
  static constexpr float kDeckScale = 1.1f;
  static constexpr float kDeckPause = 0.4f;
  static constexpr float kToRackSeconds = 0.1f;
  static constexpr float kClaimGrowSeconds = 1.0f;
  static constexpr float kViewShrinkSeconds = 0.6f;
  static constexpr float kFlySeconds = 0.6f;
  static constexpr int kShopButtonIndex = 4;

 private:
  void LoadCardsData();
  std::string Text(const char* key) const;
  F2PRefs* Refs() const;
  F2PCardRefs* Card(int index) const;
  void RenumberCards();
  void RecountRacks();

  static engine::Routine RevealRoutine(std::shared_ptr<F2PViewController> self, engine::Handle<F2PCardRefs> card,
                                       bool discount);
  static engine::Routine ShowOthersRoutine(std::shared_ptr<F2PViewController> self);
  static engine::Routine RedealRoutine(std::shared_ptr<F2PViewController> self);
  static engine::Routine ClaimRoutine(std::shared_ptr<F2PViewController> self, engine::Handle<F2PCardRefs> card);
  // Back to horizontal scale 0, then the other side up to 1.
  static void Flip(F2PCardRefs& card, bool toFront);
};
