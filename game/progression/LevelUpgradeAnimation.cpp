/*
 * Runs the celebration in two halves split by the player's tap. StartNewAnimation puts every scene
 * object back to its starting look, builds one timed sequence and arms a delayed call that
 * switches the tap area on. CloseAnimation accepts the tap only while that area is active, shrinks
 * the name, sends the wool to the HUD and ends in FlyEnded, which hides the overlay and reports
 * the level. The halves share the scene handles, upgradeSequence and tapGate_. Delayed callbacks
 * hold a handle to the component and look it up again when they run, so they do nothing once it is
 * gone.
 */
#include "game/progression/LevelUpgradeAnimation.h"

#include <span>
#include <string>

#include "engine/core/Text.h"
#include "engine/objects/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/farm/CameraEffectsController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/MissionEvents.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/Language.h"
#include "game/ui/SoundController.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/ViewController.h"

namespace {

using engine::TransformTweens;
using engine::ui::UiTweens;

// Without a game or its level controller this falls back to level 1, so the celebration can still
// be built.
int CurrentWoolLevel() {
  if (!GameController::HasSharedInstance()) return 1;
  const LevelProgressionController* levels = GameController::SharedInstance().levelProgressionController.Get();
  return levels ? levels->woolLevel : 1;
}

double SpiritWoolHeld() {
  if (!GameController::HasSharedInstance()) return 0.0;
  const CurrencyController* currencies = GameController::SharedInstance().currencyController.Get();
  return currencies ? currencies->SpiritWool() : 0.0;
}

std::string Upper(const std::string& text) { return engine::Text::ToUpper(text); }

// Accepts null, so callers can pass an unset scene handle straight through.
void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

// The overlay's own active flag is the whole state: StartNewAnimation sets it and FlyEnded clears
// it, so the fly to the HUD still counts as showing.
bool LevelUpgradeAnimation::IsShowing() const {
  const engine::GameObject* o = overlay.Get();
  return o && o->activeSelf();
}

void LevelUpgradeAnimation::ShowParticles(bool on) {
  engine::GameObject* group = particles.Get();
  if (!group) return;
  group->SetActive(on);
  // Each sparkle twinkles on its own beat while shown.
  for (std::size_t i = 0; i < group->transform()->ChildCount(); ++i) {
    engine::Transform* sparkle = group->transform()->GetChild(i);
    // Killed before anything else, on hiding as well: the twinkle loops forever, and a restart
    // would otherwise put a second scale tween on the same sparkle.
    engine::Tweens::Kill(sparkle);
    if (!on) continue;
    sparkle->SetLocalScale(glm::vec3(0.2f));
    // The index spreads both duration and delay. Sparkle 5, for example, takes 0.45 + 0.1 * 1 =
    // 0.55 s per swing and starts after 0.35 s, so neighbours drift out of step.
    TransformTweens::Scale(sparkle, 1.0f, 0.45f + 0.1f * float(i % 4))
        .SetDelay(0.07f * float(i))
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void LevelUpgradeAnimation::StartNewAnimation(bool isPrestige) {
  // 1. The level's name and wool, the spirit wool held; everything at its starting look.
  if (HudPanelViewController* hud = ViewController::Instance().hudPanelViewController.Get())
    woolIconOnHud = hud->woolLevelUpgradeObjectForAnimation.Get();
  const int level = CurrentWoolLevel();
  const Language* language = Language::Instance();
  engine::ui::Text* name = woolName.Get();
  engine::ui::Image* wool = woolImage.Get();
  engine::Transform* base = stoneBase.Get();
  if (name)
    name->SetText(Upper(language ? language->StringForKey("WoolLevelName", level) : "WoolLevelName" + std::to_string(level)));
  // Sprites are indexed from 0 and levels from 1, so level 3 asks for index 2.
  if (UIIconsData* icons = UIIconsData::Instance(); icons && wool && !icons->woolLevelSprites.empty())
    wool->SetSprite(Utility::GetSpriteForLevel(std::span<const UIIconsData::SpriteRef>(icons->woolLevelSprites), level - 1));
  if (engine::ui::Text* text = spiritWoolText.Get()) text->SetText(Utility::ToNumberString(SpiritWoolHeld(), 0));
  if (wool) woolIconPosition = wool->transform()->position();
  // A restart can arrive while an earlier run is still going. Its sequence would keep moving the
  // same transforms, and its pending gate call could open the tap area too early for the new run.
  upgradeSequence.Kill(false);
  StopCoroutine(tapGate_);
  if (engine::ui::Image* blur = blurImage.Get()) blur->gameObject()->SetActive(true);
  // The fly of an earlier run shrank the base to nothing, so its scale has to be restored here.
  if (base) base->SetLocalScale(glm::vec3(1.0f));
  Show(colliderObject.Get(), false);
  if (name) name->transform()->SetLocalScale(glm::vec3(0.8f));
  // An earlier run leaves the flare at scale 5 and fully transparent; both values are reset so
  // that it can burst again.
  if (engine::Transform* f = flare.Get()) f->SetLocalScale(glm::vec3(0.0f));
  if (engine::ui::Image* f = flareImage.Get()) f->SetAlpha(1.0f);

  // 2. Music out, overlay in.
  SoundController::FadeAndStopBGMusic();
  Show(overlay.Get(), true);
  Show(charkha.Get(), true);
  engine::ui::Text* spiritText = spiritWoolText.Get();
  engine::ui::Image* spiritIcon = spiritWoolIcon.Get();
  // The spirit wool held shows on a prestige only (an earlier move may have hidden it); icon
  // and text come in from transparent.
  if (spiritText) spiritText->gameObject()->SetActive(isPrestige);
  for (engine::ui::Graphic* graphic : {static_cast<engine::ui::Graphic*>(spiritIcon),
                                       static_cast<engine::ui::Graphic*>(spiritText)}) {
    if (!graphic) continue;
    graphic->SetAlpha(0.0f);
    UiTweens::Fade(graphic, 1.0f, 0.1f);
  }
  ShowParticles(false);
  Show(particleGlow.Get(), false);
  if (name) name->transform()->SetLocalScale(glm::vec3(0.0f));
  if (wool) wool->transform()->SetLocalScale(glm::vec3(1.0f));
  // Kept so that FlyEnded can put the name back where this run found it.
  if (name) namePos = name->transform()->localPosition();
  if (wool) wool->transform()->SetLocalPosition({0.0f, 600.0f, 0.0f});
  // Wool and base start far above and far below their resting places, and the sequence brings them
  // together from there.
  if (base) base->SetLocalPosition({0.0f, -650.0f, 0.0f});

  // 3. The drop, the flare, the name, then the bob.
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.InsertCallback(0.5f, [] { SoundController::PlayLevelUpgradeStartSound(); });
  if (engine::Transform* f = flare.Get()) sequence.Insert(1.2f, TransformTweens::Scale(f, 5.0f, 0.1f));
  // The base lands at 1.3 + 0.3 = 1.6 s and the wool at 1.3 + 0.4 = 1.7 s. The loop sound, the
  // glow, the sparkles and the name are all timed to the wool's landing, so changing one of these
  // times means moving the others.
  if (base) sequence.Insert(1.3f, TransformTweens::LocalMoveY(base, -2.0f, 0.3f).SetEase(engine::Ease::OutBack));
  if (wool)
    sequence.Insert(1.3f, TransformTweens::LocalMove(wool->transform(), {0.0f, 155.0f, 0.0f}, 0.4f)
                              .SetEase(engine::Ease::OutBack));
  engine::Handle<LevelUpgradeAnimation> self(this);
  sequence.InsertCallback(1.7f, [self] {
    LevelUpgradeAnimation* me = self.Get();
    if (!me) return;
    SoundController::PlayLevelUpgradeLoopSound();
    Show(me->particleGlow.Get(), true);
    me->ShowParticles(true);
  });
  if (name)
    sequence.Insert(1.7f, TransformTweens::Scale(name->transform(), 0.8f, 0.4f).SetEase(engine::Ease::OutBounce));
  if (engine::ui::Image* f = flareImage.Get()) sequence.Insert(1.7f, UiTweens::Fade(f, 0.0f, 0.05f));
  // The bob may start only once the drop is over, since both move the same transforms. At 2.1 s
  // the name has also finished popping in (1.7 + 0.4).
  if (base)
    sequence.Insert(2.1f, TransformTweens::LocalMoveY(base, -7.0f, 2.0f)
                              .SetEase(engine::Ease::OutSine)
                              .SetLoops(100, engine::LoopType::Yoyo));
  if (wool)
    sequence.Insert(2.1f, TransformTweens::LocalMoveY(wool->transform(), 180.0f, 2.0f)
                              .SetEase(engine::Ease::Linear)
                              .SetLoops(100, engine::LoopType::Yoyo));
  upgradeSequence = sequence;

  // 4. The tap area comes after the gate.
  tapGate_ = Invoke([self] {
    if (LevelUpgradeAnimation* me = self.Get()) Show(me->colliderObject.Get(), true);
  }, kTapGateSeconds);
}

void LevelUpgradeAnimation::CloseAnimation() {
  engine::GameObject* area = colliderObject.Get();
  // Turns away a tap before the gate as well as a second tap, because the first one switches the
  // area off.
  if (!area || !area->activeSelf()) return;
  // 1.
  area->SetActive(false);
  SoundController::StopLevelUpgradeLoopSound();
  engine::ui::Image* wool = woolImage.Get();
  // Taken before the name shrinks and the wool flies; FlyEnded returns the wool to this spot.
  const glm::vec3 tapPosition = wool ? wool->transform()->position() : glm::vec3(0.0f);

  // 2. The name goes, then the wool flies to the HUD's icon.
  engine::Handle<LevelUpgradeAnimation> self(this);
  auto fly = [self, tapPosition] {
    LevelUpgradeAnimation* me = self.Get();
    if (!me) return;
    // The bob goes on while the name shrinks. It has to stop before the jump, or two tweens would
    // pull the wool in different directions.
    me->upgradeSequence.Kill(false);
    Show(me->charkha.Get(), false);
    me->ShowParticles(false);
    if (engine::ui::Image* blur = me->blurImage.Get()) blur->gameObject()->SetActive(false);
    engine::Transform* icon = me->woolIconOnHud.Get();
    // Hidden so that the wool seems to become the HUD's icon on landing; FlyEnded shows it again.
    if (icon) icon->gameObject()->SetActive(false);
    if (engine::ui::Image* s = me->spiritWoolIcon.Get()) UiTweens::Fade(s, 0.0f, 0.1f);
    if (engine::ui::Text* s = me->spiritWoolText.Get()) UiTweens::Fade(s, 0.0f, 0.1f);
    if (engine::Transform* base = me->stoneBase.Get())
      TransformTweens::Scale(base, 0.0f, 0.2f).SetEase(engine::Ease::InBack);
    engine::ui::Image* w = me->woolImage.Get();
    if (w) {
      TransformTweens::Scale(w->transform(), 0.3f, 0.6f);
      // With no HUD icon the wool jumps on the spot, so the completion that leads to FlyEnded
      // still comes.
      const glm::vec3 target = icon ? icon->position() : w->transform()->position();
      TransformTweens::Jump(w->transform(), target, 10.0f, 1, 0.7f).OnComplete([self, tapPosition] {
        if (LevelUpgradeAnimation* m = self.Get()) m->FlyEnded(tapPosition);
      });
    } else {
      me->FlyEnded(tapPosition);
    }
    // Starts along with the jump and is not waited for.
    if (CameraEffectsController* effects = CameraEffectsController::Instance()) {
      effects->SetLaunchAnimation();
      effects->PlayLaunchAnimation(nullptr);
    }
  };
  if (engine::ui::Text* name = woolName.Get())
    TransformTweens::Scale(name->transform(), 0.0f, 0.2f).SetEase(engine::Ease::InBack).OnComplete(fly);
  else
    fly();
}

void LevelUpgradeAnimation::FlyEnded(glm::vec3 tapPosition) {
  // 3.
  Show(overlay.Get(), false);
  if (engine::Transform* icon = woolIconOnHud.Get()) {
    icon->gameObject()->SetActive(true);
    Utility::GetAnimationSequence(icon, 1, 0.0f, 0.0f, 1.0f).Play();
  }
  if (engine::ui::Image* wool = woolImage.Get()) wool->transform()->SetPosition(tapPosition);
  if (engine::ui::Text* name = woolName.Get()) name->transform()->SetLocalPosition(namePos);
  SoundController::PlayNewFarmSound();
  SoundController::PlayBGMusic();
  // Raised last, once the overlay is hidden, so mission listeners react after the celebration has
  // left the screen.
  MissionEvents::ReachXWoolLevelEvent.Raise(static_cast<double>(CurrentWoolLevel()));
}
