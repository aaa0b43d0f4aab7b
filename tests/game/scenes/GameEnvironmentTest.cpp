// The game scene as built in code: every reference the farm reads is set, the sheep's points
// lie on the walkable ground, and every table level has its model and its placement.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nav/NavSurface.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/IsoPositionController.h"
#include "game/farm/FlockingController.h"
#include "game/farm/HouseIsoRef.h"
#include "game/farm/IsoRef.h"
#include "game/farm/PathRef.h"
#include "game/farm/ShippingDepotIsoRef.h"
#include "support/GameSceneFixture.h"

namespace {

class GameEnvironmentTest : public GameSceneFixture {
 protected:
  // Looks the world object up by its tag on each call and returns its IsoRef, so the tests call it
  // only after LaunchGame() has built the scene.
  IsoRef& Ref() {
    engine::GameObject* world = engine::GameObject::FindWithTag("World");
    EXPECT_NE(world, nullptr);
    return *world->GetComponent<IsoRef>();
  }
};

TEST_F(GameEnvironmentTest, EveryWorldReferenceIsSet) {
  ASSERT_TRUE(LaunchGame());  // the world shows once the intro has the game assembled
  std::vector<std::string> missing;
  // The visitor is generic, so it accepts a field of any type that can be tested as a bool and has
  // a name().
  Ref().ForEachField([&](const auto& field) {
    if (!field) missing.push_back(field.name());
  });
  // The message is evaluated only when the expectation fails, so front() is never called on an
  // empty list. It names the first unset field, not all of them.
  EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST_F(GameEnvironmentTest, EverySheepPointIsOnTheGround) {
  ASSERT_TRUE(LaunchGame());  // the world shows once the intro has the game assembled
  // Stops here when there is no ground at all, instead of reporting each point below as a separate
  // failure.
  ASSERT_TRUE(engine::NavSurface::AnySurface());
  FlockingController& flock = *Ref().flockingController;
  const PathRef& paths = *flock.pathRef;
  std::vector<const engine::Transform*> points;
  for (const auto* lane : {&paths.PathRight, &paths.PathCenter, &paths.PathLeft, &paths.PathRoaming})
    for (const auto& point : *lane) points.push_back(point.Get());
  for (const auto* ref : {&flock.house1, &flock.house2, &flock.house3, &flock.house4, &flock.house1LastPos,
                          &flock.house2LastPos, &flock.house3LastPos, &flock.house4LastPos})
    points.push_back(ref->Get());
  // The roaming lane is gathered above with the others but has no minimum length here.
  for (const auto* lane : {&paths.PathRight, &paths.PathCenter, &paths.PathLeft}) EXPECT_GE(lane->size(), 7u);
  for (const engine::Transform* point : points) {
    // A null point ends the test before it is dereferenced. A point off the ground only records a
    // failure, so one run names all of them.
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(engine::NavSurface::IsOnSurface(point->position())) << point->gameObject()->Name();
  }
}

TEST_F(GameEnvironmentTest, EveryTableLevelHasItsModelAndPlacement) {
  ASSERT_TRUE(LaunchGame());
  const GameMetaData& meta = *Game().gameMetaData;
  const IsoPositionController& positions = *Game().isoPositionController;
  const HouseIsoRef& houses = *Ref().houseIsoRef;
  for (int level = 1; level <= meta.GetHouseMaxLevel(); ++level) {
    SCOPED_TRACE(level);
    EXPECT_TRUE(engine::Templates::Exists(houses.GetHouseTemplateForLevel(level)));
    EXPECT_TRUE(positions.housePositionDict.Contains(level));
  }
  // The top level and level 18 must share one template, whatever number the table ends at.
  EXPECT_EQ(houses.GetHouseTemplateForLevel(meta.GetHouseMaxLevel()), houses.GetHouseTemplateForLevel(18));
  const ShippingDepotIsoRef& depot = *Ref().shippingIsoRef;
  (void)depot;
  EXPECT_EQ(positions.shippingDepotPositionDict.Size(), 8u);
}

}  // namespace
