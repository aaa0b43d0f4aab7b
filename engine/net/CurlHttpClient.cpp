/*
 * Runs HTTP transfers on one worker thread and hands their outcomes back to the main thread.
 * Enqueue files a finisher under a new id, queues a Job and starts the thread with the first one.
 * RunWorker takes the queue, sets jobs up with Begin, drives libcurl and turns a finished transfer
 * into an HttpResponse through Outcome. Deliver posts that response, and the posted work looks the
 * finisher up by id, so erasing a finisher is enough to silence a request. Jobs, the stop and the
 * cancel counter cross threads under the WorkerState mutex; the finishers stay on the main thread.
 */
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

using Clock = std::chrono::steady_clock;

// A service's answer is small; a larger one is cut here rather than filling memory.
constexpr std::size_t kMaxBodyBytes = 1u << 20;
// How long a quit gives the worker to stop before leaving it to end alone.
constexpr auto kStopGrace = std::chrono::milliseconds(250);
// The longest the worker sleeps between looks at its transfers.
constexpr long kIdlePollMs = 1000;

// The kind decides the HTTP method and content type in Begin, and whether CancelAll drops the
// transfer: downloads survive it.
enum class JobKind { Form, Json, Download };

// The lower bound matters: libcurl reads a time-out of 0 as no limit, so 0 seconds becomes 1 ms
// instead. 2.5 seconds gives 2500, and anything above a day is held at 86400000.
long ToMilliseconds(double seconds) { return static_cast<long>(std::clamp(seconds, 0.001, 86400.0) * 1000.0); }

}  // namespace

struct CurlHttpClient::JobSpec {
  JobKind kind = JobKind::Form;
  std::string url;
  std::string body;
  std::vector<std::string> headers;
  long timeoutMs = 0;
  long stallMs = 0;                 // downloads: the longest wait for a byte
  std::uint64_t maxBytes = kMaxBodyBytes;
  bool failOverMax = false;         // else the answer is cut at maxBytes
  std::shared_ptr<std::atomic<std::uint64_t>> received;  // downloads: bytes so far
};

namespace {

// Held by unique_ptr so that its address stays put while moving between lists: libcurl keeps raw
// pointers to the job, its body and its headers for the whole transfer.
struct Job {
  std::uint64_t id = 0;
  CurlHttpClient::JobSpec spec;
  std::string answer;
  bool overMax = false;
  Clock::time_point lastByte;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;

  // The easy handle goes first because it still refers to the header list. A job that was added to
  // the multi handle must be removed from it before it is destroyed.
  ~Job() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

}  // namespace

namespace {

// libcurl's write callback, run on the worker inside curl_multi_perform. Returning fewer bytes
// than were offered makes libcurl fail the transfer, so the cutting mode claims them all even when
// it keeps only some. With a limit of 1048576 and 1048000 bytes held, a block of 1000 either fails
// the job (1049000 is over) or adds 576 and still returns 1000.
std::size_t KeepAnswer(char* data, std::size_t size, std::size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  const std::size_t bytes = size * count;
  const auto& spec = job->spec;
  job->lastByte = Clock::now();
  const std::uint64_t have = job->answer.size();
  if (spec.failOverMax && have + bytes > spec.maxBytes) {
    job->overMax = true;
    return 0;  // libcurl stops the transfer with a write error
  }
  // The min keeps the unsigned subtraction from wrapping; a full answer leaves room 0 and later
  // blocks are swallowed.
  const std::uint64_t room = spec.maxBytes - std::min<std::uint64_t>(spec.maxBytes, have);
  job->answer.append(data, static_cast<std::size_t>(std::min<std::uint64_t>(bytes, room)));
  // Relaxed order is enough for a progress figure: the body itself reaches the main thread through
  // Deliver.
  if (spec.received) spec.received->store(job->answer.size(), std::memory_order_relaxed);
  return bytes;
}

void InitCurlOnce() {
  static std::once_flag once;
  // Never cleaned up: a detached worker may still be inside libcurl at exit.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlHttpClient::Pending {
  std::unordered_map<std::uint64_t, std::function<void(HttpResponse)>> finishers;
};

// Owned jointly by the client and the worker thread, so a worker left behind at a quit still has
// valid state. The mutex guards the queue, the counter, both flags and the life of the multi
// handle.
struct CurlHttpClient::WorkerState {
  std::mutex mutex;
  std::condition_variable stopped;
  CURLM* multi = nullptr;                   // cleaned up by whoever ends last, under the mutex
  std::vector<std::unique_ptr<Job>> incoming;
  std::uint64_t cancelGeneration = 0;        // a bump drops every active POST
  bool stop = false;
  bool finished = false;
  std::weak_ptr<Pending> pending;            // read on the main thread only

