// The back-end transport's rules on a recording HTTP client, and the fake and stalling
// transports on the engine's clock.

#include "engine/net/BackendTransport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/FakeBackendTransport.h"
#include "engine/net/RecordingHttpClient.h"
#include "tests/engine/net/NetFixture.h"

namespace {

using engine::BackendResult;
using engine::BackendTransport;
using engine::FakeBackendTransport;
using engine::HttpBackendTransport;
using engine::HttpFailure;
using engine::HttpResponse;
using engine::Json;
using engine::RecordingHttpClient;
using engine::backend::Error;
using engine::backend::Operation;
using Reply = FakeBackendTransport::Reply;

// The base URL rule is a static function of the text alone, so it is checked without a transport
// or a network.
TEST(BackendUrlRule, HttpOnlyToLoopbackHttpsAnywhereNothingElse) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080", true},
      {"http://127.0.0.1:8080/", true},
      {"http://127.1.2.3/api/v1", true},
      {"HTTP://LOCALHOST:9000", true},
      {"http://[::1]:9000/base", true},
      {"https://backend.example.com", true},
      {"https://backend.example.com:8443/game-api", true},
      {"https://10.0.0.5/x%20y", true},
      {"http://backend.example.com", false},       // clear text off the machine
      {"http://10.0.0.5:8080", false},
      {"http://128.0.0.1", false},
      {"http://0177.0.0.1", false},                // an octal spelling is no loopback here
      {"http://127.1", false},
      {"http://127.0.0.256", false},
      {"http://localhost.example.com", false},
      {"http://127.0.0.1@evil.example.com", false},  // the host is after the user part
      {"https://user:pw@backend.example.com", false},
      {"http://[::2]:9000", false},
      {"ftp://127.0.0.1", false},
      {"file:///etc/passwd", false},
      {"127.0.0.1:8080", false},
      {"https://", false},
      {"https://:443", false},
      {"https://backend.example.com:0", false},
      {"https://backend.example.com:65536", false},
      {"https://backend.example.com:", false},
      {"https://backend.example.com/a?b=c", false},
      {"https://backend.example.com/#top", false},
      {"https://backend.example.com/a b", false},
      {"https://backend.example.com/%zz", false},
      {"https://back\nend.example.com", false},
      {"https://b\xc3\xa4" "ckend.example.com", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(BackendTransport::IsAllowedBaseUrl(c.url), c.allowed) << c.url;
}

// Runs the real transport on a client that only records. A call adds an entry to http->posts, and
// the test plays the server by passing that entry's index to Respond. Answers given this way reach
// `results` without a Frame, whereas calls the transport refuses by itself need one.
class HttpBackendTransportTest : public NetFixture {
 protected:
  void SetUp() override {
    NetFixture::SetUp();
    // The test and the transport share the client, so the posts can still be read and answered
    // from here.
    transport = std::make_unique<HttpBackendTransport>(HttpBackendTransport::Options{10.0, http});
    // The slash at the end of the base must not show up twice in the URLs checked below.
    ASSERT_TRUE(transport->Configure("http://127.0.0.1:8080/", "MRWBY"));
  }
  void TearDown() override {
    // Pending callbacks write to `results` through `this`, so the transport is dropped before the
    // fixture is torn down.
    transport.reset();
    NetFixture::TearDown();
  }
  // Starts a call whose outcome lands in `results`.
  void Call(Operation op, Json body = Json::object()) {
    transport->Call(op, std::move(body), [this](const BackendResult& r) { results.push_back(r); });
  }
  static Json BodyOf(const RecordingHttpClient::Post& post) { return Json::parse(post.body); }
  // Returns nullopt when the header is absent, which keeps "no ticket sent" apart from an empty
  // ticket.
  static std::optional<std::string> Ticket(const RecordingHttpClient::Post& post) {
    for (const std::string& header : post.headers) {
      // rfind with position 0 is a prefix test. The prefix is 17 characters long, 15 for the name
      // and 2 for the colon and space, so substr(17) leaves the bare ticket.
      if (header.rfind("X-Authorization: ", 0) == 0) return header.substr(17);
    }
    return std::nullopt;
  }
  // Adds one entry to `posts` and one to `results`, which the index and size checks in the tests
  // count on. The ticket is pasted into the JSON text as it is, so escapes in it are decoded by
  // the parser.
  void LogIn(const std::string& ticket, const std::string& player = "ABCDEF0123456789") {
    Call(Operation::LoginWithCustomID, {{"CustomId", "device-1"}, {"CreateAccount", true}});
    http->Respond(http->posts.size() - 1,
                  {200, {}, R"({"data":{"PlayFabId":")" + player + R"(","SessionTicket":")" + ticket + R"(","NewlyCreated":true}})"});
  }

