/*
 * Runs animators, clip players, particle systems and a video player through hand-driven frames and
 * checks their state at known times. Each test builds its controller or clips in code, advances
 * the clock by a chosen number of seconds and frames per second, then reads states, positions or
 * recorded callbacks. Events reach the tests through receiver components on the animated object or
 * through subscribed signals. The times are picked to land clearly before or after a clip's end,
 * so the frame rate is part of each expectation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/VideoPlayer.h"
#include "engine/objects/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Sits on the same object as the Animator and records the events it fires, by function name and in
// order.
class Listener : public Component, public AnimationEventReceiver {
 public:
  std::vector<std::string> calls;
  void OnAnimationEvent(const AnimationEvent& e) override { calls.push_back(e.function); }
};

AnimationEvent Event(float time, std::string function) {
  AnimationEvent e;
  e.time = time;
  e.function = std::move(function);
  return e;
}

std::shared_ptr<AnimatorController> DogController() {
  auto c = std::make_shared<AnimatorController>();
  // Starts at -1 so that the walk transition, which wants 1, does not pass before a test sets the
  // parameter.
  c->AddParameter("dragonState", AnimatorParameterType::Int, -1);
  c->AddParameter("dragonTap", AnimatorParameterType::Trigger);
  c->AddState("rest", 1.0f);
  auto& walk = c->AddState("walk", 0.5f);
  walk.events.push_back(Event(0.25f, "Step"));
  auto& hatch = c->AddState("hatch", 1.0f, /*loop=*/false);
  hatch.events.push_back(Event(1.0f, "DragonEggSound"));
  // The last field is the exit time; left empty, the condition alone decides.
  c->AddAnyStateTransition({"walk", {{AnimatorCondition::Mode::Equals, "dragonState", 1}}, {}});
  c->AddAnyStateTransition({"hatch", {{AnimatorCondition::Mode::If, "dragonTap", 0}}, {}});
  auto& hatchState = const_cast<AnimatorState&>(*c->FindState("hatch"));
  hatchState.transitions.push_back({"rest", {}, 1.0f});  // leaves at its end
  return c;
}

class AnimTest : public EngineFixture {};

TEST_F(AnimTest, AnimatorFollowsParametersFiresEventsAndCompletes) {
  GameObject* dog = GameObject::Create("dog");
  auto* listener = dog->AddComponent<Listener>();
  auto* animator = dog->AddComponent<Animator>();
  animator->SetController(DogController());
  std::vector<std::string> completed;
  animator->completed.Subscribe([&](const std::string& s) { completed.push_back(s); });
  EXPECT_EQ(animator->CurrentStateName(), "rest");

  animator->SetInteger("dragonState", 1);
  Frames().RunFrame(0.02);
  EXPECT_EQ(animator->CurrentStateName(), "walk");
  // dragonState stays 1 throughout, so the any-state transition to walk keeps matching. If it
  // restarted the running state each frame, the clip would never get to its event at 0.25 s.
  Frames().Advance(1.0, 50);  // two passes of a half-second clip
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"Step", "Step"}));

  // Cleared before the trigger is set, or the walk transition would still match and could pull the
  // dog out of hatch and later out of rest.
  animator->SetInteger("dragonState", 0);
  animator->SetTrigger("dragonTap");
  Frames().RunFrame(0.02);
  EXPECT_EQ(animator->CurrentStateName(), "hatch");
  EXPECT_FALSE(animator->GetBool("dragonTap"));  // used up
  // 1.1 s passes the end of the 1 s clip. Its event sits exactly at that end, so it has to fire
  // even though the state is left at the same moment.
  Frames().Advance(1.1, 50);
  // The looping walk went round twice without being reported; only the state that does not loop
  // completes.
  EXPECT_EQ(completed, (std::vector<std::string>{"hatch"}));
  EXPECT_EQ(listener->calls.back(), "DragonEggSound");
  EXPECT_EQ(animator->CurrentStateName(), "rest");

  animator->SetEnabled(false);  // a switched-off animator stands still
  animator->SetInteger("dragonState", 1);
  Frames().Advance(0.2, 50);
  EXPECT_EQ(animator->CurrentStateName(), "rest");
}

