/*
 * Plays the page as two animations: an entrance sequence that runs once and belongs to the view,
 * and an endless pulse on the frame image. StopEffects ends both along with the confetti, and it
 * runs at the start of each opening as well as on closing, so effects do not pile up. Sharing
 * passes through petImagePath: WritePetPicture fills it and writes the file, and the delayed
 * routine reads it afterwards. Closing removes the view and then hands over to the virality
 * controller.
 */
#include "game/ui/ViralityShareUnlockedPetView.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/GameController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/NativeShareNew.h"
#include "game/online/ViralityController.h"
#include "game/ui/Language.h"
#include "game/ui/TextFill.h"
#include "game/ui/ViewController.h"

namespace {

const glm::vec3 kConfettiPosition{-3.52f, -1.44f, -92.58f};
const glm::vec3 kConfettiAngles{-110.0f, -90.0f, 90.0f};

// Tweens on the transform are killed first, since one still running would overwrite the scale set
// here on its next step. An unset handle is passed over.
void Scale(const engine::Handle<engine::GameObject>& object, float scale) {
  if (engine::GameObject* o = object.Get()) {
    engine::Tweens::Kill(o->transform());
    o->transform()->SetLocalScale(glm::vec3(scale));
  }
}

}  // namespace

void ViralityShareUnlockedPetView::OnOpen(const ViewObject&) {
  if (engine::ui::Text* caption = shareCaptionText.Get())
    caption->SetText(Language::Instance()->GetText("MapScreenShotShareButtonText"));
  // Must come before the new burst is made: the confetti handle is overwritten below, and an
  // earlier burst could then no longer be ended early.
  StopEffects();
  if (engine::Templates::Exists(kConfettiTemplate))
    if (engine::GameObject* burst = engine::Templates::Instantiate(kConfettiTemplate)) {
      burst->transform()->SetPosition(kConfettiPosition);
      burst->transform()->SetRotation(engine::Rotation::Euler(kConfettiAngles));
      confetti = burst;
      // The burst removes itself after four seconds even if the page stays open; StopEffects only
      // has to deal with one cut short.
      engine::Destroy(burst, kConfettiSeconds);
    }
  Scale(shareButton, 0.0f);
  Scale(closeButton, 0.0f);

  // With everything set, the flash lasts from 0 to 0.1 s, the outer glow grows until 0.6 s and
  // fades until 0.85 s, and both buttons grow together until 1.45 s. Without the glow the buttons
  // start right after the flash, at 0.1 s.
  engine::Sequence show = engine::Tweens::NewSequence();
  // The callbacks hold a copy of the handle and look the object up when they run, so neither
  // depends on a pointer taken now.
  engine::Handle<engine::GameObject> flash = instantFlash;
  show.AppendCallback([flash] {
    if (engine::GameObject* f = flash.Get()) f->SetActive(true);
  });
  show.AppendInterval(0.1f);
  show.AppendCallback([flash] {
    if (engine::GameObject* f = flash.Get()) f->SetActive(false);
  });
  if (engine::ui::Image* glow = outerGlow.Get()) {
    glow->transform()->SetLocalScale(glm::vec3(0.0f));
    glow->SetAlpha(1.0f);
    show.Append(engine::TransformTweens::Scale(glow->transform(), 1.0f, 0.5f).SetEase(engine::Ease::InBack));
    show.Append(engine::ui::UiTweens::Fade(glow, 0.0f, 0.25f));
  }
  if (engine::GameObject* share = shareButton.Get())
    show.Append(engine::TransformTweens::Scale(share->transform(), 0.5f, 0.6f).SetEase(engine::Ease::OutBounce));
  if (engine::GameObject* close = closeButton.Get())
    show.Join(engine::TransformTweens::Scale(close->transform(), 0.8f, 0.6f).SetEase(engine::Ease::OutBack));
  // Makes the view the sequence's target, which is what the Kill(this) in StopEffects looks for.
  show.SetTarget(engine::TweenTarget(this));

  if (engine::ui::Image* frame = frameGlow.Get()) {
    frame->SetAlpha(1.0f);
    engine::Sequence pulse = engine::Tweens::NewSequence();
    // One cycle takes 2.6 s, from full alpha to 0.4 and back. It ends on the alpha it began with,
    // so the endless loop shows no jump.
    pulse.Append(engine::ui::UiTweens::Fade(frame, 0.4f, 1.3f).SetEase(engine::Ease::Linear));
    pulse.Append(engine::ui::UiTweens::Fade(frame, 1.0f, 1.3f).SetEase(engine::Ease::Linear));
    pulse.SetDelay(0.7f).SetLoops(-1);
  }
}

// The pulse is not targeted at the view, so it needs a kill of its own through the frame image.
// Calling this with nothing running does no harm: each handle is checked first.
void ViralityShareUnlockedPetView::StopEffects() {
  engine::Tweens::Kill(this);
  if (engine::ui::Image* frame = frameGlow.Get()) engine::Tweens::Kill(frame);
  if (engine::GameObject* burst = confetti.Get()) engine::Destroy(burst);
  confetti = nullptr;
}

std::string ViralityShareUnlockedPetView::ShareMessage() {
  return TextFill::Format(" {0} \n{1}", std::string(kShareText), std::string(Constants::viralityPetUnlockShareUrl));
}

bool ViralityShareUnlockedPetView::WritePetPicture() {
  // Set before the checks, so the path names the picture's place even when the method returns
  // false.
  petImagePath = (engine::Paths::PersistentDataFolder() / std::string(Constants::unlockedPetImageName)).string();
  const engine::ui::Image* image = petImage.Get();
  // Each step of the chain from image to sprite to texture may be null, and a null is carried down
  // to the one test below.
  const engine::ui::Sprite* sprite = image ? image->sprite().get() : nullptr;
  const engine::Texture* texture = sprite ? sprite->texture().get() : nullptr;
  if (!texture || texture->Empty()) {
    engine::Log::Error("the unlocked pet has no picture to write");
    return false;
  }
  const std::vector<std::uint8_t> png = engine::Png::Encode(*texture);
  try {
    engine::Files::Current().WriteBytes(petImagePath, png);
  } catch (const engine::FileError& e) {
    engine::Log::Errorf("the pet picture could not be written: {}", e.what());
    return false;
  }
  return true;
}

void ViralityShareUnlockedPetView::ShareUnlockedPetClicked() {
  WritePetPicture();
  // A second click within the tenth of a second replaces the waiting share, so two quick clicks
  // open the share once.
  if (share_) StopCoroutine(share_);
  share_ = Invoke(
      [this] {
        // Cleared as the routine starts, so a later click does not try to stop one that has
        // already run.
        share_ = {};
        // The pet's share pays nothing: its answer is only logged.
        NativeShareNew::EngineShare(petImagePath, kShareSubject, ShareMessage(), "", true,
                                    TextFill::Format("{0}.imagesharing", Configs::BundleIndentifier()),
                                    [](bool shared) { engine::Log::Infof("the pet's picture shared: {}", shared); });
        AnalyticsController::SendViralityShareImageAnalytics();
      },
      kShareDelaySeconds);
}

void ViralityShareUnlockedPetView::ClosedButtonClicked() {
  StopEffects();
  ViewController::Instance().RemoveView();
  // From here on only shared objects are used, none of the view's own members, as the view has
  // just been removed.
  if (GameController::HasSharedInstance())
    if (ViralityController* virality = GameController::SharedInstance().viralityController.Get())
      virality->UnlockPetAndShowKennel();
}
