// The libcurl client against a small HTTP server on the loopback interface.

#include "engine/net/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace {

using engine::CurlHttpClient;
using engine::HttpClient;
using engine::HttpResponse;

// A TCP socket bound to a free loopback port, listening when asked; -1 when that fails.
int LoopbackSocket(int& port, bool listens) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 leaves the choice of a free port to the kernel, so no number is fixed in the tests;
  // getsockname below reads back what was chosen.
  address.sin_port = 0;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      (listens && ::listen(fd, 4) != 0)) {
    // A socket that was opened but could not be bound or put to listen is closed here, and `port`
    // keeps the value the caller gave it.
    if (fd >= 0) ::close(fd);
    return -1;
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}
int ListeningSocket(int& port) { return LoopbackSocket(port, true); }
int BoundSocket(int& port) { return LoopbackSocket(port, false); }

// Accepts connections one at a time, reads one request from each, and answers it with the
// given status, or keeps the connection open without a word when `answers` is false.
class LoopbackServer {
 public:
  // When no socket could be had, no thread starts and Ok() is false, which the tests assert before
  // they use the address. The listening descriptor is stored before the thread starts because Run
  // reads it.
  explicit LoopbackServer(int status, bool answers = true) : status_(status), answers_(answers) {
    listen_ = ListeningSocket(port_);
    if (listen_ >= 0) thread_ = std::thread([this] { Run(); });
  }
  // The order matters: the flag ends each wait in Run within about 10 ms, the join makes sure
  // nobody polls the socket any more, and only then is it closed.
  ~LoopbackServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listen_ >= 0) ::close(listen_);
  }
  bool Ok() const { return listen_ >= 0; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Port() const { return port_; }
  // Requests read so far.
  int Received() const { return received_; }
  std::string Request() const {
    std::lock_guard lock(mutex_);
    return request_;
  }

 private:
  bool WaitReadable(int fd) {
    pollfd p{fd, POLLIN, 0};
    while (!stop_) {
      // The wait is cut into 10 ms slices so that the stop flag is looked at between them. A
      // hang-up also counts as readable; the read or accept that follows then reports it.
      if (::poll(&p, 1, 10) > 0) return true;
    }
    return false;
  }
  void Run() {
    while (WaitReadable(listen_)) {
      const int connection = ::accept(listen_, nullptr, nullptr);
      if (connection < 0) continue;
      std::string text;
      char buffer[4096];
      while (!Complete(text) && WaitReadable(connection)) {
        const ssize_t n = ::read(connection, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, std::size_t(n));
      }
      {
        // The request is stored before the counter rises, so a test that has seen Received() reach
        // a number can already read that request through Request().
        std::lock_guard lock(mutex_);
        request_ = text;
      }
      ++received_;
      if (answers_) {
        const std::string answer = "HTTP/1.1 " + std::to_string(status_) +
                                   " Test\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        [[maybe_unused]] ssize_t written = ::write(connection, answer.data(), answer.size());
      } else {
        // Holds the connection until the test ends or the client hangs up.
        while (WaitReadable(connection)) {
          if (::read(connection, buffer, sizeof buffer) <= 0) break;
        }
      }
      ::close(connection);
    }
  }
  // Headers read and as much body as Content-Length promises.
  static bool Complete(const std::string& text) {
    // The request is whole once the blank line and the promised body are there. With the blank
    // line at offset 100 and a length of 5, that takes 100 + 4 + 5 = 109 bytes. Without the header
    // the length counts as 0; the name is matched in exactly this spelling, 16 characters with its
    // colon and space.
    const std::size_t end = text.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    std::size_t length = 0;
    const std::size_t at = text.find("Content-Length: ");
    if (at != std::string::npos && at < end) length = std::stoul(text.substr(at + 16));
    return text.size() >= end + 4 + length;
  }

  int status_;
  bool answers_;
  int listen_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> received_{0};
  mutable std::mutex mutex_;
  std::string request_;
};

class CurlHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // Work left in the queue by an earlier test runs here, not in the middle of this one.
    engine::MainThread::Drain();
  }
  void TearDown() override {
    // The client goes before the drain, so whatever it had queued by then runs in this test and
    // not in the next.
    client.reset();
    engine::MainThread::Drain();
    engine::Log::SetEcho(true);
  }
  // Runs the main thread's queue until `done`; the limit only keeps a broken client from
  // hanging the suite.
  static bool DrainUntil(const std::function<bool()>& done) {
    // The condition is tested before the first drain, so one that already holds returns at once.
    // Real time is used because the transfers run over real sockets.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      engine::MainThread::Drain();
    }
    return true;
  }

  std::unique_ptr<CurlHttpClient> client = std::make_unique<CurlHttpClient>();
};

