// The tutorial's part of the game scene: the overlay in the HUD and what it hides, the
// hatchery pop-ups, and the timing the steps rely on (the farm dog out at its cave front
// before the den step can begin, the cart's tutorial trip longer than its fast-forward
// bubble takes to come up).

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/farm/CartController.h"
#include "game/farm/HatcheryFillWarningView.h"
#include "game/farm/HatcheryEmptyWarningView.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/LittleDragonCaveController.h"
#include "game/farm/LittleDragonController.h"
#include "game/farm/LittleDragonPositions.h"
#include "game/farm/PathRef.h"
#include "game/farm/TutorialController.h"
#include "game/farm/TutorialFlockingController.h"
#include "game/farm/TutorialSheepController.h"
#include "game/scenes/TutorialScene.h"
#include "game/ui/ClickerTutorialViewController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/UIAnimateHUD.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"

namespace {

// Tests that only inspect the built scene call LaunchGame themselves; those that play the steps
// call LaunchTutorial. RunUntil, PressBubble and the checks on the overlay go through the two
// pointers it fills, so they can be used only after it.
class TutorialSceneTest : public GameSceneFixture {
 protected:
  // The completed flag has to be stored as false before LaunchGame, so that the launched game
  // finds the tutorial still to be played. ASSERT macros return from the function they stand in,
  // which must therefore be void; that is why the results are handed over in members.
  void LaunchTutorial() {
    DatabaseManager::SetBool("ClickerTutorialCompletedKey", false);
    ASSERT_TRUE(LaunchGame());
    tutorial = Game().tutorialController.Get();
    overlay = tutorial->Overlay();
    ASSERT_NE(overlay, nullptr);
  }
  // Steps frames of a thirtieth of a second until the tutorial is in the given state or the limit,
  // counted on the engine's GameTime, has passed. If the state is already reached, no frame is
  // run.
  bool RunUntil(TutorialState state, double seconds) {
    const double end = engine::Time::GameTime() + seconds;
    while (tutorial->currentState != state && engine::Time::GameTime() < end) Frames().RunFrame(1.0 / 30.0);
    // Compared once more after the loop, so a state reached in the very last frame still counts.
    return tutorial->currentState == state;
  }
  void PressBubble() { overlay->bubbleButtonObject->GetComponent<engine::ui::Button>()->Press(); }
  // Runs one frame after each spawn, so the sheep arrive in separate frames rather than all in
  // one.
  void Clone(int n) {
    for (int i = 0; i < n; ++i) {
      Game().SpawnSheep(false);
      Frames().RunFrame(1.0 / 30.0);
    }
  }
  // Looks the expected wording up by key, so the pop-up checks compare against the language table
  // and hold when a text is reworded.
  static std::string Text(const char* key) { return Language::Instance()->GetText(key); }

  // Both stay null until LaunchTutorial and point to objects the launched game holds; the fixture
  // doesn't delete them.
  TutorialController* tutorial = nullptr;
  ClickerTutorialViewController* overlay = nullptr;
};

TEST_F(TutorialSceneTest, TheOverlayLivesInTheHudWithItsDogBubbleButtonAndHand) {
  ASSERT_TRUE(LaunchGame());
  ViewController& views = *Game().viewController;
  engine::GameObject* object = views.tutorialViewController.Get();
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->activeInHierarchy());
  EXPECT_EQ(object->transform()->parent(), views.hudPanelViewController->transform());
  auto* o = object->GetComponent<ClickerTutorialViewController>();
  // The tutorial controller has to drive the very component that sits in the HUD, not a second
  // one.
  ASSERT_EQ(Game().tutorialController->Overlay(), o);

