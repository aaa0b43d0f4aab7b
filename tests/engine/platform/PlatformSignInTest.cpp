// The desktop platform sign-in on a fake back end, and the fake sign-in.

#include "engine/platform/PlatformSignIn.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/FakeBackendTransport.h"
#include "tests/engine/net/NetFixture.h"

namespace {

using engine::BackendPlatformSignIn;
using engine::FakeBackendTransport;
using engine::Json;
using engine::PlatformSignIn;
using engine::backend::Error;
using engine::backend::Operation;
using Reply = FakeBackendTransport::Reply;

// The tests hand both texts to ExpectNotLogged after use, so they must stay distinctive: a common
// word could turn up in a log for some other reason.
constexpr const char* kPassword = "hunter2-but-longer";
constexpr const char* kCode = "c0de-8c7b6a5f4e3d";

class PlatformSignInTest : public NetFixture {
 protected:
  // The password variable belongs to the whole process, so its value is saved before a test
  // changes it. It is copied into a string because a later setenv may invalidate the pointer
  // getenv returned.
  void SetUp() override {
    NetFixture::SetUp();
    if (const char* saved = std::getenv(PlatformSignIn::kPasswordVariable)) saved_ = saved;
  }
  void TearDown() override {
    if (saved_) {
      ::setenv(PlatformSignIn::kPasswordVariable, saved_->c_str(), 1);
    } else {
      ::unsetenv(PlatformSignIn::kPasswordVariable);
    }
    NetFixture::TearDown();
  }
  // Null removes the variable, while "" sets it to an empty value. The sign-in must refuse both,
  // so the two stay distinct here.
  static void SetPassword(const char* password) {
    if (password) {
      ::setenv(PlatformSignIn::kPasswordVariable, password, 1);
    } else {
      ::unsetenv(PlatformSignIn::kPasswordVariable);
    }
  }

  // Shared with the sign-in under test, so a test can script replies and read the recorded calls
  // on the same back end.
  std::shared_ptr<FakeBackendTransport> backend = std::make_shared<FakeBackendTransport>();
  std::vector<bool> outcomes;
  // Each completion appends one entry, so the vector shows the order of the answers and also a
  // missing or doubled one.
  PlatformSignIn::Completion note = [this](bool ok) { outcomes.push_back(ok); };

 private:
  // Empty means the variable was not set before the test, which differs from being set to an empty
  // text.
  std::optional<std::string> saved_;
};

TEST_F(PlatformSignInTest, WithoutAnAccountOrAPasswordItFailsAtOnceSendingNothing) {
  struct Case {
    const char* account;
    const char* password;  // nullptr: the variable is not set
  };
  const Case cases[] = {{"", kPassword}, {"farmer1", nullptr}, {"farmer1", ""}};
  for (const Case& c : cases) {
    outcomes.clear();
    SetPassword(c.password);
    BackendPlatformSignIn signIn(c.account, backend);
    signIn.Authenticate(note);
    EXPECT_TRUE(outcomes.empty()) << c.account << ": answered at the next drain, not inside the call";
    engine::MainThread::Drain();
    EXPECT_EQ(outcomes, std::vector<bool>{false}) << c.account;
    EXPECT_FALSE(signIn.IsAuthenticated());
    EXPECT_EQ(signIn.ServerAuthCode(), "");
  }
  EXPECT_TRUE(backend->Calls().empty());
  // The sign-in the game has before a front end installs one has no account.
  SetPassword(kPassword);
  PlatformSignIn::SetCurrent(nullptr);
  PlatformSignIn::Current().Authenticate(note);
  engine::MainThread::Drain();
  EXPECT_EQ(outcomes.back(), false);
  PlatformSignIn::SetCurrent(nullptr);
  ExpectNotLogged(kPassword, "the password");
}

TEST_F(PlatformSignInTest, AuthenticatesAtTheBackEndAndHandsOutItsCode) {
  SetPassword(kPassword);
  BackendPlatformSignIn signIn("farmer1", backend);
  // The replies are used up in order, one per Authenticate: a code after 0.5 s, a refusal, a code
  // after 1 s, then data without a code.
  backend->Answer(Operation::Authenticate, Reply::WithData({{"ServerAuthCode", kCode}}, 0.5));
  backend->Answer(Operation::Authenticate, Reply::WithError(Error::InvalidCredentials, "wrong password"));
  backend->Answer(Operation::Authenticate, Reply::WithData({{"ServerAuthCode", "late"}}, 1.0));
  backend->Answer(Operation::Authenticate, Reply::WithData({}));  // no code in the answer

  signIn.Authenticate(note);
  // The request is out before Authenticate returns; only its answer waits for the run.
  ASSERT_EQ(backend->Calls().size(), 1u);
  // Compared as parsed JSON, so member order does not matter but an extra or missing member fails.
  EXPECT_EQ(backend->Calls()[0].body,
            Json::parse(std::string(R"({"Account":"farmer1","Password":")") + kPassword + R"(","CreateAccount":true})"));
  EXPECT_EQ(backend->Calls()[0].ticket, "") << "a login: no session ticket";
  Run(0.6);
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_TRUE(signIn.IsAuthenticated());
  EXPECT_EQ(signIn.ServerAuthCode(), kCode);

  // Signing out takes effect inside the call: the flag and the code are checked with no run in
  // between.
  signIn.SignOut();
  EXPECT_FALSE(signIn.IsAuthenticated());
  EXPECT_EQ(signIn.ServerAuthCode(), "");

  signIn.Authenticate(note);  // turned down
  Run(0.2);
  EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
  EXPECT_FALSE(signIn.IsAuthenticated());

  // Signing out while an authentication runs answers it with false; its late answer counts
  // for nothing.
  signIn.Authenticate(note);
  signIn.SignOut();
  // 1.2 s is past the third reply's 1 s delay, so a late answer that still counted would show as a
  // fourth outcome or a signed-in state.
  Run(1.2);
  EXPECT_EQ(outcomes, (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(signIn.IsAuthenticated());

  signIn.Authenticate(note);
  Run(0.2);
  EXPECT_EQ(outcomes.back(), false);
  EXPECT_FALSE(signIn.IsAuthenticated());

  ExpectNotLogged(kPassword, "the password");
  ExpectNotLogged(kCode, "the server code");
}

TEST_F(PlatformSignInTest, TheFakeAnswersAsProgrammed) {
  engine::FakePlatformSignIn fake;
  fake.Authenticate(note);
  EXPECT_TRUE(outcomes.empty());
  engine::MainThread::Drain();
  EXPECT_TRUE(fake.IsAuthenticated());
  EXPECT_EQ(fake.ServerAuthCode(), "fake-auth-code");

  fake.SetOutcome(false);
  fake.SetHold(true);
  fake.Authenticate(note);
  // While held, even a drain delivers nothing, so the outcomes still end with the first success.
  engine::MainThread::Drain();
  EXPECT_EQ(outcomes, std::vector<bool>{true}) << "held";
  // Release answers inside the call, with no drain needed before the next check.
  fake.Release();
  EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
  // The failure also undoes the earlier success: flag and code are both cleared.
  EXPECT_FALSE(fake.IsAuthenticated());
  EXPECT_EQ(fake.ServerAuthCode(), "");
  EXPECT_EQ(fake.authenticateCalls, 2);
}

}  // namespace
