#pragma once
// The full-screen celebration after a wool-level move or a prestige: the new level's wool
// drops onto a stone base under a flare and a turning charkha, bobs with sparkles and a
// looping tune until the player taps (at the earliest after 3 s), then flies to the HUD's
// wool icon, the music comes back and the missions hear the level. A component of the HUD
// scene, kept by the view stack (ViewController.levelUpgradeAnimation). Main thread only.

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class LevelUpgradeAnimation : public engine::Component {
 public:
  static constexpr float kTapGateSeconds = 3.0f;

  // Starts (or restarts) the celebration for the current wool level.
  void StartNewAnimation(bool isPrestige);
  // The tap on the close area.
  void CloseAnimation();
  // The celebration is on screen (from its start until the fly to the HUD has ended).
  bool IsShowing() const;

  // --- Scene objects ---------------------------------------------------------------------
  engine::Handle<engine::GameObject> overlay;
  engine::Handle<engine::ui::Image> blurImage;
  engine::Handle<engine::GameObject> particles;
  engine::Handle<engine::GameObject> particleGlow;
  engine::Handle<engine::Transform> flare;
  engine::Handle<engine::ui::Image> flareImage;
  engine::Handle<engine::GameObject> charkha;
  engine::Handle<engine::ui::Image> woolImage;
  engine::Handle<engine::ui::Text> woolName;
  engine::Handle<engine::Transform> stoneBase;
  engine::Handle<engine::ui::Text> spiritWoolText;
  engine::Handle<engine::ui::Image> spiritWoolIcon;
  engine::Handle<engine::GameObject> colliderObject;

  // --- While it runs -----------------------------------------------------------------------
  engine::Handle<engine::Transform> woolIconOnHud;
  glm::vec3 woolIconPosition{0.0f};
  glm::vec3 namePos{0.0f};
  engine::Sequence upgradeSequence;

 private:
  void ShowParticles(bool on);
  void FlyEnded(glm::vec3 tapPosition);
  engine::RoutineHandle tapGate_;
};
