/*
 * Runs each test between two engine resets and gathers what is logged meanwhile in logged, where a
 * test can search it. A derived fixture that overrides SetUp or TearDown has to call these
 * versions too.
 */
#pragma once
// A fresh engine per test: no objects, no scenes, clocks at zero, log echo off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Engine::Reset();
    engine::SceneManager::Reset();
    engine::Templates::Clear();
    hook_ = engine::Log::AddHook([this](engine::LogType type, const std::string& message, const std::string&) {
      logged.push_back({type, message});
    });
  }
  void TearDown() override {
    // The hook captures this, so it has to go before the fixture is destroyed.
    engine::Log::RemoveHook(hook_);
    engine::Engine::Reset();
    engine::SceneManager::Reset();
    engine::Templates::Clear();
    engine::Log::SetEcho(true);
  }
  engine::Engine& Frames() { return engine::Engine::Instance(); }

  struct Logged {
    engine::LogType type;
    std::string message;
  };
  std::vector<Logged> logged;

 private:
  engine::Log::HookId hook_ = 0;
};
