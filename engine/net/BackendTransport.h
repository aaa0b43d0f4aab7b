#pragma once
// The game's client of its back end: one JSON call per operation, each ending on the main
// thread in exactly one completion (the answer's data or an error), never inside the call
// that asked. The session ticket of the last login is kept here and sent with every call
// but the three logins; no caller sees it and nothing logs it. A call that the back end
// answers NotAuthenticated (with the ticket still in use) logs the client out.
//
// Abandon (and destroying the transport) cancels every call in flight: none of their
// completions runs, including answers already queued for the main thread.
//
// Implementations: HttpBackendTransport (libcurl on a worker thread of its own), and for
// tests and the runner FakeBackendTransport and StallBackendTransport (FakeBackendTransport.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Json.h"
#include "engine/net/BackendProtocol.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class HttpClient;

struct BackendError {
  std::string name;  // a backend::ErrorName, or whatever name the server sent
  std::string message;
  Json details = Json::object();  // {FIELD: [TEXT]} when a field is to blame
  long httpStatus = 0;            // 0 when no answer came

  bool Is(backend::Error error) const { return name == backend::ErrorName(error); }
};

struct BackendResult {
  Json data = Json::object();
  std::optional<BackendError> error;

  bool Succeeded() const { return !error.has_value(); }
  static BackendResult Data(Json data);
  // An error with the status the server answers it with (0 for the client's own).
  static BackendResult Failure(backend::Error error, std::string message = {});
};

class BackendTransport {
 public:
  using Completion = std::function<void(const BackendResult&)>;

  static constexpr double kDefaultTimeoutSeconds = backend::kRequestTimeoutMs / 1000.0;

  BackendTransport();
  virtual ~BackendTransport();
  BackendTransport(const BackendTransport&) = delete;
  BackendTransport& operator=(const BackendTransport&) = delete;

  // Where the calls go and the title id the logins carry. A refused address (see
  // IsAllowedBaseUrl) leaves the transport unconfigured and returns false; every call then
  // fails with ConnectionError. A trailing "/" of the address is dropped.
  bool Configure(std::string_view baseUrl, std::string_view titleId = backend::kTitleId);
  bool IsConfigured() const { return !baseUrl_.empty(); }
  const std::string& BaseUrl() const { return baseUrl_; }
  const std::string& TitleId() const { return titleId_; }

  // Sends `op` with the JSON object `body`. The two session logins get the configured
  // TitleId when the body has none. Refused at once (answered at the next drain): a body
  // over the size limit (RequestTooLarge), a call needing a ticket while logged out
  // (NotAuthenticated), any call while unconfigured (ConnectionError).
  void Call(backend::Operation op, Json body, Completion completion);

  // True from a successful session login until Logout or a NotAuthenticated answer to the
  // ticket in use; a later login replaces the session, a failed one leaves it.
  bool IsLoggedIn() const { return !ticket_.empty(); }
  // The player id the last successful session login returned; empty when logged out.
  const std::string& PlayFabId() const { return playFabId_; }
  // Forgets the ticket; calls in flight still complete.
  void Logout();
  // Cancels every call in flight; their completions never run.
  void Abandon();
  // Calls started and not yet completed or cancelled.
  std::size_t InFlight() const { return calls_.size(); }

  // http only to a loopback host (127.x.x.x, localhost, [::1]), https to any host, with an
  // optional port and a plain path; no user part, query, fragment, blank or non-ASCII
  // character. Everything else is refused.
  static bool IsAllowedBaseUrl(std::string_view url);

  // The meaning of an HTTP outcome: the data of a 200 answer, the error of a 4xx or 5xx
  // answer, Timeout or ConnectionError when no usable answer came.
  static BackendResult Interpret(const HttpResponse& response);

  // The transport the game uses: an unconfigured HTTP transport (offline) until a front
  // end or a test installs another. Null restores it.
  static BackendTransport& Current();
  static void SetCurrent(std::shared_ptr<BackendTransport> transport);

 protected:
  struct Outgoing {
    std::uint64_t id = 0;
    backend::Operation op{};
    std::string url;      // base address and the operation's path
    std::string body;     // the JSON text
    std::string ticket;   // empty for the logins
    Json json;            // the body as sent, for fakes that look at it
  };
  // Starts one call; its outcome comes back through Complete on the main thread.
  virtual void Send(Outgoing request) = 0;
  // Stops every transfer started; nothing of them may reach Complete afterwards (Complete
  // ignores unknown ids anyway).
  virtual void CancelTransfers() = 0;
  // Main thread: the outcome of call `id`; ignored when the call was cancelled.
  void Complete(std::uint64_t id, BackendResult result);

  // Shared with queued work, which holds it weakly: gone once the transport is.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

 private:
  struct Pending {
    backend::Operation op{};
    std::string ticket;
    Completion completion;
  };
  // Completes a call at the next drain without sending it.
  void Refuse(std::uint64_t id, BackendResult result);

  std::string baseUrl_;
  std::string titleId_ = std::string(backend::kTitleId);
  std::string ticket_;
  std::string playFabId_;
  std::unordered_map<std::uint64_t, Pending> calls_;
  std::uint64_t nextId_ = 1;
};

// The desktop transport: JSON POSTs through an HTTP client of its own (libcurl on one
// worker thread unless a test hands in another), each limited to the time-out.
class HttpBackendTransport : public BackendTransport {
 public:
  struct Options {
    double timeoutSeconds = kDefaultTimeoutSeconds;
    std::shared_ptr<HttpClient> http;  // null: a CurlHttpClient of its own
  };
  HttpBackendTransport();
  explicit HttpBackendTransport(Options options);
  ~HttpBackendTransport() override;

 protected:
  void Send(Outgoing request) override;
  void CancelTransfers() override;

 private:
  Options options_;
};

}  // namespace engine
