/*
 * Checks the pools that hand out reusable objects, first the base pool's stack order with counted
 * integers, then the image pool that clones a template inside the engine fixture. The tests follow
 * one cycle: take an object with GetCachedObject or RemoveFromPool, give it back with AddToPool,
 * and watch the count, the active flag and the parent. The image tests share a template and a
 * container that SetUp builds afresh for each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "game/core/ImageObjectsPool.h"
#include "game/core/ObjectsPool.h"
#include "support/EngineFixture.h"

namespace {

// A pool of plain objects that counts what it makes.
class CountingPool : public ObjectsPool<std::shared_ptr<int>> {
 public:
  using ObjectsPool::ObjectsPool;
  // The value is the running number of the object, starting at 1, so made tells how often the pool
  // had to create one.
  std::shared_ptr<int> GetNonCachedObject() override { return std::make_shared<int>(++made); }
  int made = 0;
};

TEST(ObjectsPool, LastInFirstOutAndCreatesWhenEmpty) {
  CountingPool pool(5);
  EXPECT_EQ(pool.Count(), 0u);  // the base fills nothing
  auto a = pool.GetCachedObject();
  auto b = pool.GetCachedObject();
  EXPECT_EQ(pool.made, 2);
  EXPECT_EQ(pool.Count(), 0u);  // a new object is not pushed
  pool.AddToPool(a);
  pool.AddToPool(b);
  // b went in last and comes out first, leaving a for the removal below. Shared pointers compare
  // by address, so this proves identity, not equal values.
  EXPECT_EQ(pool.GetCachedObject(), b);
  EXPECT_EQ(pool.RemoveFromPool(), a);
  // Both objects are out again. Unlike GetCachedObject, RemoveFromPool does not create a
  // replacement when nothing is parked.
  EXPECT_THROW(pool.RemoveFromPool(), std::out_of_range);
  EXPECT_NE(pool.GetCachedObject(), nullptr);  // never fails: it makes one
  EXPECT_EQ(pool.made, 3);
}

// Stands in for the UI image: a sprite name copied from the template.
class FakeImage : public engine::Component {
 public:
  // Carries over only the component's own data; name, tag and active flag belong to the game
  // object.
  void CopyFrom(const FakeImage& other) { sprite = other.sprite; }
  std::string sprite;
};

class ImagePoolTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* icon = engine::GameObject::Create("GoldenWoolIcon");
    icon->SetTag("RewardIcon");
    icon->transform()->SetLocalScale({2, 2, 2});
    templateImage = icon->AddComponent<FakeImage>();
    templateImage->sprite = "golden_wool";
    container = engine::GameObject::Create("FlyIn")->transform();
    // Away from the origin, so that an image keeping its own world position can be told from one
    // moved to the container.
    container->SetPosition({100, 50, 0});
  }
  FakeImage* templateImage = nullptr;
  engine::Transform* container = nullptr;
};

TEST_F(ImagePoolTest, StartsWithHiddenCopiesParkedUnderTheContainer) {
  ImageObjectsPool<FakeImage> pool(30, templateImage, container);
  EXPECT_EQ(pool.Count(), 30u);
  EXPECT_EQ(container->ChildCount(), 30u);
  FakeImage* image = pool.GetCachedObject();
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image, templateImage);
  EXPECT_EQ(image->sprite, "golden_wool");
  EXPECT_EQ(image->gameObject()->Name(), "GoldenWoolIcon(Clone)");
  EXPECT_EQ(image->gameObject()->tag(), "RewardIcon");
  EXPECT_FALSE(image->gameObject()->activeSelf());  // hidden until the caller shows it
  EXPECT_EQ(pool.Count(), 29u);
}

TEST_F(ImagePoolTest, EmptyPoolMakesOnDemandAndGrowsToTheMostOut) {
  ImageObjectsPool<FakeImage> pool(0, templateImage, container);
  EXPECT_EQ(pool.Count(), 0u);
  std::vector<FakeImage*> out;
  // With a starting size of 0 each call finds nothing parked and clones the template. All 31 are
  // out together, so returning them brings the count to 31.
  for (int i = 0; i < 31; ++i) {
    FakeImage* image = pool.GetCachedObject();
    image->gameObject()->SetActive(true);
    image->transform()->SetPosition({float(i), 0, 0});
    out.push_back(image);
  }
  EXPECT_TRUE(out.front()->gameObject()->activeSelf());
  for (FakeImage* image : out) pool.AddToPool(image);
  EXPECT_EQ(pool.Count(), 31u);
  EXPECT_FALSE(out[7]->gameObject()->activeSelf());
  EXPECT_EQ(out[7]->transform()->parent(), container);
  EXPECT_EQ(out[7]->transform()->position(), glm::vec3(7, 0, 0));  // parked where it was
  EXPECT_EQ(pool.GetCachedObject(), out.back());
}

TEST_F(ImagePoolTest, RemoveFromPoolShowsTheImage) {
  ImageObjectsPool<FakeImage> pool(1, templateImage, container);
  // Taking an image this way activates it, while GetCachedObject leaves a parked one hidden.
  FakeImage* image = pool.RemoveFromPool();
  EXPECT_TRUE(image->gameObject()->activeSelf());
  EXPECT_THROW(pool.RemoveFromPool(), std::out_of_range);
}

TEST_F(ImagePoolTest, ImagesDestroyedWhileParkedAreNeverHandedOut) {
  ImageObjectsPool<FakeImage> pool(3, templateImage, container);
  engine::Destroy(container->gameObject());  // the parked images go with their container
  Frames().RunFrame(0.02);
  // The three parked entries now refer to destroyed images. The pool drops them, hence the count
  // of 0 below, and clones the template, which lives outside the container.
  FakeImage* image = pool.GetCachedObject();
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(image->IsDestroyed());
  EXPECT_EQ(pool.Count(), 0u);
  pool.AddToPool(image);  // no container any more: hidden where it is
  EXPECT_FALSE(image->gameObject()->activeSelf());
  EXPECT_EQ(image->transform()->parent(), nullptr);

  engine::Destroy(templateImage->gameObject());
  Frames().RunFrame(0.02);
  // The image returned above needs no template to be handed out again. The next call finds the
  // pool empty and has nothing left to copy, so it throws.
  EXPECT_EQ(pool.GetCachedObject(), image);
  EXPECT_THROW(pool.GetCachedObject(), std::logic_error);
}

TEST_F(ImagePoolTest, OwnCopierMakesTheCopies) {
  int copies = 0;
  // The lambda counts through a reference, so the counter is declared before the pool and outlives
  // it.
  ImageObjectsPool<FakeImage> pool(2, templateImage, container, [&](FakeImage& from) {
    ++copies;
    FakeImage* copy = engine::GameObject::Create("custom")->AddComponent<FakeImage>();
    copy->sprite = from.sprite + "-copy";
    return copy;
  });
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(pool.GetCachedObject()->sprite, "golden_wool-copy");
}

}  // namespace