// Follows one post from the call to the callback, then compares the bytes the server read with
// what the form should have produced.
TEST_F(CurlHttpClientTest, PostsTheFormAndFinishesOnTheMainThread) {
  LoopbackServer server(200);
  ASSERT_TRUE(server.Ok());
  // The long value makes a body big enough for libcurl to consider sending an Expect header, and
  // the trailing blank, ampersand and equals sign have to be escaped to survive.
  const HttpClient::Form form = {{"Action", "SendMessage"}, {"MessageBody", std::string(3000, 'x') + " &="}};
  std::thread::id finishedOn;
  auto request = client->PostForm(server.Url("/queue"), form,
                                  [&](const HttpResponse&) { finishedOn = std::this_thread::get_id(); });
  // This holds even if the server has answered by now, because nothing has drained the queue since
  // the post.
  EXPECT_FALSE(request->IsDone()) << "only a drain of the main thread's queue finishes it";
  EXPECT_EQ(client->InFlight(), 1u);
  ASSERT_TRUE(DrainUntil([&] { return request->IsDone(); }));

  EXPECT_EQ(finishedOn, std::this_thread::get_id());
  EXPECT_EQ(request->Response().statusCode, 200);
  EXPECT_TRUE(request->Response().Succeeded()) << request->Response().error;
  EXPECT_EQ(request->Response().body, "ok");
  EXPECT_EQ(client->InFlight(), 0u);

  // The server stores the request before it answers, so a finished request means the text is
  // complete here.
  const std::string sent = server.Request();
  // Searching backwards from position 0 can match only at the very start, so this checks a prefix.
  EXPECT_EQ(sent.rfind("POST /queue HTTP/1.1\r\n", 0), 0u) << sent.substr(0, 80);
  EXPECT_NE(sent.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
  EXPECT_EQ(sent.find("Expect:"), std::string::npos) << "a long report must not wait for 100-continue";
  EXPECT_EQ(sent.substr(sent.find("\r\n\r\n") + 4), HttpClient::EncodeForm(form));
}

TEST_F(CurlHttpClientTest, FailuresFinishWithAReasonThatNamesNoAddress) {
  // A socket bound but not listening keeps its port from every other socket while refusing
  // each connection. (A closed one could hand its port straight to the servers below.)
  int closedPort = 0;
  const int bound = BoundSocket(closedPort);
  ASSERT_GE(bound, 0);
  LoopbackServer failing(500);
  LoopbackServer silent(200, /*answers=*/false);
  ASSERT_TRUE(failing.Ok() && silent.Ok());

  struct Case {
    const char* label;
    std::string url;
    double timeout;
    long status;
  };
  // A status of 0 stands for no HTTP answer at all, while the 500 is passed on and still counts as
  // a failure. Only the silent server gets a short time-out; the others have 30 s, so that limit
  // should not decide their result.
  const Case cases[] = {
      {"server error", failing.Url("/q"), 30.0, 500},
      {"nobody listening", "http://127.0.0.1:" + std::to_string(closedPort) + "/q", 30.0, 0},
      {"no answer before the time-out", silent.Url("/q"), 0.2, 0},
  };
  for (const Case& c : cases) {
    auto request = client->PostForm(c.url, {{"a", "b"}}, {}, c.timeout);
    ASSERT_TRUE(DrainUntil([&] { return request->IsDone(); })) << c.label;
    const HttpResponse& response = request->Response();
    EXPECT_EQ(response.statusCode, c.status) << c.label;
    EXPECT_FALSE(response.Succeeded()) << c.label;
    EXPECT_EQ(response.error.find("127.0.0.1"), std::string::npos) << c.label << ": " << response.error;
    const std::string port = c.url.substr(17, c.url.find('/', 17) - 17);
    EXPECT_EQ(response.error.find(port), std::string::npos) << c.label << ": " << response.error;
  }
  ::close(bound);
}

TEST_F(CurlHttpClientTest, CancelAndDestroyDropRequestsInFlight) {
  LoopbackServer silent(200, /*answers=*/false);
  LoopbackServer answering(200);
  ASSERT_TRUE(silent.Ok() && answering.Ok());
  int completions = 0;
  auto count = [&](const HttpResponse&) { ++completions; };

  auto cancelled = client->PostForm(silent.Url("/q"), {}, count);
  // Waiting until the server has read the request makes sure the cancel meets a transfer that is
  // really under way.
  ASSERT_TRUE(DrainUntil([&] { return silent.Received() == 1; }));
  client->CancelAll();
  EXPECT_EQ(client->InFlight(), 0u);
  // The same client must still take and finish new requests after a cancel.
  auto after = client->PostForm(answering.Url("/q"), {}, count);
  ASSERT_TRUE(DrainUntil([&] { return after->IsDone(); }));
  // A cancelled request stays unfinished for good and its callback is not run; the single
  // completion counted belongs to the later post.
  EXPECT_FALSE(cancelled->IsDone());
  EXPECT_EQ(completions, 1);

  // A quit with a transfer under way: the client goes without waiting for the server.
  auto abandoned = client->PostForm(silent.Url("/q"), {}, count);
  // The count can reach 2 only if the cancel above really closed the first connection, since this
  // server holds one at a time.
  ASSERT_TRUE(DrainUntil([&] { return silent.Received() == 2; }));
  client.reset();
  // A completion queued by the dying client would run in this drain and show up in the count
  // below.
  engine::MainThread::Drain();
  EXPECT_FALSE(abandoned->IsDone());
  EXPECT_EQ(completions, 1);
}

}  // namespace