  std::shared_ptr<RecordingHttpClient> http = std::make_shared<RecordingHttpClient>();
  std::unique_ptr<HttpBackendTransport> transport;
  std::vector<BackendResult> results;
};

TEST_F(HttpBackendTransportTest, AnswersAreReadIntoDataOrANamedError) {
  struct Case {
    const char* label;
    HttpResponse response;
    const char* error;  // nullptr: success
    // Not compared for the success row, which leaves the loop body early.
    long status;
    const char* message;
  };
  const std::string errorBody =
      R"({"error":"InvalidParams","errorMessage":"Keys too long","errorDetails":{"Keys":["at most 64"]}})";
  // A readable error body names the error itself; without one the status decides, so 413 gives
  // RequestTooLarge while 502 and 503 both give ServiceUnavailable. A 200 that cannot be read
  // becomes ConnectionError but keeps its status, and a failure before any answer has status 0.
  const Case cases[] = {
      {"data", {200, {}, R"({"data":{"Data":{"a":"b"}}})"}, nullptr, 0, ""},
      {"error body", {400, "HTTP status 400", errorBody}, "InvalidParams", 400, "Keys too long"},
      {"an own error", {409, "HTTP status 409", R"({"error":"LinkedAccountAlreadyClaimed","errorMessage":"m"})"},
       "LinkedAccountAlreadyClaimed", 409, "m"},
      {"no error body, 503", {503, "HTTP status 503", "<html>busy</html>"}, "ServiceUnavailable", 503, ""},
      {"no error body, 413", {413, "HTTP status 413", ""}, "RequestTooLarge", 413, ""},
      {"no error body, odd status", {502, "HTTP status 502", ""}, "ServiceUnavailable", 502, ""},
      {"200 without data", {200, {}, R"({"result":1})"}, "ConnectionError", 200, "the answer could not be read"},
      {"200 not JSON", {200, {}, "ok"}, "ConnectionError", 200, "the answer could not be read"},
      {"a redirect", {302, "HTTP status 302", ""}, "ConnectionError", 302, "unexpected HTTP status"},
      {"time-out", {0, "Timeout was reached", {}, HttpFailure::Timeout}, "Timeout", 0, "no answer in time"},
      {"refused", {0, "Couldn't connect to server", {}, HttpFailure::Connection}, "ConnectionError", 0,
       "Couldn't connect to server"},
      {"too large", {0, "the answer is too large", {}, HttpFailure::TooLarge}, "ConnectionError", 0,
       "the answer is too large"},
  };
  // GetTitleData is refused while logged out, so the table needs a session first.
  LogIn("ticket");
  for (const Case& c : cases) {
    // Drops the login's result, and later the previous row's, so that the size check below sees
    // this row alone.
    results.clear();
    Call(Operation::GetTitleData, {{"Keys", nullptr}});
    http->Respond(http->posts.size() - 1, c.response);
    ASSERT_EQ(results.size(), 1u) << c.label;
    const BackendResult& r = results[0];
    if (!c.error) {
      EXPECT_TRUE(r.Succeeded()) << c.label;
      EXPECT_EQ(r.data, Json::parse(R"({"Data":{"a":"b"}})")) << c.label;
      continue;
    }
    ASSERT_FALSE(r.Succeeded()) << c.label;
    EXPECT_EQ(r.error->name, c.error) << c.label;
    EXPECT_EQ(r.error->httpStatus, c.status) << c.label;
    EXPECT_EQ(r.error->message, c.message) << c.label;
  }
  // Interpret turns a response into a result without a transport or a session. It is called
  // directly here to check the details, which the table leaves out.
  EXPECT_EQ(Json(BackendTransport::Interpret(HttpResponse{400, "x", errorBody}).error->details),
            Json::parse(R"({"Keys":["at most 64"]})"));
}

TEST_F(HttpBackendTransportTest, TheTicketStaysInsideAndGoesWithEveryCallButTheLogins) {
  // Sent before any login on purpose. The refusal is completed by the Frame that follows.
  Call(Operation::UpdateUserData, {{"Data", {{"UserState", "a=1"}}}});
  Frame(0.1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].error->Is(Error::NotAuthenticated)) << "logged out: refused, nothing sent";
  EXPECT_TRUE(http->posts.empty());

