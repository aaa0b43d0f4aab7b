#pragma once
// The dialogs of the timed packs, opened by the HUD's pack buttons: the pack's golden wool,
// cash (and, for the starter pack, its dog), the countdown, the prices and the claim button,
// which flashes and requests the pack's product from the shop. StarterPackViewController
// and RandomPackViewController are the two faces of one dialog; the random one shows no dog
// and plays its entrance without the side price moves.
//
// The view object is kept by the view stack between openings, so the countdown starts on
// every opening (a closed dialog's routine stops with it).

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "engine/objects/Routine.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class TimedPack;

class PackViewController : public BaseView {
 public:
  static constexpr int kMultiplierShopIndex = 4;
  static constexpr float kCountdownSeconds = 0.5f;

  void OnOpen(const ViewObject& viewObject) override;
  // The back key: the dialog closes.
  void OnClose() override;
  // Bound to the claim button: the flash, then the pack's product is requested and the
  // dialog closes. A second tap while it plays does nothing.
  void OfferClaimedAnimationEvent();

  // The starter dialog's dog: the template for the id (the first when the list is shorter)
  // replaces the one shown.
  void ShowDog(int id);
  // The dog the pack would give now; the display follows when it changed.
  void DogReset();
  // Price texts from the store ("-" while it has none).
  void UpdatePrices();

  // --- Scene references --------------------------------------------------------------------
  engine::Handle<engine::ui::Text> timerClock, goldenWoolAmount, cashAmount, multiplierValue, purchasePrice,
      multiplierPrice, DogBottomText, SpeechBubbleText;
  engine::Handle<engine::ui::Image> offerClaimedFlash;
  engine::Handle<engine::Transform> offerClaimButton;
  std::vector<std::string> dogTemplates;  // by dog id - 1
  engine::Handle<engine::Transform> dogHolder;
  engine::Handle<engine::GameObject> SelectedDog;
  engine::Handle<engine::Transform> ItemLeft, ItemMid, ItemRight, PriceLeft, PriceMid, PriceRight, SubmitButton,
      speechBubble, Shop, Shopkeeper;

  // --- State -------------------------------------------------------------------------------
  TimedPack* pack = nullptr;
  bool isInitialized = false;
  bool isIapInitialized = false;
  bool countdownRunning = false;
  bool claiming = false;

 protected:
  explicit PackViewController(bool starter) : starter_(starter) {}
  void OnDisable() override;

 private:
  TimedPack* FindPack() const;
  void SetTexts();
  void PlayEntrance();
  engine::Routine Countdown();

  bool starter_;
  engine::RoutineHandle countdown_;
};

class StarterPackViewController : public PackViewController {
 public:
  StarterPackViewController() : PackViewController(true) {}
};

class RandomPackViewController : public PackViewController {
 public:
  RandomPackViewController() : PackViewController(false) {}
  // Grants the pack directly (nothing calls it).
  void GiveReward();
};

// The dialogs' close buttons.
class StarterPackEventManager : public engine::Component {
 public:
  void OnPressCrossBtn();
  void OnOfferClaimed() {}
};

class RandomPackEventManager : public engine::Component {
 public:
  void OnPressCrossBtn();
  void OnOfferClaimed() {}
};

// The starter dialog's dog: its animator's "ID" goes to 0 (idle) when it starts, and the
// clip of the animator's state plays on the dog's clip player.
class StarterPAckDragonAnimaController : public engine::Component {
 public:
  static constexpr const char* kIdParameter = "ID";
  engine::Handle<engine::Animator> anim;
  engine::Handle<engine::Animation> clips;

 protected:
  void Start() override;
};
