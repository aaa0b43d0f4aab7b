/*
 * Fills the unlock view's texts and runs its timed label, glow and description animation. OnOpen
 * starts the animation on the view controller, so it can outlast this view; Animate is therefore
 * static and works on its own handle copies, resolving them again after each wait. OnClose leads
 * on to the cabinet's tab.
 */
#include "game/ui/TrophyCabnetUnlockView.h"

#include <string>

#include "engine/objects/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "game/ui/Language.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

// Without a language table the key itself is shown.
void SetText(const engine::Handle<engine::ui::Text>& text, const char* key) {
  const Language* language = Language::Instance();
  if (auto* t = text.Get()) t->SetText(language ? language->GetText(key) : std::string(key));
}

}  // namespace

void TrophyCabnetUnlockView::OnOpen(const ViewObject&) {
  ViewController::Instance().StartCoroutine(Animate(Label, Glow, Description));
  SetText(Heading, "TrophyCabnetInfoTitle");
  SetText(Body, "TrophyCabnetInfoBody");
  SetText(buttonText, "TrophyCabnetButtonText");
  SetText(areaUnlockedText, "TrophyPanelAreaUnlocked");
}

engine::Routine TrophyCabnetUnlockView::Animate(engine::Handle<engine::Transform> label,
                                                engine::Handle<engine::Transform> glow,
                                                engine::Handle<engine::Transform> description) {
  if (engine::Transform* t = label.Get()) engine::TransformTweens::Scale(t, 0.5f, 0.2f).SetEase(engine::Ease::OutBounce);
  // Counted from the start of the 0.2 s bounce, so the label rests for about 3 seconds.
  co_await engine::WaitForSeconds(3.2);
  // The view may have closed meanwhile: its pieces are gone with it.
  if (engine::Transform* t = label.Get()) engine::TransformTweens::Scale(t, 0.0f, 0.2f).SetEase(engine::Ease::InBack);
  if (engine::Transform* t = glow.Get()) engine::TransformTweens::Scale(t, 0.0f, 0.2f).SetEase(engine::Ease::InBack);
  // Matches the shrinking time, so the description grows once label and glow have gone.
  co_await engine::WaitForSeconds(0.2);
  if (engine::Transform* t = description.Get())
    engine::TransformTweens::Scale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
}

void TrophyCabnetUnlockView::OnClose() {
  ViewController& views = ViewController::Instance();
  // After the removal only locals and a constant are used, none of this view's members.
  views.RemoveView();
  if (TabViewController* tabs = views.tabViewController.Get()) tabs->OpenTab(kCabinetTabIndex);
}
