/*
 * Drives the game's UI widgets through a headless engine: each scene is built from bare rects,
 * time is stepped in simulated frames, and public state, scale, colour and position are compared
 * with expected numbers. Shared fixtures supply the frame stepping and restore the global engine
 * state that the tests alter. Widgets are wired by hand, and pointer handlers are called directly
 * instead of being reached through hit testing. Most checks therefore depend on how much simulated
 * time has passed, so the Run lengths are chosen to fall clearly before or after a widget's own
 * delay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Texture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/core/ColorConstants.h"
#include "game/ui/AdvanceScrollHandler.h"
#include "game/ui/RectTweener.h"
#include "game/ui/ScrollRectSnapStatic.h"
#include "game/ui/UIButtonScaler.h"
#include "game/ui/UIHandController.h"
#include "game/ui/UIScrollButtonAnimation.h"
#include "game/ui/UISliderFillColor.h"
#include "game/ui/UISpriteSwaper.h"
#include "game/ui/UITextEvent.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::ui::RectTransform;

// Both anchors sit at the middle of the parent, so the position given here is an offset from that
// middle, and tests can compare localPosition with the same numbers. The transform is passed in at
// creation as a RectTransform, which is what makes the static_cast here and in the tests valid.
// The returned pointer is not owned by the caller; tests that want an object gone go through
// engine::Destroy.
GameObject* Rect(const char* name, engine::Transform* parent = nullptr, glm::vec2 at = {0.0f, 0.0f}) {
  GameObject* object = GameObject::Create(name, parent, std::make_unique<RectTransform>());
  auto* rect = static_cast<RectTransform*>(object->transform());
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta({100.0f, 100.0f});
  rect->SetAnchoredPosition(at);
  return object;
}

// The pixels are irrelevant: tests compare the shared pointers, so two sprites differ by identity
// even though their textures are filled alike.
std::shared_ptr<const engine::ui::Sprite> Sprite(const char* name) {
  return engine::ui::Sprites::Register(name, std::make_shared<engine::Texture>(4, 4, engine::Color32{9, 9, 9, 255}));
}

class GameWidgetsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Input::Reset();
  }
  // Time scale, input and the sprite registry are static and outlive a test. Without this, a test
  // that sets the time scale to 0 would leave later ones with frozen scaled time. The registry is
  // emptied last, after the base fixture has torn down, and the same sprite names can then be
  // registered afresh.
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    engine::Input::Reset();
    EngineFixture::TearDown();
    engine::ui::Sprites::Clear();
  }
  // Steps a single frame of 1/30 s, enough for start-up code or a pending input event to be
  // handled; Run is for letting delays and animations elapse.
  void Frame() { Frames().RunFrame(1.0 / 30.0); }
  void Run(double seconds) { Frames().Advance(seconds, 30); }
  // One blank event shared by the tests that press buttons. No field is set, so it suits only
  // handlers whose result does not hang on pointer position or id.
  static engine::ui::PointerEventData& Pointer() {
    static engine::ui::PointerEventData data;
    return data;
  }
};

// --- Snap scroller ------------------------------------------------------------------------

class SnapScrollerTest : public GameWidgetsTest {
 protected:
  void SetUp() override {
    GameWidgetsTest::SetUp();
    GameObject* view = Rect("Scroll");
    GameObject* content = Rect("Content", view->transform());
    // Items stand 200 apart, at 0, 200, 400, 600 and 800. With the centre marker at 0, item i is
    // centred when the content's x is -200 * i, which is where the expected positions below come
    // from.
    for (int i = 0; i < 5; ++i) items.push_back(Rect("Item", content->transform(), {200.0f * float(i), 0.0f}));
    snap = view->AddComponent<ScrollRectSnapStatic>();
    snap->content = static_cast<RectTransform*>(content->transform());
    snap->center = static_cast<RectTransform*>(Rect("Center", view->transform())->transform());
    snap->left = static_cast<RectTransform*>(Rect("Left", view->transform(), {-300.0f, 0.0f})->transform());
    snap->right = static_cast<RectTransform*>(Rect("Right", view->transform(), {300.0f, 0.0f})->transform());
    // Subscribed before the first frame so that the notification raised while the scroller starts
    // up is counted too.
    snap->OnItemChanged.Subscribe([this](ScrollRectSnapStatic*) { ++changes; });
    Frame();
  }
  float ContentX() const { return snap->content->localPosition().x; }

  ScrollRectSnapStatic* snap = nullptr;
  std::vector<GameObject*> items;
  int changes = 0;
};

// No item is chosen by the test, and the content ends at -200, so the scroller begins on item 1
// rather than item 0. That is also why items[1] is the one expected at full scale.
TEST_F(SnapScrollerTest, StartMeasuresTheItemsAndPutsTheCurrentItemOnTheCentre) {
  EXPECT_EQ(snap->roomItemLength, 5);
  EXPECT_EQ(snap->roomItemDistance, 200);
  EXPECT_EQ(snap->distanceFromCenter, 200);
  EXPECT_EQ(snap->GetChildCount(), 5);
  EXPECT_FLOAT_EQ(ContentX(), -200.0f);
  EXPECT_NEAR(items[1]->transform()->localScale().x, 1.3f, 1e-4) << "the centred item is the biggest";
  EXPECT_GT(changes, 0);
}

TEST_F(SnapScrollerTest, AtRestItSettlesOnTheItemNearestTheCentreAndScrollToItemClamps) {
  // At -650 item 3 is 50 from the centre (600 - 650) and item 4 is 150 away (800 - 650), so the
  // scroller should settle on item 3 at -600.
  snap->content->SetLocalPosition({-650.0f, 0.0f, 0.0f});
  Run(3.0);
  EXPECT_EQ(snap->currentItemNum, 3);
  EXPECT_NEAR(ContentX(), -600.0f, 0.5f);

  // Only indexes 0 to 4 exist: 9 is clamped to 4 here, and -4 to 0 at the end. The target changes
  // at once, while the current item follows after the scroll has had time to run.
  snap->ScrollToItem(9);
  EXPECT_EQ(snap->targetItemNum, 4);
  Run(3.0);
  EXPECT_EQ(snap->currentItemNum, 4);
  // The forced scroll must release itself on arrival; the flag is expected to be down once item 4
  // is centred.
  EXPECT_FALSE(snap->forceScroll);
  EXPECT_NEAR(ContentX(), -800.0f, 0.5f);

  snap->Next();  // one item back, by its scene name
  Run(3.0);
  EXPECT_EQ(snap->currentItemNum, 3);
  snap->ScrollToItem(-4);
  EXPECT_EQ(snap->targetItemNum, 0);
}

TEST_F(SnapScrollerTest, WhileDraggedItStaysWhereTheFingerPutsIt) {
  // The drag has to begin before the content is moved, otherwise the snapping seen at rest would
  // pull it towards an item during the second that follows. The exact comparison shows that
  // nothing nudges it.
  snap->StartDrag();
  snap->content->SetLocalPosition({-330.0f, 0.0f, 0.0f});
  Run(1.0);
  EXPECT_FLOAT_EQ(ContentX(), -330.0f);
  // Clears what start-up and the drag have counted, so the check below sees only notifications
  // caused by the release.
  changes = 0;
  snap->EndDrag();
  Frame();
  EXPECT_FALSE(snap->interactableUpdate);
  EXPECT_GE(changes, 2) << "the settling step and the end of the drag both tell";
  Run(3.0);
  // From -330 item 1 is 130 off centre and item 2 only 70, so letting go settles on item 2 at
  // -400.
  EXPECT_NEAR(ContentX(), -400.0f, 0.5f);
}

// The expected values fit a straight line with a cut-off. Scale drops from 1.3 at the centre to
// 1.025 at half an item distance, or 0.55 per distance. At 1.8 distances that gives 1.3 - 0.99 =
// 0.31, still shown; at 1.83 it would give about 0.294, but 0 is expected, so far items vanish
// instead of shrinking gradually.
TEST(SnapScrollerScale, PlainLookScalesByDistanceFromTheCentre) {
  EXPECT_NEAR(ScrollRectSnapStatic::PlainScale(100.0f, 200.0f), 1.025f, 1e-5);
  EXPECT_NEAR(ScrollRectSnapStatic::PlainScale(0.0f, 200.0f), 1.3f, 1e-5);
  EXPECT_FLOAT_EQ(ScrollRectSnapStatic::PlainScale(1.83f * 200.0f, 200.0f), 0.0f);
  EXPECT_GT(ScrollRectSnapStatic::PlainScale(1.8f * 200.0f, 200.0f), 0.3f);
}

// --- Swipe classifier ---------------------------------------------------------------------

TEST_F(GameWidgetsTest, SwipesAreFlicksOrAfterAHoldSlowDragsFollowingTheFinger) {
  auto* swipe = GameObject::Create("Swipe")->AddComponent<AdvanceScrollHandler>();
  glm::vec2 finger{100.0f, 500.0f};
  // Moves are relative and accumulate in the finger position, and each is followed by a frame so
  // that the handler sees one delta at a time.
  auto move = [&](float dy) {
    finger.y += dy;
    engine::Input::InjectTouch(0, engine::TouchAction::Move, finger);
    Frame();
  };
  engine::Input::InjectTouch(0, engine::TouchAction::Down, finger);
  Frame();
  // A large early move counts as a flick with direction -1. Once the hold time has passed,
  // directions are reported as 2 or -2 instead, so the magnitude tells a slow drag from a flick.
  move(-60.0f);
  EXPECT_TRUE(swipe->Getdrag());
  EXPECT_FLOAT_EQ(swipe->GetDirection(), -1.0f);
  EXPECT_FALSE(swipe->GetSimpleDrag());
  Run(0.9);
  EXPECT_TRUE(swipe->GetSimpleDrag()) << "held for 0.8 s";
  struct Step {
    float dy, direction, slow;
  };
  // The second step does not move: direction keeps its last value, 2, while the slow direction
  // falls to 0. The last step shows that even a jump of 80 stays a slow drag once the hold has
  // been recognised.
  for (const Step s : {Step{5, 2, 2}, Step{0, 2, 0}, Step{-3, -2, -2}, Step{-80, -2, -2}}) {
    SCOPED_TRACE(s.dy);
    move(s.dy);
    EXPECT_FLOAT_EQ(swipe->GetDirection(), s.direction);
    EXPECT_FLOAT_EQ(swipe->SlowDirection(), s.slow);
    EXPECT_TRUE(swipe->GetSlowDrag());
  }
  engine::Input::InjectTouch(0, engine::TouchAction::Up, finger);
  Frame();
  Frame();
  // The finger went from 500 to 362 overall, yet direction reads 1 after the lift, so this value
  // must not be taken as the sign of the finished swipe.
  EXPECT_FLOAT_EQ(swipe->GetDirection(), 1.0f);
  EXPECT_FALSE(swipe->GetSimpleDrag());
  EXPECT_TRUE(swipe->Getdrag()) << "kept until reset";
  swipe->ResetDrag();
  EXPECT_FALSE(swipe->Getdrag());

  // A quick tap, lifted before the wait ends, does not make the next touch slow.
  engine::Input::InjectTouch(0, engine::TouchAction::Down, finger);
  // The first touch lasts 0.5 s and the second 0.4 s, each below the 0.8 s hold, but together they
  // exceed it. A wait left running from the first touch would end during the second and wrongly
  // mark it as slow.
  Run(0.5);
  engine::Input::InjectTouch(0, engine::TouchAction::Up, finger);
  Frame();
  Frame();
  engine::Input::InjectTouch(0, engine::TouchAction::Down, finger);
  Run(0.4);
  EXPECT_FALSE(swipe->GetSimpleDrag());
}

// --- Ignored button -----------------------------------------------------------------------

TEST_F(GameWidgetsTest, AnIgnoredButtonBobsFromFourSecondsPulsesFromTenAndAPressStopsItAll) {
  GameObject* button = Rect("Button");
  GameObject* ringObject = Rect("Ring", button->transform());
  auto* ring = ringObject->AddComponent<engine::ui::Image>();
  auto* animation = button->AddComponent<UIScrollButtonAnimation>();
  // Assigned before any frame runs, so the ring is in place well ahead of the first pulse.
  animation->ringImage = ring;
  // Running totals are 3.8 s here, then 4.3, 4.4, 10.4 and 10.7 s, which bracket the start of the
  // bob at 4 s and of the pulse at 10 s.
  Run(3.8);
  EXPECT_FALSE(animation->isButtonBobbing);
  Run(0.5);
  EXPECT_TRUE(animation->isButtonBobbing);
  EXPECT_FALSE(animation->isButtonPulsing);
  Run(0.1);
  EXPECT_GT(button->transform()->localScale().x, 1.01f);
  Run(6.0);
  EXPECT_TRUE(animation->isButtonPulsing);
  Run(0.3);
  EXPECT_GT(ringObject->transform()->localScale().x, 0.1f);
  EXPECT_LT(ring->color().a, 1.0f);

  // A press takes effect within the call: with no frame in between, both flags are down, the
  // button is back at scale 1, and the ring is hidden at scale 0 with its alpha restored for a
  // later pulse.
  animation->OnPointerDown(Pointer());
  EXPECT_FALSE(animation->isButtonBobbing);
  EXPECT_FALSE(animation->isButtonPulsing);
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(ringObject->transform()->localScale().x, 0.0f);
  EXPECT_FLOAT_EQ(ring->color().a, 1.0f);
  // 15 s is longer than both delays, so a timer that had survived the press or been restarted by
  // it would show up here.
  Run(15.0);
  EXPECT_FALSE(animation->isButtonBobbing) << "stays still while shown";
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);

  // Shown again, it starts over.
  button->SetActive(false);
  button->SetActive(true);
  Run(4.5);
  EXPECT_TRUE(animation->isButtonBobbing);
}

// At 10.5 s both bob and pulse are running. Tweens that outlived the button would still refer to
// its destroyed transform, so none may remain. The count covers the whole engine, not just this
// widget.
TEST_F(GameWidgetsTest, AButtonDestroyedWhilePulsingStopsCleanly) {
  GameObject* button = Rect("Button");
  auto* ring = Rect("Ring", button->transform())->AddComponent<engine::ui::Image>();
  button->AddComponent<UIScrollButtonAnimation>()->ringImage = ring;
  Run(10.5);
  engine::Destroy(button);
  Run(0.5);
  EXPECT_EQ(engine::Tweens::Count(), 0u);
}

TEST_F(GameWidgetsTest, WithoutARingThePulseIsAFasterBob) {
  GameObject* button = Rect("Button");
  auto* animation = button->AddComponent<UIScrollButtonAnimation>();
  Run(10.5);
  EXPECT_TRUE(animation->isButtonPulsing);
  EXPECT_TRUE(animation->isButtonBobbing);
  // Deactivation must reset the state by itself: the checks follow at once, without a frame in
  // which an update could do it.
  button->SetActive(false);
  EXPECT_FALSE(animation->isButtonPulsing);
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
}

// --- Press feedback -----------------------------------------------------------------------

TEST_F(GameWidgetsTest, PressFeedbackShrinksAndSwapsOnlyOnAnInteractableButton) {
  const auto normal = Sprite("Normal");
  const auto pressed = Sprite("Pressed");
  // The second pass builds a new button beside the first, so the two cases share no component
  // state. A button that is not interactable must keep both its scale and its sprite.
  for (bool interactable : {true, false}) {
    SCOPED_TRACE(interactable);
    GameObject* object = Rect("Button");
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(normal);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetInteractable(interactable);
    auto* scaler = object->AddComponent<UIButtonScaler>();
    auto* swaper = object->AddComponent<UISpriteSwaper>();
    swaper->pressedStateSprite = pressed;
    // The pressed scale is read only after one frame has run; at rest scale 1 it is 0.96.
    Frame();
    EXPECT_FLOAT_EQ(scaler->pressedStateScale.x, 0.96f);
    scaler->OnPointerDown(Pointer());
    swaper->OnPointerDown(Pointer());
    Run(0.2);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, interactable ? 0.96f : 1.0f);
    EXPECT_EQ(image->sprite(), interactable ? pressed : normal);
    scaler->OnPointerUp(Pointer());
    swaper->OnPointerUp(Pointer());
    Run(0.2);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.0f);
    EXPECT_EQ(image->sprite(), normal);
  }
}

// The pressed scale is relative to each target's own resting scale: 2.0 * 0.96 = 1.92. The targets
// are set before the first frame, and the object has no Button, which shows the scaler also works
// without one.
TEST_F(GameWidgetsTest, AScalerScalesEveryTargetAndAPointerLeavingUndoesThePress) {
  GameObject* object = Rect("Button");
  GameObject* a = Rect("A", object->transform());
  GameObject* b = Rect("B", object->transform());
  a->transform()->SetLocalScale(glm::vec3(2.0f));
  b->transform()->SetLocalScale(glm::vec3(2.0f));
  auto* scaler = object->AddComponent<UIButtonScaler>();
  scaler->target = {a->transform(), b->transform()};
  Frame();
  scaler->OnPointerDown(Pointer());
  Run(0.2);
  EXPECT_FLOAT_EQ(a->transform()->localScale().x, 1.92f);
  EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.92f);
  scaler->OnPointerExit(Pointer());
  Run(0.2);
  EXPECT_FLOAT_EQ(b->transform()->localScale().x, 2.0f);
}

// --- Slider colour, label mirror, rect tweener --------------------------------------------

TEST_F(GameWidgetsTest, TheSliderFillTurnsYellowAtSevenTenthsAndRedAtNineTenths) {
  GameObject* object = Rect("Slider");
  auto* slider = object->AddComponent<engine::ui::Slider>();
  GameObject* fill = Rect("Fill", object->transform());
  auto* fillImage = fill->AddComponent<engine::ui::Image>();
  slider->SetFillRect(static_cast<RectTransform*>(fill->transform()));
  object->AddComponent<UISliderFillColor>();
  Frame();
  // The starting colour needs one frame to be applied. Later changes are checked straight after
  // SetValue, so they must happen inside that call.
  EXPECT_EQ(fillImage->color(), ColorConstants::darkGreen);
  struct Case {
    float value;
    engine::Color color;
  };
  // Values just below and exactly on each threshold show that 0.7 and 0.9 belong to the higher
  // band. Ending on 0.1 after 1.0 proves that the colour also returns to green.
  for (const Case& c : {Case{0.69f, ColorConstants::darkGreen}, Case{0.7f, ColorConstants::darkYellow},
                        Case{0.89f, ColorConstants::darkYellow}, Case{0.9f, ColorConstants::fillBarRed},
                        Case{1.0f, ColorConstants::fillBarRed}, Case{0.1f, ColorConstants::darkGreen}}) {
    SCOPED_TRACE(c.value);
    slider->SetValue(c.value);
    EXPECT_EQ(fillImage->color(), c.color);
  }
}

TEST_F(GameWidgetsTest, TheLabelMirrorCopiesEachChangeOnceAndTellsOnTextChanged) {
  GameObject* object = Rect("Source");
  auto* source = object->AddComponent<engine::ui::Text>();
  auto* mirror = Rect("Mirror")->AddComponent<engine::ui::Text>();
  auto* event = object->AddComponent<UITextEvent>();
  event->targetText = mirror;
  std::vector<std::string> told;
  event->onTextChanged.Subscribe([&](engine::ui::Text* label) { told.push_back(label->text()); });
  source->SetText("12 M");
  Frame();
  // The second frame passes with the text unchanged; a mirror that copied each frame would add a
  // second "12 M" to the list compared below.
  Frame();
  EXPECT_EQ(mirror->text(), "12 M");
  source->SetText("13 M");
  Frame();
  EXPECT_EQ(told, (std::vector<std::string>{"12 M", "13 M"}));
  auto* other = Rect("Other")->AddComponent<engine::ui::Text>();
  // Called by hand, the handler writes the source's current text into the label it is given, not
  // into targetText.
  event->OnUpdateText(other);
  EXPECT_EQ(other->text(), "13 M");
}

TEST_F(GameWidgetsTest, ARectTweenerPlaysOnRealTimeFromItsStartEachTimeItIsEnabled) {
  engine::Time::SetTimeScale(0.0f);
  GameObject* object = Rect("Badge");
  // Kept inactive while the component is added and configured, because enabling is what starts the
  // tween and it must find its type and end points already set.
  object->SetActive(false);
  auto* tweener = object->AddComponent<RectTweener>();
  tweener->tweenType = RectTweenType::Position;
  tweener->startVector = {0.0f, 0.0f, 0.0f};
  tweener->endVector = {100.0f, 20.0f, 0.0f};
  object->SetActive(true);
  auto* rect = static_cast<RectTransform*>(object->transform());
  Run(0.5);
  // Halfway through a move of 100 the value is 50. One frame of 1/30 s shifts it by about 3.3, so
  // the tolerance of 3.5 allows for being a frame off.
  EXPECT_NEAR(rect->anchoredPosition().x, 50.0f, 3.5f) << "linear, and the time scale of 0 does not stop it";
  Run(0.6);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100.0f);
  object->SetActive(false);
  tweener->tweenType = RectTweenType::Scale;
  tweener->startVector = glm::vec3(0.5f);
  tweener->endVector = glm::vec3(1.5f);
  tweener->isLoop = true;
  object->SetActive(true);
  // Checked before any frame has run: enabling applies the start value immediately, so the badge
  // does not show its old scale first.
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 0.5f);
  // The position run had finished by 1.1 s; 2.5 s is therefore well into a repeat, and halfway
  // between 0.5 and 1.5 is 1.0. A tween that did not loop would rest at 1.5.
  Run(2.5);
  EXPECT_NEAR(object->transform()->localScale().x, 1.0f, 0.07f) << "looped back to the start";
}

// --- Tutorial hand ------------------------------------------------------------------------

class HandTest : public GameWidgetsTest {
 protected:
  void SetUp() override {
    GameWidgetsTest::SetUp();
    open = Sprite("Open");
    press = Sprite("Press");
    root = Rect("Hand");
    // The root stays inactive until a test enables it, so the images, sprites and tap points are
    // all assigned before the controller's loop begins.
    root->SetActive(false);
    hand = root->AddComponent<UIHandController>();
    GameObject* handObject = Rect("BigHand", root->transform());
    hand->bigHand = handObject->AddComponent<engine::ui::Image>();
    GameObject* ringObject = Rect("Ring", root->transform());
    hand->ringObject = ringObject;
    hand->ring = ringObject->AddComponent<engine::ui::Image>();
    hand->handSprites = {open, press};
    for (float x : {10.0f, 20.0f, 30.0f})
      hand->handPositions.emplace_back(Rect("Point", root->transform(), {x, 5.0f})->transform());
  }
  float HandX() const { return hand->bigHand->transform()->localPosition().x; }
  float RingX() const { return hand->ringObject->transform()->localPosition().x; }

  std::shared_ptr<const engine::ui::Sprite> open, press;
  GameObject* root = nullptr;
  UIHandController* hand = nullptr;
};

TEST_F(HandTest, TheHandWalksTheTapPointsAndTapsEachWithARing) {
  // The first tap lands on point 1 at x = 20, not on point 0, because the index advances before
  // the hand moves. With three points the sequence seen is 1, 2, 0.
  root->SetActive(true);
  Run(0.3);
  EXPECT_EQ(hand->bigHand->sprite(), open);
  Run(0.45);
  EXPECT_EQ(hand->posIndex, 1);
  EXPECT_FLOAT_EQ(RingX(), 20.0f);
  EXPECT_FLOAT_EQ(HandX(), 20.0f);
  Run(0.5);
  EXPECT_EQ(hand->bigHand->sprite(), press);
  // In mid-tap the ring is growing and fading at once, so the test uses bounds rather than exact
  // values that would depend on the frame.
  EXPECT_GT(hand->ring->transform()->localScale().x, 0.05f);
  EXPECT_LT(hand->ring->color().a, 1.0f);
  Run(1.3);
  EXPECT_EQ(hand->posIndex, 2);
  Run(1.3);
  EXPECT_EQ(hand->posIndex, 0) << "round again";
}

TEST_F(HandTest, DisablingEndsTheLoopAndEnablingStartsFromTheNextPoint) {
  root->SetActive(true);
  Run(0.75);
  // An assertion, not an expectation, since the later index checks mean nothing if the walk has
  // not reached point 1.
  ASSERT_EQ(hand->posIndex, 1);
  root->SetActive(false);
  // Disabling completes the running sequence instead of dropping it where it stands: the pressed
  // sprite, normally reached later in the pass, is already showing. The index is left alone, so
  // enabling again goes on to point 2.
  EXPECT_FALSE(hand->seq.IsActive());
  EXPECT_EQ(hand->bigHand->sprite(), press) << "the pass ran to its end";
  Run(2.0);
  EXPECT_EQ(hand->posIndex, 1);
  root->SetActive(true);
  Run(0.75);
  EXPECT_EQ(hand->posIndex, 2);
}

TEST_F(HandTest, TappingInPlaceKeepsTheHandStill) {
  root->SetActive(true);
  Run(0.75);
  const float handX = HandX();
  // Replaces the walking loop with taps at one point. The ring jumps to point 2 at x = 30 within
  // the call, while the hand and posIndex keep their values; 3 s is long enough for the walk to
  // have moved on had it still been running.
  hand->PlayHandAnimation(2);
  EXPECT_FLOAT_EQ(RingX(), 30.0f);
  Run(3.0);
  EXPECT_FLOAT_EQ(HandX(), handX);
  EXPECT_FLOAT_EQ(RingX(), 30.0f);
  EXPECT_EQ(hand->posIndex, 1);
}

}  // namespace
