#pragma once
// A tiny HTTP listener on 127.0.0.1 (a free port) for tests of the HTTP clients. Each
// connection gets its own thread, reads one request and plays the script the handler
// returns for it: pieces of answer text (each after its pause), then either a close or a
// silent hold until the client hangs up or the listener stops. Every loop polls a stop flag
// and ends with the listener.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace loopback {

struct Request {
  std::string method;
  std::string path;
  std::string head;  // the request line and header lines as they came
  std::string body;

  // The value of header `name` (exact case), or "" when absent.
  std::string Header(const std::string& name) const {
    const std::string key = "\r\n" + name + ": ";
    const std::size_t at = head.find(key);
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size();
    return head.substr(start, head.find("\r\n", start) - start);
  }
  bool HasHeader(const std::string& name) const { return head.find("\r\n" + name + ":") != std::string::npos; }
};

struct Piece {
  std::string text;
  int pauseMs = 0;  // before the text is sent
};

struct Script {
  std::vector<Piece> pieces;
  bool holdAfter = false;  // else the connection is closed after the pieces

  // A whole answer with a Content-Length, closing the connection.
  static Script Answer(int status, const std::string& body, const std::string& type = "application/json") {
    return {{{Head(status, type, "Content-Length: " + std::to_string(body.size())) + body, 0}}, false};
  }
  // Nothing at all, the connection held open.
  static Script Silence() { return {{}, true}; }
  // The connection closed without a word.
  static Script Hangup() { return {{}, false}; }
  static std::string Head(int status, const std::string& type, const std::string& length) {
    return "HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Type: " + type + "\r\n" + length +
           "\r\nConnection: close\r\n\r\n";
  }
};

// A TCP socket bound to a free loopback port, listening when asked; -1 when that fails.
inline int LoopbackSocket(int& port, bool listens) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      (listens && ::listen(fd, 16) != 0)) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

class Listener {
 public:
  using Handler = std::function<Script(const Request&)>;

  explicit Listener(Handler handler) : handler_(std::move(handler)) {
    listen_ = LoopbackSocket(port_, true);
    if (listen_ >= 0) acceptor_ = std::thread([this] { Accept(); });
  }
  ~Listener() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    for (auto& t : connections_) t.join();
    if (listen_ >= 0) ::close(listen_);
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  bool Ok() const { return listen_ >= 0; }
  int Port() const { return port_; }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int Received() const { return received_; }
  std::vector<Request> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  bool WaitReadable(int fd, int maxMs = -1) {
    pollfd p{fd, POLLIN, 0};
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (!stop_) {
      if (::poll(&p, 1, 10) > 0) return true;
      if (maxMs >= 0 && std::chrono::steady_clock::now() > limit) return false;
    }
    return false;
  }
  void Accept() {
    while (WaitReadable(listen_)) {
      const int connection = ::accept(listen_, nullptr, nullptr);
      if (connection < 0) continue;
      connections_.emplace_back([this, connection] { Serve(connection); });
    }
  }
  void Serve(int connection) {
    std::string text;
    char buffer[4096];
    while (!Complete(text) && WaitReadable(connection)) {
      const ssize_t n = ::read(connection, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, std::size_t(n));
    }
    Request request;
    const std::size_t end = text.find("\r\n\r\n");
    request.head = text.substr(0, end == std::string::npos ? text.size() : end + 2);
    if (end != std::string::npos) request.body = text.substr(end + 4);
    const std::size_t space = request.head.find(' ');
    request.method = request.head.substr(0, space);
    if (space != std::string::npos) {
      request.path = request.head.substr(space + 1, request.head.find(' ', space + 1) - space - 1);
    }
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    ++received_;
    const Script script = handler_(request);
    for (const Piece& piece : script.pieces) {
      if (piece.pauseMs > 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(piece.pauseMs);
        while (!stop_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      if (stop_) break;
      if (::send(connection, piece.text.data(), piece.text.size(), MSG_NOSIGNAL) < 0) break;
    }
    if (script.holdAfter) {
      while (WaitReadable(connection)) {
        if (::read(connection, buffer, sizeof buffer) <= 0) break;
      }
    }
    ::close(connection);
  }
  // Headers read and as much body as Content-Length promises.
  static bool Complete(const std::string& text) {
    const std::size_t end = text.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    std::size_t length = 0;
    const std::size_t at = text.find("Content-Length: ");
    if (at != std::string::npos && at < end) length = std::stoul(text.substr(at + 16));
    return text.size() >= end + 4 + length;
  }

  Handler handler_;
  int listen_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // touched by the acceptor only, joined after it
  std::atomic<bool> stop_{false};
  std::atomic<int> received_{0};
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
};

}  // namespace loopback
