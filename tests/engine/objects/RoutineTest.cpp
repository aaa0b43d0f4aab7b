/*
 * Runs small coroutines on a host component and steps frames by hand to check when each one
 * resumes, ends or is dropped. The routines write into a log that the test owns, so its entries
 * show how far they got. A test starts one through the host, advances frames through Frames(),
 * then compares the log, a counter or RoutineCount(). The log must be alive whenever a routine
 * resumes, since the coroutine keeps only a reference to it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Host : public Component {};

Routine Waits(std::vector<std::string>& log, bool real, double seconds) {
  log.push_back("start");
  if (real)
    co_await WaitForSecondsRealtime(seconds);
  else
    co_await WaitForSeconds(seconds);
  log.push_back("end");
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child");
  co_await NextFrame();
  log.push_back("child done");
}
Routine Parent(std::vector<std::string>& log) {
  co_await Child(log);
  log.push_back("parent done");
}
// The wait comes before the throw so that the exception arises while a frame resumes the routine,
// not inside StartCoroutine.
Routine Fails() {
  co_await NextFrame();
  throw std::runtime_error("routine failed");
}

class RoutineTest : public EngineFixture {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    EngineFixture::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
};

TEST_F(RoutineTest, GameAndRealWaitsUnderTimeScale) {
  struct Case {
    bool real;
    float timeScale;
    double advance;
    bool ended;
  } cases[] = {
      {false, 1.0f, 0.9, false}, {false, 1.0f, 1.0, true},  {false, 0.0f, 5.0, false},
      {true, 0.0f, 1.0, true},   {true, 1.0f, 0.9, false},  {false, 2.0f, 0.5, true},
  };
  for (const Case& c : cases) {
    Engine::Reset();
    host = GameObject::Create("host")->AddComponent<Host>();
    Time::SetTimeScale(c.timeScale);
    std::vector<std::string> log;
    host->StartCoroutine(Waits(log, c.real, 1.0));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));  // runs at once up to the wait
    Frames().Advance(c.advance, 30);
    // Two entries mean the wait is over. At scale 2, advancing 0.5 s gives 1.0 s of game time and
    // ends the 1 s wait; at scale 0 a game wait gets nowhere in 5 s.
    EXPECT_EQ(log.size() == 2, c.ended) << "real=" << c.real << " scale=" << c.timeScale << " t=" << c.advance;
  }
}

TEST_F(RoutineTest, AwaitingARoutineRunsItFirst) {
  std::vector<std::string> log;
  host->StartCoroutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"child"}));
  // One frame finishes both: the child resumes and ends, and the parent carries on within the same
  // frame.
  Frames().RunFrame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"child", "child done", "parent done"}));
  EXPECT_EQ(Frames().RoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirHost) {
  std::vector<std::string> log;
  host->StartCoroutine(Waits(log, false, 0.1));
  host->SetEnabled(false);
  Frames().Advance(1.0, 30);
  EXPECT_EQ(log.size(), 1u);

  host->SetEnabled(true);
  host->StartCoroutine(Waits(log, false, 0.1));
  Destroy(host->gameObject());
  Frames().Advance(1.0, 30);
  // Two starts and no end: neither routine outlives its 0.1 s wait.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(Frames().RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndDelayedCalls) {
  std::vector<std::string> log;
  RoutineHandle h = host->StartCoroutine(Waits(log, false, 0.5));
  host->StopCoroutine(h);
  // The calls add 1 and 10, so the total tells which of them ran.
  int calls = 0;
  host->Invoke([&] { ++calls; }, 0.5f);
  Time::SetTimeScale(0.0f);
  host->Invoke([&] { calls += 10; }, 0.5f, /*realTime=*/true);
  Frames().Advance(0.6, 30);
  EXPECT_EQ(calls, 10);  // the game-time call waits while time stands still
  Time::SetTimeScale(1.0f);
  Frames().Advance(0.6, 30);
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
  host->StartCoroutine(Fails());
  Frames().RunFrame(0.02);
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.back().type, LogType::Exception);
  EXPECT_EQ(Frames().RoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndWaitOnConditions) {
  bool flag = false;
  int steps = 0;
  auto self = [](Host* h, int& steps, bool& flag) -> Routine {
    co_await WaitUntil([&flag] { return flag; });
    ++steps;
    // The routine is still running when it stops itself; steps staying at 1 shows that it isn't
    // resumed after the next co_await.
    h->StopAllCoroutines();
    co_await NextFrame();
    ++steps;  // never reached
  };
  host->StartCoroutine(self(host, steps, flag));
  Frames().Advance(0.2, 30);
  EXPECT_EQ(steps, 0);
  flag = true;
  Frames().Advance(0.2, 30);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(Frames().RoutineCount(), 0u);
}

}  // namespace
