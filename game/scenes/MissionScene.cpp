/*
 * Builds the mission panel, the mission-completed view and the confetti, and registers them as
 * templates. One builder serves the panel both as a tab page and as a standalone view, with a flag
 * choosing the frame and the close button. The builders place the widgets, store their handles in
 * the view component and subscribe its methods; parts that depend on the mission's state start
 * hidden, and the view holds the handles to show them.
 */
#include "game/scenes/MissionScene.h"

#include <string>

#include <glm/vec2.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/HudView.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/Language.h"
#include "game/ui/MissionCompletedView.h"
#include "game/ui/MissionsViewController.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/View.h"

namespace mission_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kMissionOrange(1.0f, 141.0f / 255.0f, 101.0f / 255.0f, 1.0f);
const Color kRewardBack(0.93f, 0.88f, 0.78f, 1.0f);
const Color kTrack(0.80f, 0.76f, 0.68f, 1.0f);
const Color kConfetti(1.0f, 0.80f, 0.25f, 1.0f);

// Leaves the click unsubscribed: each caller gets the button from the returned object and connects
// its own view.
GameObject* CloseCross(const char* name, Transform* parent, vec2 at) {
  GameObject* close = Element(name, parent, at, {60, 60});
  auto* image = SlicedImage(close, "Views/Button", kRed);
  close->AddComponent<engine::ui::Button>()->SetTargetGraphic(image);
  FittedPicture("Cross", close->transform(), {0, 0}, {40, 40}, "Views/Cross");
  return close;
}

// The reward: a band with the label, the reward's icon and its amount.
void RewardBand(Transform* parent, vec2 at, engine::Handle<engine::ui::Image>* bg, engine::Handle<engine::ui::Text>* label,
                engine::Handle<engine::ui::Image>* image, engine::Handle<engine::ui::Text>* value) {
  // Results go out through the pointers. `bg` may be null when the view has no use for the band's
  // image; the other three are written without a check and must be valid. Across the band the
  // label covers -200 to -40, the icon -18 to 38 and the value 40 to 200, so a wider icon would
  // run into the amount.
  GameObject* band = Element("Reward", parent, at, {420, 70});
  auto* back = SlicedImage(band, "Views/Panel", kRewardBack);
  back->raycastTarget = false;
  if (bg) *bg = back;
  Transform* b = band->transform();
  *label = Label("RewardLabel", b, {-120, 0}, {160, 50}, 24, kInk, true);
  *image = FittedPicture("RewardImage", b, {10, 0}, {56, 56}, icons_scene::kCash);
  *value = Label("RewardValue", b, {120, 0}, {160, 50}, 28, kInk, true);
}

// The panel of the current mission. As a tab page it fills the tab panel's band (the tab
// panel has its own close button); as a view it is a centred panel with a close button.
void BuildMissionsPanel(GameObject& root, bool asView) {
  auto* view = root.AddComponent<MissionsViewController>();
  const vec2 size{680.0f, 510.0f};
  // The tab page uses a plain element raised by 45 units, which gets its panel picture on the next
  // line; the view takes its panel from MakePanel.
  GameObject* panel = asView ? MakePanel(root, size) : Element("Panel", root.transform(), {0, 45}, size);
  if (!asView) SlicedImage(panel, "Views/Panel", kPanel);
  Transform* p = panel->transform();

  view->headerText = Label("Header", p, {0, 205}, {460, 50}, 30, kInk, true);
  if (asView) {
    // Covers x -322 to -262, left of the header, which starts at -230.
    GameObject* close = CloseCross("MissionsCloseButton", p, {-292, 212});
    close->GetComponent<engine::ui::Button>()->onClick.Subscribe(view, &MissionsViewController::OnPressCloseBtn);
  }

  // The mission: its goal's icon beside its name and description.
  view->icon = FittedPicture("MissionIcon", p, {-240, 100}, {120, 120},
                             icons_scene::MissionIconName(MissionType::ProduceXSheep));
  view->nameText = Label("MissionName", p, {70, 100}, {460, 130}, 24, kInk);
  view->missionProgress = ReadOnlyBar("MissionProgress", p, {0, 10}, {520, 28}, "Views/Panel", kTrack, kGreen);
  // Lies over the icon, the name and the progress bar (x -300 to 300, y -15 to 135), so it starts
  // hidden and is meant to take their place, not to join them.
  view->comingSoon = Label("ComingSoon", p, {0, 60}, {600, 150}, 26, kInk, true);
  view->comingSoon->gameObject()->SetActive(false);

  RewardBand(p, {0, -70}, &view->rewardBg, &view->rewardText, &view->rewardImage, &view->rewardValueText);
  // Stands 14 units to the right of the reward band, which ends at x = 210.
  MadeButton info = MakeButton("MissionRewardInfoButton", p, {250, -70}, {52, 52}, kInfoBlue);
  info.label->SetText("i");
  info.button->onClick.Subscribe(view, &MissionsViewController::ShowRewardInfo);
  view->rewardInfo = info.object;
  info.object->SetActive(false);

  // The goals that are met elsewhere lead there.
  MadeButton upgrade = MakeButton("MissionUpgradeWoolButton", p, {0, -175}, {320, 80}, kMissionOrange);
  // This button and the stats button below share one place and both start hidden, so at most one
  // should be shown at a time. Its label gets no text here; the view holds the handle to fill it
  // in.
  upgrade.button->onClick.Subscribe(view, &MissionsViewController::OnPressWoolUpgrade);
  view->upgradeLevelText = upgrade.label;
  view->upgradeLevelBtn = upgrade.object;
  upgrade.object->SetActive(false);
  MadeButton stats = MakeButton("MissionStatsButton", p, {0, -175}, {320, 80}, kMissionOrange);
  stats.button->onClick.Subscribe(view, &MissionsViewController::OnPressStats);
  // The text is looked up once, as the panel is built, and the view is given no handle to this
  // label. Without a Language instance the label stays as MakeButton left it.
  if (const Language* language = Language::Instance()) stats.label->SetText(language->GetText("Stats"));
  view->statsBtn = stats.object;
  stats.object->SetActive(false);
  // Comes last so that the hidden buttons are already in place as well.
  AddClickSounds(root);
}