  for (engine::Transform* part : {o->dogObject.Get(), o->bubbleObject.Get(), o->bigHand.Get()}) {
    ASSERT_NE(part, nullptr);
    auto* image = part->gameObject()->GetComponent<engine::ui::Image>();
    ASSERT_NE(image, nullptr) << part->gameObject()->Name();
    EXPECT_NE(image->sprite(), nullptr) << part->gameObject()->Name();
  }
  // An image that is no raycast target lets presses through to whatever lies beneath the hand.
  EXPECT_FALSE(o->bigHand->gameObject()->GetComponent<engine::ui::Image>()->raycastTarget);
  ASSERT_NE(o->bubbleButtonObject.Get(), nullptr);
  EXPECT_EQ(o->bubbleButtonObject->Name(), tutorial_scene::kBubbleButtonName);
  ASSERT_NE(o->speechBubbleText.Get(), nullptr);
  EXPECT_GE(o->speechBubbleText->fontSize, 18);
  EXPECT_EQ(o->clickerBtn.Get(), views.hudPanelViewController->uiAnimateHUD->clickerBar.Get());

  // Everything it hides is a top-level part of the HUD, never the clicker bar.
  ASSERT_GE(o->HUDElementsToHide.size(), 4u);
  // The overlay is itself a child of this panel, so hiding the panel would take the overlay along.
  // Each entry must therefore be a child of the panel, one step below it.
  for (const auto& element : o->HUDElementsToHide) {
    ASSERT_NE(element.Get(), nullptr);
    EXPECT_EQ(element->transform()->parent(), views.hudPanelViewController->transform());
    EXPECT_NE(element->transform(), o->clickerBtn.Get());
  }
  o->HideHUD();
  EXPECT_FALSE(o->IsHUDShown());
  // Asked while the HUD is hidden: the overlay must still be visible in the hierarchy, which fails
  // if it or one of its parents was switched off.
  EXPECT_TRUE(object->activeInHierarchy());
  o->ShowHUD();
  EXPECT_TRUE(o->IsHUDShown());
}

TEST_F(TutorialSceneTest, TheFlockHasItsHousePointsSheepTemplateContainersAndARoamingLoop) {
  ASSERT_TRUE(LaunchGame());
  TutorialFlockingController* flock = Game().isoController->isoRef->tutorialFlockingController.Get();
  ASSERT_NE(flock, nullptr);
  for (engine::Transform* point : {flock->house1.Get(), flock->house2.Get(), flock->house3.Get(), flock->house4.Get(),
                                   flock->house1LastPos.Get(), flock->house2LastPos.Get(),
                                   flock->house3LastPos.Get(), flock->house4LastPos.Get()})
    EXPECT_NE(point, nullptr);
  ASSERT_NE(flock->activeSheepContainer.Get(), nullptr);
  ASSERT_NE(flock->inActiveSheepContainer.Get(), nullptr);
  // The loop restarts at the third point: fewer cannot loop, and no two may coincide.
  ASSERT_NE(flock->pathRef.Get(), nullptr);
  const auto& roaming = flock->pathRef->PathRoaming;
  ASSERT_GE(roaming.size(), std::size_t(TutorialFlockingController::kMinRoamingPoints));
  for (std::size_t i = 0; i < roaming.size(); ++i) {
    ASSERT_NE(roaming[i].Get(), nullptr) << i;
    // After the last point the walk goes back to index 2. With five points the pairs measured are
    // 0-1, 1-2, 2-3, 3-4 and 4-2, so the first two points are passed only once, on the way into
    // the loop.
    const std::size_t next = i + 1 < roaming.size() ? i + 1 : 2;
    EXPECT_GT(glm::distance(roaming[i]->position(), roaming[next]->position()), 1.0f) << i;
  }
  // Made from the template under the container for active sheep, to prove that a copy carries its
  // own controller with agent, body and head set. It is destroyed at the end so it doesn't stay in
  // the flock's container.
  engine::GameObject* copy = engine::Templates::Instantiate(flock->sheepTemplate, flock->activeSheepContainer.Get());
  ASSERT_NE(copy, nullptr);
  auto* sheep = copy->GetComponent<TutorialSheepController>();
  ASSERT_NE(sheep, nullptr);
  EXPECT_NE(sheep->navMeshAgent.Get(), nullptr);
  EXPECT_NE(sheep->body.Get(), nullptr);
  EXPECT_NE(sheep->head.Get(), nullptr);
  engine::Destroy(copy);
}