// Idle frames skip the transition tests; whatever could make one pass must still be seen on
// its frame: an exit time reached, a trigger set, a state jumped to from an event, a
// transition added to the controller.
TEST_F(AnimTest, AnimatorSeesEveryChangeThatCanDecideATransition) {
  // Treats the event's function name as a state and jumps there from inside the callback, in the
  // middle of the animator's own update.
  class Jumper : public Component, public AnimationEventReceiver {
   public:
    void OnAnimationEvent(const AnimationEvent& e) override { GetComponent<Animator>()->Play(e.function); }
  };
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("go", AnimatorParameterType::Trigger);
  c->AddParameter("ready", AnimatorParameterType::Bool);
  c->AddState("a", 1.0f).transitions.push_back({"b", {}, 0.5f});
  c->AddState("b", 1.0f).transitions.push_back({"jump", {{AnimatorCondition::Mode::If, "go", 0}}, {}});
  AnimatorState& jump = c->AddState("jump", 1.0f);
  jump.events.push_back(Event(0.1f, "d"));
  // jump and d have one transition each, so a change of state cannot be noticed by comparing the
  // number of transitions. The condition here is one the test does not set.
  jump.transitions.push_back({"f", {{AnimatorCondition::Mode::If, "never", 0}}, {}});  // as many as "d" has
  c->AddState("d", 1.0f).transitions.push_back({"e", {{AnimatorCondition::Mode::If, "ready", 0}}, {}});
  c->AddState("e", 1.0f);
  c->AddState("f", 1.0f);
  GameObject* dog = GameObject::Create("dog");
  dog->AddComponent<Jumper>();
  auto* animator = dog->AddComponent<Animator>();
  animator->SetController(c);

  std::vector<std::string> seen;
  for (int frame = 0; frame < 4; ++frame) {  // eighths of a second: 0.5 is reached exactly
    Frames().RunFrame(0.125);
    seen.push_back(animator->CurrentStateName());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "a", "a", "b"}));

  // A second of idle frames in b, with nothing able to pass, so the changes that follow meet an
  // animator that is skipping its tests.
  Frames().Advance(1.0, 8);
  EXPECT_EQ(animator->CurrentStateName(), "b");
  // Set while b is current, which reads only "go". Once d is entered no parameter changes any
  // more, so entering the state must itself cause a test.
  animator->SetBool("ready", true);  // read only from "d"
  animator->SetTrigger("go");
  Frames().RunFrame(0.125);
  EXPECT_EQ(animator->CurrentStateName(), "jump");
  Frames().RunFrame(0.125);  // the event jumps to "d" after this frame's state was taken
  EXPECT_EQ(animator->CurrentStateName(), "d");
  Frames().RunFrame(0.125);
  EXPECT_EQ(animator->CurrentStateName(), "e");

  Frames().Advance(1.0, 8);
  // No condition and no exit time, so it passes on the next frame. The animator already holds this
  // controller and has to notice the addition.
  c->AddAnyStateTransition({"f", {}, {}});
  Frames().RunFrame(0.125);
  EXPECT_EQ(animator->CurrentStateName(), "f");
}

TEST_F(AnimTest, ClipPlayerMovesChildrenAndPlaysQueuedClips) {
  GameObject* root = GameObject::Create("cart");
  GameObject* wheel = GameObject::Create("wheel", root->transform());
  auto* anim = root->AddComponent<Animation>();
  auto roll = std::make_shared<AnimationClip>();
  roll->name = "roll";
  roll->length = 1.0f;
  roll->tracks.push_back({"wheel", AnimationTrack::Property::LocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {4, 0, 0}}}});
  auto bounce = std::make_shared<AnimationClip>();
  bounce->name = "bounce";
  bounce->length = 0.5f;
  bounce->tracks.push_back({"wheel", AnimationTrack::Property::LocalPosition, {{0.0f, {0, 1, 0}}, {0.5f, {0, 2, 0}}}});
  anim->AddClip(roll);
  anim->AddClip(bounce);

  EXPECT_TRUE(anim->Play("roll"));
  // A missing clip is refused without disturbing roll, which the position check below still finds
  // playing.
  EXPECT_FALSE(anim->Play("missing"));
  anim->PlayQueued("bounce");
  Frames().Advance(0.5, 50);
  // Halfway from 0 to 4 is 2. One frame of 0.02 s moves the wheel by 0.08, so the tolerance covers
  // a frame either way.
  EXPECT_NEAR(wheel->transform()->localPosition().x, 2.0f, 0.1f);
  Frames().Advance(0.6, 50);
  // roll ends at 1.0 s and 1.1 s have gone by, so bounce is about 0.1 s into its half second.
  EXPECT_TRUE(anim->IsPlaying("bounce"));
  Frames().Advance(0.6, 50);
  EXPECT_FALSE(anim->isPlaying());
  // The last key's pose stays after the clip has ended.
  EXPECT_NEAR(wheel->transform()->localPosition().y, 2.0f, 1e-4f);
}

