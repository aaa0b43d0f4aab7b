/*
 * Tests sliders, toggles and buttons, partly by setting them from code and partly by pressing them
 * with an injected mouse. Pointer input takes effect in the frame that Down, Move, Up or Tap runs,
 * so states can be checked right after each call. Handlers subscribed to the widgets' events count
 * or list the changes, which shows both what is announced and what is not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Half of the fixture's 740 x 960 screen, where the widgets under test are placed.
constexpr glm::vec2 kCentre{370, 480};
}

class WidgetsTest : public UiFixture {};

TEST_F(WidgetsTest, SliderValuesStayInRange) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
  // Whole numbers round to the nearest, 3.4 to 3 and 3.6 to 4. With the ends swapped, 10 to 0, a
  // value of 20 still comes down to 10. Infinity is held at the maximum like any other value too
  // large.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2, 1},     {0, 1, false, -1, 0},    {0, 10, true, 3.4f, 3},
      {0, 10, true, 3.6f, 4},      {10, 0, false, 5, 5},    {10, 0, false, 20, 10},  {0, 1, false, inf, 1},
      {0, 1, false, nan, 0.5f},  // not a number: kept
  };
  for (const Case& c : cases) {
    auto* s = MakeImage("Slider", nullptr, {0.5f, 0.5f}, {200, 20})->AddComponent<Slider>();
    // This is the value the not-a-number case must still find at the end.
    s->SetValue(0.5f);
    s->SetMinValue(c.min);
    s->SetMaxValue(c.max);
    s->SetWholeNumbers(c.whole);
    // Starts from a whole number that differs from the expected 3 and 4, so the next call has to
    // make a change.
    if (c.whole) s->SetValue(5);
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    // Destroys the slider along with its world, so the next case starts on an empty canvas.
    Restart();
  }
}

TEST_F(WidgetsTest, SliderShowsItsValueAndFollowsThePointer) {
  auto* o = MakeImage("Slider", nullptr, {0.5f, 0.5f}, {200, 20});
  auto* fill = MakeFill("Fill", o);
  fill->AddComponent<Image>();
  auto* s = o->AddComponent<Slider>();
  s->SetFillRect(Rt(fill));
  int changes = 0;
  float last = -1;
  s->onValueChanged.Subscribe([&](float v) {
    ++changes;
    last = v;
  });
  s->SetValue(0.3f);
  // The fill's right anchor stands at the value's share of the range.
  EXPECT_FLOAT_EQ(Rt(fill)->anchorMax().x, 0.3f);
  s->SetValue(0.3f);
  s->SetValueWithoutNotify(0.4f);
  // Only the first call counts: setting the same value again is no change, and the third call is
  // silent by design.
  EXPECT_EQ(changes, 1);
  // The value was 0.4 from the silent call, so the new maximum pulls it down to 0.2.
  s->SetMaxValue(0.2f);  // the value comes into the new range, and says so
  EXPECT_EQ(changes, 2);
  EXPECT_FLOAT_EQ(last, 0.2f);

  // A filled image as the fill shows the value as its fill amount.
  fill->GetComponent<Image>()->type = ImageType::Filled;
  s->SetMaxValue(1);
  s->SetValue(0.6f);
  EXPECT_FLOAT_EQ(fill->GetComponent<Image>()->fillAmount(), 0.6f);

  // Pressed three quarters along, dragged to the far end.
  Down(kCentre + glm::vec2(50, 0));
  // The slider is 200 wide and runs from x = 270 to 470. The press at 420 is 150 along it, which
  // gives 0.75.
  EXPECT_NEAR(s->value(), 0.75f, 1e-4);
  // At x = 670 the pointer is far beyond the slider, yet the drag still belongs to it and the
  // value stops at the maximum.
  Move(kCentre + glm::vec2(300, 0));
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
  Up(kCentre + glm::vec2(300, 0));
}

TEST_F(WidgetsTest, ToggleGroupsKeepOneOn) {
  auto* groupObject = MakeRect("Group", nullptr, {0.5f, 0.5f}, {300, 100});
  auto* group = groupObject->AddComponent<ToggleGroup>();
  Toggle* toggles[3];
  Image* checks[3];
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    // The toggles stand side by side, 100 apart and 100 wide, so a tap at the centre meets only
    // the middle one.
    auto* o = MakeImage("T" + std::to_string(i), groupObject, {0.5f, 0.5f}, {100, 100}, {-100.0f + 100 * i, 0});
    auto* check = MakeImage("Check", o, {0.5f, 0.5f}, {20, 20});
    toggles[i] = o->AddComponent<Toggle>();
    checks[i] = check->GetComponent<Image>();
    toggles[i]->SetGraphic(checks[i]);
    toggles[i]->SetGroup(group);
    // The index is captured by value because the handler outlives the loop's variable.
    toggles[i]->onValueChanged.Subscribe(
        [&changes, i](bool on) { changes.push_back("T" + std::to_string(i) + (on ? ":on" : ":off")); });
  }
  Frame();  // the group starts with its first toggle on
  EXPECT_TRUE(toggles[0]->isOn());
  // The check mark is shown and hidden through the alpha of its tint.
  EXPECT_FLOAT_EQ(checks[0]->tint().a, 1.0f);
  EXPECT_FLOAT_EQ(checks[1]->tint().a, 0.0f);

  // Drops whatever was announced while the group was being set up.
  changes.clear();
  Tap(kCentre);  // the middle one
  // The old toggle's change is announced before the new one's.
  EXPECT_EQ(changes, (std::vector<std::string>{"T0:off", "T1:on"}));
  Tap(kCentre);  // clicking the one that is on keeps it on
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[1]});

  group->allowSwitchOff = true;
  // The same tap that did nothing before now turns the toggle off and leaves the group with none
  // on.
  Tap(kCentre);
  EXPECT_FALSE(group->AnyTogglesOn());
  toggles[2]->SetIsOn(true);
  group->SetAllTogglesOff();
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, ButtonsClickOnlyWhileInteractable) {
  auto* o = MakeImage("Button", nullptr, {0.5f, 0.5f}, {100, 100});
  auto* button = o->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });
  Image* image = o->GetComponent<Image>();

  // Press and release go in separate frames here, unlike Tap, so that the pressed state can be
  // seen between them.
  Down(kCentre);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
  EXPECT_EQ(image->tint(), button->colors.pressedColor);
  Up(kCentre);
  EXPECT_EQ(clicks, 1);
  // A click leaves the button selected until the selection is cleared.
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), o);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Selected);
  EventSystem::current()->SetSelectedGameObject(nullptr);
  // The pointer still rests on the button, so it goes back to highlighted.
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);

  button->SetInteractable(false);
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->tint(), button->colors.disabledColor);

  button->SetInteractable(true);
  // The group sits on the canvas, above the button: it disables the button although the button's
  // own setting is on.
  auto* group = canvasObject->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
  group->interactable = true;
  Tap(kCentre);
  EXPECT_EQ(clicks, 2);

  // A press on empty screen clears the selection.
  Tap({5, 5});
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
}
