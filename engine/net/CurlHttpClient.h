#pragma once
// The HTTP client of the desktop build: libcurl's multi interface on one worker thread,
// started with the first request. Outcomes are handed to the main thread through
// MainThread::Post. Nothing on the main thread blocks on a transfer: a request returns at
// once, CancelAll only forgets, and destroying the client (a quit, the end of the run)
// tells the worker to drop everything and stop. The worker is joined when it stops at once,
// as it does unless libcurl is stuck in a name lookup; then it is left to end on its own
// and posts nothing more.

#include <cstdint>
#include <memory>
#include <thread>
#include <unordered_map>

#include "engine/net/HttpClient.h"

namespace engine {

class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void CancelAll() override;
  // Requests started and not yet finished or dropped. Main thread.
  std::size_t InFlight() const;

  struct WorkerState;  // shared with the worker thread
  struct Pending;      // the main thread's side: requests by id

 protected:
  void StartPost(std::shared_ptr<HttpRequest> request, std::string url, std::string body,
                 double timeoutSeconds) override;

 private:
  std::shared_ptr<WorkerState> worker_;
  std::shared_ptr<Pending> pending_;
  std::thread thread_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
