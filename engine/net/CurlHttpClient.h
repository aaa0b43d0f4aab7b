#pragma once
// The HTTP client of the desktop build: libcurl's multi interface on one worker thread,
// started with the first request. Outcomes are handed to the main thread through
// MainThread::Post. Nothing on the main thread blocks on a transfer: a request returns at
// once, CancelAll only forgets, and destroying the client (a quit, the end of the run)
// tells the worker to drop everything and stop. The worker is joined when it stops at once,
// as it does unless libcurl is stuck in a name lookup; then it is left to end on its own
// and posts nothing more.
//
// Three kinds of transfer share the worker: form POSTs (an answer longer than 1 MiB is
// cut), JSON POSTs with the caller's headers (a longer answer fails as too large) and GET
// downloads (limited by DownloadLimits; the byte count is visible while they run).

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <unordered_map>
#include <unordered_set>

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
  struct JobSpec;      // one transfer as the worker starts it
  struct Pending;      // the main thread's side: requests by id

 protected:
  void StartPost(std::shared_ptr<HttpRequest> request, std::string url, std::string body,
                 double timeoutSeconds) override;
  void StartJsonPost(std::shared_ptr<HttpRequest> request, std::string url, std::string body,
                     std::vector<std::string> headers, double timeoutSeconds) override;
  void StartDownload(std::shared_ptr<HttpDownload> download, std::string url, DownloadLimits limits) override;

 private:
  void Enqueue(JobSpec spec, std::function<void(HttpResponse)> finish);

  std::shared_ptr<WorkerState> worker_;
  std::shared_ptr<Pending> pending_;
  std::thread thread_;
  std::unordered_set<std::uint64_t> downloads_;  // ids of the downloads in flight
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
