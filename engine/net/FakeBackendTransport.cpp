/*
 * Plays a back end from programmed replies, without a network. Send records the call, picks a
 * reply and files it with a due time on the unscaled clock; CatchUp, called with the current time,
 * posts the replies that are due to the main thread, where Complete ends the call. Replies should
 * be programmed before the call, since Send chooses at once.
 */
#include "engine/net/FakeBackendTransport.h"

#include <algorithm>

#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame times are sums of float steps: an answer due "now" must not slip a frame.
constexpr double kDueEpsilon = 1e-6;
// An http loopback address, which Configure accepts; nothing here connects to it.
constexpr std::string_view kFakeBase = "http://127.0.0.1:1";
}  // namespace

FakeBackendTransport::Reply FakeBackendTransport::Reply::WithData(Json data, double delaySeconds) {
  return {BackendResult::Data(std::move(data)), delaySeconds, false};
}

FakeBackendTransport::Reply FakeBackendTransport::Reply::WithError(backend::Error error, std::string message,
                                                                    double delaySeconds) {
  return {BackendResult::Failure(error, std::move(message)), delaySeconds, false};
}

FakeBackendTransport::Reply FakeBackendTransport::Reply::Silence() { return {BackendResult{}, 0.0, true}; }

FakeBackendTransport::FakeBackendTransport(double timeoutSeconds) : timeoutSeconds_(timeoutSeconds) {
  Configure(kFakeBase);
  catchUp_ = MainThread::AddCatchUp([weak = std::weak_ptr<int>(alive_), this](double now) {
    if (weak.lock()) CatchUp(now);
  });
}

// The catch-up goes first so that it cannot reach an object being destroyed.
FakeBackendTransport::~FakeBackendTransport() {
  MainThread::RemoveCatchUp(catchUp_);
  Abandon();
}

void FakeBackendTransport::Answer(backend::Operation op, Reply reply) { queued_[op].push_back(std::move(reply)); }

void FakeBackendTransport::AnswerAlways(backend::Operation op, Reply reply) { standing_[op] = std::move(reply); }

std::size_t FakeBackendTransport::CallCount(backend::Operation op) const {
  return std::size_t(std::count_if(calls_.begin(), calls_.end(), [op](const Recorded& c) { return c.op == op; }));
}

// A queued reply is used once and comes before the standing one, which is copied and stays; with
// neither, the call fails with UnknownOperation.
void FakeBackendTransport::Send(Outgoing request) {
  const double now = Time::UnscaledTime();
  calls_.push_back({request.op, request.json, request.ticket, now});
  Reply reply;
  if (auto it = queued_.find(request.op); it != queued_.end() && !it->second.empty()) {
    reply = std::move(it->second.front());
    it->second.pop_front();
  } else if (auto standing = standing_.find(request.op); standing != standing_.end()) {
    reply = standing->second;
  } else {
    reply = Reply::WithError(backend::Error::UnknownOperation, "no answer programmed");
  }
  // With a time-out of 10 seconds, a delay of 9.9 is answered at 9.9, while 10 or silence gives
  // Timeout at 10.
  if (reply.silent || reply.delaySeconds >= timeoutSeconds_) {
    due_.push_back({now + timeoutSeconds_, nextOrder_++, request.id,
                    BackendResult::Failure(backend::Error::Timeout, "no answer in time")});
  } else {
    due_.push_back({now + std::max(0.0, reply.delaySeconds), nextOrder_++, request.id, std::move(reply.result)});
  }
}

// Replies not yet due move to the front and stay. One due at 10.5 is taken at 10.4999999, thanks
// to the epsilon.
void FakeBackendTransport::CatchUp(double unscaledNow) {
  auto split = std::stable_partition(due_.begin(), due_.end(),
                                     [unscaledNow](const Due& d) { return d.at > unscaledNow + kDueEpsilon; });
  std::vector<Due> ready(std::make_move_iterator(split), std::make_move_iterator(due_.end()));
  due_.erase(split, due_.end());
  // Equal due times fall back to the order of sending, so the result is repeatable.
  std::stable_sort(ready.begin(), ready.end(),
                   [](const Due& a, const Due& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
  for (Due& due : ready) {
    // Abandon clears the calls, so an answer posted before it is let go by Complete.
    MainThread::Post([weak = std::weak_ptr<int>(alive_), this, id = due.id, result = std::move(due.result)]() mutable {
      if (weak.lock()) Complete(id, std::move(result));
    });
  }
}

// Configured so that calls are not refused with ConnectionError.
StallBackendTransport::StallBackendTransport() { Configure(kFakeBase); }

}  // namespace engine
