// Polled GET downloads: libcurl against a loopback listener, and the recording client on
// the engine's clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/net/BackendProtocol.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/RecordingHttpClient.h"
#include "tests/engine/net/LoopbackListener.h"
#include "tests/engine/net/NetFixture.h"

namespace {

using engine::HttpClient;
using engine::HttpFailure;
using loopback::Listener;
using loopback::Piece;
using loopback::Request;
using loopback::Script;

// The client's limits are in seconds and the back end's in milliseconds, hence the factor of 1000.
// The test fails if one side is changed without the other.
TEST(HttpDownloadLimits, DefaultsAreTheBackEndsLimits) {
  const HttpClient::DownloadLimits limits;
  EXPECT_DOUBLE_EQ(limits.stallSeconds * 1000, engine::backend::kDownloadIdleTimeoutMs);
  EXPECT_DOUBLE_EQ(limits.totalSeconds * 1000, engine::backend::kDownloadTotalTimeoutMs);
  EXPECT_EQ(limits.maxBytes, engine::backend::kMaxDownloadBytes);
}

class CurlDownloadTest : public NetFixture {
 protected:
  // The client is destroyed first, so that the base class's drain takes up whatever it left in the
  // queue.
  void TearDown() override {
    client.reset();
    NetFixture::TearDown();
  }
  std::unique_ptr<engine::CurlHttpClient> client = std::make_unique<engine::CurlHttpClient>();
};

TEST_F(CurlDownloadTest, BytesAreCountedWhileTheyComeAndTheBodyIsKept) {
  const std::string body(3000, 'm');
  Listener server([&](const Request&) {
    // The head goes out at once and the 3000 bytes follow in three pieces, 150 ms apart. The
    // transfer thus lasts about 450 ms, long enough for the polling below to see a count between 0
    // and 3000.
    Script s{{{Script::Head(200, "text/plain", "Content-Length: 3000"), 0}}, false};
    for (int i = 0; i < 3; ++i) s.pieces.push_back({body.substr(i * 1000, 1000), 150});
    return s;
  });
  ASSERT_TRUE(server.Ok());
  auto download = client->Download(server.Base() + "/Content/MetaDataPathAndriod/0011?e=1&s=ab");
  client->CancelAll();  // drops form and JSON posts only
  std::uint64_t partway = 0;
  ASSERT_TRUE(DrainUntil([&] {
    // Only a count strictly inside the range is kept, so `partway` stays 0 if the bytes show up
    // all at once at the end.
    const std::uint64_t n = download->BytesReceived();
    if (n > 0 && n < body.size()) partway = n;
    return download->IsDone();
  }));
  EXPECT_GT(partway, 0u) << "the count shows while the transfer runs";
  ASSERT_TRUE(download->Succeeded()) << download->Response().error;
  EXPECT_EQ(download->Response().statusCode, 200);
  EXPECT_EQ(download->Response().body, body);
  EXPECT_EQ(download->BytesReceived(), body.size());
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].method, "GET");
  EXPECT_EQ(server.Requests()[0].path, "/Content/MetaDataPathAndriod/0011?e=1&s=ab");
  EXPECT_EQ(client->InFlight(), 0u);
}