  // Hands one outcome to the main thread, unless the client is stopping.
  void Deliver(std::uint64_t id, HttpResponse response) {
    // The lock is held across the post: once the destructor has set stop under the same mutex, no
    // further outcome can be queued.
    std::lock_guard lock(mutex);
    if (stop) return;
    MainThread::Post([pending = pending, id, response = std::move(response)]() mutable {
      auto side = pending.lock();
      if (!side) return;
      auto it = side->finishers.find(id);
      if (it == side->finishers.end()) return;  // cancelled meanwhile
      // Taken out of the map before it runs, because a finisher may start another request or call
      // CancelAll, both of which change the map.
      auto finish = std::move(it->second);
      side->finishers.erase(it);
      finish(std::move(response));
    });
  }
};

namespace {

// Sets up the job's handle on the worker thread. On false the job is not in the multi handle, so
// the caller can simply let it be destroyed and report the failure.
bool Begin(Job& job, CURLM* multi) {
  job.easy = curl_easy_init();
  if (!job.easy) return false;
  CURL* e = job.easy;
  const auto& spec = job.spec;
  // No "Expect: 100-continue" round trip for longer bodies.
  if (spec.kind == JobKind::Form) {
    job.headers = curl_slist_append(job.headers, "Content-Type: application/x-www-form-urlencoded");
  } else if (spec.kind == JobKind::Json) {
    job.headers = curl_slist_append(job.headers, "Content-Type: application/json");
  }
  job.headers = curl_slist_append(job.headers, "Expect:");
  for (const std::string& header : spec.headers) job.headers = curl_slist_append(job.headers, header.c_str());
  curl_easy_setopt(e, CURLOPT_URL, spec.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // A redirect is not followed; a 302 comes back as an ordinary answer, which Outcome marks with
  // the error "HTTP status 302".
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Without this libcurl may use signals to time out name lookups, which does not work in a
  // program with several threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TCP_KEEPALIVE, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, spec.timeoutMs);
  if (spec.kind == JobKind::Download) {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    // Ends the transfer early when the server announces too large a size; KeepAnswer catches the
    // answers whose size was not announced.
    if (spec.failOverMax) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(spec.maxBytes));
  } else {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // libcurl does not copy this text, so it must stay untouched in the job until the transfer
    // ends. The explicit size lets the body hold zero bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, spec.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(spec.body.size()));
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headers);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, KeepAnswer);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
  // The stall clock starts here, so the time spent connecting counts as waiting for the first
  // byte.
  job.lastByte = Clock::now();
  return curl_multi_add_handle(multi, e) == CURLM_OK;
}

// A failed certificate check counts as Connection, like an unreachable host; codes not listed,
// such as a local write error, become Other.
HttpFailure FailureOf(CURLcode result) {
  switch (result) {
    case CURLE_OPERATION_TIMEDOUT:
      return HttpFailure::Timeout;
    case CURLE_FILESIZE_EXCEEDED:
      return HttpFailure::TooLarge;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
      return HttpFailure::Connection;
    default:
      return HttpFailure::Other;
  }
}

// Error texts are libcurl's generic ones: its error buffer would name the host.
HttpResponse Outcome(Job& job, CURLcode result) {
  HttpResponse response;
  // Tested before the general failure: a transfer stopped by KeepAnswer ends with a write error,
  // which FailureOf would report as Other.
  if (job.overMax || result == CURLE_FILESIZE_EXCEEDED) {
    response.error = std::string(HttpClient::kTooLargeError);
    response.failure = HttpFailure::TooLarge;
    return response;
  }
  if (result != CURLE_OK) {
    response.failure = FailureOf(result);
    response.error = job.spec.kind == JobKind::Download && result == CURLE_OPERATION_TIMEDOUT
                         ? std::string(HttpClient::kTooLongError)
                         : curl_easy_strerror(result);
    return response;
  }
  long status = 0;
  curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
  response.statusCode = status;
  if (status < 200 || status >= 300) response.error = fmt::format("HTTP status {}", status);
  // The body is kept for error statuses too, so the caller can read what the server said about a
  // 4xx or 5xx.
  response.body = std::move(job.answer);
  return response;
}

// Reports nothing for the dropped jobs, since CancelAll has already erased their finishers. Each
// handle leaves the multi handle before its job is destroyed.
void DropPosts(std::vector<std::unique_ptr<Job>>& active, CURLM* multi) {
  std::erase_if(active, [multi](std::unique_ptr<Job>& job) {
    if (job->spec.kind == JobKind::Download) return false;
    curl_multi_remove_handle(multi, job->easy);
    return true;
  });
}

void DropAll(std::vector<std::unique_ptr<Job>>& active, CURLM* multi) {
  for (auto& job : active) curl_multi_remove_handle(multi, job->easy);
  active.clear();
}

// The worker's loop: take orders under the lock, start and drive transfers without it, deliver
// what ended, then sleep until a socket, a deadline or a wake-up needs attention. The active jobs
// belong to this thread alone, so they need no lock.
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
      // Comparing counters folds several cancels since the last pass into one drop.
      cancel = state->cancelGeneration != generation;
      generation = state->cancelGeneration;
    }
    if (stop) {
      DropAll(active, multi);
      break;
    }
    // Must come before the fresh jobs are started. CancelAll already took older POSTs out of the
    // queue, so any in fresh were asked for after the cancel and must survive it.
    if (cancel) DropPosts(active, multi);
    for (auto& job : fresh) {
      if (Begin(*job, multi)) {
        active.push_back(std::move(job));
      } else {
        state->Deliver(job->id, {0, "the request could not be started", {}, HttpFailure::Other});
      }
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(active.begin(), active.end(), [&](const auto& j) { return j->easy == message->easy_handle; });
      if (it == active.end()) continue;
      // Copied now because the message is no longer valid once its handle is removed from the
      // multi handle.
      const CURLcode result = message->data.result;
      std::unique_ptr<Job> job = std::move(*it);
      active.erase(it);
      curl_multi_remove_handle(multi, job->easy);
      state->Deliver(job->id, Outcome(*job, result));
    }

