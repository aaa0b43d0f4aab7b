/*
 * Pins down when the engine calls a component's callbacks, from Awake to OnDestroy, and how
 * templates, scene switches and the game clocks behave around them. Recorder writes its callbacks
 * into the global gCalls, and most tests step frames by hand and compare that list with the
 * expected one. Awake and OnEnable already run inside AddComponent on an active object, while
 * Start, the updates and the destruction wait for a frame. The list outlives a test, so the
 * fixture empties it before each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> gCalls;

class Recorder : public Component {
 public:
  // Read anew at each callback, so a name given after AddComponent shows only from then on; Awake
  // and OnEnable have by then been logged under "r" if the object was active.
  std::string tagName = "r";
  bool throwInUpdate = false;

 protected:
  void Awake() override { gCalls.push_back(tagName + ".Awake"); }
  void OnEnable() override { gCalls.push_back(tagName + ".OnEnable"); }
  void Start() override { gCalls.push_back(tagName + ".Start"); }
  void Update() override {
    // Logged before the throw, so a failing Update still leaves its entry.
    gCalls.push_back(tagName + ".Update");
    if (throwInUpdate) throw std::runtime_error("update failed");
  }
  void LateUpdate() override { gCalls.push_back(tagName + ".LateUpdate"); }
  void OnDisable() override { gCalls.push_back(tagName + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(tagName + ".OnDestroy"); }
  void OnApplicationPause(bool paused) override { gCalls.push_back(tagName + (paused ? ".Pause" : ".Resume")); }
};

// Finds its sibling in Awake: only possible when a template's components wake together.
class Seeker : public Component {
 public:
  Recorder* found = nullptr;

 protected:
  void Awake() override { found = gameObject()->GetComponent<Recorder>(); }
};

class LifecycleTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gCalls.clear();
  }
};

TEST_F(LifecycleTest, CallbacksRunInFrameOrderAndDestroyIsDeferred) {
  auto* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  gCalls.clear();

  // The first frame runs Start ahead of the first Update. The second frame below has no Start any
  // more.
  Frames().RunFrame(1.0 / 30);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
  gCalls.clear();

  // The handle turns false when the component dies, which the raw pointer could not tell.
  Handle<Recorder> handle(r);
  Destroy(go);
  EXPECT_TRUE(handle);  // still alive until the end of the frame
  // The object marked for destruction still gets this frame's Update and LateUpdate; OnDisable and
  // OnDestroy follow after them.
  Frames().RunFrame(1.0 / 30);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_EQ(GameObject::Find("a"), nullptr);
}

// Switching a off and on takes it to the end of the update order, so b runs first although a was
// created first.
TEST_F(LifecycleTest, UpdatesRunInTheOrderComponentsWereEnabled) {
  auto* a = GameObject::Create("a")->AddComponent<Recorder>();
  auto* b = GameObject::Create("b")->AddComponent<Recorder>();
  a->tagName = "a";
  b->tagName = "b";
  a->SetEnabled(false);
  a->SetEnabled(true);  // now enabled after b
  gCalls.clear();
  Frames().RunFrame(0.02);
  std::vector<std::string> updates;
  for (auto& c : gCalls)
    if (c.ends_with(".Update")) updates.push_back(c);
  EXPECT_EQ(updates, (std::vector<std::string>{"b.Update", "a.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForAwakeAndDisableOnDeactivation) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  // The child itself is never switched off. It is inactive only through its parent, and that is
  // enough to hold back Awake when the component is added.
  parent->SetActive(false);
  child->AddComponent<Recorder>();
  EXPECT_TRUE(gCalls.empty());
  EXPECT_FALSE(child->activeInHierarchy());

  parent->SetActive(true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  gCalls.clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));  // Awake only once
}

// Runs a call from its Awake or OnEnable: the callbacks switch and move objects while a
// hierarchy is being switched on.
class Meddler : public Component {
 public:
  std::function<void()> onAwake, onEnable;

 protected:
  void Awake() override {
    // Calling an empty std::function throws, and a test may set just one of the two.
    if (onAwake) onAwake();
  }
  void OnEnable() override {
    if (onEnable) onEnable();
  }
};

TEST_F(LifecycleTest, CallbacksThatSwitchOrMoveObjectsDecideWhatTheRestOfTheWalkWakes) {
  struct Case {
    const char* what;
    bool onRoot;  // the meddler sits on the root, else on the first child
    // The first three form the hierarchy being switched on; off is a separate root object that
    // starts switched off.
    std::function<void(GameObject* root, GameObject* first, GameObject* second, GameObject* off)> meddle;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"the root switches itself back off", true,
       [](GameObject* root, GameObject*, GameObject*, GameObject*) { root->SetActive(false); },
       {}},
      {"the first child moves the second under an object switched off", false,
       [](GameObject*, GameObject*, GameObject* second, GameObject* off) { second->transform()->SetParent(off->transform()); },
       {"root.Awake", "root.OnEnable", "first.Awake", "first.OnEnable"}},
      {"the first child switches the second off", false,
       [](GameObject*, GameObject*, GameObject* second, GameObject*) { second->SetActive(false); },
       {"root.Awake", "root.OnEnable", "first.Awake", "first.OnEnable"}},
      {"the first child brings an active object in under the root", false,
       [](GameObject* root, GameObject*, GameObject*, GameObject* off) {
         // Still a root object here, so it wakes at once, ahead of the Recorder on first. Moving
         // it under the root then does not wake it a second time.
         off->SetActive(true);
         off->transform()->SetParent(root->transform());
       },
       {"root.Awake", "root.OnEnable", "off.Awake", "off.OnEnable", "first.Awake", "first.OnEnable", "second.Awake",
        "second.OnEnable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gCalls.clear();
    GameObject* root = GameObject::Create("root");
    // Off before anything is added, so nothing wakes during the building and the later
    // SetActive(true) walks the finished hierarchy in one go.
    root->SetActive(false);
    GameObject* first = GameObject::Create("first", root->transform());
    GameObject* second = GameObject::Create("second", root->transform());
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    // Added before the Recorder on the same object, so its OnEnable runs before that Recorder
    // wakes. In the first case the root is off again by then, which is why no call is recorded at
    // all.
    auto* meddler = (c.onRoot ? root : first)->AddComponent<Meddler>();
    // Captures the locals of this round by reference, which holds because the objects are
    // destroyed before the round ends.
    meddler->onEnable = [&] { c.meddle(root, first, second, off); };
    for (GameObject* o : {root, first, second, off}) o->AddComponent<Recorder>()->tagName = o->Name();
    root->SetActive(true);
    EXPECT_EQ(gCalls, c.calls);
    // One case moves second under off, so both roots have to go. The frame then carries out the
    // destruction, and the clear at the top of the loop drops the calls it causes.
    Destroy(root);
    Destroy(off);
    Frames().RunFrame(0.02);
  }
}

TEST_F(LifecycleTest, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
  // Enabled first and so updated first: its exception comes before good has had its turn, which
  // makes good.Update the proof that the frame went on.
  auto* bad = GameObject::Create("bad")->AddComponent<Recorder>();
  bad->tagName = "bad";
  bad->throwInUpdate = true;
  GameObject::Create("good")->AddComponent<Recorder>()->tagName = "good";
  Frames().RunFrame(0.02);
  EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "good.Update"), gCalls.end());
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.back().type, LogType::Exception);
  EXPECT_NE(logged.back().message.find("update failed"), std::string::npos);
}

TEST_F(LifecycleTest, TemplatesWakeTheirComponentsTogether) {
  Templates::Register("Prefabs/Pair", [](GameObject& root) {
    // Added before the Recorder on purpose of the check: if components woke as they were added,
    // Seeker would look for its sibling too early and found would stay null.
    root.AddComponent<Seeker>();
    root.AddComponent<Recorder>();
  });
  GameObject* made = Templates::Instantiate("Prefabs/Pair");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->GetComponent<Seeker>()->found, nullptr);
  // A path that was never registered gives null and an error in the log, not an exception.
  EXPECT_EQ(Templates::Instantiate("Prefabs/Missing"), nullptr);
  EXPECT_EQ(logged.back().type, LogType::Error);
}

TEST_F(LifecycleTest, DelayedDestroyAndPauseReachComponents) {
  auto* go = GameObject::Create("timed");
  go->AddComponent<Recorder>();
  Destroy(go, 1.0f);
  // After 0.9 seconds the object is still there. The further 0.2 below bring the total to 1.1 and
  // so past the delay of one second.
  Frames().Advance(0.9, 30);
  EXPECT_NE(GameObject::Find("timed"), nullptr);
  // Pause and resume reach the component directly, without a frame in between.
  Frames().SetApplicationPaused(true);
  Frames().SetApplicationPaused(false);
  EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "r.Pause"), gCalls.end());
  EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "r.Resume"), gCalls.end());
  Frames().Advance(0.2, 30);
  EXPECT_EQ(GameObject::Find("timed"), nullptr);
}

TEST_F(LifecycleTest, SceneSwitchKeepsOnlyObjectsMarkedToStay) {
  SceneManager::RegisterScene("Loading", [] { GameObject::Create("loader"); });
  SceneManager::RegisterScene("Game", [] { GameObject::Create("farm"); });
  // Scenes are numbered in the order they were registered, so 0 is Loading.
  SceneManager::LoadScene(0);
  Frames().RunFrame(0.02);
  DontDestroyOnLoad(GameObject::Create("keeper"));
  ASSERT_NE(GameObject::Find("loader"), nullptr);

  SceneManager::SetBackgroundLoadFrames(2);
  auto op = SceneManager::LoadSceneAsync("Game");
  // Half a second at 30 frames is far more than the two frames the load needs, yet progress stays
  // at 0.9 while activation is held back. The old scene lives on until then.
  op->allowSceneActivation = false;
  Frames().Advance(0.5, 30);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);  // held
  EXPECT_NE(GameObject::Find("loader"), nullptr);
  // The next frame completes the switch: loader goes with its scene, farm is built, and keeper
  // stays because it was marked.
  op->allowSceneActivation = true;
  Frames().RunFrame(0.02);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
  EXPECT_EQ(GameObject::Find("loader"), nullptr);
  EXPECT_NE(GameObject::Find("farm"), nullptr);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
}

TEST_F(LifecycleTest, ClocksScaleAndCapGameTimeButNotRealTime) {
  Time::SetTimeScale(0.5f);
  Frames().RunFrame(0.1);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
  // The cap comes before the scale: 2.0 is cut to 1/3 and then halved to 1/6. Scaling first would
  // give 1.0, cut to 1/3.
  Frames().RunFrame(2.0);  // a long hitch: game time is capped at a third of a second
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f / 3.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f);
  // Real time adds up uncapped and unscaled, 0.1 + 2.0.
  EXPECT_NEAR(Time::UnscaledTime(), 2.1, 1e-9);
  EXPECT_EQ(Time::FrameCount(), 2);
}

}  // namespace