TEST_F(CurlDownloadTest, LimitsAndFailuresEndTheDownload) {
  // Test-sized limits: no byte for 0.3 s, 0.8 s in all, 1000 bytes.
  const HttpClient::DownloadLimits limits{0.3, 0.8, 1000};
  // The promised 900 bytes are below the limit of 1000, so the cases built on this head cannot
  // fail for size.
  const std::string head = Script::Head(200, "text/plain", "Content-Length: 900");
  Script trickle{{{head, 0}}, false};
  // Bytes 100 ms apart never reach the 0.3 s stall limit, but twenty of them would take 2 s, so
  // the total of 0.8 s ends the transfer first.
  for (int i = 0; i < 20; ++i) trickle.pieces.push_back({"x", 100});

  struct Case {
    const char* label;
    Script script;
    const char* error;
    HttpFailure failure;
    long status;
  };
  // Failures of the transfer itself report status 0 and a kind of failure; the 404 is a complete
  // answer, so it keeps its status and has no such kind. The case cut short gets 3 of 900 bytes
  // before the close, and its null error leaves the wording unchecked.
  const Case cases[] = {
      {"no byte at all", Script::Silence(), "no data came in time", HttpFailure::Timeout, 0},
      {"no byte after the first ones", {{{head + "abc", 0}}, true}, "no data came in time", HttpFailure::Timeout, 0},
      {"bytes too slowly in all", trickle, "the transfer took too long", HttpFailure::Timeout, 0},
      {"announced too large",
       {{{Script::Head(200, "text/plain", "Content-Length: 2000") + std::string(2000, 'x'), 0}}, false},
       "the answer is too large", HttpFailure::TooLarge, 0},
      {"too large without a length",
       {{{"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(1500, 'x'), 0}}, false},
       "the answer is too large", HttpFailure::TooLarge, 0},
      {"not found", Script::Answer(404, "gone"), "HTTP status 404", HttpFailure::None, 404},
      {"cut short", {{{head + "abc", 0}}, false}, nullptr, HttpFailure::Connection, 0},
  };
  for (const Case& c : cases) {
    // The handler refers to `c`, which outlives the server because both belong to the same turn of
    // the loop.
    Listener server([&](const Request&) { return c.script; });
    ASSERT_TRUE(server.Ok());
    auto download = client->Download(server.Base() + "/file", limits);
    ASSERT_TRUE(DrainUntil([&] { return download->IsDone(); })) << c.label;
    const auto& response = download->Response();
    EXPECT_FALSE(download->Succeeded()) << c.label;
    if (c.error) {
      EXPECT_EQ(response.error, c.error) << c.label;
    }
    EXPECT_EQ(response.failure, c.failure) << c.label << ": " << response.error;
    EXPECT_EQ(response.statusCode, c.status) << c.label;
    if (c.status == 0) {
      EXPECT_TRUE(response.body.empty()) << c.label << ": nothing of a failed transfer is kept";
    }
  }

  auto refused = client->Download("ftp://127.0.0.1/file", limits);
  // A single drain is enough, as a refused address never waits for a connection.
  engine::MainThread::Drain();
  EXPECT_TRUE(refused->IsDone());
  EXPECT_EQ(refused->Response().failure, HttpFailure::Refused);
}

class RecordingDownloadTest : public NetFixture {};

// Plays each case in frames of 0.1 s on the engine's clock, so limits of 10 s and 20 s are tested
// without waiting for them.
TEST_F(RecordingDownloadTest, TheFakeKeepsTheLimitsOnTheEngineClock) {
  struct Step {
    double at;          // seconds after the start
    std::string bytes;  // fed then; empty: nothing
  };
  struct Case {
    const char* label;
    std::vector<Step> feeds;
    double endAt;       // < 0: never ended by the test
    double failsAt;     // < 0: succeeds at endAt
    const char* error;
  };
  // The stall limit counts from the last byte: one at 5 s fails at 15 s. In the fourth case no gap
  // exceeds 5 s, so the total of 20 s decides. The last case feeds 8 MiB and then 8 MiB plus one
  // byte, which is one byte over the limit.
  const Case cases[] = {
      {"ended in time", {{1.0, "ab"}, {2.0, "cd"}}, 3.0, -1, nullptr},
      {"no byte at all", {}, -1, 10.0, "no data came in time"},
      {"no byte after the first", {{5.0, "ab"}}, -1, 15.0, "no data came in time"},
      {"too long in all", {{5.0, "a"}, {10.0, "b"}, {15.0, "c"}, {19.0, "d"}}, -1, 20.0, "the transfer took too long"},
      {"past 16 MiB", {{1.0, std::string(8 << 20, 'a')}, {2.0, std::string((8 << 20) + 1, 'b')}}, -1, 2.0,
       "the answer is too large"},
  };
  for (const Case& c : cases) {
    // Each case starts its clock at zero, before the download begins, so the times in the table
    // can be compared directly.
    engine::Time::Reset();
    engine::RecordingHttpClient http;
    auto download = http.Download("https://cdn.example.com/f");
    ASSERT_EQ(http.downloads.size(), 1u);
    double doneAt = -1;
    std::size_t next = 0;
    // 250 frames make 25 s, which is past the latest expected end at about 20.1 s; a download
    // still open then fails the check below.
    for (int frame = 1; frame <= 250 && doneAt < 0; ++frame) {
      Frame(0.1);
      const double now = engine::Time::UnscaledTime();
      // This is checked before feeding, so an end caused in one frame is noticed in the next,
      // after that frame's drain.
      if (download->IsDone()) {
        doneAt = now;
        break;
      }
      while (next < c.feeds.size() && c.feeds[next].at <= now + 1e-6) http.Feed(0, c.feeds[next++].bytes);
      // The small tolerance makes up for rounding in the summed steps of 0.1 s. The end comes
      // after the feeds, so bytes due in the same frame still count.
      if (c.endAt >= 0 && c.endAt <= now + 1e-6) http.EndDownload(0);
    }
    ASSERT_GE(doneAt, 0) << c.label;
    if (c.failsAt < 0) {
      // An end asked for at 3.0 s is delivered by the drain of the following frame, at 3.1 s.
      EXPECT_NEAR(doneAt, c.endAt + 0.1, 1e-3) << c.label;
      EXPECT_TRUE(download->Succeeded()) << c.label;
      EXPECT_EQ(download->Response().body, "abcd") << c.label;
      continue;
    }
    // The limit is noticed by the frame that reaches it and lands at the next drain.
    EXPECT_NEAR(doneAt, c.failsAt + 0.1, 0.15) << c.label;
    EXPECT_FALSE(download->Succeeded()) << c.label;
    EXPECT_EQ(download->Response().error, c.error) << c.label;
  }
}

}  // namespace
