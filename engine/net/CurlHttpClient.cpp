#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {

namespace {

// A service's answer is small; a larger one is cut here rather than filling memory.
constexpr std::size_t kMaxBodyBytes = 1u << 20;
// How long a quit gives the worker to stop before leaving it to end alone.
constexpr auto kStopGrace = std::chrono::milliseconds(250);

struct Job {
  std::uint64_t id = 0;
  std::string url;
  std::string body;
  long timeoutMs = 0;
  std::string answer;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;

  ~Job() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

std::size_t KeepAnswer(char* data, std::size_t size, std::size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  const std::size_t bytes = size * count;
  const std::size_t room = kMaxBodyBytes - std::min(kMaxBodyBytes, job->answer.size());
  job->answer.append(data, std::min(bytes, room));
  return bytes;
}

void InitCurlOnce() {
  static std::once_flag once;
  // Never cleaned up: a detached worker may still be inside libcurl at exit.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlHttpClient::Pending {
  std::unordered_map<std::uint64_t, std::shared_ptr<HttpRequest>> requests;
};

struct CurlHttpClient::WorkerState {
  std::mutex mutex;
  std::condition_variable stopped;
  CURLM* multi = nullptr;                   // cleaned up by whoever ends last, under the mutex
  std::vector<std::unique_ptr<Job>> incoming;
  std::uint64_t cancelGeneration = 0;        // a bump drops every active transfer
  bool stop = false;
  bool finished = false;
  std::weak_ptr<Pending> pending;            // read on the main thread only

  // Hands one outcome to the main thread, unless the client is stopping.
  void Deliver(std::uint64_t id, HttpResponse response) {
    std::lock_guard lock(mutex);
    if (stop) return;
    MainThread::Post([pending = pending, id, response = std::move(response)]() mutable {
      auto side = pending.lock();
      if (!side) return;
      auto it = side->requests.find(id);
      if (it == side->requests.end()) return;  // cancelled meanwhile
      auto request = std::move(it->second);
      side->requests.erase(it);
      request->Finish(std::move(response));
    });
  }
};

namespace {

bool Begin(Job& job, CURLM* multi) {
  job.easy = curl_easy_init();
  if (!job.easy) return false;
  CURL* e = job.easy;
  // No "Expect: 100-continue" round trip for longer reports.
  job.headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
  job.headers = curl_slist_append(job.headers, "Expect:");
  curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.timeoutMs);
  curl_easy_setopt(e, CURLOPT_POST, 1L);
  curl_easy_setopt(e, CURLOPT_POSTFIELDS, job.body.data());
  curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headers);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, KeepAnswer);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
  return curl_multi_add_handle(multi, e) == CURLM_OK;
}

// Error texts are libcurl's generic ones: its error buffer would name the host.
HttpResponse Outcome(Job& job, CURLcode result) {
  HttpResponse response;
  if (result != CURLE_OK) {
    response.error = curl_easy_strerror(result);
    return response;
  }
  long status = 0;
  curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
  response.statusCode = status;
  if (status < 200 || status >= 300) response.error = fmt::format("HTTP status {}", status);
  response.body = std::move(job.answer);
  return response;
}

void Drop(std::vector<std::unique_ptr<Job>>& active, CURLM* multi) {
  for (auto& job : active) curl_multi_remove_handle(multi, job->easy);
  active.clear();
}

void RunWorker(std::shared_ptr<CurlHttpClient::WorkerState> state) {
  CURLM* multi = state->multi;
  std::vector<std::unique_ptr<Job>> active;
  std::uint64_t generation = 0;
  for (;;) {
    std::vector<std::unique_ptr<Job>> fresh;
    bool stop = false, cancel = false;
    {
      std::lock_guard lock(state->mutex);
      stop = state->stop;
      fresh.swap(state->incoming);
      cancel = state->cancelGeneration != generation;
      generation = state->cancelGeneration;
    }
    if (stop || cancel) Drop(active, multi);
    if (stop) break;
    for (auto& job : fresh) {
      if (Begin(*job, multi)) {
        active.push_back(std::move(job));
      } else {
        state->Deliver(job->id, {0, "the request could not be started", {}});
      }
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(active.begin(), active.end(), [&](const auto& j) { return j->easy == message->easy_handle; });
      if (it == active.end()) continue;
      const CURLcode result = message->data.result;
      std::unique_ptr<Job> job = std::move(*it);
      active.erase(it);
      curl_multi_remove_handle(multi, job->easy);
      state->Deliver(job->id, Outcome(*job, result));
    }
    // Woken early by a new request, a cancel or the stop.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  std::lock_guard lock(state->mutex);
  curl_multi_cleanup(state->multi);
  state->multi = nullptr;
  state->finished = true;
  state->stopped.notify_all();
}

}  // namespace

CurlHttpClient::CurlHttpClient()
    : worker_(std::make_shared<WorkerState>()), pending_(std::make_shared<Pending>()) {
  InitCurlOnce();
  worker_->multi = curl_multi_init();
  worker_->pending = pending_;
}

CurlHttpClient::~CurlHttpClient() {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stop = true;
    worker_->incoming.clear();
    if (worker_->multi && thread_.joinable()) curl_multi_wakeup(worker_->multi);
  }
  if (thread_.joinable()) {
    std::unique_lock lock(worker_->mutex);
    const bool done = worker_->stopped.wait_for(lock, kStopGrace, [this] { return worker_->finished; });
    lock.unlock();
    if (done) {
      thread_.join();
    } else {
      // It holds its own share of the state and posts nothing after the stop.
      thread_.detach();
    }
  } else if (worker_->multi) {
    curl_multi_cleanup(worker_->multi);
    worker_->multi = nullptr;
  }
  pending_->requests.clear();
}

void CurlHttpClient::CancelAll() {
  pending_->requests.clear();
  std::lock_guard lock(worker_->mutex);
  worker_->incoming.clear();
  ++worker_->cancelGeneration;
  if (worker_->multi && thread_.joinable()) curl_multi_wakeup(worker_->multi);
}

std::size_t CurlHttpClient::InFlight() const { return pending_->requests.size(); }

void CurlHttpClient::StartPost(std::shared_ptr<HttpRequest> request, std::string url, std::string body,
                               double timeoutSeconds) {
  if (!worker_->multi) {
    Log::Error("HTTP client could not start: libcurl gave no transfer handle");
    MainThread::Post([request] { request->Finish({0, "the HTTP client could not start", {}}); });
    return;
  }
  auto job = std::make_unique<Job>();
  job->id = nextId_++;
  job->url = std::move(url);
  job->body = std::move(body);
  job->timeoutMs = static_cast<long>(std::clamp(timeoutSeconds, 0.001, 86400.0) * 1000.0);
  pending_->requests.emplace(job->id, std::move(request));
  {
    std::lock_guard lock(worker_->mutex);
    worker_->incoming.push_back(std::move(job));
    if (thread_.joinable()) curl_multi_wakeup(worker_->multi);
  }
  if (!thread_.joinable()) thread_ = std::thread(RunWorker, worker_);
}

}  // namespace engine
