#pragma once
// One HTTP request as its caller sees it: pending until its client finishes it on the main
// thread, then the answer (or the reason there is none) stays readable.

#include <functional>
#include <string>

namespace engine {

struct HttpResponse {
  // The answer's status; 0 when no answer came (refused, time-out, no network, cancelled).
  long statusCode = 0;
  // Empty for a 2xx answer, otherwise a short reason. It never holds the address, so it
  // may be logged.
  std::string error;
  std::string body;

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

}  // namespace engine
