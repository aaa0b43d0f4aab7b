#pragma once
// The unlocked pet (notification view "ShareUnlockedNewPet"): the pet's picture with a flash,
// confetti and a glowing frame, a share button and a close button. Sharing writes the picture
// shown as a PNG into the data folder and hands it to the share bridge a tenth of a second
// later; closing shows the pet in its kennel. Main thread only.

#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class ViralityShareUnlockedPetView : public BaseView {
 public:
  static constexpr const char* kConfettiTemplate = "Prefabs/Confetti_02";
  static constexpr float kConfettiSeconds = 4.0f;
  static constexpr float kShareDelaySeconds = 0.1f;
  static constexpr const char* kShareSubject = "*Brackenmoor* : Just Unlocked Zovad!";
  static constexpr const char* kShareText = "*Dovecrest* : Check out my new pet! Get yours too!";

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { ClosedButtonClicked(); }
  void ShareUnlockedPetClicked();
  void ClosedButtonClicked();

  // The share's message: the text and the pet's link.
  static std::string ShareMessage();
  // Writes the pet picture as PNG to the data folder's "unlockedPetImageName"; false (logged)
  // when there is no picture or it cannot be written.
  bool WritePetPicture();

  engine::Handle<engine::ui::Image> petImage;
  engine::Handle<engine::ui::Text> shareCaptionText;
  engine::Handle<engine::GameObject> shareButton;
  engine::Handle<engine::GameObject> closeButton;
  engine::Handle<engine::ui::Image> frameGlow;
  engine::Handle<engine::ui::Image> outerGlow;
  engine::Handle<engine::GameObject> instantFlash;

  std::string petImagePath;
  engine::Handle<engine::GameObject> confetti;

 protected:
  void OnDisable() override { share_ = {}; }

 private:
  void StopEffects();

  engine::RoutineHandle share_;
};
