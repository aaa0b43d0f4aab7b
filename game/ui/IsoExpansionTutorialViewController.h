#pragma once
// The island's first-visit tour: a guide rises from the bottom of the screen with a speech
// bubble and walks the player through the first purchase (build button, the statue's slot,
// its buy button) and back to the farm. Four permission flags, set one second after each
// step, tell the island HUD, the build view and the island what the player may tap; they
// live in memory only, so a relaunch before the purchase starts the tour again.
//
// The guide's return after the purchase is tied to the end of the camera's pan to the new
// statue. A pan that ends before the way back is allowed is remembered, and the permission
// then brings the camera and the guide back: the guide returns once per tour.
//
// A component of the island HUD, held by the view stack (isoExpansionTutorialViewController)
// and by the island (tutorialHandler).

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Sequence.h"
#include "game/progression/IsoMapExpansionController.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class IsoExpansionHudViewController;
class UIHandController;

class IsoExpansionTutorialViewController : public engine::Component, public IsoExpansionTutorialHandler {
 public:
  static constexpr float kPermissionDelay = 1.0f;
  static constexpr float kBarkDelay = 1.8f;
  static constexpr float kGuideDrop = 530.0f;

  // The guide hidden, a fresh sequence, world taps and camera touches off.
  void Init() override;
  // Step 1: the guide rises with "BaseBuildingIntro", the ring and the next button.
  void ShowStartingDialog() override;
  void NextClicked();
  // From the island HUD's build button.
  void BuildButtonClicked();
  // From the build view's statue slot while the statue is allowed.
  void StatueClicked();
  // From the island at the first purchase.
  void BuyClicked() override;
  // Two seconds after the camera came back from the new statue: the guide returns.
  void ReturnGuide() override { CameraBackToPosition(); }
  bool TakeGuideReturn() override;
  void CameraBackToPosition();
  // From the next button at step 6, or from the island HUD's back-to-farm button.
  void BackToBaseClicked();
  void TutorialEndingSpeechComplete();

  void DragonGoesUp(bool showHand);
  void DragonGoesDown(bool bringBack, bool showHand, float bubbleTime, float guideTime);
  void IterateSpeechBubble(int type);
  void ShowTutorialHand();
  void PlayDragonSound();
  // After the one-second wait: flag 1 build, 2 statue, 3 buy, 4 back to the farm.
  void SetAllowedToClick(bool value, int type);

  // Not called by the game.
  void SetNextButtonComponent(bool value);
  void SetHandObject(bool value);
  void SetRing(bool value);
  void SetNextButton(bool value);
  void SetSpeechText(const std::string& text);

  // --- Scene references -------------------------------------------------------------------
  engine::Handle<UIHandController> uiHandController;
  engine::Handle<engine::ui::Text> speechText;
  engine::Handle<engine::GameObject> ring;
  engine::Handle<engine::GameObject> nextButton;
  engine::Handle<engine::ui::Button> nextButtonObj;
  engine::Handle<engine::Transform> bubbleObject;
  engine::Handle<engine::Transform> tutorialContainer;
  engine::Handle<engine::GameObject> handObjectContainer;
  engine::Handle<engine::Transform> handObject;
  std::vector<engine::Handle<engine::Transform>> handPositions;
  engine::Handle<IsoExpansionHudViewController> hud;

  // --- State ------------------------------------------------------------------------------
  engine::Sequence seq;
  int handToShow = 0;
  int animOffset = -480;
  float delayCr = kPermissionDelay;
  bool allowedToClickOnBuild = false;
  bool allowedToClickOnStatue = false;
  // allowedToClickOnBuy and allowedToClickOnBackToBase live on IsoExpansionTutorialHandler.

  // Between the purchase and the guide's return: whether the camera's pan already ended.
  bool awaitingGuideReturn = false;
  bool panEndedEarly = false;

 private:
  void ShowElement(engine::GameObject* object, bool value);
  void SetSpeech(const char* key);
  void CancelPending();
  IsoMapExpansionController* Island() const;
  IsoExpansionHudViewController* Hud() const;
  engine::GameObject* GuideObject() const;
};