TEST_F(AnimTest, ParticlesEmitLiveAndStop) {
  auto* ps = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
  ps->rateOverTime = 50;
  ps->startLifetime = 0.5f;
  ps->loop = false;
  ps->duration = 0.2f;
  ps->Play();
  Frames().Advance(0.2, 50);
  // 50 a second for 0.2 s makes 10, with one to spare for where the frame edges fall.
  EXPECT_NEAR(double(ps->Particles().size()), 10.0, 1.0);
  EXPECT_FALSE(ps->isEmitting());
  // Emission ends with the duration, but the system plays on while particles live. The last are
  // born near 0.2 s and last 0.5 s, so by 0.8 s it has stopped.
  EXPECT_TRUE(ps->isPlaying());
  Frames().Advance(0.6, 50);
  EXPECT_FALSE(ps->isPlaying());
  ps->Emit(5);
  EXPECT_EQ(ps->Particles().size(), 5u);

  // Particles that die out of their birth order go, and the living keep their order.
  ps->Clear();
  ps->startLifetime = 1.0f;
  ps->Emit(2);
  ps->startLifetime = 0.1f;
  ps->Emit(2);
  ps->startLifetime = 1.0f;
  ps->startSize = 0.7f;
  ps->Emit(1);
  // Births in order have lifetimes 1, 1, 0.1, 0.1, 1, so the two that die lie in the middle. The
  // last survivor's size of 0.7 shows that it still comes last.
  Frames().Advance(0.2, 50);
  ASSERT_EQ(ps->Particles().size(), 3u);
  EXPECT_FLOAT_EQ(ps->Particles()[0].size, 0.2f);
  EXPECT_FLOAT_EQ(ps->Particles()[2].size, 0.7f);

  // A particle falls from where it was born, however the frames cut its flight.
  ps->Clear();
  ps->transform()->SetPosition({1.0f, 5.0f, 0.0f});
  ps->startSpeed = 0.0f;
  ps->gravity = 2.0f;
  ps->Emit(1);
  Frames().Advance(0.5, 8);
  ASSERT_EQ(ps->Particles().size(), 1u);
  EXPECT_NEAR(ps->Age(ps->Particles()[0]), 0.5f, 1e-5f);
  const glm::vec3 at = ps->PositionOf(ps->Particles()[0]);
  EXPECT_NEAR(at.x, 1.0f, 1e-5f);
  // The fall is half of 2 times 0.5 squared, which is 0.25. Adding speed and then position over
  // four frames of 0.125 s would give 0.3125, so the position must come from the age and not from
  // summed steps.
  EXPECT_NEAR(at.y, 5.0f - 0.25f, 1e-5f);
}

TEST_F(AnimTest, VideoReportsSeekAndEndAndPlaysNothingWithoutAClip) {
  auto* video = GameObject::Create("video")->AddComponent<VideoPlayer>();
  std::vector<std::string> events;
  video->seekCompleted.Subscribe([&](VideoPlayer*) { events.push_back("seek"); });
  video->loopPointReached.Subscribe([&](VideoPlayer*) { events.push_back("end"); });
  video->errorReceived.Subscribe([&](VideoPlayer*, const std::string&) { events.push_back("error"); });
  video->Play();
  video->clip = std::make_shared<VideoClip>(VideoClip{"intro", 1.0f});
  video->Play();
  Frames().Advance(1.1, 50);
  // The list begins with "seek": the first Play, made without a clip, raised no event, not even an
  // error.
  EXPECT_EQ(events, (std::vector<std::string>{"seek", "end"}));
  EXPECT_FALSE(video->isPlaying());
}

}  // namespace
