#pragma once
// The back end's HTTP front on a loopback address: plain HTTP, a 1-MiB body cap, 10-s read
// and write time-outs, keep-alive, and one log line per request (operation, status,
// milliseconds, player identifier; never a body, ticket, code or address).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/BackendService.h"

namespace httplib {
class Server;
}

namespace server {

// 127.0.0.0/8 or ::1, as numbers.
bool IsLoopbackAddress(std::string_view host);

class BackendHttpServer {
 public:
  using LogLine = std::function<void(const std::string&)>;

  // `log` receives each request's line; stderr when empty.
  BackendHttpServer(BackendService& service, LogLine log = {});
  ~BackendHttpServer();

  // Binds `host` (loopback only) at `port` (0: a free one) and returns the port, or -1
  // with `error` set.
  int Bind(const std::string& host, int port, std::string& error);
  // "http://HOST:PORT" once bound.
  const std::string& BaseUrl() const { return baseUrl_; }
  // Serves until Stop; returns false when serving failed.
  bool Listen();
  // From any thread; Listen returns soon after. Lost when asked before Listen runs.
  void Stop();
  // Whether Listen's loop runs (from any thread).
  bool IsListening() const;

 private:
  BackendService& service_;
  LogLine log_;
  std::unique_ptr<httplib::Server> http_;
  int listenSocket_ = -1;
  std::string baseUrl_;
};

}  // namespace server