    // Downloads waiting too long for a byte are ended here; the next such deadline sets
    // how long the worker may sleep.
    const auto now = Clock::now();
    long sleepMs = kIdlePollMs;
    std::erase_if(active, [&](std::unique_ptr<Job>& job) {
      if (job->spec.stallMs <= 0) return false;
      const auto deadline = job->lastByte + std::chrono::milliseconds(job->spec.stallMs);
      if (now >= deadline) {
        curl_multi_remove_handle(multi, job->easy);
        state->Deliver(job->id, {0, std::string(HttpClient::kStalledError), {}, HttpFailure::Timeout});
        return true;
      }
      // The cast rounds down, so one is added to wake after the deadline and not just before it:
      // 400.6 ms left gives 401.
      const long wait = long(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count()) + 1;
      sleepMs = std::min(sleepMs, wait);
      return false;
    });
    // Woken early by a new request, a cancel or the stop.
    curl_multi_poll(multi, nullptr, 0, std::max(1L, sleepMs), nullptr);
  }
  // Freed and nulled under the lock so that the main thread cannot wake a handle that is gone.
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

// Waits on the finished flag with a time limit, because a join has none and would hold up the
// quit. If no request ever started the thread, the multi handle is freed here instead.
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
  pending_->finishers.clear();
}