  LogIn("secret-ticket-1");
  // The refused call left results[0], so the login's outcome is results[1]. The refused call left
  // nothing in `posts`, where the login is entry 0.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(transport->IsLoggedIn());
  EXPECT_EQ(transport->PlayFabId(), "ABCDEF0123456789");
  EXPECT_FALSE(results[1].data.contains("SessionTicket")) << "the caller never sees the ticket";
  EXPECT_EQ(results[1].data["PlayFabId"], "ABCDEF0123456789");
  const RecordingHttpClient::Post& login = http->posts[0];
  EXPECT_EQ(login.url, "http://127.0.0.1:8080/Client/LoginWithCustomID");
  // No session existed yet, so this alone would not show that logins omit the ticket; the later
  // login, posts[3], is made with a session and omits it too.
  EXPECT_FALSE(Ticket(login));
  EXPECT_EQ(BodyOf(login)["TitleId"], "MRWBY") << "the logins carry the configured title id";
  EXPECT_DOUBLE_EQ(login.timeoutSeconds, 10.0);

  Call(Operation::GetUserData, {{"Keys", nullptr}});
  // Authenticate goes out under /Platform and without the ticket, although the client is logged in
  // at this point.
  Call(Operation::Authenticate, {{"Account", "farmer1"}});
  Call(Operation::LoginWithPlatformAccount, {{"ServerAuthCode", "code"}, {"TitleId", "OTHER"}});
  ASSERT_EQ(http->posts.size(), 4u);
  EXPECT_EQ(http->posts[1].url, "http://127.0.0.1:8080/Client/GetUserData");
  EXPECT_EQ(Ticket(http->posts[1]), "secret-ticket-1");
  // Only the logins get the title id added; this call must go out without it.
  EXPECT_FALSE(BodyOf(http->posts[1]).contains("TitleId"));
  EXPECT_EQ(http->posts[2].url, "http://127.0.0.1:8080/Platform/Authenticate");
  EXPECT_FALSE(Ticket(http->posts[2]));
  EXPECT_FALSE(Ticket(http->posts[3]));
  EXPECT_EQ(BodyOf(http->posts[3])["TitleId"], "OTHER") << "a title id given is kept";
  for (const auto& post : http->posts) EXPECT_TRUE(post.json);

  // A failed later login leaves the session; a successful one replaces its ticket.
  http->Respond(3, {401, "HTTP status 401", R"({"error":"InvalidAuthCode","errorMessage":"m"})"});
  EXPECT_TRUE(transport->IsLoggedIn());
  LogIn("secret-ticket-2", "1111222233334444");
  EXPECT_EQ(transport->PlayFabId(), "1111222233334444");
  Call(Operation::GetTitleData);
  EXPECT_EQ(Ticket(http->posts.back()), "secret-ticket-2");

  // The shared prefix covers both tickets used in this test.
  ExpectNotLogged("secret-ticket", "a ticket");
}

