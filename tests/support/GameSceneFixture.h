#pragma once
// A fixture for tests of the whole game: a fresh engine, an in-memory store (the first-run
// tutorial marked done), the game's scenes registered, and helpers that build the game scene
// and run it until the launch has completed. The built-in tables and the language file come
// from the assets folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Engine.h"
#include "engine/notify/LocalNotifications.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Configs.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/MetaLoader.h"
#include "game/online/AnalyticsController.h"
#include "game/scenes/GameScenes.h"
#include "support/EngineFixture.h"

class GameSceneFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    store = std::make_shared<engine::MemoryPreferencesStore>();
    engine::PreferencesStore::SetCurrent(store);
    notifications = std::make_shared<engine::FakeLocalNotifications>();
    engine::LocalNotifications::SetCurrent(notifications);
    // The farm, not the first-run tutorial, unless a test clears the flag before launching.
    DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
    Configs::ResetStatics();
    MetaLoader::Reset();
    AnalyticsController::ClearRecordedCalls();
    game_scenes::RegisterGameScenes();
  }
  void TearDown() override {
    if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
    EngineFixture::TearDown();
    engine::PreferencesStore::SetCurrent(nullptr);
    engine::LocalNotifications::SetCurrent(nullptr);
  }

  GameController& Game() { return GameController::SharedInstance(); }

  // Loads the game scene and runs frames until the launch has completed (or `maxFrames`).
  bool LaunchGame(int maxFrames = 300) {
    engine::SceneManager::LoadScene(game_scenes::kGameScene);
    for (int i = 0; i < maxFrames; ++i) {
      Frames().RunFrame(1.0 / 30.0);
      if (GameController::HasSharedInstance() && Game().gameLoaded) return true;
    }
    return false;
  }

  void RunSeconds(double seconds) { Frames().Advance(seconds, 30); }

  bool LoggedError(const std::string& part) const {
    return std::any_of(logged.begin(), logged.end(), [&](const Logged& l) {
      return l.type != engine::LogType::Log && l.message.find(part) != std::string::npos;
    });
  }

  std::shared_ptr<engine::MemoryPreferencesStore> store;
  // The reminders the game schedules, kept in memory.
  std::shared_ptr<engine::FakeLocalNotifications> notifications;
};
