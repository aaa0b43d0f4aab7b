#pragma once
// The views canvas with the registry's sign-in controllers, a fake platform account and a
// fake back end logged in as the device's own account. The local lifetime cash is 50,000.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/PlatformSignIn.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/online/AnalyticsController.h"
#include "game/online/AnalyticsSink.h"
#include "game/online/GPSignInController.h"
#include "game/online/ServerController.h"
#include "game/online/ThirdPartyController.h"
#include "support/FakeBackendSession.h"
#include "tests/game/ui/ViewsFixture.h"

class SignInFixture : public ViewsFixture {
 public:
  using Op = engine::backend::Operation;
  using Reply = engine::FakeBackendTransport::Reply;

  static constexpr const char* kDevice = "D0D0D0D0D0D0D0D0";
  static constexpr const char* kOther = "A1A1A1A1A1A1A1A1";
  static constexpr double kLocalCash = 50000.0;

  void SetUp() override {
    ViewsFixture::SetUp();
    sink = std::make_shared<RecordingAnalyticsSink>();
    AnalyticsController::SetSink(sink);
    ServerController::Destroy();
    session = std::make_unique<FakeBackendSession>(kDevice);
    ServerController::SharedInstance().SetPlayfabId(kDevice);
    platform = std::make_shared<engine::FakePlatformSignIn>();
    engine::PlatformSignIn::SetCurrent(platform);
    GameController& game = Game();
    game.thirdPartyController = std::make_shared<ThirdPartyController>();
    game.thirdPartyController->Create();
    game.gpSignInController = std::make_shared<GPSignInController>();
    auto* currency = engine::GameObject::Create("Currencies")->AddComponent<CurrencyController>();
    currency->cashOverLifeTime = kLocalCash;
    game.currencyController = currency;
  }
  void TearDown() override {
    session.reset();
    ServerController::Destroy();
    engine::PlatformSignIn::SetCurrent(nullptr);
    engine::MainThread::Drain();
    AnalyticsController::ResetForTests();
    ViewsFixture::TearDown();
  }

  ThirdPartyController& Platform() { return *Game().thirdPartyController; }
  engine::FakeBackendTransport& Backend() { return *session->fake; }

  // Delivers every answer due, and the answers those lead to (a bounded number of rounds).
  void Pump() {
    for (int i = 0; i < 8; ++i) {
      Backend().CatchUp(engine::Time::UnscaledTime());
      engine::MainThread::Drain();
    }
  }

  // The platform login's answer: the account, and whether it was made by this login.
  void AnswerLogin(const std::string& account, bool newlyCreated) {
    Backend().Answer(Op::LoginWithPlatformAccount,
                     Reply::WithData({{"PlayFabId", account},
                                      {"SessionTicket", "ticket-" + account},
                                      {"NewlyCreated", newlyCreated}}));
  }
  // The cloud state's answer: a "UserState" text, or no entry at all.
  void AnswerUserData(const std::optional<std::string>& userState) {
    engine::Json data = engine::Json::object();
    if (userState) data["UserState"] = {{"Value", *userState}, {"LastUpdated", "2030-01-01T00:00:00Z"}};
    Backend().Answer(Op::GetUserData, Reply::WithData({{"Data", data}, {"DataVersion", 1}}));
  }

  // Signs in with the platform account (authenticated at once) and delivers what follows.
  void SignIn() {
    Platform().SignInUser();
    Pump();
  }

  // The engine-side analytics events, "name" or "name:Status".
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const auto& e : sink->events) {
      if (e.sink != "engine") continue;
      const auto status = e.params.find("Status");
      names.push_back(status != e.params.end() && status->is_string() ? e.name + ":" + status->get<std::string>()
                                                                      : e.name);
    }
    return names;
  }

  // The dialog on screen, if any.
  const InfoViewModel* Dialog() { return Info().IsDialogOpen() ? Info().infoViewModel.get() : nullptr; }

  std::unique_ptr<FakeBackendSession> session;
  std::shared_ptr<engine::FakePlatformSignIn> platform;
  std::shared_ptr<RecordingAnalyticsSink> sink;
};