TEST_F(TutorialSceneTest, TheBubbleRisesWithTheDogAndItsButtonIsShownOnlyWhenAsked) {
  LaunchTutorial();
  // Long enough for the dog to rise and the bubble to grow. The checks below want the exact end
  // values, so reading them in the middle of the movement would fail.
  RunSeconds(2.5);
  engine::Transform* dog = overlay->dogObject.Get();
  EXPECT_FLOAT_EQ(dog->localPosition().y, -55.0f);  // beside the large intro bubble
  EXPECT_FLOAT_EQ(overlay->bubbleObject->localScale().x, 1.0f);
  EXPECT_TRUE(overlay->bubbleButtonObject->activeInHierarchy());
  EXPECT_EQ(overlay->speechBubbleText->text(), Language::Instance()->StringForKey("TutorialString", 0));

  overlay->HideDogSpeechBubble();
  // The dog needs this time to sink to its hidden place at -530 before it is called up again;
  // otherwise the second rise would not start from there.
  RunSeconds(1.1);
  EXPECT_FLOAT_EQ(dog->localPosition().y, -530.0f);
  // With these arguments the dog comes to rest at -187 instead of the intro's -55, and the bubble
  // button stays off.
  overlay->ShowDogSpeechBubble(7, false, false, true);
  RunSeconds(2.5);
  EXPECT_FLOAT_EQ(dog->localPosition().y, -187.0f);
  // Reads the button's own flag: activeInHierarchy would also be false if merely a parent were
  // hidden, which would not show that the button itself was switched off.
  EXPECT_FALSE(overlay->bubbleButtonObject->activeSelf());
}

TEST_F(TutorialSceneTest, TheFarmDogIsAtItsCaveFrontWithinEightSecondsOfTheLaunch) {
  // Timed from the scene's load: the dog house calls the dog in use out by itself.
  const double start = engine::Time::GameTime();
  // The clock was read before this call, so frames run during the launch count towards the eight
  // seconds too.
  LaunchTutorial();
  LittleDragonCaveController* cave = Game().littleDragonCaveController.Get();
  ASSERT_NE(cave, nullptr);
  // False as long as there is no dog in use or its positions are not set, so it can be asked from
  // the first frame on. The dog is fetched anew on each call, and closer than 0.6 units to the
  // cave front counts as arrived.
  auto atFront = [&] {
    LittleDragonController* dog = cave->activeDragonController.Get();
    if (!dog || !dog->dragonPositions || !dog->dragonPositions->caveFront) return false;
    return glm::distance(dog->transform()->position(), dog->dragonPositions->caveFront->position()) < 0.6f;
  };
  while (!atFront() && engine::Time::GameTime() - start < 8.0) Frames().RunFrame(1.0 / 30.0);
  EXPECT_TRUE(atFront());
}