// A late 401 must be matched to the ticket its own call was sent with, not to the ticket held when
// it arrives.
TEST_F(HttpBackendTransportTest, NotAuthenticatedLogsOutOnlyTheTicketItTurnedDown) {
  const std::string notAuthenticated = R"({"error":"NotAuthenticated","errorMessage":"ticket lapsed"})";
  LogIn("old");
  Call(Operation::GetUserData);  // post 1, sent with "old"
  // This login is post 2 and is answered at once, while post 1 is still waiting.
  LogIn("new");
  http->Respond(1, {401, "HTTP status 401", notAuthenticated});
  EXPECT_TRUE(transport->IsLoggedIn()) << "an answer to a replaced ticket leaves the newer session";

  Call(Operation::GetUserData);
  // The same answer as before, but now to a call sent with "new", the ticket in use, so the
  // session ends.
  http->Respond(http->posts.size() - 1, {401, "HTTP status 401", notAuthenticated});
  EXPECT_FALSE(transport->IsLoggedIn());
  EXPECT_EQ(transport->PlayFabId(), "");
  ASSERT_FALSE(results.back().Succeeded());
  EXPECT_TRUE(results.back().error->Is(Error::NotAuthenticated));
  EXPECT_EQ(results.back().error->httpStatus, 401);

  // Logged out, the next call is refused without being sent.
  const std::size_t sent = http->posts.size();
  Call(Operation::UpdateUserData);
  Frame(0.1);
  EXPECT_EQ(http->posts.size(), sent);
  // The status cannot tell the two refusals apart here, so the unchanged post count above is what
  // shows that this one was local.
  EXPECT_TRUE(results.back().error->Is(Error::NotAuthenticated));

  // A login answer without a ticket is no session.
  Call(Operation::LoginWithCustomID);
  http->Respond(http->posts.size() - 1, {200, {}, R"({"data":{"PlayFabId":"A"}})"});
  EXPECT_FALSE(transport->IsLoggedIn());
  // The answer was a well-formed 200 with data, yet without a SessionTicket it counts as
  // unreadable and not as a login.
  EXPECT_TRUE(results.back().error->Is(Error::ConnectionError));
}

// Callers may rely on Call returning before their callback runs, even when the outcome is known at
// once.
TEST_F(HttpBackendTransportTest, RefusedCallsCompleteAtTheNextDrainNeverInsideTheCall) {
  // It shares the recording client with `transport`, so the single count of posts below covers
  // both.
  HttpBackendTransport unconfigured(HttpBackendTransport::Options{10.0, http});
  // The refused base is clear text to a host off the machine. It leaves the transport
  // unconfigured, which is why the next call ends in ConnectionError.
  EXPECT_FALSE(unconfigured.Configure("http://backend.example.com"));
  EXPECT_FALSE(unconfigured.IsConfigured());
  std::vector<std::string> errors;
  unconfigured.Call(Operation::LoginWithCustomID, {}, [&](const BackendResult& r) { errors.push_back(r.error->name); });
  LogIn("t");
  // The value alone is kMaxBodyBytes long, so the JSON around it takes the body over the limit.
  transport->Call(Operation::UpdateUserData, {{"Data", {{"UserState", std::string(engine::backend::kMaxBodyBytes, 'x')}}}},
                  [&](const BackendResult& r) { errors.push_back(r.error->name); });
  EXPECT_TRUE(errors.empty());
  // A refused call counts as in flight until its completion has been delivered. The login has
  // already completed, so only the oversized call is left.
  EXPECT_EQ(transport->InFlight(), 1u);
  Frame(0.1);
  // The two transports' refusals come out in the order in which the calls were made.
  EXPECT_EQ(errors, (std::vector<std::string>{"ConnectionError", "RequestTooLarge"}));
  EXPECT_EQ(http->posts.size(), 1u) << "only the login went out";
  EXPECT_EQ(transport->InFlight(), 0u);
}

TEST_F(HttpBackendTransportTest, ATicketThatWouldBreakTheHeaderIsNeverSent) {
  // The JSON parser turns the escapes into a real CR and LF. Sent as they are, they would end the
  // X-Authorization line and start a second header.
  LogIn("t\\r\\nX-Injected: 1");  // escaped in the JSON answer
  // The login itself is accepted with such a ticket; the refusal comes when a call would put it
  // into a header.
  ASSERT_TRUE(transport->IsLoggedIn());
  Call(Operation::GetTitleData);
  EXPECT_EQ(http->posts.size(), 1u) << "refused before the client";
  Frame(0.1);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[1].error->Is(Error::ConnectionError));
  ExpectNotLogged("X-Injected", "the ticket");
}

