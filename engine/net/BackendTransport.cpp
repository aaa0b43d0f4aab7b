/*
 * Turns back-end operations into JSON POST requests and hands the results to completions. A call
 * is recorded in calls_ under a fresh id, sent through the virtual Send, and ended by Complete,
 * which takes the record out and runs the completion; calls refused locally reach Complete too,
 * through MainThread::Post. A successful login leaves its session ticket in ticket_, and later
 * calls carry a copy of it. Configure has to accept a base address, and a login has to succeed,
 * before ticketed calls can go out. HttpBackendTransport supplies the HTTP side, with Interpret
 * mapping responses to data or a named error.
 */
#include "engine/net/BackendTransport.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Text.h"
#include "engine/net/CurlHttpClient.h"

namespace engine {

namespace {

using backend::Error;
using backend::Operation;

// A function-local static is built on first use, so the lock also works for callers that run
// during static initialisation.
std::mutex& CurrentMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<BackendTransport>& Installed() {
  static std::shared_ptr<BackendTransport> transport;
  return transport;
}

// Narrower than backend::IsLogin: Authenticate needs no ticket either, but it yields an auth code,
// so Complete must not expect a session in its answer.
bool IsSessionLogin(Operation op) {
  return op == Operation::LoginWithCustomID || op == Operation::LoginWithPlatformAccount;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Four decimal parts of 0..255, the first exactly "127".
bool IsLoopbackIpv4(std::string_view host) {
  int parts = 0;
  while (true) {
    const std::size_t dot = host.find('.');
    const std::string_view part = host.substr(0, dot);
    // At most three digits keeps `value` within 999, so it can't overflow. The empty check also
    // refuses doubled or trailing dots, as in "127.0.0.1.", whose fifth part is empty.
    if (part.empty() || part.size() > 3) return false;
    int value = 0;
    for (char c : part) {
      if (!IsDigit(c)) return false;
      value = value * 10 + (c - '0');
    }
    if (value > 255 || (parts == 0 && part != "127")) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    host.remove_prefix(dot + 1);
  }
  return parts == 4;
}

}  // namespace

BackendResult BackendResult::Data(Json data) {
  BackendResult result;
  result.data = std::move(data);
  return result;
}

// Name and status come from the protocol's tables, so Timeout and ConnectionError start with
// status 0; Interpret overwrites that where an HTTP status did arrive.
BackendResult BackendResult::Failure(Error error, std::string message) {
  BackendResult result;
  result.error = BackendError{std::string(backend::ErrorName(error)), std::move(message), Json::object(),
                              backend::ErrorStatus(error)};
  return result;
}

BackendTransport::BackendTransport() = default;
BackendTransport::~BackendTransport() = default;

// A refused address also clears the earlier one, while the title is stored either way. Trailing
// slashes go because OperationPath starts with one: a base ending in "/api//" is kept as "/api"
// and gives "/api/Client/GetUserData".
bool BackendTransport::Configure(std::string_view baseUrl, std::string_view titleId) {
  titleId_ = std::string(titleId);
  if (!IsAllowedBaseUrl(baseUrl)) {
    baseUrl_.clear();
    Log::Warning("Back end address refused: http only to a loopback host, otherwise https");
    return false;
  }
  while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.remove_suffix(1);
  baseUrl_ = std::string(baseUrl);
  return true;
}

void BackendTransport::Call(Operation op, Json body, Completion completion) {
  // Ids aren't reused, so a late answer to a dropped call can't be taken for the answer to a newer
  // one.
  const std::uint64_t id = nextId_++;
  const bool login = backend::IsLogin(op);
  // Recorded before the checks below, so that a refusal finds its completion in Complete as well.
  // The ticket is copied now because ticket_ may have changed by the time the answer comes.
  calls_.emplace(id, Pending{op, login ? std::string() : ticket_, std::move(completion)});
  if (!IsConfigured()) {
    Refuse(id, BackendResult::Failure(Error::ConnectionError, "no back end is configured"));
    return;
  }
  if (!login && ticket_.empty()) {
    Refuse(id, BackendResult::Failure(Error::NotAuthenticated, "not logged in"));
    return;
  }
  if (!body.is_object()) body = Json::object();
  if (IsSessionLogin(op) && !body.contains("TitleId")) body["TitleId"] = titleId_;
  Outgoing request;
  request.id = id;
  request.op = op;
  request.url = baseUrl_ + std::string(backend::OperationPath(op));
  request.body = ToJsonText(body);
  request.ticket = calls_.at(id).ticket;
  // Measured in bytes on the serialised text: exactly 1,048,576 still passes.
  if (request.body.size() > backend::kMaxBodyBytes) {
    Refuse(id, BackendResult::Failure(Error::RequestTooLarge, "the request is too large"));
    return;
  }
  request.json = std::move(body);
  Send(std::move(request));
}

void BackendTransport::Refuse(std::uint64_t id, BackendResult result) {
  // The weak hold on alive_ is tested before `this` is used, so the task does nothing once the
  // transport is gone. `mutable` lets the captured result be moved out instead of copied.
  MainThread::Post([weak = std::weak_ptr<int>(alive_), this, id, result = std::move(result)]() mutable {
    if (weak.lock()) Complete(id, std::move(result));
  });
}

// Works on calls_ and the session without a lock, so it has to run on the thread that makes the
// calls.
void BackendTransport::Complete(std::uint64_t id, BackendResult result) {
  auto it = calls_.find(id);
  if (it == calls_.end()) return;  // cancelled
  // Moved out and erased before the completion runs, which may itself make calls or abandon them
  // and so change calls_.
  Pending call = std::move(it->second);
  calls_.erase(it);
  const std::string_view name = backend::OperationName(call.op);
  if (result.Succeeded()) {
    if (IsSessionLogin(call.op)) {
      // The ticket stays here; the caller gets the rest of the answer.
      if (result.data.is_object() && result.data.contains("SessionTicket") &&
          result.data["SessionTicket"].is_string() && !result.data["SessionTicket"].get<std::string>().empty()) {
        ticket_ = result.data["SessionTicket"].get<std::string>();
        result.data.erase("SessionTicket");
        // One branch is an element and the other a temporary, so the conditional yields a copy,
        // which the const reference keeps alive.
        const Json& player = result.data.contains("PlayFabId") ? result.data["PlayFabId"] : Json();
        playFabId_ = player.is_string() ? player.get<std::string>() : std::string();
      } else {
        Log::Warningf("Back end {} answered without a session ticket", name);
        result = BackendResult::Failure(Error::ConnectionError, "the login answer holds no session");
      }
    }
  } else {
    Log::Infof("Back end {} failed: {} (HTTP {})", name, result.error->name, result.error->httpStatus);
    // An old ticket turned down after a newer login must not end the newer session.
    if (result.error->Is(Error::NotAuthenticated) && !call.ticket.empty() && call.ticket == ticket_) {
      Logout();
    }
  }
  if (!call.completion) return;
  try {
    call.completion(result);
  } catch (...) {
    Log::CurrentException();
  }
}

// Calls under way aren't cancelled: they keep their own ticket copy, and a login still pending
// will open a new session when it succeeds.
void BackendTransport::Logout() {
  ticket_.clear();
  playFabId_.clear();
}

void BackendTransport::Abandon() {
  // Emptied first, so an answer reported while the transfers are being cancelled finds no entry
  // and runs no completion.
  calls_.clear();
  CancelTransfers();
}

BackendResult BackendTransport::Interpret(const HttpResponse& response) {
  // A transport failure outranks the status: a 200 whose body grew too large is still a
  // ConnectionError.
  if (response.statusCode == 0 || response.failure != HttpFailure::None) {
    if (response.failure == HttpFailure::Timeout) {
      return BackendResult::Failure(Error::Timeout, "no answer in time");
    }
    BackendResult result = BackendResult::Failure(
        Error::ConnectionError, response.failure == HttpFailure::TooLarge ? "the answer is too large" : response.error);
    return result;
  }
  const std::optional<Json> json = TryParseJson(response.body);
  if (response.statusCode == 200) {
    if (json && json->is_object() && json->contains("data") && (*json)["data"].is_object()) {
      return BackendResult::Data((*json)["data"]);
    }
    BackendResult result = BackendResult::Failure(Error::ConnectionError, "the answer could not be read");
    // Status 200 tells an unreadable answer from no connection, which leaves 0.
    result.error->httpStatus = 200;
    return result;
  }
  if (response.statusCode >= 400 && response.statusCode < 600) {
    BackendError error;
    error.httpStatus = response.statusCode;
    if (json && json->is_object()) {
      const Json& name = json->contains("error") ? (*json)["error"] : Json();
      const Json& message = json->contains("errorMessage") ? (*json)["errorMessage"] : Json();
      const Json& details = json->contains("errorDetails") ? (*json)["errorDetails"] : Json();
      // Each field is taken on its own, so one of the wrong type doesn't cost the others.
      if (name.is_string()) error.name = name.get<std::string>();
      if (message.is_string()) error.message = message.get<std::string>();
      if (details.is_object()) error.details = details;
    }
    if (error.name.empty()) {
      // No readable error: named after the status of the common errors.
      error.name = backend::ErrorName(Error::ServiceUnavailable);
      // The five statuses differ, so at most one matches: 404 gives UnknownOperation, while 500
      // matches none and stays ServiceUnavailable. A bare 401 becomes NotAuthenticated, which can
      // end the session in Complete.
      for (Error common : {Error::InvalidParams, Error::NotAuthenticated, Error::UnknownOperation,
                           Error::RequestTooLarge, Error::ServiceUnavailable}) {
        if (backend::ErrorStatus(common) == response.statusCode) error.name = backend::ErrorName(common);
      }
    }
    BackendResult result;
    result.error = std::move(error);
    return result;
  }
  BackendResult result = BackendResult::Failure(Error::ConnectionError, "unexpected HTTP status");
  result.error->httpStatus = response.statusCode;
  return result;
}

// Accepts scheme, host, optional port and plain path. User info, queries and fragments fail the
// character checks; a query or fragment would swallow the operation path appended later.
bool BackendTransport::IsAllowedBaseUrl(std::string_view url) {
  bool secure = false;
  if (StartsWithNoCase(url, "https://")) {
    secure = true;
    url.remove_prefix(8);
  } else if (StartsWithNoCase(url, "http://")) {
    url.remove_prefix(7);
  } else {
    return false;
  }
  const std::size_t slash = url.find('/');
  std::string_view authority = url.substr(0, slash);
  const std::string_view path = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
  // The path: unreserved characters, "/" and %-escapes only.
  for (std::size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (c == '%') {
      // Both digits must lie inside the path: "/%41" passes, "/%4" is refused.
      if (i + 2 >= path.size() || !IsHex(path[i + 1]) || !IsHex(path[i + 2])) return false;
      i += 2;
    } else if (!IsAlnum(c) && c != '/' && c != '-' && c != '.' && c != '_' && c != '~') {
      return false;
    }
  }
  std::string_view host;
  std::string_view port;
  // Brackets keep an IPv6 address's own colons apart from the port's: "[::1]:8080" gives host
  // "::1" and port "8080". Without them, the split at the first colon leaves an empty host, which
  // is refused.
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(1, close - 1);
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
      if (port.empty()) return false;
    }
    if (host.empty()) return false;
    for (char c : host) {
      if (!IsHex(c) && c != ':' && c != '.') return false;
    }
  } else {
    const std::size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    if (colon != std::string_view::npos) {
      port = authority.substr(colon + 1);
      if (port.empty()) return false;
    }
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (char c : host) {
      if (!IsAlnum(c) && c != '.' && c != '-') return false;
    }
  }
  if (!port.empty()) {
    // Five digits at most keeps the sum below 100,000, ahead of the range check.
    if (port.size() > 5) return false;
    int value = 0;
    for (char c : port) {
      if (!IsDigit(c)) return false;
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return false;
  }
  if (secure) return true;
  // Plain http is unencrypted, and calls carry passwords and tickets, so it may only reach this
  // machine. The whole host is compared, so a longer name that merely starts with "localhost"
  // fails.
  return EqualsNoCase(host, "localhost") || host == "::1" || IsLoopbackIpv4(host);
}

// The lock covers the creation, so two threads can't each build a default transport. It doesn't
// cover use of the returned reference, which stays valid only while something still owns that
// transport.
BackendTransport& BackendTransport::Current() {
  std::lock_guard lock(CurrentMutex());
  if (!Installed()) Installed() = std::make_shared<HttpBackendTransport>();
  return *Installed();
}

// Passing null makes the next Current build a fresh default transport.
void BackendTransport::SetCurrent(std::shared_ptr<BackendTransport> transport) {
  std::lock_guard lock(CurrentMutex());
  Installed() = std::move(transport);
}

HttpBackendTransport::HttpBackendTransport() : HttpBackendTransport(Options{}) {}

HttpBackendTransport::HttpBackendTransport(Options options) : options_(std::move(options)) {
  if (!options_.http) options_.http = std::make_shared<CurlHttpClient>();
}

HttpBackendTransport::~HttpBackendTransport() {
  // Has to happen here, not in the base destructor, where the virtual CancelTransfers would no
  // longer reach this class and options_ would be gone.
  Abandon();
  // The client goes with the transport; an outside one may answer later, to nobody.
  options_.http.reset();
}

void HttpBackendTransport::Send(Outgoing request) {
  std::vector<std::string> headers;
  // Only logins arrive without a ticket, and they go out without the header.
  if (!request.ticket.empty()) {
    headers.push_back(std::string(backend::kAuthorizationHeader) + ": " + request.ticket);
  }
  const std::uint64_t id = request.id;
  options_.http->PostJson(
      request.url, std::move(request.body), std::move(headers),
      [weak = std::weak_ptr<int>(alive_), this, id](const HttpResponse& response) {
        if (weak.lock()) Complete(id, Interpret(response));
      },
      options_.timeoutSeconds);
}

void HttpBackendTransport::CancelTransfers() { options_.http->CancelAll(); }

}  // namespace engine
