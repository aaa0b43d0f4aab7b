// The dog house in the launched game scene: the object and its spots, a tap on it in the
// launch view opening the kennel, and the kennel's templates and sprites as the scene ships
// them.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Bounds.h"
#include "engine/input/Input.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/farm/DogCellController.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/DogHouseViewController.h"
#include "game/farm/DragonAnimationController.h"
#include "game/farm/DragonEggSound.h"
#include "game/farm/IsoRef.h"
#include "game/farm/TouchCamera.h"
#include "game/offers/BoostModel.h"
#include "game/scenes/KennelScene.h"
#include "game/ui/ClickerTutorialViewController.h"
#include "game/ui/GenericIsoEventHandler.h"
#include "game/ui/IsoEventHandler.h"
#include "game/ui/TabViewController.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"

namespace {

class KennelSceneTest : public GameSceneFixture {
 protected:
  // The order matters: input is cleared before the game can read it, and the tutorial flag is
  // stored before the launch so that the game starts with it already set.
  void SetUp() override {
    GameSceneFixture::SetUp();
    engine::Input::Reset();
    DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
    ASSERT_TRUE(LaunchGame());
    RunSeconds(3.0);  // the HUD's slide-in
  }
  // Clears the injected mouse state so that it does not carry over into the next test.
  void TearDown() override {
    engine::Input::Reset();
    GameSceneFixture::TearDown();
  }
  engine::GameObject* Kennel() { return engine::GameObject::Find(kennel_scene::kKennelName); }
};

TEST_F(KennelSceneTest, TheDogHouseStandsInTheLaunchViewAndATapOpensTheKennel) {
  engine::GameObject* kennel = Kennel();
  ASSERT_NE(kennel, nullptr);
  auto* house = kennel->GetComponent<DogHouseController>();
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(Game().dogHouseController.Get(), house);
  auto* handler = kennel->GetComponent<GenericIsoEventHandler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->objectType, IsoObject::DogKennel);
  // These are asserted, not just expected, because the arrow is dereferenced a few lines below.
  // Being a child of the kennel keeps a spot in place relative to the house when the house is
  // moved.
  for (const auto& spot : {house->dogsContainer, house->merryGoRound, house->houseInnerPosition, house->dogFoodPosition,
                           house->arrow})
    ASSERT_TRUE(spot && spot->IsChildOf(kennel->transform()));
  EXPECT_TRUE(house->dogLoveParticle && house->dogFoodBowl);
  EXPECT_FALSE(house->arrow->gameObject()->activeSelf()) << "nothing shows the hint arrow";
  // The same number is expected of the view's cells further down, one cell for each dog in the
  // table.
  EXPECT_EQ(house->dogsDict.Size(), 20u);

  // On screen between the HUD's bands, and the first collider on the ray.
  auto* router = engine::Engine::Instance().FindObjectOfType<IsoEventHandler>();
  engine::Camera& camera = *router->worldCamera;
  const glm::vec3 at = camera.WorldToScreenPoint(kennel->GetComponent<engine::Collider>()->bounds().center);
  // A point behind the camera can still project to plausible x and y values, so the depth is
  // checked before they are used.
  ASSERT_GT(at.z, 0.0f);
  EXPECT_GT(at.x, 0.0f);
  EXPECT_LT(at.x, float(camera.pixelWidth()));
  // Uses the router's own test and its current lower band, so a tap at this height is one the
  // router would pass on to the world and not leave to the HUD.
  ASSERT_TRUE(IsoEventHandler::IsInWorldArea(at.y, camera.pixelHeight(), router->LowerBand()));
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(camera.ScreenPointToRay({at.x, at.y}), hit));
  EXPECT_EQ(hit.gameObject, kennel);

  // Press and release are injected at the same point before any frame runs, so there is no drag
  // between them. The second that follows gives the game frames to handle the tap and open the
  // page.
  engine::Input::InjectMouseMove({at.x, at.y});
  engine::Input::InjectMouseButton(0, true, {at.x, at.y});
  engine::Input::InjectMouseButton(0, false, {at.x, at.y});
  RunSeconds(1.0);
  TabViewController& tabs = *Game().viewController->tabViewController;
  EXPECT_TRUE(tabs.IsTabPanelOpen());
  EXPECT_EQ(tabs.GetCurrentViewType(), HudView::DogHouseView);
  auto* view = house->dogHouseViewController.Get();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->gameObject()->activeInHierarchy());
  EXPECT_EQ(view->dogCells.size(), 20u);
  std::set<std::string> buttons;
  // Inactive children are asked for too, so a button counts even if the page currently hides it.
  for (auto* button : view->gameObject()->GetComponentsInChildren<engine::ui::Button>(true))
    buttons.insert(button->gameObject()->Name());
  for (const char* name : {"KennelBuyButton", "KennelFreeButton", "KennelUseButton", "KennelCloseButton",
                           "KennelBiscuitButton", "KennelArrowNext", "KennelArrowPrev"})
    EXPECT_TRUE(buttons.count(name)) << name;
}

