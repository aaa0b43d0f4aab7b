/*
 * Puts one advert over the game and runs it from opening to close. Opening creates the canvas,
 * fills in the component, draws the shapes and ticks once; after that each update ticks. The tick
 * that finds the time run out reports the reward of a rewarded video and puts up the close button.
 * The button and the back key both end in Finish, which empties the slot for the overlay on
 * screen, destroys the object and calls the closed callback last.
 */
#include "engine/ads/AdOverlay.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Text.h"

namespace engine::ads {

namespace {

Handle<AdOverlay>& ShowingSlot() {
  static Handle<AdOverlay> showing;
  return showing;
}

using ui::overlay::Label;
using ui::overlay::Place;

ui::Image* Shape(const std::string& name, Transform* parent, glm::vec2 offset, glm::vec2 size, Color color) {
  auto* image = Place(name, parent, offset, size)->AddComponent<ui::Image>();
  image->SetColor(color);
  image->raycastTarget = false;
  return image;
}

std::string_view Heading(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded: return "Watch to earn your reward";
    case AdKind::Interstitial: return "A word from our sponsor";
    case AdKind::AppOpen: return "Welcome back";
  }
  return "";
}

// Reads the back key for the overlay on screen, before any game script sees it.
void TakeBackKey() {
  AdOverlay* overlay = AdOverlay::Showing();
  if (!overlay) return;
  // The release is read before the key is taken. The key is taken even when no button is up, so a
  // back press during an interstitial's countdown does not reach the game.
  const bool released = Input::GetKeyUp(kBackKey);
  Input::TakeKey(kBackKey);
  if (!released) return;
  if (ui::Button* button = overlay->ShownButton()) button->Press();
}

void InstallBackKeyStep() {
  static bool installed = false;
  // One step serves every later overlay; adding it on each Open would handle the same key several
  // times a frame.
  if (installed) return;
  installed = true;
  Input::AddAfterInputStep(TakeBackKey);
}

}  // namespace

AdOverlay* AdOverlay::Open(AdKind kind, Callbacks callbacks) {
  InstallBackKeyStep();
  // The backdrop takes every pointer that misses the advert's button.
  GameObject* root = ui::overlay::Open(kCanvasName, kSortingOrder, "AdBackdrop", Color(0.05f, 0.06f, 0.08f, 0.92f));
  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->kind_ = kind;
  overlay->callbacks_ = std::move(callbacks);
  overlay->openedAt_ = Time::UnscaledTime();
  overlay->duration_ = kind == AdKind::Rewarded       ? kRewardedSeconds
                       : kind == AdKind::Interstitial ? kInterstitialSeconds
                                                      : 0.0;
  overlay->Build();
  ShowingSlot() = overlay;
  // Ticks now instead of waiting for the next update: an app-open advert has a duration of 0, so
  // its close button is up when Open returns.
  overlay->Tick();
  return overlay;
}

AdOverlay* AdOverlay::Showing() {
  AdOverlay* overlay = ShowingSlot().Get();
  return overlay && !overlay->finished_ ? overlay : nullptr;
}

double AdOverlay::SecondsLeft() const {
  const double left = duration_ - (Time::UnscaledTime() - openedAt_);
  return left > 0.0 ? left : 0.0;
}

ui::Button* AdOverlay::ShownButton() const { return button_.Get(); }

void AdOverlay::Build() {
  Transform* root = transform();

  // The advert: a sky, a field, a barn and a sun over the sponsor's line.
  GameObject* panel = Place("AdPanel", root, {0, 0}, {620, 800});
  panel->AddComponent<ui::Image>()->SetColor(Color(0.98f, 0.96f, 0.9f, 1));
  panel->GetComponent<ui::Image>()->raycastTarget = false;
  Transform* p = panel->transform();
  Label("AdHeading", p, {0, 275}, {560, 60}, std::string(Heading(kind_)), 30, Color(0.2f, 0.2f, 0.25f, 1));
  Shape("AdSky", p, {0, 90}, {560, 280}, Color(0.55f, 0.78f, 0.95f, 1));
  Shape("AdSun", p, {180, 165}, {80, 80}, Color(1.0f, 0.84f, 0.25f, 1));
  Shape("AdField", p, {0, -100}, {560, 100}, Color(0.45f, 0.7f, 0.3f, 1));
  Shape("AdBarn", p, {-120, -10}, {160, 120}, Color(0.75f, 0.2f, 0.15f, 1));
  Shape("AdBarnDoor", p, {-120, -40}, {60, 60}, Color(0.98f, 0.96f, 0.9f, 1));
  Label("AdSponsor", p, {0, -205}, {560, 60}, "Hollowmere Seed Co.", 34, Color(0.15f, 0.35f, 0.15f, 1));
  Label("AdSlogan", p, {0, -260}, {560, 50}, "Seeds that grow while you sleep", 24, Color(0.3f, 0.3f, 0.3f, 1));
  countdown_ = Label("AdCountdown", p, {0, -330}, {300, 60}, "", 30, Color(0.2f, 0.2f, 0.25f, 1));
  if (kind_ == AdKind::Rewarded) AddButton(kSkipButtonName, "Skip");
}

ui::Button* AdOverlay::AddButton(const char* name, const char* label) {
  // The close button goes where the skip button was, so the old one is destroyed first and button_
  // then names the one that counts.
  if (ui::Button* old = button_.Get()) Destroy(old->gameObject());
  GameObject* o = Place(name, transform(), {230, 350}, {150, 70});
  o->AddComponent<ui::Image>()->SetColor(Color(0.92f, 0.45f, 0.16f, 1));
  auto* button = o->AddComponent<ui::Button>();
  Label("Label", o->transform(), {0, 0}, {150, 70}, label, 26, Color::White());
  // The press holds a handle, not a bare pointer, so it does nothing once the overlay is gone.
  Handle<AdOverlay> self(this);
  button->onClick.Subscribe([self] {
    if (AdOverlay* overlay = self.Get()) overlay->Finish();
  });
  button_ = button;
  return button;
}

void AdOverlay::Update() { Tick(); }

void AdOverlay::Tick() {
  if (finished_) return;
  const double left = SecondsLeft();
  // Rounded up: with 1.8 s left the text says 2, and it goes blank only when the countdown is
  // over.
  if (ui::Text* text = countdown_.Get()) text->SetText(left > 0.0 ? std::to_string(int(std::ceil(left))) : "");
  // This flag lets the reward and the close button come once; without it each later tick would
  // repeat both. A skip sets finished_ before the time is up, so no reward follows.
  if (countdownOver_ || left > 0.0) return;
  countdownOver_ = true;
  if (kind_ == AdKind::Rewarded && callbacks_.rewarded) callbacks_.rewarded();
  AddButton(kCloseButtonName, "Close");
}

void AdOverlay::Finish() {
  if (finished_) return;
  finished_ = true;
  if (ShowingSlot() == this) ShowingSlot() = nullptr;
  // Moved out before the members are cleared and the object destroyed. It runs last, when the slot
  // is already empty, so Showing() no longer gives this overlay to the code it calls.
  auto closed = std::move(callbacks_.closed);
  callbacks_ = {};
  Destroy(gameObject());
  if (closed) closed();
}

void AdOverlay::OnDestroy() {
  // Torn down with the world (a reset): nothing more is said.
  finished_ = true;
  // Cleared only while it still names this overlay; one opened since keeps its entry.
  if (ShowingSlot() == this) ShowingSlot() = nullptr;
}

}  // namespace engine::ads