// Works in three places: the finishers go, so even outcomes already posted are ignored; queued
// POSTs go; and the raised counter tells the worker to drop the running ones.
void CurlHttpClient::CancelAll() {
  // Downloads are polled handles of their own and are not dropped here.
  std::erase_if(pending_->finishers, [this](const auto& entry) { return !downloads_.contains(entry.first); });
  std::lock_guard lock(worker_->mutex);
  std::erase_if(worker_->incoming, [](const auto& job) { return job->spec.kind != JobKind::Download; });
  ++worker_->cancelGeneration;
  if (worker_->multi && thread_.joinable()) curl_multi_wakeup(worker_->multi);
}

std::size_t CurlHttpClient::InFlight() const { return pending_->finishers.size(); }

void CurlHttpClient::Enqueue(JobSpec spec, std::function<void(HttpResponse)> finish) {
  if (!worker_->multi) {
    Log::Error("HTTP client could not start: libcurl gave no transfer handle");
    // Posted and not called directly, so the caller never gets its answer inside its own request.
    MainThread::Post([finish] { finish({0, "the HTTP client could not start", {}, HttpFailure::Other}); });
    return;
  }
  auto job = std::make_unique<Job>();
  job->id = nextId_++;
  job->spec = std::move(spec);
  if (job->spec.kind == JobKind::Download) {
    // Forgotten once finished, so CancelAll can tell the ids apart.
    downloads_.insert(job->id);
    // Capturing this is possible because the finisher lives in pending_, which the destructor
    // empties.
    finish = [this, id = job->id, finish = std::move(finish)](HttpResponse response) {
      downloads_.erase(id);
      finish(std::move(response));
    };
  }
  pending_->finishers.emplace(job->id, std::move(finish));
  {
    std::lock_guard lock(worker_->mutex);
    worker_->incoming.push_back(std::move(job));
    // The first request needs no wake-up: the thread starts below and finds the job already
    // queued.
    if (thread_.joinable()) curl_multi_wakeup(worker_->multi);
  }
  if (!thread_.joinable()) thread_ = std::thread(RunWorker, worker_);
}

// The finisher's share keeps the request alive until it ends or is cancelled. failOverMax stays
// false, so a long answer is cut and still succeeds.
void CurlHttpClient::StartPost(std::shared_ptr<HttpRequest> request, std::string url, std::string body,
                               double timeoutSeconds) {
  JobSpec spec;
  spec.kind = JobKind::Form;
  spec.url = std::move(url);
  spec.body = std::move(body);
  spec.timeoutMs = ToMilliseconds(timeoutSeconds);
  Enqueue(std::move(spec), [request](HttpResponse response) { request->Finish(std::move(response)); });
}

void CurlHttpClient::StartJsonPost(std::shared_ptr<HttpRequest> request, std::string url, std::string body,
                                   std::vector<std::string> headers, double timeoutSeconds) {
  JobSpec spec;
  spec.kind = JobKind::Json;
  spec.url = std::move(url);
  spec.body = std::move(body);
  spec.headers = std::move(headers);
  spec.timeoutMs = ToMilliseconds(timeoutSeconds);
  // A JSON text cut in the middle could not be parsed, so too long an answer is an error here.
  spec.failOverMax = true;
  Enqueue(std::move(spec), [request](HttpResponse response) { request->Finish(std::move(response)); });
}

void CurlHttpClient::StartDownload(std::shared_ptr<HttpDownload> download, std::string url, DownloadLimits limits) {
  JobSpec spec;
  spec.kind = JobKind::Download;
  spec.url = std::move(url);
  spec.timeoutMs = ToMilliseconds(limits.totalSeconds);
  // A stall limit of 0 becomes 1 ms and does not switch the check off; only the POST kinds, which
  // leave stallMs at 0, go without it.
  spec.stallMs = ToMilliseconds(limits.stallSeconds);
  spec.maxBytes = limits.maxBytes;
  spec.failOverMax = true;
  spec.received = download->ReceivedCounter();
  Enqueue(std::move(spec), [download](HttpResponse response) { download->Finish(std::move(response)); });
}

}  // namespace engine