// The running bonus feeds the herding dog at home under the camera's eye; a second later
// the camera lets go and the player can drag it again.
TEST_F(KennelSceneTest, TheFeedingsCameraFollowEndsWithTheDragGivenBack) {
  auto* house = Kennel()->GetComponent<DogHouseController>();
  // Called directly instead of waiting for the dog to walk home. The test needs it to set
  // currentDogController, which is asserted next.
  house->DogReachedHome();
  ASSERT_NE(house->currentDogController.Get(), nullptr);
  TouchCamera* camera = GameController::WorldTouchCamera();
  // Touch has to be on at the start, otherwise finding it off during the follow would prove
  // nothing.
  ASSERT_TRUE(camera && camera->enableTouch);
  BoostModel boost(BoostType::RunningBonus, true);
  // The boost goes out through the event manager, not straight to the house, so the test also
  // covers the house's subscription to it.
  EventManager::DoFireRunningBonusBoostNotification(boost);
  RunSeconds(0.5);
  EXPECT_EQ(camera->followObject.Get(), house->houseInnerPosition.Get());
  EXPECT_FALSE(camera->enableTouch);
  // With the 0.5 seconds already run this reaches the one second after which the camera lets go,
  // then adds the time of its move back and 0.2 seconds of margin.
  RunSeconds(0.5 + TouchCamera::kRestoreDuration + 0.2);
  EXPECT_EQ(camera->followObject.Get(), nullptr);
  EXPECT_TRUE(camera->enableTouch) << "the player can drag again";
}

// The kennel's tutorial view holds the carousel still, hides its arrows and sends the
// tutorial dog's bubble away; leaving it gives the carousel back.
TEST_F(KennelSceneTest, TheKennelsTutorialViewHoldsTheCarouselAndHidesTheTutorialBubble) {
  auto* overlay = Game().viewController->tutorialViewController->GetComponent<ClickerTutorialViewController>();
  ASSERT_NE(overlay, nullptr);
  overlay->ShowDogSpeechBubble(8, false, true, true);
  RunSeconds(2.5);  // the dog rises, then the bubble grows
  // The bubble must really be showing first, or the zero scale checked later would pass without
  // anything having hidden it.
  ASSERT_GT(overlay->bubbleObject->localScale().x, 0.5f);
  Game().viewController->tabViewController->OpenSubTab(HudView::DogHouseView, HUDTabButtons::Build, 0);
  RunSeconds(1.0);
  auto* kennel = Game().dogHouseController->dogHouseViewController.Get();
  ASSERT_NE(kennel, nullptr);

  kennel->EnableTutorialView();
  RunSeconds(1.0);
  // The second run above lets the bubble finish shrinking; the tolerance allows for a scale that
  // ends just off zero.
  EXPECT_NEAR(overlay->bubbleObject->localScale().x, 0.0f, 1e-3f);
  EXPECT_FALSE(kennel->dogsScrollRect->enabled());
  EXPECT_FALSE(kennel->dogsScrollRectButtons->activeSelf());
  kennel->DisableTutorialView();
  // No frame runs after DisableTutorialView(), so the carousel and its arrows must be restored
  // within the call itself.
  EXPECT_TRUE(kennel->dogsScrollRect->enabled());
  EXPECT_TRUE(kennel->dogsScrollRectButtons->activeSelf());
}