void BuildMissionCompletedView(GameObject& root) {
  auto* view = root.AddComponent<MissionCompletedView>();
  const vec2 size{600, 540};
  Transform* p = MakePanel(root, size)->transform();
  view->missionCompletedText = TitleBand(p, size, kMissionOrange);
  // Centred at (252, 224), the button stays 18 units inside the right edge and 16 below the top.
  GameObject* close = CloseCross("MissionCompletedCloseButton", p, {size.x / 2 - 48, size.y / 2 - 46});
  close->GetComponent<engine::ui::Button>()->onClick.Subscribe(view, &MissionCompletedView::OnPressCloseBtn);

  // The goal's icon in a ring that pulses as the view opens.
  view->icon = FittedPicture("Icon", p, {0, 110}, {150, 150}, icons_scene::kRing);
  // A child of the ring, so it scales along with the ring's pulse. At 96 units in a ring of 150 it
  // leaves 27 on each side.
  view->missionIcon = FittedPicture("MissionIcon", view->icon->transform(), {0, 0}, {96, 96},
                                    icons_scene::MissionIconName(MissionType::ProduceXSheep));
  view->missionDescText = Label("MissionDescription", p, {0, -5}, {size.x - 60, 70}, 22, kInk);
  // The view takes no handle to the band's image, hence the null.
  RewardBand(p, {0, -90}, nullptr, &view->rewardText, &view->rewardImage, &view->rewardValueText);
  MadeButton collect = MakeButton("MissionCollectButton", p, {0, -190}, {280, 80}, kGreen);
  collect.button->onClick.Subscribe(view, &MissionCompletedView::CollectMission);
  view->collectText = collect.label;
  AddClickSounds(root);
}

// A short burst of confetti, played by the collection.
void BuildConfetti(GameObject& root) {
  // Emits only when something calls for it, and only once: 300 a second for 0.2 s gives about 60
  // pieces, under the cap of 80. Each lives 1.6 s, longer than the emission, so they are all in
  // the air together and the last is gone after about 1.8 s. Raising the rate or the duration soon
  // calls for a higher cap.
  auto* burst = root.AddComponent<engine::ParticleSystem>();
  burst->loop = false;
  burst->playOnAwake = false;
  burst->duration = 0.2f;
  burst->rateOverTime = 300.0f;
  burst->startLifetime = 1.6f;
  burst->startSpeed = 6.0f;
  burst->startSize = 0.3f;
  burst->startColor = kConfetti;
  burst->gravity = 4.0f;
  burst->maxParticles = 80;
}

}  // namespace

void RegisterMissionViews() {
  UseGameSprites();
  // These replace the stand-ins of the views and the tabs whichever registered first.
  engine::Templates::Register(HudViewTemplatePath(HudView::MissionsNewView),
                              [](GameObject& root) { BuildMissionsPanel(root, false); });
  // Generic because the two name functions may return different string types; the result is the
  // full template path.
  auto view = [](auto id) { return "NotificationViews/" + std::string(id); };
  engine::Templates::Register(view(ViewName(View::MissionsView)), [](GameObject& root) { BuildMissionsPanel(root, true); });
  engine::Templates::Register(view(NotificationViewTypeName(NotificationViewType::MissionCompletedView)),
                              BuildMissionCompletedView);
  engine::Templates::Register(MissionCompletedView::kConfettiTemplate, BuildConfetti);
}

}  // namespace mission_scene
