#pragma once
// The platform account the player may sign in with (beside the device's own back-end
// account): authenticate, the one-use server code that a successful authentication hands
// out for the back-end login, the signed-in flag and sign-out. An authentication's answer
// reaches its completion on the main thread, never inside the call.
//
// BackendPlatformSignIn is the desktop form: the account is a name given at start-up and
// its password comes from the environment variable MARROWBY_PLATFORM_PASSWORD, which is
// read when authenticating and kept nowhere; the back end checks them (creating the
// account on first use) and answers the code. Without a name or a password it fails at
// once, sending nothing. FakePlatformSignIn answers as a test programmes it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class BackendTransport;

class PlatformSignIn {
 public:
  using Completion = std::function<void(bool success)>;

  static constexpr const char* kPasswordVariable = "MARROWBY_PLATFORM_PASSWORD";

  virtual ~PlatformSignIn() = default;

  // Authenticates the local user. A call while one runs supersedes it: the earlier
  // completion runs with false.
  virtual void Authenticate(Completion completion) = 0;
  virtual bool IsAuthenticated() const = 0;
  // The server code of the last successful authentication; empty before one and after
  // sign-out.
  virtual std::string ServerAuthCode() const = 0;
  // Signs out; an authentication running is answered with false.
  virtual void SignOut() = 0;

  // The sign-in the game uses: the desktop form without an account (it fails at once)
  // until a front end or a test installs another. Null restores it.
  static PlatformSignIn& Current();
  static void SetCurrent(std::shared_ptr<PlatformSignIn> signIn);
};

class BackendPlatformSignIn : public PlatformSignIn {
 public:
  // `transport` null: BackendTransport::Current() at each authentication.
  explicit BackendPlatformSignIn(std::string accountName, std::shared_ptr<BackendTransport> transport = nullptr);
  ~BackendPlatformSignIn() override;

  void Authenticate(Completion completion) override;
  bool IsAuthenticated() const override { return authenticated_; }
  std::string ServerAuthCode() const override { return code_; }
  void SignOut() override;
  const std::string& AccountName() const { return accountName_; }

 private:
  void Answer(std::uint64_t attempt, bool success, std::string code);

  std::string accountName_;
  std::shared_ptr<BackendTransport> transport_;
  bool authenticated_ = false;
  std::string code_;
  std::uint64_t attempt_ = 0;  // the authentication whose answer counts
  Completion running_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class FakePlatformSignIn : public PlatformSignIn {
 public:
  // The next authentications' outcome, answered at the next drain unless held.
  void SetOutcome(bool success, std::string code = "fake-auth-code");
  // Held answers wait for Release.
  void SetHold(bool hold) { hold_ = hold; }
  void Release();

  void Authenticate(Completion completion) override;
  bool IsAuthenticated() const override { return authenticated_; }
  std::string ServerAuthCode() const override { return authenticated_ ? code_ : std::string(); }
  void SignOut() override;

  int authenticateCalls = 0;
  int signOutCalls = 0;

 private:
  void Answer(std::uint64_t attempt);

  bool success_ = true;
  std::string code_ = "fake-auth-code";
  bool hold_ = false;
  bool authenticated_ = false;
  std::uint64_t attempt_ = 0;
  Completion running_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
