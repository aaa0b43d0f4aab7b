/*
 * Checks the HTTP client's rules that need no network: which addresses are accepted, how a form is
 * encoded, and how a request finishes, is refused or is cancelled. The first two are static calls;
 * the others post through a recording client, which keeps each accepted post until the test
 * answers it by its index. A refused address is not kept and finishes with an error at the next
 * drain of the main thread's queue. The fixture drains that queue around each test and gathers log
 * messages through a hook, so tests can also check what stays out of the log.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/RecordingHttpClient.h"

namespace {

using engine::HttpClient;
using engine::HttpResponse;
using engine::RecordingHttpClient;

// Log lines written while a test runs, for checking what they give away.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::MainThread::Drain();
    hook_ = engine::Log::AddHook([this](engine::LogType, const std::string& message, const std::string&) {
      logged.push_back(message);
    });
  }
  void TearDown() override {
    // The hook captures this fixture, so it has to be gone before the fixture is destroyed.
    engine::Log::RemoveHook(hook_);
    engine::MainThread::Drain();
    engine::Log::SetEcho(true);
  }

  RecordingHttpClient client;
  std::vector<std::string> logged;

 private:
  engine::Log::HookId hook_ = 0;
};

TEST(HttpClientAddresses, OnlyHttpAndHttpsWithAHostAreAllowed) {
  struct Case {
    const char* url;
    bool allowed;
  };
  // The scheme may be in either case but must be followed by "//" and a host. Blanks and line
  // breaks are refused, as a line break could otherwise begin a header of its own in the request.
  const Case cases[] = {
      {"http://queue.example.com/errors", true},
      {"https://queue.example.com", true},
      {"HTTPS://Queue.Example.com/a?b=c", true},
      {"http://127.0.0.1:8080/q", true},
      {"", false},
      {"queue.example.com/errors", false},
      {"ftp://queue.example.com/errors", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:support@example.com", false},
      {"httpx://queue.example.com", false},
      {"http:/queue.example.com", false},
      {"http://", false},
      {"https:///path-without-host", false},
      {" https://queue.example.com", false},
      {"https://queue.example.com/a b", false},
      {"https://queue.example.com/\r\nHost: evil", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HttpClient::IsAllowedUrl(c.url), c.allowed) << '"' << c.url << '"';
}

TEST(HttpClientForms, FieldsAreEscapedAndKeepTheirOrder) {
  const HttpClient::Form form = {
      {"Action", "SendMessage"}, {"Message Body", R"({"log":"a=1&b=2 ü"})"}, {"Empty", ""}};
  const std::string body = HttpClient::EncodeForm(form);
  // A blank becomes "+", the two UTF-8 bytes of "ü" become %C3%BC, and an empty value keeps its
  // equals sign, so that decoding gives back the same three fields.
  EXPECT_EQ(body, "Action=SendMessage&Message+Body=%7B%22log%22%3A%22a%3D1%26b%3D2+%C3%BC%22%7D&Empty=");
  EXPECT_EQ(RecordingHttpClient::DecodeForm(body), form);
  EXPECT_EQ(HttpClient::EncodeForm({}), "");
}

TEST_F(HttpClientTest, RefusedAddressFinishesWithAnErrorAndIsNeverLogged) {
  // The marker text sits in the host, the path or the whole address, so a log line quoting any of
  // these parts would be caught below.
  const std::vector<std::string> refused = {"ftp://secret-host.example/key=S3CR3T", "file:///home/player/S3CR3T",
                                            "S3CR3T", "https://secret-host.example/S3CR3T path"};
  for (const std::string& url : refused) {
    int completions = 0;
    auto request = client.PostForm(url, {{"Action", "SendMessage"}},
                                   [&](const HttpResponse& response) {
                                     ++completions;
                                     EXPECT_EQ(response.error, HttpClient::kRefusedError);
                                   });
    // Like every outcome, it arrives through the main thread's queue.
    EXPECT_FALSE(request->IsDone()) << url;
    engine::MainThread::Drain();
    EXPECT_TRUE(request->IsDone()) << url;
    EXPECT_EQ(request->Response().statusCode, 0);
    EXPECT_FALSE(request->Response().Succeeded());
    EXPECT_EQ(completions, 1) << url;
  }
  // Refused addresses are turned away before the recording client stores a post.
  EXPECT_TRUE(client.posts.empty());
  // Exactly one line is expected per refusal, four in all; the loop below would prove nothing if
  // none had been logged.
  ASSERT_EQ(logged.size(), refused.size());
  for (const std::string& line : logged) {
    EXPECT_EQ(line.find("S3CR3T"), std::string::npos) << line;
    EXPECT_EQ(line.find("secret-host"), std::string::npos) << line;
    EXPECT_NE(line.find("http"), std::string::npos) << "the line says what is accepted: " << line;
  }
}

TEST_F(HttpClientTest, RecordingClientKeepsPostsUntilAnswered) {
  std::vector<HttpResponse> seen;
  auto first = client.PostForm("https://queue.example.com/q", {{"a", "1 2"}},
                               [&](const HttpResponse& r) { seen.push_back(r); });
  // This post has no fields, no callback and its own time-out, next to the default one checked for
  // the first.
  auto second = client.PostForm("http://queue.example.com/q", {}, {}, 2.5);
  ASSERT_EQ(client.posts.size(), 2u);
  EXPECT_EQ(client.posts[0].url, "https://queue.example.com/q");
  EXPECT_EQ(client.posts[0].body, "a=1+2");
  EXPECT_DOUBLE_EQ(client.posts[0].timeoutSeconds, HttpClient::kDefaultTimeoutSeconds);
  EXPECT_DOUBLE_EQ(client.posts[1].timeoutSeconds, 2.5);
  EXPECT_FALSE(first->IsDone());

  // No drain follows in the test, so the answer must have been delivered by the time Respond
  // returns.
  client.Respond(0, {503, "HTTP status 503", "busy"});
  client.Respond(0, {200, "", ""});  // a second answer is ignored
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].statusCode, 503);
  EXPECT_EQ(first->Response().body, "busy");
  EXPECT_FALSE(first->Response().Succeeded());

  // The first post is already finished, so only the second is left to cancel; an answer to it
  // afterwards must change nothing.
  client.CancelAll();
  client.Respond(1);
  EXPECT_TRUE(client.posts[1].cancelled);
  EXPECT_FALSE(second->IsDone());
}

// An exception from a callback must neither escape through Respond nor leave the request open; its
// text ends up in the log.
TEST_F(HttpClientTest, ThrowingCompletionIsLoggedAndTheRequestStillFinishes) {
  auto request = client.PostForm("https://queue.example.com/q", {},
                                 [](const HttpResponse&) { throw std::runtime_error("completion broke"); });
  client.Respond(0);
  EXPECT_TRUE(request->IsDone());
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find("completion broke"), std::string::npos);
}

}  // namespace
