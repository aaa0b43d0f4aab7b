/*
 * Builds the spin wheel page and supplies the wheel's prizes and easing curves. The page sits on a
 * canvas with its own sorting order, so that it can be drawn above the tab panel's blocker.
 * BuildWheel makes the turning part from the prize list, and the page builder adds the glow, the
 * pointer, the launch panel and the message box, and stores them in the SpinWheelView. The buttons
 * call that view, which runs the page from then on.
 */
#include "game/scenes/SpinWheelScene.h"

#include <cmath>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/HudScene.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/ViewsScene.h"
#include "game/ui/HudView.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/SpinWheel.h"
#include "game/ui/SpinWheelView.h"
#include "game/ui/TextFill.h"

namespace spin_wheel_scene {

// From back to front the order must be HUD, wheel under the views, views, wheel above the blocker.
// A change to one of these constants that breaks the order stops the build.
static_assert(SpinWheelView::kAboveBlockerOrder > views_scene::kViewsSortingOrder &&
                  SpinWheelView::kUnderViewsOrder < views_scene::kViewsSortingOrder &&
                  SpinWheelView::kUnderViewsOrder > hud_scene::kHudSortingOrder,
              "the wheel sits over the blocker, or under the views and over the HUD");

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kGold(0.96f, 0.73f, 0.23f, 1.0f);
const Color kBrown(0.36f, 0.21f, 0.09f, 1.0f);

constexpr float kWheelSize = 300.0f;
// Badges are 58 across, so at this radius they reach out to 129 and stay inside the wheel's own
// radius of 150.
constexpr float kSegmentRadius = 100.0f;
const vec2 kWheelAt{0.0f, 95.0f};

// The wheel with a badge per segment, each turned with the wheel.
SpinWheel* BuildWheel(Transform* parent) {
  GameObject* wheelObject = Element("Wheel", parent, kWheelAt, {kWheelSize, kWheelSize});
  auto* picture = wheelObject->AddComponent<engine::ui::Image>();
  picture->SetSprite("SpinWheel/Wheel");
  picture->raycastTarget = false;
  auto* wheel = wheelObject->AddComponent<SpinWheel>();
  wheel->prize = WheelPrizes();
  wheel->animationCurves = WheelCurves();
  const float step = SpinWheel::AnglePerItem(wheel->prize.size());
  for (std::size_t i = 0; i < wheel->prize.size(); ++i) {
    // Sine for x and cosine for y put segment 0 at the top and go round clockwise. With a step of
    // 45 degrees, segment 2 is at 90 degrees, which is {100, 0}, the right-hand side.
    const float radians = float(i) * step * 3.14159265f / 180.0f;
    const vec2 at{kSegmentRadius * std::sin(radians), kSegmentRadius * std::cos(radians)};
    const std::string name = "Segment" + std::to_string(i);
    GameObject* segment = Element(name.c_str(), wheelObject->transform(), at, {58, 58});
    FittedPicture("Badge", segment->transform(), {0, 0}, {58, 58}, "SpinWheel/Segment");
    engine::ui::Text* label = Label("Prize", segment->transform(), {0, 0}, {56, 40}, 20, kBrown, true);
    label->SetText(TextFill::ToText(wheel->prize[i]) + "x");
    // The segments turn with the wheel, so their labels are also handed to it in a list of their
    // own, in prize order.
    wheel->uprightLabels.push_back(label->transform());
  }
  return wheel;
}

void BuildSpinWheelPage(GameObject& root) {
  auto* view = root.AddComponent<SpinWheelView>();
  // Above the blocker the tab panel shows under the wheel (the view keeps the order right).
  GameObject* layer = Element("SpinWheelCanvas", root.transform(), {0, 0}, {740, 960});
  auto* canvas = layer->AddComponent<engine::ui::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = SpinWheelView::kAboveBlockerOrder;
  view->wheelCanvas = canvas;
  const vec2 size{680.0f, 510.0f};
  GameObject* panel = Element("Panel", layer->transform(), {0, 45}, size);
  SlicedImage(panel, "Views/Panel", kPanel);
  Transform* p = panel->transform();

  GameObject* glow = Element("Glow", p, kWheelAt, {kWheelSize + 60, kWheelSize + 60});
  auto* glowImage = glow->AddComponent<engine::ui::Image>();
  glowImage->SetSprite("SpinWheel/Glow");
  glowImage->raycastTarget = false;
  // Fully transparent to begin with, so the glow stays unseen until its alpha is raised.
  glowImage->SetColor(Color(1, 1, 1, 0));
  view->glow = glowImage;
  view->spinWheel = BuildWheel(p);
  // A child of the panel and not of the wheel, so it stays put while the wheel turns. Its middle
  // is at 95 + 150 + 4 = 249, and its lower end at 221 laps over the wheel's rim at 245.
  FittedPicture("Pointer", p, {kWheelAt.x, kWheelAt.y + kWheelSize / 2 + 4}, {44, 56}, "SpinWheel/Pointer");

  // The launch panel: the big watch button and the way out without a bonus.
  GameObject* launch = Element("FatWatchAdPanel", p, {0, -150}, {620, 180});
  view->fatWatchAdButtonObject = launch;
  MadeButton watch = MakeButton("SpinButton", launch->transform(), {0, 30}, {420, 96}, kGreen);
  watch.label->fontSize = 28;
  watch.button->onClick.Subscribe(view, &SpinWheelView::SpinButtonClicked);
  view->fatWatchButtonText = watch.label;
  MadeButton no = MakeButton("SpinNoButton", launch->transform(), {0, -58}, {320, 52}, kRed);
  no.label->fontSize = 20;
  no.button->onClick.Subscribe(view, &SpinWheelView::Close);
  view->fatNoButtonText = no.label;

  // The message box: the turn under way, then the prize with keep and try again.
  GameObject* box = Element("MessageBox", p, {0, -150}, {620, 180});
  view->msgboxObject = box;
  Transform* b = box->transform();
  GameObject* spinning = Element("SpinningPanel", b, {0, 30}, {600, 80});
  view->spinningObject = spinning;
  view->spinningText = Label("SpinningText", spinning->transform(), {0, 0}, {580, 60}, 30, kInk, true);
  // Overlaps the spinning panel, and neither is switched off here, so the view has to pick one of
  // them when it shows the box.
  GameObject* completed = Element("SpinCompletedPanel", b, {0, 40}, {600, 100});
  view->spinCompletedObject = completed;
  view->congratsText = Label("CongratsText", completed->transform(), {0, 26}, {580, 44}, 30, kGold, true);
  view->congratsDescText = Label("CongratsDescText", completed->transform(), {0, -20}, {580, 48}, 20, kInk);
  MadeButton keep = MakeButton("SpinKeepButton", b, {-150, -50}, {270, 72}, kGreen);
  keep.button->onClick.Subscribe(view, &SpinWheelView::KeepBtnClicked);
  view->keepButtonObject = keep.object;
  view->keepButtonText = keep.label;
  MadeButton again = MakeButton("SpinAgainButton", b, {150, -50}, {270, 72}, kInfoBlue);
  // The same handler as the launch panel's spin button, so it has to work from either panel.
  again.button->onClick.Subscribe(view, &SpinWheelView::SpinButtonClicked);
  view->WatchAdButtonObject = again.object;
  view->watchAnotherButtonText = again.label;
  box->SetActive(false);
  AddClickSounds(root);
}

}  // namespace

// Built once, on the first call, and returned by reference. The order is the order round the
// wheel, so moving an entry moves its badge too.
const std::vector<float>& WheelPrizes() {
  static const std::vector<float> prizes = {2, 3, 2, 4, 2, 3, 2, 8};
  return prizes;
}

std::vector<engine::AnimationCurve> WheelCurves() {
  // A cubic from (0, 0) with the start slope to (1, 1) with none: it eases out, and with a
  // start slope of at most 3 it never overshoots.
  std::vector<engine::AnimationCurve> curves;
  // Each key holds time, value, slope in and slope out. Halfway through the time the three curves
  // have covered 0.75, 0.8125 and 0.875 of the way.
  for (float slope : {2.0f, 2.5f, 3.0f})
    curves.push_back(engine::AnimationCurve({{0.0f, 0.0f, 0.0f, slope}, {1.0f, 1.0f, 0.0f, 0.0f}}));
  return curves;
}

void RegisterSpinWheelViews() {
  UseGameSprites();
  // Replaces the tab's stand-in whichever registered first.
  engine::Templates::Register(HudViewTemplatePath(HudView::SpinWheelView), BuildSpinWheelPage);
}

}  // namespace spin_wheel_scene