TEST_F(HttpBackendTransportTest, AbandonDropsCallsInFlightAndTheirQueuedAnswers) {
  LogIn("t");
  Call(Operation::GetTitleData);
  Call(Operation::GetUserData);
  // A body that is not a JSON object is replaced by an empty one; the call is neither refused nor
  // sent with the string.
  Call(Operation::UpdateUserData, std::string("not an object"));  // sent as {}
  EXPECT_EQ(BodyOf(http->posts.back()), Json::object());
  // The login is post 0 and is done, which leaves posts 1 to 3 in flight.
  EXPECT_EQ(transport->InFlight(), 3u);
  transport->Abandon();
  EXPECT_EQ(transport->InFlight(), 0u);
  // One cancel on the client covers all three calls.
  EXPECT_EQ(http->cancelCalls, 1);
  http->Respond(1, {200, {}, R"({"data":{}})"});  // cancelled: nothing
  // Clearing the mark lets the recording client deliver the answer after all, so the transport has
  // to drop it by itself and cannot lean on the client's cancel.
  http->posts[2].cancelled = false;              // an answer that got through all the same
  http->Respond(2, {200, {}, R"({"data":{}})"});
  Frame(0.1);
  EXPECT_EQ(results.size(), 1u) << "only the login completed";
  EXPECT_TRUE(transport->IsLoggedIn()) << "the session outlives the cancel";
}

// Adds nothing to NetFixture; the separate name groups the tests of the transports that need no
// HTTP client.
class FakeBackendTransportTest : public NetFixture {};

TEST_F(FakeBackendTransportTest, RepliesFallDueOnTheEngineClock) {
  struct Case {
    const char* label;
    std::optional<Reply> reply;  // none: nothing programmed
    double at;                   // seconds after the call when it completes
    const char* error;           // nullptr: success
  };
  // A completion needs a frame to run in, so "at once" means 0.1 s. The reply programmed for 12 s
  // loses to the 10 s time-out and ends just like silence.
  const Case cases[] = {
      {"at once", Reply::WithData({{"v", 1}}), 0.1, nullptr},
      {"delayed", Reply::WithData({{"v", 1}}, 2.5), 2.5, nullptr},
      {"an error, delayed", Reply::WithError(Error::ServiceUnavailable, "busy", 1.0), 1.0, "ServiceUnavailable"},
      {"silence", Reply::Silence(), 10.0, "Timeout"},
      {"slower than the time-out", Reply::WithData({{"v", 1}}, 12.0), 10.0, "Timeout"},
      {"nothing programmed", std::nullopt, 0.1, "UnknownOperation"},
  };
  for (const Case& c : cases) {
    // The rows share one global clock, so it is set back before the row's transport is made.
    engine::Time::Reset();
    FakeBackendTransport fake;
    if (c.reply) fake.Answer(Operation::GetTitleData, *c.reply);
    // Replies are kept per operation, so programming the login after GetTitleData does not change
    // which call gets which reply.
    fake.Answer(Operation::LoginWithCustomID, Reply::WithData({{"PlayFabId", "P1"}, {"SessionTicket", "t1"}}));
    // The completion is empty, yet the reply is still processed and the session begins.
    fake.Call(Operation::LoginWithCustomID, {}, {});
    Frame(0.1);
    ASSERT_TRUE(fake.IsLoggedIn()) << c.label;
    std::optional<BackendResult> result;
    double completedAt = -1;
    // The login has already used up a frame, so times are measured from the call and not from
    // zero.
    const double sentAt = engine::Time::UnscaledTime();
    fake.Call(Operation::GetTitleData, {{"Keys", nullptr}}, [&](const BackendResult& r) {
      result = r;
      completedAt = engine::Time::UnscaledTime() - sentAt;
    });
    EXPECT_FALSE(result) << c.label << ": never inside the call";
    // Twelve seconds reach past the 10 s time-out, so the rows that end in Timeout have room to
    // complete.
    Run(12.0);
    ASSERT_TRUE(result) << c.label;
    // Completions land on a frame, not at the exact due moment, hence a tolerance of just over a
    // tenth of a second.
    EXPECT_NEAR(completedAt, c.at, 0.11) << c.label;
    EXPECT_EQ(result->Succeeded(), c.error == nullptr) << c.label;
    if (c.error) {
      EXPECT_EQ(result->error->name, c.error) << c.label;
    }
    EXPECT_EQ(fake.InFlight(), 0u) << c.label;
    ASSERT_EQ(fake.Calls().size(), 2u);
    // Entry 0 is the login, so entry 1 is the call under test; it is recorded with the ticket that
    // the login handed out.
    EXPECT_EQ(fake.Calls()[1].ticket, "t1") << c.label;
    EXPECT_EQ(fake.Calls()[1].body, Json::parse(R"({"Keys":null})")) << c.label;
  }
}

