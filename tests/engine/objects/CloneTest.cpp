/*
 * Checks that Instantiate copies an object with its children and with the components that offer a
 * copy, and that references are moved over before the copies wake. The fixture builds one
 * hierarchy, a Gift under a Bird with the children Egg and Normal, where Normal is inactive and
 * holds a Marker. The test components report their Awake through a global pointer that is set only
 * once this original stands, so its own waking stays out of the list the tests compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/Clone.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Null while the fixture builds the original, which already wakes components, so each Awake checks
// it before writing.
std::vector<std::string>* gAwakeLog = nullptr;

// A game component declaring its copy: settings copied, a reference into its own hierarchy
// moved to the copy's, a reference outside kept.
class Gift : public Component {
 public:
  int reward = 0;
  std::string kind;
  Transform* visual = nullptr;  // a child of the gift
  GameObject* owner = nullptr;  // outside the gift
  Handle<Transform> visualHandle;
  std::string visualSeenInAwake;

  // The copy constructor takes the pointers over as they are, so until RemapReferences has run,
  // visual still points at the original's child.
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Gift>(*this); }
  // Only the references that may point into the copied hierarchy go through the map. The owner is
  // not passed through it and keeps the value the copy constructor gave it.
  void RemapReferences(const CloneMap& map) override {
    visual = map.Remap(visual);
    visualHandle = map.Remap(visualHandle);
  }

 protected:
  void Awake() override {
    // The original wakes inside AddComponent, before visual is set, and so stores "other". The
    // copy starts with that text and gets "own child" only if its references were moved before its
    // Awake.
    visualSeenInAwake = visual && visual->parent() == transform() ? "own child" : "other";
    if (gAwakeLog) gAwakeLog->push_back("Gift " + gameObject()->Name());
  }
};

// Keeps the Clone it inherits, which stands here for a component that cannot be copied.
class Spinner : public Component {  // declares no copy
 protected:
  void Awake() override {
    if (gAwakeLog) gAwakeLog->push_back("Spinner");
  }
};

class Marker : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Marker>(*this); }

 protected:
  void Awake() override {
    // Climbs two levels, from the marker's object over Normal to the gift, and gives null if the
    // chain is shorter.
    Transform* giftObject = transform()->parent() ? transform()->parent()->parent() : nullptr;
    // Finds the Gift only if it is already attached when this wakes, so a copy that woke each
    // object as soon as it was made could report "Marker too early".
    bool ready = giftObject && giftObject->gameObject()->GetComponent<Gift>();
    if (gAwakeLog) gAwakeLog->push_back(ready ? "Marker after Gift" : "Marker too early");
  }
};

class CloneTest : public EngineFixture {
 protected:
  GameObject* owner = nullptr;
  GameObject* original = nullptr;
  Gift* gift = nullptr;
  std::vector<std::string> awake;

  void SetUp() override {
    EngineFixture::SetUp();
    owner = GameObject::Create("Bird");
    original = GameObject::Create("Gift", owner->transform());
    original->SetTag("Reward");
    original->SetLayer(8);
    original->transform()->SetLocalPosition({1, 2, 3});
    original->transform()->SetLocalScale(glm::vec3(0.5f));
    GameObject* egg = GameObject::Create("Egg", original->transform());
    GameObject* normal = GameObject::Create("Normal", original->transform());
    // Switched off before the Marker is added beneath it, so the Marker does not wake in the
    // original, and its copies wait in the same way.
    normal->SetActive(false);
    GameObject::Create("Marker", normal->transform())->AddComponent<Marker>();
    gift = original->AddComponent<Gift>();
    gift->reward = 25;
    gift->kind = "cash";
    gift->visual = egg->transform();
    gift->visualHandle = egg->transform();
    gift->owner = owner;
    original->AddComponent<Spinner>();
    gAwakeLog = &awake;
  }
  void TearDown() override {
    // The pointer leads into this fixture, so it is cleared before the fixture goes; an Awake
    // after that would write to a dead vector.
    gAwakeLog = nullptr;
    EngineFixture::TearDown();
  }
};

TEST_F(CloneTest, CopiesTheHierarchyAndDeclaredComponents) {
  // The Bird has no parent, so this passes null and the copy becomes a root. Its local position
  // stays (1, 2, 3) although it no longer hangs under the Bird.
  GameObject* copy = Instantiate(original, owner->transform()->parent());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->Name(), "Gift");
  EXPECT_EQ(copy->tag(), "Reward");
  EXPECT_EQ(copy->layer(), 8);
  EXPECT_EQ(copy->transform()->parent(), nullptr);  // a scene root, local values kept
  EXPECT_EQ(copy->transform()->localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(copy->transform()->localScale(), glm::vec3(0.5f));
  ASSERT_EQ(copy->transform()->ChildCount(), 2u);
  EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->Name(), "Egg");
  GameObject* normal = copy->transform()->GetChild(1)->gameObject();
  EXPECT_EQ(normal->Name(), "Normal");
  EXPECT_FALSE(normal->activeSelf());
  EXPECT_NE(normal->transform()->Find("Marker"), nullptr);

  Gift* copied = copy->GetComponent<Gift>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, gift);
  EXPECT_EQ(copied->reward, 25);
  EXPECT_EQ(copied->kind, "cash");
  EXPECT_EQ(copied->visual, copy->transform()->GetChild(0));  // into the copy
  EXPECT_EQ(copied->visualHandle.Get(), copy->transform()->GetChild(0));
  EXPECT_EQ(copied->owner, owner);                             // outside: kept
  EXPECT_EQ(copied->visualSeenInAwake, "own child");            // remapped before Awake
  EXPECT_NE(copied->InstanceId(), gift->InstanceId());

  // The original is untouched and both live on their own.
  EXPECT_EQ(gift->visual, original->transform()->GetChild(0));
  Destroy(original);
  // Destroy only marks the object, and the frame carries it out. The copy would go too if it still
  // hung on anything of the original.
  Frames().RunFrame(0.02);
  EXPECT_FALSE(copied->IsDestroyed());
}

TEST_F(CloneTest, AComponentWithoutACopyIsLeftOutWithOneWarning) {
  awake.clear();
  GameObject* first = Instantiate(original);
  GameObject* second = Instantiate(original);
  EXPECT_EQ(first->GetComponent<Spinner>(), nullptr);
  EXPECT_EQ(second->GetComponent<Spinner>(), nullptr);
  int warnings = 0;
  for (auto& l : logged)
    if (l.type == LogType::Warning && l.message.find("Spinner") != std::string::npos) ++warnings;
  // Zero is right as well: another test in the same process may already have used up the one
  // warning.
  EXPECT_LE(warnings, 1);  // once per kind for the process (a pooled template copies often)
  // The marker under the inactive child is copied but does not wake until it is activated.
  EXPECT_EQ(awake, (std::vector<std::string>{"Gift Gift", "Gift Gift"}));
  // Child 1 is Normal, which was copied inactive. Only the first copy is switched on, so the
  // Marker in the second one stays asleep.
  first->transform()->GetChild(1)->gameObject()->SetActive(true);
  EXPECT_EQ(awake.back(), "Marker after Gift");
}

TEST_F(CloneTest, ComponentCopiesAndBadInput) {
  // Given a component, Instantiate puts a new object under the parent and returns the copied
  // component on it, not the object.
  Gift* copied = Instantiate(gift, owner->transform());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->gameObject()->transform()->parent(), owner->transform());
  EXPECT_EQ(copied->reward, 25);
  EXPECT_EQ(Instantiate(original->GetComponent<Spinner>()), nullptr);  // no copy of that kind

  // A copy placed inside its own original copies the original as it was.
  GameObject* inside = Instantiate(original, original->transform());
  ASSERT_NE(inside, nullptr);
  // Egg, Normal and the new copy make three, while the copy itself has two. The children to copy
  // must be settled before the copy is attached, or it would take itself in.
  EXPECT_EQ(original->transform()->ChildCount(), 3u);
  EXPECT_EQ(inside->transform()->ChildCount(), 2u);

  // Earlier copies may have logged the Spinner warning, and the check below counts on exactly one
  // entry.
  logged.clear();
  EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].type, LogType::Error);
}

}  // namespace
