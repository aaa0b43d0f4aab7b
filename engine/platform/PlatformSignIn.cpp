/*
 * Runs platform sign-ins, against the back end or as a scripted fake, and reports each result to
 * one stored completion. Authenticate takes a new attempt number, stores the completion and starts
 * the work; the result comes back through Answer, which drops it unless its number is still the
 * latest. A newer Authenticate or a SignOut takes the stored completion out and posts it with
 * false. The mutex covers just the installed instance, so the attempt state relies on calls and
 * answers staying on one thread.
 */
#include "engine/platform/PlatformSignIn.h"

#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/BackendTransport.h"

namespace engine {

namespace {

std::mutex& CurrentMutex() {
  static std::mutex mutex;
  return mutex;
}
// Null means that nothing is installed; Current then builds the default.
std::shared_ptr<PlatformSignIn>& Installed() {
  static std::shared_ptr<PlatformSignIn> signIn;
  return signIn;
}

// Runs `completion` with `success`, logging what it throws.
void RunCompletion(PlatformSignIn::Completion completion, bool success) {
  // Calling an empty std::function throws, so a caller that wants no answer is let off here.
  if (!completion) return;
  try {
    completion(success);
  } catch (...) {
    Log::CurrentException();
  }
}

}  // namespace

// The lock keeps two first callers from building two defaults. The reference does not keep the
// object alive: it ends when SetCurrent drops the last owner.
PlatformSignIn& PlatformSignIn::Current() {
  std::lock_guard lock(CurrentMutex());
  if (!Installed()) Installed() = std::make_shared<BackendPlatformSignIn>(std::string());
  return *Installed();
}

void PlatformSignIn::SetCurrent(std::shared_ptr<PlatformSignIn> signIn) {
  std::lock_guard lock(CurrentMutex());
  // The replaced object may be destroyed here with the mutex held, so a sign-in's destructor must
  // not call Current or SetCurrent.
  Installed() = std::move(signIn);
}

BackendPlatformSignIn::BackendPlatformSignIn(std::string accountName, std::shared_ptr<BackendTransport> transport)
    : accountName_(std::move(accountName)), transport_(std::move(transport)) {}

// Destroying alive_ tells the lambdas still waiting that `this` is gone. A completion still in
// running_ is then dropped without being run.
BackendPlatformSignIn::~BackendPlatformSignIn() = default;

void BackendPlatformSignIn::Authenticate(Completion completion) {
  // Taken before anything else, so a late answer to attempt 1 finds attempt_ at 2 and is ignored.
  const std::uint64_t attempt = ++attempt_;
  // A superseded authentication is answered now, at the next drain like any answer.
  if (auto earlier = std::exchange(running_, std::move(completion))) {
    MainThread::Post([earlier = std::move(earlier)]() mutable { RunCompletion(std::move(earlier), false); });
  }
  // The old result goes as soon as a new attempt starts, so a failed retry cannot leave an earlier
  // code readable.
  authenticated_ = false;
  code_.clear();
  const char* password = std::getenv(kPasswordVariable);
  if (accountName_.empty() || password == nullptr || *password == '\0') {
    Log::Warningf("Platform sign-in needs an account name and the password in {}", kPasswordVariable);
    // Posted, since the completion must not run inside this call. Going through Answer with the
    // number lets an attempt made before the drain still supersede this one.
    MainThread::Post([weak = std::weak_ptr<int>(alive_), this, attempt] {
      if (weak.lock()) Answer(attempt, false, {});
    });
    return;
  }
  Json body = Json::object();
  body["Account"] = accountName_;
  body["Password"] = password;
  body["CreateAccount"] = true;
  BackendTransport& transport = transport_ ? *transport_ : BackendTransport::Current();
  transport.Call(backend::Operation::Authenticate, std::move(body),
                 [weak = std::weak_ptr<int>(alive_), this, attempt](const BackendResult& result) {
                   // Must come before any use of `this`, which may have been destroyed while the
                   // call was under way.
                   if (!weak.lock()) return;
                   if (!result.Succeeded()) {
                     Log::Warningf("Platform sign-in failed: {}", result.error->name);
                     Answer(attempt, false, {});
                     return;
                   }
                   // A missing code becomes a default Json, which fails the string test below just
                   // as a code of the wrong type does.
                   const Json& code = result.data.contains("ServerAuthCode") ? result.data["ServerAuthCode"] : Json();
                   if (!code.is_string() || code.get<std::string>().empty()) {
                     Log::Warning("Platform sign-in failed: the answer holds no server code");
                     Answer(attempt, false, {});
                     return;
                   }
                   Answer(attempt, true, code.get<std::string>());
                 });
}

void BackendPlatformSignIn::Answer(std::uint64_t attempt, bool success, std::string code) {
  if (attempt != attempt_) return;  // superseded or signed out meanwhile
  authenticated_ = success;
  code_ = success ? std::move(code) : std::string();
  // Emptied before the run, so a completion may call Authenticate again without its new completion
  // being lost. The flag and code are already set for it to read.
  RunCompletion(std::exchange(running_, {}), success);
}

void BackendPlatformSignIn::SignOut() {
  // Makes the running attempt stale: with attempt 3 under way this gives 4, and Answer(3) returns
  // at once. The back-end call itself is not cancelled.
  ++attempt_;
  authenticated_ = false;
  code_.clear();
  if (auto running = std::exchange(running_, {})) {
    MainThread::Post([running = std::move(running)]() mutable { RunCompletion(std::move(running), false); });
  }
}

// Answer reads the outcome when it runs, so a change made after Authenticate still applies to an
// attempt not yet answered.
void FakePlatformSignIn::SetOutcome(bool success, std::string code) {
  success_ = success;
  code_ = std::move(code);
}

void FakePlatformSignIn::Authenticate(Completion completion) {
  ++authenticateCalls;
  const std::uint64_t attempt = ++attempt_;
  if (auto earlier = std::exchange(running_, std::move(completion))) {
    MainThread::Post([earlier = std::move(earlier)]() mutable { RunCompletion(std::move(earlier), false); });
  }
  authenticated_ = false;
  // The completion stays in running_ until Release, a newer Authenticate or SignOut. Clearing the
  // hold alone does not answer it.
  if (hold_) return;
  MainThread::Post([weak = std::weak_ptr<int>(alive_), this, attempt] {
    if (weak.lock()) Answer(attempt);
  });
}

void FakePlatformSignIn::Release() {
  // Runs the completion inside this call, not at a drain.
  if (running_) Answer(attempt_);
}

void FakePlatformSignIn::Answer(std::uint64_t attempt) {
  // running_ is empty when Release has already answered this attempt; the posted answer then does
  // nothing.
  if (attempt != attempt_ || !running_) return;
  authenticated_ = success_;
  RunCompletion(std::exchange(running_, {}), success_);
}

void FakePlatformSignIn::SignOut() {
  ++signOutCalls;
  ++attempt_;
  authenticated_ = false;
  if (auto running = std::exchange(running_, {})) {
    MainThread::Post([running = std::move(running)]() mutable { RunCompletion(std::move(running), false); });
  }
}

}  // namespace engine
