/*
 * Turns each started transfer into a record that the test drives by its index in posts or
 * downloads. A post finishes inside Respond itself, while every end of a download passes through
 * End, which queues the outcome for the main thread. The ended flag is shared by feeding, ending
 * and the time checks, so the first end wins.
 */
#include "engine/net/RecordingHttpClient.h"

#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/UrlEscape.h"

namespace engine {

namespace {
// Frame times are sums of float steps: a limit reached "now" must not slip a frame.
constexpr double kDueEpsilon = 1e-6;
}  // namespace

RecordingHttpClient::RecordingHttpClient() {
  catchUp_ = MainThread::AddCatchUp([this](double now) { CheckDownloads(now); });
}

// The catch-up holds a bare `this`, so it must be gone before the object is.
RecordingHttpClient::~RecordingHttpClient() { MainThread::RemoveCatchUp(catchUp_); }

void RecordingHttpClient::StartJsonPost(std::shared_ptr<HttpRequest> request, std::string url, std::string body,
                                        std::vector<std::string> headers, double timeoutSeconds) {
  posts.push_back({std::move(url), std::move(body), timeoutSeconds, std::move(request), false, std::move(headers), true});
}

void RecordingHttpClient::StartDownload(std::shared_ptr<HttpDownload> download, std::string url,
                                        DownloadLimits limits) {
  // Both stamps start at now, so the stall limit also covers the wait for the first byte.
  const double now = Time::UnscaledTime();
  downloads.push_back({std::move(url), limits, std::move(download), now, now, {}, false});
}

// The flag is set when the outcome is queued, not when it is delivered: a feed or time check in
// between finds the download already closed.
void RecordingHttpClient::End(DownloadRecord& download, HttpResponse response) {
  if (download.ended) return;
  download.ended = true;
  // Like a real transfer, the outcome reaches the handle at the next drain.
  MainThread::Post([handle = download.handle, response = std::move(response)]() mutable {
    handle->Finish(std::move(response));
  });
}

void RecordingHttpClient::Feed(std::size_t index, std::string_view bytes) {
  DownloadRecord& download = downloads.at(index);
  if (download.ended) return;
  // Reaching the limit exactly is allowed: with maxBytes 10 and 6 bytes held, 4 more fit and 5
  // more end the download without being added.
  if (download.body.size() + bytes.size() > download.limits.maxBytes) {
    End(download, {0, std::string(kTooLargeError), {}, HttpFailure::TooLarge});
    return;
  }
  download.body.append(bytes);
  download.lastByteAt = Time::UnscaledTime();
  download.handle->ReceivedCounter()->store(download.body.size());
}

void RecordingHttpClient::EndDownload(std::size_t index, long status) {
  DownloadRecord& download = downloads.at(index);
  HttpResponse response{status, {}, download.body};
  // A 404 gives the error "HTTP status 404" and no body, but failure stays None because an answer
  // did come.
  if (status < 200 || status >= 300) {
    response.error = "HTTP status " + std::to_string(status);
    response.body.clear();
  }
  End(download, std::move(response));
}

void RecordingHttpClient::FailDownload(std::size_t index, HttpResponse response) {
  End(downloads.at(index), std::move(response));
}

void RecordingHttpClient::CheckDownloads(double unscaledNow) {
  for (DownloadRecord& download : downloads) {
    if (download.ended) continue;
    // The total limit is tested first and wins when both are due. With limits of 10 and 20 seconds
    // and a start at 0, a last byte at 5 stalls at 15, while one at 12 runs into the total at 20.
    if (unscaledNow + kDueEpsilon >= download.startedAt + download.limits.totalSeconds) {
      End(download, {0, std::string(kTooLongError), {}, HttpFailure::Timeout});
    } else if (unscaledNow + kDueEpsilon >= download.lastByteAt + download.limits.stallSeconds) {
      End(download, {0, std::string(kStalledError), {}, HttpFailure::Timeout});
    }
  }
}

void RecordingHttpClient::StartPost(std::shared_ptr<HttpRequest> request, std::string url, std::string body,
                                    double timeoutSeconds) {
  posts.push_back({std::move(url), std::move(body), timeoutSeconds, std::move(request), false});
}

void RecordingHttpClient::Respond(std::size_t index, HttpResponse response) {
  Post& post = posts.at(index);
  if (post.cancelled) return;
  // The completion runs inside this call and may start another post, which can move the vector's
  // storage, so `post` must not be used afterwards.
  post.request->Finish(std::move(response));
}

void RecordingHttpClient::CancelAll() {
  ++cancelCalls;
  for (Post& post : posts) {
    if (!post.request->IsDone()) post.cancelled = true;
  }
}

// Splits before unescaping, so an escaped '&' or '=' stays inside its value. Only the first '='
// separates: "k=a=b" gives k with "a=b". A name without '=' gets an empty value, and a trailing
// '&' adds no field.
HttpClient::Form RecordingHttpClient::DecodeForm(std::string_view body) {
  Form form;
  while (!body.empty()) {
    const std::size_t amp = body.find('&');
    const std::string_view pair = body.substr(0, amp);
    const std::size_t eq = pair.find('=');
    if (eq == std::string_view::npos) {
      form.emplace_back(UrlFormUnescape(pair), std::string());
    } else {
      form.emplace_back(UrlFormUnescape(pair.substr(0, eq)), UrlFormUnescape(pair.substr(eq + 1)));
    }
    if (amp == std::string_view::npos) break;
    body.remove_prefix(amp + 1);
  }
  return form;
}

}  // namespace engine
