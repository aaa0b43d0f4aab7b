#pragma once
// An HTTP client for tests: every allowed request is kept, in order, and stays pending until
// the test answers it. Refused addresses never reach it (the base refuses them).
//
// Downloads are fed by the test (bytes, then the end) and keep their limits on the engine's
// unscaled clock (Time::UnscaledTime): a frame's catch-ups (MainThread::RunCatchUps) end one
// that went too long without a byte or in all, and a feed past the byte limit ends it at once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

class RecordingHttpClient : public HttpClient {
 public:
  struct Post {
    std::string url;
    std::string body;  // as it would go out, form-encoded (or the JSON text)
    double timeoutSeconds = 0.0;
    std::shared_ptr<HttpRequest> request;
    bool cancelled = false;
    std::vector<std::string> headers = {};  // JSON posts only
    bool json = false;
  };
  struct DownloadRecord {
    std::string url;
    DownloadLimits limits;
    std::shared_ptr<HttpDownload> handle;
    double startedAt = 0.0;   // unscaled seconds
    double lastByteAt = 0.0;
    std::string body;         // fed so far
    bool ended = false;       // finished, or its end is posted
  };

  RecordingHttpClient();
  ~RecordingHttpClient() override;

  // Finishes post `index` as if the server had answered; nothing for a cancelled one.
  void Respond(std::size_t index, HttpResponse response = {200, {}, {}});
  void CancelAll() override;

  // Download `index` receives `bytes`; past its byte limit it fails (at the next drain).
  void Feed(std::size_t index, std::string_view bytes);
  // Ends download `index`: with `status` 2xx it succeeds with what was fed.
  void EndDownload(std::size_t index, long status = 200);
  // Fails download `index` with a response of the test's choosing.
  void FailDownload(std::size_t index, HttpResponse response);
  // Ends the downloads that broke a time limit by `unscaledNow` (also run as a catch-up).
  void CheckDownloads(double unscaledNow);

  // The fields of a form-encoded body, unescaped, in order.
  static Form DecodeForm(std::string_view body);

  std::vector<Post> posts;
  std::vector<DownloadRecord> downloads;
  int cancelCalls = 0;

 protected:
  void StartPost(std::shared_ptr<HttpRequest> request, std::string url, std::string body,
                 double timeoutSeconds) override;
  void StartJsonPost(std::shared_ptr<HttpRequest> request, std::string url, std::string body,
                     std::vector<std::string> headers, double timeoutSeconds) override;
  void StartDownload(std::shared_ptr<HttpDownload> download, std::string url, DownloadLimits limits) override;

 private:
  void End(DownloadRecord& download, HttpResponse response);
  std::uint64_t catchUp_ = 0;
};

}  // namespace engine
