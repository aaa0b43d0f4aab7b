#pragma once
// Shared by the network tests: a fresh engine clock and main-thread queue, frames on the
// engine's unscaled clock (catch-ups, then the drain), a drain on real time for transfers
// over loopback, and every log line of the test kept for the secrecy checks.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

class NetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Time::Reset();
    engine::MainThread::Drain();
    hook_ = engine::Log::AddHook([this](engine::LogType, const std::string& message, const std::string&) {
      logLines.push_back(message);
    });
  }
  void TearDown() override {
    engine::MainThread::Drain();
    engine::Log::RemoveHook(hook_);
    engine::Time::Reset();
    engine::Log::SetEcho(true);
  }

  // One frame `seconds` after the last on the engine's clock.
  static void Frame(double seconds) {
    engine::Time::BeginFrame(seconds);
    engine::MainThread::RunCatchUps(engine::Time::UnscaledTime());
    engine::MainThread::Drain();
  }
  // Frames of `step` seconds until `seconds` have passed.
  static void Run(double seconds, double step = 0.1) {
    for (double t = 0; t < seconds - 1e-9; t += step) Frame(step);
  }

  // Runs the main thread's queue until `done`; the limit only keeps a broken client from
  // hanging the suite.
  static bool DrainUntil(const std::function<bool()>& done, double limitSeconds = 30.0) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      engine::MainThread::Drain();
    }
    return true;
  }

  // Fails the test for each log line holding `secret`.
  void ExpectNotLogged(const std::string& secret, const char* what) const {
    for (const std::string& line : logLines) {
      EXPECT_EQ(line.find(secret), std::string::npos) << what << " in the log: " << line;
    }
  }

  std::vector<std::string> logLines;

 private:
  engine::Log::HookId hook_ = 0;
};
