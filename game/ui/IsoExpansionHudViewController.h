#pragma once
// The island HUD: builder orbs held and earned per hour, the build button with its hammer
// loop (swinging while an upgrade is affordable), back to the farm, the orb bank, builder-orb
// info and the island screenshot. Shown by the view stack in place of the farm HUD while the
// camera is on the island; the first showing starts the island tour, whose permissions the
// buttons respect.

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class IsoExpansionTutorialViewController;
class IsoMapExpansionController;

// The scene's elements of the island HUD.
class IsoExpansionHudRefs : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> buildButtonText;
  engine::Handle<engine::ui::Text> totalOrbsText;
  engine::Handle<engine::ui::Text> orbsPerHourText;
  engine::Handle<engine::ui::Button> buildButton;
  engine::Handle<engine::ui::Button> backToBaseButton;
  engine::Handle<engine::Transform> topPanel;
  engine::Handle<engine::Transform> bottomPanel;
  engine::Handle<engine::Transform> buildIcon;
  engine::Handle<engine::GameObject> cameraButton;
  engine::Handle<engine::GameObject> takingScreenShotObj;
  engine::Handle<engine::ui::Text> takingScreenShotText;
  engine::Handle<engine::ui::Image> flash;
};

class IsoExpansionHudViewController : public engine::Component {
 public:
  static constexpr float kBackToBaseInteractionDelay = 1.5f;
  static constexpr float kTourBuildViewDelay = 1.3f;
  static constexpr float kTopPanelShown = 480.0f;
  static constexpr float kTopPanelHidden = 650.0f;
  static constexpr float kBottomPanelShown = -480.0f;
  static constexpr float kBottomPanelHidden = -750.0f;

  // The orb report: the rate (per second) shown per hour and the total, then the hammer.
  void UpdateUI(double rate, double total);
  // The hammer swings while at least one upgrade is affordable and rests otherwise.
  void UpdateBuildButtonAnim();
  void BuildClicked();
  void BackToBaseClicked();
  void OpenKittyBankView();
  void ShowBuilderOrbsInfo();
  void TakeScreenShot();
  void SetScreenShotObj(bool val);
  void SetBuildButton(bool value);
  // The camera button shows once anything beyond the tour's statue was built.
  void SetCameraButtonState();

  void HideHudAnimation();
  void ShowHudAnimation();
  void ShowTopPanelAnimation();
  void ShowBottomPanelAnimation();

  bool BuildButtonAnimating() const { return isAnimating; }
  bool BackToBaseReady() const { return backToBaseReady_; }

  engine::Handle<IsoExpansionHudRefs> refs;
  engine::Handle<IsoExpansionTutorialViewController> tutorial;

  bool isAnimating = false;
  float backToBaseInteractionDelay = kBackToBaseInteractionDelay;
  engine::Sequence seq;
  engine::Sequence buildButtonSeq;
  glm::vec3 hammerDownAngle{0.0f, 0.0f, -50.0f};
  glm::vec3 hammerUpAngle{0.0f, 0.0f, -20.0f};
  glm::vec3 hammerDefaultPosition{-120.0f, -130.0f, 0.0f};

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FirstEnable();
  void AnimateBuildButton();
  void StopBuildButton();
  void OpenBuildView();
  IsoMapExpansionController* Island() const;
  IsoExpansionTutorialViewController* Tour() const;
  bool TourCompleted() const;
  bool TourWaitsForWayBack() const;

  bool initialised_ = false;
  bool subscribed_ = false;
  bool backToBaseReady_ = false;
};
