#pragma once
// Back-end transports without a back end.
//
// FakeBackendTransport answers from a programme: per operation a queue of replies, then a
// standing reply, else UnknownOperation. A reply is data or an error after a delay in
// unscaled seconds (Time::UnscaledTime), or silence; a delay reaching the time-out, and
// silence, end in Timeout at the time-out, as a real transport would. Answers fall due on
// the engine's clock: a frame's catch-ups (MainThread::RunCatchUps) post those due, so a
// reply without delay lands on the next frame. Every call is recorded.
//
// StallBackendTransport never answers and never times out: the calls stay in flight until
// Abandon.

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "engine/net/BackendTransport.h"

namespace engine {

class FakeBackendTransport : public BackendTransport {
 public:
  struct Reply {
    BackendResult result;
    double delaySeconds = 0.0;
    bool silent = false;

    static Reply WithData(Json data, double delaySeconds = 0.0);
    static Reply WithError(backend::Error error, std::string message = {}, double delaySeconds = 0.0);
    static Reply Silence();
  };
  struct Recorded {
    backend::Operation op{};
    Json body;
    std::string ticket;  // sent with the call; empty for the logins
    double sentAt = 0.0;  // unscaled seconds
  };

  explicit FakeBackendTransport(double timeoutSeconds = kDefaultTimeoutSeconds);
  ~FakeBackendTransport() override;

  // Configured at creation with a loopback address, so calls go out at once.
  void Answer(backend::Operation op, Reply reply);        // the op's next call
  void AnswerAlways(backend::Operation op, Reply reply);  // once its queue is empty

  const std::vector<Recorded>& Calls() const { return calls_; }
  // Recorded calls of one operation.
  std::size_t CallCount(backend::Operation op) const;
  // Answers due by `unscaledNow` are posted (also run as a catch-up).
  void CatchUp(double unscaledNow);

 protected:
  void Send(Outgoing request) override;
  void CancelTransfers() override { due_.clear(); }

 private:
  struct Due {
    double at;
    std::uint64_t order;
    std::uint64_t id;
    BackendResult result;
  };
  double timeoutSeconds_;
  std::map<backend::Operation, std::deque<Reply>> queued_;
  std::map<backend::Operation, Reply> standing_;
  std::vector<Recorded> calls_;
  std::vector<Due> due_;
  std::uint64_t nextOrder_ = 0;
  std::uint64_t catchUp_ = 0;
};

class StallBackendTransport : public BackendTransport {
 public:
  StallBackendTransport();

 protected:
  void Send(Outgoing) override {}
  void CancelTransfers() override {}
};

}  // namespace engine