// Plays the steps in order up to the cart's trip: the intro bubble, four clones, the dragon den,
// then the shearing centre. Each wait gives the dog and its bubble time to come up before the
// bubble is pressed, and a state that isn't reached ends the test, since later presses would then
// act on the wrong step.
TEST_F(TutorialSceneTest, TheTutorialCartTripOutlastsItsFastForwardBubble) {
  LaunchTutorial();
  RunSeconds(2.5);
  PressBubble();
  RunSeconds(3.5);
  Clone(4);
  ASSERT_TRUE(RunUntil(TutorialState::DragonDen, 7.0));
  RunSeconds(2.5);
  PressBubble();
  // The 120 seconds are only an upper limit; the wait ends in the frame in which the state
  // changes.
  ASSERT_TRUE(RunUntil(TutorialState::ShearingCenter, 120.0));
  RunSeconds(2.5);
  CartController& cart = *Game().isoController->cartController;
  PressBubble();
  // Taken right after the press that sends the cart off. The cart has to be in TowardsShipping by
  // now: otherwise the loop below ends at once and the elapsed time of nearly zero fails the
  // check.
  const double start = engine::Time::GameTime();
  // The fast-forward bubble is up (state, dog risen, bubble grown) 3.3 s after the press.
  while (cart.cartState == ForkLifterState::TowardsShipping && engine::Time::GameTime() - start < 30.0)
    Frames().RunFrame(1.0 / 30.0);
  // Only the lower bound matters here; the 30 seconds in the loop just keep the wait finite.
  EXPECT_GT(engine::Time::GameTime() - start, 3.3);
  EXPECT_EQ(tutorial->currentState, TutorialState::ShippingDepot);
}

TEST_F(TutorialSceneTest, TheHatcheryPopUpsShowTheirTextsAndCloseAsHintsDo) {
  ASSERT_TRUE(LaunchGame());
  NotificationController& bubbles = *Game().notificationController;
  // Raising the event directly brings up the notification without having to fill the hatchery.
  EventManager::DoFireHatcheryFillNotificationEvent();
  RunSeconds(2.0);  // its bubble flies in
  NotificationModel* fill = bubbles.GetNotificationModel(NotificationType::HatcheryFillNotification);
  ASSERT_NE(fill, nullptr);
  bubbles.TapNotification(*fill);
  RunSeconds(0.5);
  auto* fillView = engine::Engine::Instance().FindObjectOfType<HatcheryFillWarningView>();
  ASSERT_NE(fillView, nullptr);
  // Guards the two indexed reads that follow.
  ASSERT_EQ(fillView->warningTexts.size(), 2u);
  EXPECT_EQ(fillView->warningTexts[0]->text(), Text("TutorialString41"));
  EXPECT_EQ(fillView->warningTexts[1]->text(), Text("TutorialString42"));
  EXPECT_EQ(fillView->titleText->text(), Text("TutorialString42"));
  EXPECT_EQ(fillView->btnText->text(), Text("OK"));
  // This pop-up is closed by calling its handler, the empty-hatchery one further down by pressing
  // its button, so both ways of closing are run.
  fillView->OnClose();
  RunSeconds(0.5);
  EXPECT_FALSE(bubbles.IsNotificationAdded(NotificationType::HatcheryFillNotification));
  EXPECT_FALSE(Game().viewController->NotificationViewShown());

  EventManager::DoFireHatcheryEmptyNotificationEvent();
  RunSeconds(2.0);
  NotificationModel* empty = bubbles.GetNotificationModel(NotificationType::HatcheryEmptyNotification);
  ASSERT_NE(empty, nullptr);
  bubbles.TapNotification(*empty);
  RunSeconds(0.5);
  auto* emptyView = engine::Engine::Instance().FindObjectOfType<HatcheryEmptyWarningView>();
  ASSERT_NE(emptyView, nullptr);
  EXPECT_EQ(emptyView->warningText->text(), Text("TutorialString5"));
  EXPECT_EQ(emptyView->titleText->text(), Text("InstantRecharge"));
  // The button is reached through its label, whose parent object carries the Button component.
  emptyView->btnText->transform()->parent()->gameObject()->GetComponent<engine::ui::Button>()->Press();
  RunSeconds(0.5);
  EXPECT_FALSE(bubbles.IsNotificationAdded(NotificationType::HatcheryEmptyNotification));
  // The default is false, so a key that was never written fails as well: closing the pop-up must
  // have stored true.
  EXPECT_TRUE(DatabaseManager::ReadBool("CloningPodEmptyTutorialCompletedKey", false));
}

}  // namespace
