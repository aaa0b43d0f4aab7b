/*
 * Builds the rate-us and game-update dialogs as templates, along with the two animation clips of
 * the beagle in the first of them. Registration hands one builder function per dialog to the
 * template registry. Each builder adds the view component to the root, lays out a panel, stores
 * the labels and objects in the view's fields and subscribes the view's handlers to the buttons.
 * The beagle's layout and its clips share one set of pose constants, so the drawn pose, the
 * lie-down movement and the resting loop join without a jump.
 */
#include "game/scenes/PromptsScene.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Animation.h"
#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/DogRateUsBark.h"
#include "game/ui/GameUpdateView.h"
#include "game/ui/Language.h"
#include "game/ui/RateUsView.h"
#include "game/ui/View.h"

namespace prompts_scene {

namespace {

using namespace ui_build;
using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;
using glm::vec3;

const Color kRateBand(0.96f, 0.66f, 0.20f, 1.0f);
const Color kUpdateBand(0.27f, 0.56f, 0.86f, 1.0f);

// Where the beagle's parts rest, standing, in the dog's rectangle.
const vec3 kBodyAt(0.0f, 0.0f, 0.0f);
// Used both to place the head picture and as the first key of the lie-down clip, so the clip
// starts exactly from the pose on screen.
const vec3 kHeadAt(62.0f, 38.0f, 0.0f);
// Lying: the body flattened about its middle and lowered so the paws stay on the ground,
// the head dropped onto the paws.
const vec3 kBodyLying = kBodyAt + vec3(0.0f, -16.0f, 0.0f);
// At 0.7 the 110-high body becomes 77 high and its lower edge rises by 16.5; the 16 taken off in
// kBodyLying brings it back to within half a unit. Change the two together.
const vec3 kBodyLyingScale(1.06f, 0.7f, 1.0f);
// Comes to (72, -2). It must stay below kHeadAt, since constants in one file are initialised in
// order.
const vec3 kHeadLying = kHeadAt + vec3(10.0f, -40.0f, 0.0f);

std::string ViewPath(View id) { return "NotificationViews/" + std::string(ViewName(id)); }

// The path is the name of a child picture of the beagle, "Body" or "Head"; renaming one in
// BuildBeagle means renaming it in the clips too.
AnimationTrack Track(const char* path, AnimationTrack::Property property, std::vector<std::pair<float, vec3>> keys) {
  AnimationTrack track;
  track.path = path;
  track.property = property;
  track.keys = std::move(keys);
  return track;
}

// Returns the whole object rather than the button, because the caller both subscribes to its click
// and keeps it in the view.
GameObject* CrossButton(const char* name, Transform* parent, vec2 at) {
  GameObject* close = Element(name, parent, at, {60, 60});
  auto* image = SlicedImage(close, "Views/Button", kRed);
  close->AddComponent<engine::ui::Button>()->SetTargetGraphic(image);
  FittedPicture("Cross", close->transform(), {0, 0}, {40, 40}, "Views/Cross");
  return close;
}

// The beagle: a body and a head on a rectangle of their own, and the clip player that
// moves them.
void BuildBeagle(Transform* parent, vec2 at) {
  GameObject* dog = Element("RateUsBeagle", parent, at, {220, 150});
  Picture("Body", dog->transform(), {kBodyAt.x, kBodyAt.y}, {170, 110}, "Prompts/BeagleBody");
  Picture("Head", dog->transform(), {kHeadAt.x, kHeadAt.y}, {96, 96}, "Prompts/BeagleHead");
  auto* clips = dog->AddComponent<engine::Animation>();
  clips->AddClip(BeagleLieDownClip());
  clips->AddClip(BeagleRestClip());
  dog->AddComponent<DogRateUsBark>()->anim = clips;
}

void BuildRateUsView(GameObject& root) {
  auto* view = root.AddComponent<RateUsView>();
  const vec2 size{600, 600};
  Transform* p = MakePanel(root, size)->transform();
  view->rateUsText = TitleBand(p, size, kRateBand);
  view->icon = FittedPicture("RateUsIcon", p, {0, 175}, {260, 60}, "Prompts/RateUsStars");
  BuildBeagle(p, {0, 60});
  view->warningText = Label("Description", p, {0, -75}, {size.x - 60, 110}, 22, kInk);

  // The two buttons span -260 to -20 and 20 to 260, leaving a gap of 40 inside the 600-wide panel.
  MadeButton no = MakeButton("RateUsNoButton", p, {-140, -220}, {240, 80}, kRed);
  no.button->onClick.Subscribe(view, &RateUsView::OnPressCloseBtn);
  view->btnNoText = no.label;
  MadeButton ok = MakeButton("RateUsOkButton", p, {140, -220}, {240, 80}, kGreen);
  ok.button->onClick.Subscribe(view, &RateUsView::OnPressOkBtn);
  view->btnOkText = ok.label;
  AddClickSounds(root);
}

void BuildGameUpdateView(GameObject& root) {
  auto* view = root.AddComponent<GameUpdateView>();
  const vec2 size{600, 500};
  Transform* p = MakePanel(root, size)->transform();
  view->headerText = TitleBand(p, size, kUpdateBand, 460.0f);
  FittedPicture("UpdateIcon", p, {0, 95}, {120, 120}, "Prompts/UpdateIcon");
  view->descText = Label("Description", p, {0, -40}, {size.x - 60, 120}, 22, kInk);

  MadeButton update = MakeButton("GameUpdateButton", p, {0, -175}, {300, 80}, kGreen);
  update.button->onClick.Subscribe(view, &GameUpdateView::OnUpdateBtnPressed);
  view->btnText = update.label;

  // Gives (260, 210), so the 60-unit cross ends 10 units inside the panel's right and top edges.
  GameObject* cross = CrossButton("GameUpdateCloseButton", p, {size.x / 2 - 40, size.y / 2 - 40});
  cross->GetComponent<engine::ui::Button>()->onClick.Subscribe(view, &GameUpdateView::OnCloseBtnPressed);
  view->crossBtn = cross;

  // A "do not ask again" switch the dialog keeps hidden.
  GameObject* toggle = Element("GameUpdateToggle", p, {-200, -175}, {56, 56});
  // Covers x from -228 to -172, clear of the update button's left edge at -150 should it be shown.
  SlicedImage(toggle, "Views/Button", kInk);
  toggle->SetActive(false);
  view->toggleBtn = toggle;

  // The words are the dialog's own, set once here.
  const Language* language = Language::Instance();
  // Needs the labels assigned above, and a Language instance that exists before this dialog is
  // built.
  view->headerText->SetText(language->GetText("GameUpdateTitle"));
  view->descText->SetText(language->GetText("GameUpdateDescription"));
  view->btnText->SetText(language->GetText("GameUpdateButton"));
  AddClickSounds(root);
}

}  // namespace

std::shared_ptr<const AnimationClip> BeagleLieDownClip() {
  using P = AnimationTrack::Property;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = DogRateUsBark::kLieDownClip;
  clip->length = 0.8f;
  clip->loop = false;
  clip->tracks.push_back(Track("Body", P::LocalPosition, {{0.0f, kBodyAt}, {0.8f, kBodyLying}}));
  clip->tracks.push_back(Track("Body", P::LocalScale, {{0.0f, vec3(1.0f)}, {0.8f, kBodyLyingScale}}));
  // The head falls 16 units in the first 0.5 s and 24 in the last 0.3 s, so the drop gathers
  // speed.
  clip->tracks.push_back(Track("Head", P::LocalPosition,
                               {{0.0f, kHeadAt}, {0.5f, kHeadAt + vec3(4.0f, -16.0f, 0.0f)}, {0.8f, kHeadLying}}));
  clip->tracks.push_back(Track("Head", P::LocalRotation, {{0.0f, vec3(0.0f)}, {0.8f, {0.0f, 0.0f, -8.0f}}}));
  return clip;
}

// Every track starts and ends on the values the lie-down clip finishes with, which hides both the
// handover and the loop's seam.
std::shared_ptr<const AnimationClip> BeagleRestClip() {
  using P = AnimationTrack::Property;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = DogRateUsBark::kRestClip;
  clip->length = 3.0f;
  clip->loop = true;
  // Slow breaths and a lazy tilt of the head.
  const vec3 breath = kBodyLyingScale + vec3(0.0f, 0.03f, 0.0f);
  // Raising the body 1.5 at mid-breath offsets the 0.03 stretch, which pushes the lower edge down
  // by 1.65, so the paws barely move.
  clip->tracks.push_back(Track("Body", P::LocalPosition,
                               {{0.0f, kBodyLying}, {1.5f, kBodyLying + vec3(0.0f, 1.5f, 0.0f)}, {3.0f, kBodyLying}}));
  clip->tracks.push_back(
      Track("Body", P::LocalScale, {{0.0f, kBodyLyingScale}, {1.5f, breath}, {3.0f, kBodyLyingScale}}));
  clip->tracks.push_back(Track("Head", P::LocalPosition,
                               {{0.0f, kHeadLying}, {1.5f, kHeadLying + vec3(0.0f, 2.0f, 0.0f)}, {3.0f, kHeadLying}}));
  clip->tracks.push_back(
      Track("Head", P::LocalRotation,
            {{0.0f, {0.0f, 0.0f, -8.0f}}, {1.5f, {0.0f, 0.0f, -3.0f}}, {3.0f, {0.0f, 0.0f, -8.0f}}}));
  return clip;
}

void RegisterPromptViews() {
  UseGameSprites();
  engine::Templates::Register(ViewPath(View::RateUsView), BuildRateUsView);
  engine::Templates::Register(ViewPath(View::GameUpdateView), BuildGameUpdateView);
}

}  // namespace prompts_scene
