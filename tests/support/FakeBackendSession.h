#pragma once
// A fake back end installed as the game's transport and logged in as one account, so the
// game's cloud backups reach it (every backup is acknowledged). Make it after the engine's
// reset (in SetUp or the test); its end puts the offline transport back.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/net/FakeBackendTransport.h"

class FakeBackendSession {
 public:
  using Op = engine::backend::Operation;
  using Reply = engine::FakeBackendTransport::Reply;

  explicit FakeBackendSession(const std::string& playFabId = "0A1B2C3D4E5F6071")
      : fake(std::make_shared<engine::FakeBackendTransport>()) {
    engine::BackendTransport::SetCurrent(fake);
    fake->AnswerAlways(Op::UpdateUserData, Reply::WithData({{"DataVersion", 1}}));
    LogIn(playFabId);
  }
  ~FakeBackendSession() { engine::BackendTransport::SetCurrent(nullptr); }
  FakeBackendSession(const FakeBackendSession&) = delete;
  FakeBackendSession& operator=(const FakeBackendSession&) = delete;

  // A session login answered at once, as the client's own sign-in would get it.
  void LogIn(const std::string& playFabId) {
    fake->Answer(Op::LoginWithCustomID,
                 Reply::WithData({{"PlayFabId", playFabId}, {"SessionTicket", "ticket-" + playFabId}, {"NewlyCreated", false}}));
    fake->Call(Op::LoginWithCustomID, engine::Json{{"CustomId", "test-device"}, {"CreateAccount", true}},
               [](const engine::BackendResult&) {});
    fake->CatchUp(engine::Time::UnscaledTime());
    engine::MainThread::Drain();
  }

  // The user-data updates sent so far.
  std::size_t Backups() const { return fake->CallCount(Op::UpdateUserData); }

  std::shared_ptr<engine::FakeBackendTransport> fake;
};
