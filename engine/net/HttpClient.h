#pragma once
// HTTP for the game's outside services. A request is started from the main thread and never
// waited for: the transfer runs elsewhere, and its outcome reaches the request (and its
// completion) on the main thread, at a frame's start (MainThread). A quit drops what is
// still in flight.
//
// Only http and https addresses are used; anything else is refused. Addresses may carry
// keys or account names, so no client ever logs one, nor puts one into an error text.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

// When a GET download gives up: no byte for `stallSeconds` (from the start or since the
// last byte), `totalSeconds` in all, or a body longer than `maxBytes`.
struct HttpDownloadLimits {
  double stallSeconds = 10.0;
  double totalSeconds = 20.0;
  std::uint64_t maxBytes = std::uint64_t(16) << 20;
};

class HttpClient {
 public:
  // Fields of a form, in the order they are sent.
  using Form = std::vector<std::pair<std::string, std::string>>;

  static constexpr double kDefaultTimeoutSeconds = 10.0;

  using DownloadLimits = HttpDownloadLimits;
  // The error texts of a download that gave up.
  static constexpr std::string_view kStalledError = "no data came in time";
  static constexpr std::string_view kTooLongError = "the transfer took too long";
  static constexpr std::string_view kTooLargeError = "the answer is too large";
  // The error text of a refused address.
  static constexpr std::string_view kRefusedError = "address refused: only http and https are used";

  virtual ~HttpClient() = default;

  // Starts a form-encoded POST (application/x-www-form-urlencoded) and returns at once.
  // The request finishes on the main thread after the answer, a failure or the time-out;
  // a refused address finishes it at the next drain, with kRefusedError and a log line
  // that names no address. Main thread only.
  std::shared_ptr<HttpRequest> PostForm(std::string_view url, const Form& form,
                                        HttpRequest::Completion completion = {},
                                        double timeoutSeconds = kDefaultTimeoutSeconds);

  // Starts a POST of a JSON text with extra header lines ("Name: value"; one holding a
  // line break or another control character is refused, as is a refused address) and
  // returns at once. Finishes like PostForm. A client without it refuses the request.
  std::shared_ptr<HttpRequest> PostJson(std::string_view url, std::string body, std::vector<std::string> headers,
                                        HttpRequest::Completion completion = {},
                                        double timeoutSeconds = kDefaultTimeoutSeconds);

  // Starts a GET download and returns its handle at once; the caller polls it. A refused
  // address fails it at the next drain. Not among the requests CancelAll drops; dropping
  // every handle does not stop the transfer either, its outcome is let go.
  std::shared_ptr<HttpDownload> Download(std::string_view url, DownloadLimits limits = {});

  // Drops every request in flight: they never finish and their completions never run.
  // Downloads are left to run (each caller polls its own).
  virtual void CancelAll() = 0;

  // "http://" or "https://" (any letter case) followed by a host, with no blanks or
  // control characters anywhere.
  static bool IsAllowedUrl(std::string_view url);
  // "a=1&b=x+y": each name and value form-escaped, joined in order.
  static std::string EncodeForm(const Form& form);

  // The client the game uses: libcurl unless a test installed another. Null restores it.
  static HttpClient& Current();
  static void SetCurrent(std::shared_ptr<HttpClient> client);

 protected:
  // An allowed address: start the transfer and finish `request` on the main thread.
  virtual void StartPost(std::shared_ptr<HttpRequest> request, std::string url, std::string body,
                         double timeoutSeconds) = 0;
  // An allowed address and headers. By default refused (the client cannot send JSON).
  virtual void StartJsonPost(std::shared_ptr<HttpRequest> request, std::string url, std::string body,
                             std::vector<std::string> headers, double timeoutSeconds);
  // An allowed address. By default refused (the client cannot download).
  virtual void StartDownload(std::shared_ptr<HttpDownload> download, std::string url, DownloadLimits limits);
};

}  // namespace engine
