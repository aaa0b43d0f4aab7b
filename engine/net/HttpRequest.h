#pragma once
// One HTTP request as its caller sees it: pending until its client finishes it on the main
// thread, then the answer (or the reason there is none) stays readable.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// Why no usable answer came, for callers that treat a time-out apart from a lost connection.
enum class HttpFailure {
  None,        // an answer came (it may still be an error status)
  Refused,     // the address or the request was refused before anything was sent
  Timeout,     // the time allowed ran out (or no byte came for too long)
  Connection,  // no connection, or it was closed or broken before a whole answer
  TooLarge,    // the answer was longer than the client accepts
  Other,
};

struct HttpResponse {
  // The answer's status; 0 when no answer came (refused, time-out, no network, cancelled).
  long statusCode = 0;
  // Empty for a 2xx answer, otherwise a short reason. It never holds the address, so it
  // may be logged.
  std::string error;
  std::string body;
  HttpFailure failure = HttpFailure::None;

  bool Succeeded() const { return error.empty(); }
};

class HttpRequest {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  explicit HttpRequest(Completion completion = {}) : completion_(std::move(completion)) {}
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool IsDone() const { return done_; }
  // The outcome; a default (empty) response until IsDone.
  const HttpResponse& Response() const { return response_; }

  // Called by a client, on the main thread: keeps the outcome and runs the completion once.
  // A second call is ignored. A completion that throws is logged, not passed on.
  void Finish(HttpResponse response);

 private:
  Completion completion_;
  HttpResponse response_;
  bool done_ = false;
};

// A GET download as its caller sees it: polled each frame for the bytes received so far
// and, once done, for the outcome (the whole body on success). The client finishes it on
// the main thread; the byte count is kept by the transfer's thread.
class HttpDownload {
 public:
  HttpDownload() : received_(std::make_shared<std::atomic<std::uint64_t>>(0)) {}
  HttpDownload(const HttpDownload&) = delete;
  HttpDownload& operator=(const HttpDownload&) = delete;

  bool IsDone() const { return done_; }
  bool Succeeded() const { return done_ && response_.Succeeded(); }
  std::uint64_t BytesReceived() const { return received_->load(std::memory_order_relaxed); }
  // The outcome; a default (empty) response until IsDone.
  const HttpResponse& Response() const { return response_; }

  // The client's side. Finish keeps the first outcome and ignores later ones.
  void Finish(HttpResponse response);
  const std::shared_ptr<std::atomic<std::uint64_t>>& ReceivedCounter() const { return received_; }

 private:
  std::shared_ptr<std::atomic<std::uint64_t>> received_;
  HttpResponse response_;
  bool done_ = false;
};

}  // namespace engine
