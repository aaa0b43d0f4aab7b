// The dogs' scene objects: the cave's anchors and the farm-dog templates.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>
#include <string>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Shape.h"
#include "game/farm/IsoRef.h"
#include "game/farm/LittleDragonCaveController.h"
#include "game/farm/LittleDragonController.h"
#include "game/farm/LittleDragonPositions.h"
#include "game/farm/LittleDragonTap.h"
#include "game/scenes/DogsScene.h"
#include "game/scenes/FarmScene.h"
#include "support/EngineFixture.h"

namespace {

// Builds the cave into a bare world and examines the result without launching the game. The set-up
// hands the scene builder a world transform and a reference registry, and the builder fills that
// registry as well as returning the cave's controller. The first test measures the anchors against
// the cave's position; the second makes each dog from the template paths the controller holds and
// drives its animator through the parameter values listed.
class DogsSceneTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    world = engine::GameObject::Create("World");
    isoRef = world->AddComponent<IsoRef>();
    FarmScene scene{world->transform(), isoRef};
    cave = dogs_scene::BuildCave(scene);
  }
  engine::GameObject* world = nullptr;
  IsoRef* isoRef = nullptr;
  LittleDragonCaveController* cave = nullptr;
};

TEST_F(DogsSceneTest, TheAnchorsStandNearTheCaveWithWalkAreasOrderedOutwards) {
  EXPECT_EQ(isoRef->littleDragonCaveController.Get(), cave);
  auto* anchors = engine::GameObject::Find(LittleDragonController::kPositionsObject);
  ASSERT_NE(anchors, nullptr);
  auto* p = anchors->GetComponent<LittleDragonPositions>();
  const glm::vec3 at = p->dragonCave->position();
  // These anchors are dereferenced or relied on below, so a missing one stops the test here.
  for (auto* t : {&p->caveFront, &p->caveDoorPosition, &p->flyCenterPosition, &p->dragonChaseDelverCenterPosition})
    ASSERT_TRUE(*t);
  ASSERT_EQ(p->walkCenterPosition.size(), 4u);
  // Starts at the door's distance, so the first walk area must lie farther out than the door and
  // each later one farther than the area before it. Equal distances fail too.
  float last = glm::distance(at, p->caveDoorPosition->position());
  for (const auto& area : p->walkCenterPosition) {
    const float d = glm::distance(at, area->position());
    EXPECT_GT(d, last);
    EXPECT_LE(d, 25.0f);
    last = d;
  }
  EXPECT_LE(glm::distance(at, p->caveFront->position()), 25.0f);
  EXPECT_LE(glm::distance(at, p->flyCenterPosition->position()), 25.0f);
}

TEST_F(DogsSceneTest, TwentyDistinctFarmDogTemplatesEachAnimatedTappableAndSolid) {
  ASSERT_EQ(cave->dragonTemplates.size(), 20u);
  std::set<std::tuple<float, float, float>> coats;
  for (const std::string& path : cave->dragonTemplates) {
    SCOPED_TRACE(path);
    engine::GameObject* dog = engine::Templates::Instantiate(path);
    ASSERT_NE(dog, nullptr);
    auto* controller = dog->GetComponent<LittleDragonController>();
    ASSERT_NE(controller, nullptr);
    auto* tap = dog->GetComponent<LittleDragonTap>();
    ASSERT_NE(tap, nullptr);
    // The tap handler and the controller must sit on the same dog and be linked, so that a tap
    // reaches the dog that was touched.
    EXPECT_EQ(tap->littleDragonController.Get(), controller);
    EXPECT_NE(dog->GetComponent<engine::Collider>(), nullptr);
    auto* animator = dog->GetComponent<engine::Animator>();
    ASSERT_EQ(controller->dragonAnimator.Get(), animator);
    const auto& params = animator->controller()->Parameters();
    for (const char* name : {"dragonState", "idle", "dragonTap", "walkEmotion", "flyEmotion"})
      EXPECT_EQ(params.count(name), 1u) << name;
    // Has to run before the cases, or the start would overwrite the values of the first one.
    Frames().RunFrame(1.0 / 30);  // the dog's own start sets its walk out of the cave
    // A clip for every value the dog sets.
    struct Set {
      int state, idle, tap, emotion;
      const char* clip;
    };
    // The state picks the group of clips, and a tap value overrides the ordinary clip: state 1
    // alone gives "Walk", while state 1 with tap 1 and emotion 2 gives "WalkTap2". In state 0
    // without a tap, the idle number chooses among the three idle clips.
    for (const Set s : {Set{-1, 0, 0, 0, "Rest"}, Set{0, 0, 0, 0, "Idle0"}, Set{0, 1, 0, 0, "Idle1"}, Set{0, 2, 0, 0, "Idle2"},
                        Set{1, 0, 0, 0, "Walk"}, Set{3, 0, 0, 0, "Fly"}, Set{6, 0, 0, 0, "Sleep"}, Set{7, 0, 0, 0, "TakeOff"},
                        Set{8, 0, 0, 0, "WalkHome"}, Set{1, 0, 1, 1, "WalkTap1"}, Set{1, 0, 1, 2, "WalkTap2"},
                        Set{0, 0, 2, 0, "IdleTap"}, Set{3, 0, 3, 3, "FlyTap"}}) {
      animator->SetInteger("dragonState", s.state);
      animator->SetInteger("idle", s.idle);
      animator->SetInteger("dragonTap", s.tap);
      // Both emotion parameters get the same number, so one column serves the walking and the
      // flying cases.
      animator->SetInteger("walkEmotion", s.emotion);
      animator->SetInteger("flyEmotion", s.emotion);
      // One frame is all the animator gets, so each clip must be reachable from the previous
      // case's clip within that frame.
      Frames().RunFrame(1.0 / 30);
      EXPECT_EQ(animator->CurrentStateName(), s.clip);
    }
    const engine::Color c = dog->transform()->Find("Model/Body")->gameObject()->GetComponent<engine::Shape>()->color;
    coats.insert({c.r, c.g, c.b});
    engine::Destroy(dog);
    Frames().RunFrame(1.0 / 30);
  }
  // The set drops repeated colours, so 20 entries for 20 templates means that no two dogs share a
  // body colour.
  EXPECT_EQ(coats.size(), 20u);
}

}  // namespace