// Replies are assigned when a call is made, but completions follow their due times.
TEST_F(FakeBackendTransportTest, QueuedRepliesComeFirstThenTheStandingOneInCallOrder) {
  FakeBackendTransport fake;
  fake.AnswerAlways(Operation::Authenticate, Reply::WithData({{"ServerAuthCode", "always"}}));
  fake.Answer(Operation::Authenticate, Reply::WithData({{"ServerAuthCode", "slow"}}, 1.0));
  fake.Answer(Operation::Authenticate, Reply::WithError(Error::InvalidCredentials));
  std::vector<std::string> outcomes;
  auto note = [&](const BackendResult& r) {
    outcomes.push_back(r.Succeeded() ? r.data["ServerAuthCode"].get<std::string>() : r.error->name);
  };
  // The first call takes the slow reply, the second the error, and the last two find the queue
  // empty and get the standing reply. The slow one is due a second later, so it comes out last.
  for (int i = 0; i < 4; ++i) fake.Call(Operation::Authenticate, {{"Account", "a"}}, note);
  Run(1.0);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"InvalidCredentials", "always", "always", "slow"}));
  EXPECT_EQ(fake.CallCount(Operation::Authenticate), 4u);
  EXPECT_EQ(fake.CallCount(Operation::GetTitleData), 0u);
}

// Covers the gap between an answer being queued for the main thread and its callback being run.
TEST_F(FakeBackendTransportTest, AbandonAndDestroyDropEvenAnswersAlreadyPosted) {
  int completions = 0;
  auto count = [&](const BackendResult&) { ++completions; };
  auto fake = std::make_unique<FakeBackendTransport>();
  fake->AnswerAlways(Operation::Authenticate, Reply::WithData({}));
  fake->Call(Operation::Authenticate, {}, count);
  fake->Call(Operation::Authenticate, {}, count);
  // The frame is taken apart here: BeginFrame moves the clock, RunCatchUps posts the replies that
  // are due, and Drain runs their callbacks. Frame would leave no place to abandon in between.
  engine::Time::BeginFrame(0.1);
  engine::MainThread::RunCatchUps(engine::Time::UnscaledTime());
  // Without this check the test could pass merely because nothing had been posted yet.
  ASSERT_EQ(engine::MainThread::Pending(), 2u) << "both answers queued for the main thread";
  fake->Abandon();
  engine::MainThread::Drain();
  EXPECT_EQ(completions, 0);

  fake->Call(Operation::Authenticate, {}, count);
  engine::Time::BeginFrame(0.1);
  engine::MainThread::RunCatchUps(engine::Time::UnscaledTime());
  // The answer is already queued when the transport goes, so Drain meets it with its owner gone
  // and must not call back.
  fake.reset();
  engine::MainThread::Drain();
  // Running 11 s goes past the 10 s time-out, so a time-out left over from an abandoned or
  // destroyed call would show up too.
  Run(11.0);
  EXPECT_EQ(completions, 0);
}

TEST_F(FakeBackendTransportTest, StallNeverAnswersNorTimesOut) {
  engine::StallBackendTransport stall;
  int completions = 0;
  stall.Call(Operation::LoginWithCustomID, {}, [&](const BackendResult&) { ++completions; });
  // A minute is six times the default time-out of the other transports, so a completion by
  // time-out would have happened by now.
  Run(60.0, 1.0);
  EXPECT_EQ(completions, 0);
  // The call stays in flight for good; Abandon is what clears it here.
  EXPECT_EQ(stall.InFlight(), 1u);
  stall.Abandon();
  EXPECT_EQ(stall.InFlight(), 0u);
}

}  // namespace
