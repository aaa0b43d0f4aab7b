#include "server/BackendHttpServer.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <mutex>

#include "engine/net/BackendProtocol.h"

namespace server {

namespace bp = engine::backend;

namespace {

// Handler threads: enough for every keep-alive client of a busy local run to hold one.
constexpr std::size_t kHandlerThreads = 32;
constexpr std::size_t kKeepAliveRequests = 10'000;
// An idle kept-alive connection is closed after this long; a stop waits for idle ones that
// long at most (the client opens a new connection for its next call).
constexpr time_t kKeepAliveIdleSeconds = 2;

// What the request's handler learnt, for its log line (the logger runs on the same thread).
struct RequestNote {
  std::chrono::steady_clock::time_point start;
  std::string op;
  std::string account;
};
thread_local RequestNote note;

void Write(httplib::Response& res, const Reply& reply) {
  res.status = reply.status;
  res.set_content(reply.body, reply.contentType.c_str());
  note.op = reply.op;
  note.account = reply.account;
}

}  // namespace

bool IsLoopbackAddress(std::string_view host) {
  const std::string text(host);
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

BackendHttpServer::BackendHttpServer(BackendService& service, LogLine log)
    : service_(service), log_(std::move(log)), http_(std::make_unique<httplib::Server>()) {
  if (!log_) {
    log_ = [](const std::string& line) {
      static std::mutex mutex;
      std::lock_guard lock(mutex);
      std::fprintf(stderr, "%s\n", line.c_str());
      std::fflush(stderr);
    };
  }
  httplib::Server& http = *http_;
  http.new_task_queue = [] { return new httplib::ThreadPool(kHandlerThreads); };
  // Answers go out at once: they are small, and Nagle would hold each for the peer's ACK.
  http.set_tcp_nodelay(true);
  http.set_payload_max_length(bp::kMaxBodyBytes);
  http.set_read_timeout(bp::kServerReadTimeoutSeconds, 0);
  http.set_write_timeout(bp::kServerWriteTimeoutSeconds, 0);
  http.set_keep_alive_max_count(kKeepAliveRequests);
  http.set_keep_alive_timeout(kKeepAliveIdleSeconds);
  // The library listens with a queue of 5 connections waiting to be accepted: a burst of
  // players connecting at once would overflow it. The listening socket is kept so Bind can
  // give it the system's longest queue.
  http.set_socket_options([this](int socket) {
    int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    listenSocket_ = socket;
  });

  http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    note = RequestNote{std::chrono::steady_clock::now(), "unknown", ""};
    return httplib::Server::HandlerResponse::Unhandled;
  });
  auto call = [this](const httplib::Request& req, httplib::Response& res) {
    Write(res, service_.Call(req.path, req.get_header_value(std::string(bp::kAuthorizationHeader).c_str()), req.body));
  };
  http.Post("/Platform/Authenticate", call);
  http.Post(R"(/Client/.*)", call);
  http.Get(R"(/Content/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
    Write(res, service_.Content(req.matches[1].str(), req.get_param_value("e"), req.get_param_value("s")));
  });
  // Whatever no route took (or the library refused, such as an over-long body) still gets
  // a JSON error.
  http.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    bp::Error error = bp::Error::InvalidParams;
    if (res.status == 413) error = bp::Error::RequestTooLarge;
    else if (res.status == 404 || res.status == 405) error = bp::Error::UnknownOperation;
    else if (res.status >= 500) error = bp::Error::ServiceUnavailable;
    const int status = res.status;
    Reply reply = BackendService::ErrorReply(error, status == 413 ? "The request is too large" : "The request was refused");
    res.set_content(reply.body, "application/json");
    res.status = status;
    return httplib::Server::HandlerResponse::Handled;
  }));
  http.set_logger([this](const httplib::Request&, const httplib::Response& res) {
    const double ms =
        note.start.time_since_epoch().count() == 0
            ? 0.0
            : std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - note.start).count();
    char text[160];
    std::snprintf(text, sizeof text, "request op=%s status=%d ms=%.1f account=%s", note.op.c_str(), res.status, ms,
                  note.account.empty() ? "-" : note.account.c_str());
    log_(text);
    note = RequestNote{};
  });
}

BackendHttpServer::~BackendHttpServer() = default;

int BackendHttpServer::Bind(const std::string& host, int port, std::string& error) {
  if (!IsLoopbackAddress(host)) {
    error = "only loopback addresses (127.0.0.0/8, ::1) may be served: " + host;
    return -1;
  }
  if (port < 0 || port > 65535) {
    error = "the port must be 0 to 65535";
    return -1;
  }
  int bound = -1;
  if (port == 0) bound = http_->bind_to_any_port(host);
  else bound = http_->bind_to_port(host, port) ? port : -1;
  if (bound <= 0) {
    error = "could not listen on " + host + ":" + std::to_string(port);
    return -1;
  }
  if (listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
  const bool v6 = host.find(':') != std::string::npos;
  baseUrl_ = "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(bound);
  service_.SetBaseUrl(baseUrl_);
  return bound;
}

bool BackendHttpServer::Listen() { return http_->listen_after_bind(); }

void BackendHttpServer::Stop() { http_->stop(); }

bool BackendHttpServer::IsListening() const { return http_->is_running(); }

}  // namespace server