TEST_F(KennelSceneTest, TheModelsAndTheEggCarryTheirAnimatorsAndEverySpriteIsDrawn) {
  // Dog ids count from 1 up to and including kDogCount.
  for (int i = 1; i <= kennel_scene::kDogCount; ++i) {
    engine::GameObject* model = engine::Templates::Instantiate(kennel_scene::DogModelTemplate(i));
    ASSERT_NE(model, nullptr);
    auto* driver = model->GetComponent<DragonAnimationController>();
    ASSERT_NE(driver, nullptr);
    // The index counts from 0 while the order counts from 1, so a dog that is fifth in order must
    // carry index 4. A mismatch would tie the model to another dog's place in the carousel.
    EXPECT_EQ(driver->index, Game().dogHouseController->IDToOrder(i) - 1) << "dog " << i << "'s carousel item";
    const auto& parameters = driver->anim->controller()->Parameters();
    // Animator parameters are looked up by string, so a misspelt name would not be caught when
    // compiling.
    EXPECT_TRUE(parameters.count("dragonPurchased") && parameters.count("ID"));
    engine::Destroy(model);
  }
  engine::GameObject* cell = engine::Templates::Instantiate(kennel_scene::kCellTemplate);
  auto* controller = cell->GetComponent<DogCellController>();
  ASSERT_TRUE(controller && controller->eggAnimation && controller->lockedObject && controller->nestObject);
  // The sound component has to sit on the same object as the egg's animator, whose hatch clip
  // names its functions in the events checked below.
  EXPECT_NE(controller->eggAnimation->GetComponent<DragonEggSound>(), nullptr);
  const engine::AnimatorState* hatch = controller->eggAnimation->controller()->FindState("EggHatch");
  ASSERT_NE(hatch, nullptr);
  EXPECT_FLOAT_EQ(hatch->length, 1.0f);
  std::set<std::string> hooks;
  // A set ignores order and repeats, so a hook may fire several times in the clip. The comparison
  // is still exact: a missing or an additional function name fails.
  for (const auto& event : hatch->events) hooks.insert(event.function);
  EXPECT_EQ(hooks, (std::set<std::string>{"PlayEggHatchingSound", "PlayEggCornerHitSound", "PlayEggBottomHitSound"}));
  engine::Destroy(cell);

  const UIIconsData* icons = UIIconsData::Instance();
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->DragonEggsSprite.size(), std::size_t(kennel_scene::kEggCount));
  EXPECT_EQ(icons->EggNestsSprite.size(), std::size_t(kennel_scene::kNestCount));
  EXPECT_EQ(icons->EggNestsBackSprite.size(), std::size_t(kennel_scene::kNestCount));
  // Every egg and nest the table names has its picture.
  for (const auto& [id, dog] : Game().dogHouseController->dogsDict) {
    // The limit is inclusive, so an id equal to the number of pictures is valid. Only the upper
    // end is checked here.
    EXPECT_LE(dog->eggID, kennel_scene::kEggCount) << id;
    EXPECT_LE(dog->nestID, kennel_scene::kNestCount) << id;
  }
  for (const auto* list : {&icons->DragonEggsSprite, &icons->EggNestsSprite, &icons->EggNestsBackSprite})
    for (const auto& sprite : *list) {
      // Asserted because the pixels are read through both pointers right after.
      ASSERT_TRUE(sprite && sprite->texture());
      const auto& pixels = sprite->texture()->Pixels();
      // One pixel that is not fully transparent is enough. This catches a sprite whose texture
      // exists but was left blank, not one that is drawn wrongly.
      EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](const engine::Color32& p) { return p.a > 0; }))
          << sprite->name();
    }
}

}  // namespace
