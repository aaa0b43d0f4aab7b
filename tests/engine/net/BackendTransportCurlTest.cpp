// The libcurl back-end transport against a listener on the loopback interface.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/BackendTransport.h"
#include "tests/engine/net/LoopbackListener.h"
#include "tests/engine/net/NetFixture.h"

namespace {

using engine::BackendResult;
using engine::HttpBackendTransport;
using engine::Json;
using engine::backend::Error;
using engine::backend::Operation;
using loopback::Listener;
using loopback::Request;
using loopback::Script;

// One constant serves as the ticket handed out, the ticket demanded back and the text searched for
// in the log, so the three cannot drift apart.
constexpr const char* kTicket = "tkt-9f8e7d6c5b4a";

// Answers as the back end would: a login hands out kTicket, every other call needs it.
Script Backend(const Request& r) {
  // The login path is matched before the ticket test because a login carries no X-Authorization
  // header; the other way round it would be answered with 401.
  if (r.path == "/Client/LoginWithCustomID") {
    // The ticket is spliced into the JSON text without escaping, so kTicket must not hold a quote
    // or a backslash.
    return Script::Answer(200, std::string(R"({"data":{"PlayFabId":"00AA11BB22CC33DD","SessionTicket":")") + kTicket +
                                   R"(","NewlyCreated":false}})");
  }
  if (r.Header("X-Authorization") != kTicket) {
    return Script::Answer(401, R"({"error":"NotAuthenticated","errorMessage":"no valid session"})");
  }
  if (r.path == "/Client/GetUserData") {
    return Script::Answer(200, R"({"data":{"Data":{"UserState":{"Value":"a=1","LastUpdated":"x"}},"DataVersion":3}})");
  }
  // A call with the right ticket on any other path ends here. UpdateUserData uses this to get an
  // error answer with details.
  return Script::Answer(400, R"({"error":"InvalidParams","errorMessage":"Keys too long","errorDetails":{"Keys":["at most 64"]}})");
}

class BackendTransportCurlTest : public NetFixture {
 protected:
  void TearDown() override {
    // The transport goes first, so it never outlives what the base fixture tears down.
    transport.reset();
    NetFixture::TearDown();
  }
  // The null is the HTTP client slot, which the recording tests fill with their own client. A
  // refused base fails the test through EXPECT but does not stop it.
  std::unique_ptr<HttpBackendTransport> Make(const std::string& base, double timeoutSeconds = 10.0) {
    auto t = std::make_unique<HttpBackendTransport>(HttpBackendTransport::Options{timeoutSeconds, nullptr});
    EXPECT_TRUE(t->Configure(base));
    return t;
  }
  // Calls `op` and waits (on real time) for its completion.
  std::optional<BackendResult> CallAndWait(Operation op, Json body = Json::object()) {
    std::optional<BackendResult> result;
    std::thread::id on;
    transport->Call(op, std::move(body), [&](const BackendResult& r) {
      result = r;
      on = std::this_thread::get_id();
    });
    // Call only starts the work. The completion is delivered while the main thread's queue is
    // drained, so the result must still be empty here.
    EXPECT_FALSE(result) << "never inside the call";
    // Giving up yields nullopt, which lets the caller's ASSERT tell "no completion at all" from a
    // completion that holds an error.
    if (!DrainUntil([&] { return result.has_value(); })) return std::nullopt;
    // The callback has to run on the thread that drains, whichever thread did the transfer.
    EXPECT_EQ(on, std::this_thread::get_id());
    return result;
  }

  std::unique_ptr<HttpBackendTransport> transport;
};

TEST_F(BackendTransportCurlTest, CallsCarryJsonAndTheTicketAndReadTheAnswers) {
  Listener server(Backend);
  ASSERT_TRUE(server.Ok());
  // The trailing slash is deliberate: the recorded path must still be "/Client/LoginWithCustomID",
  // with no doubled slash.
  transport = Make(server.Base() + "/");

  auto login = CallAndWait(Operation::LoginWithCustomID, {{"CustomId", "device-secret-id"}, {"CreateAccount", true}});
  ASSERT_TRUE(login && login->Succeeded());
  EXPECT_TRUE(transport->IsLoggedIn());
  // The listener's answer also held SessionTicket; comparing the whole object shows that it was
  // taken out before the caller got the data.
  EXPECT_EQ(login->data, Json::parse(R"({"PlayFabId":"00AA11BB22CC33DD","NewlyCreated":false})"));

  auto data = CallAndWait(Operation::GetUserData, {{"Keys", nullptr}});
  ASSERT_TRUE(data && data->Succeeded()) << (data && data->error ? data->error->name : "");
  EXPECT_EQ(data->data["Data"]["UserState"]["Value"], "a=1");

  auto error = CallAndWait(Operation::UpdateUserData, {{"Data", {{"UserState", "b=2"}}}});
  ASSERT_TRUE(error && !error->Succeeded());
  EXPECT_EQ(error->error->name, "InvalidParams");
  EXPECT_EQ(error->error->message, "Keys too long");
  EXPECT_EQ(error->error->httpStatus, 400);
  EXPECT_EQ(error->error->details, Json::parse(R"({"Keys":["at most 64"]})"));
  EXPECT_TRUE(transport->IsLoggedIn()) << "only NotAuthenticated ends the session";

  // The three calls ran one after the other, so the requests stand in call order and can be
  // checked by index.
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/Client/LoginWithCustomID");
  EXPECT_FALSE(requests[0].HasHeader("X-Authorization"));
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
  // TitleId was neither in the call's body nor passed to Configure, so the transport's default has
  // to supply it.
  EXPECT_EQ(Json::parse(requests[0].body),
            Json::parse(R"({"CustomId":"device-secret-id","CreateAccount":true,"TitleId":"MRWBY"})"));
  EXPECT_EQ(requests[1].path, "/Client/GetUserData");
  EXPECT_EQ(requests[1].Header("X-Authorization"), kTicket);
  EXPECT_EQ(requests[2].Header("X-Authorization"), kTicket);

  // The back end forgets the session: the client is logged out.
  transport->Logout();
  transport->Configure(server.Base());
  auto again = CallAndWait(Operation::LoginWithCustomID);
  ASSERT_TRUE(again && again->Succeeded());
  // This listener turns down whatever it receives, so even a login would get 401 from it.
  Listener forgetful([](const Request&) {
    return Script::Answer(401, R"({"error":"NotAuthenticated","errorMessage":"ticket lapsed"})");
  });
  ASSERT_TRUE(forgetful.Ok());
  transport->Configure(forgetful.Base());
  auto lapsed = CallAndWait(Operation::GetTitleData);
  ASSERT_TRUE(lapsed && !lapsed->Succeeded());
  EXPECT_TRUE(lapsed->error->Is(Error::NotAuthenticated));
  EXPECT_FALSE(transport->IsLoggedIn());

  // By now the ticket has travelled in an answer and in request headers, and the custom id in a
  // request body, so both directions have had a chance to reach the log.
  ExpectNotLogged(kTicket, "the ticket");
  ExpectNotLogged("device-secret-id", "the custom id");
}

TEST_F(BackendTransportCurlTest, NoUsableAnswerEndsInConnectionErrorOrTimeout) {
  // A socket bound but not listening keeps its port from every other socket while refusing
  // each connection.
  int closedPort = 0;
  // The call fills in closedPort, so it must come before the table that builds a URL from it. The
  // socket stays open until the end of the test to hold the port.
  const int bound = loopback::LoopbackSocket(closedPort, false);
  ASSERT_GE(bound, 0);
  Listener hangup([](const Request&) { return Script::Hangup(); });
  Listener silent([](const Request&) { return Script::Silence(); });
  // Content-Length promises 50 bytes but only 4 follow, so the body is incomplete although the
  // status line says 200.
  Listener garbled([](const Request&) { return Script{{{"HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n{\"da", 0}}, false}; });
  ASSERT_TRUE(hangup.Ok() && silent.Ok() && garbled.Ok());

  struct Case {
    const char* label;
    std::string base;
    const char* error;
  };
  const Case cases[] = {
      {"refused port", "http://127.0.0.1:" + std::to_string(closedPort), "ConnectionError"},
      {"closed without an answer", hangup.Base(), "ConnectionError"},
      {"answer cut short", garbled.Base(), "ConnectionError"},
      {"silent listener", silent.Base(), "Timeout"},
  };
  for (const Case& c : cases) {
    // A test-sized time-out; the default stays 10 s.
    transport = Make(c.base, 0.3);
    // A login is used because it is sent without a session; other calls could be refused locally
    // and never reach the listener.
    auto result = CallAndWait(Operation::LoginWithCustomID);
    ASSERT_TRUE(result) << c.label;
    ASSERT_FALSE(result->Succeeded()) << c.label;
    EXPECT_EQ(result->error->name, c.error) << c.label << ": " << result->error->message;
    // Status 0 means no complete answer, and that includes the cut-short one whose status line had
    // already said 200.
    EXPECT_EQ(result->error->httpStatus, 0) << c.label;
    EXPECT_EQ(transport->InFlight(), 0u) << c.label;
  }
  EXPECT_DOUBLE_EQ(HttpBackendTransport::Options{}.timeoutSeconds, 10.0);
  ::close(bound);
}

TEST_F(BackendTransportCurlTest, AbandonAndDestroyDropAnswersOnTheirWay) {
  // Answers a fifth of a second after each request.
  Listener slow([](const Request&) {
    Script s = Script::Answer(200, R"({"data":{}})");
    // The pause leaves a window between the request's arrival and its answer in which the test can
    // abandon or destroy.
    s.pieces[0].pauseMs = 200;
    return s;
  });
  ASSERT_TRUE(slow.Ok());
  transport = Make(slow.Base());
  int completions = 0;
  auto count = [&](const BackendResult&) { ++completions; };

  transport->Call(Operation::Authenticate, {}, count);
  // Waiting for the listener to have the request makes sure that Abandon meets a call already on
  // the wire, not one still waiting to be sent.
  ASSERT_TRUE(DrainUntil([&] { return slow.Received() == 1; }));
  transport->Abandon();
  // The count falls at once, without a drain in between.
  EXPECT_EQ(transport->InFlight(), 0u);
  // A later call still goes and comes back; the abandoned one never does.
  auto after = CallAndWait(Operation::Authenticate);
  ASSERT_TRUE(after && after->Succeeded());
  // The condition is never true, so this drains for the full 0.4 s, twice the listener's 200 ms
  // pause; a late answer would show up in that time.
  DrainUntil([] { return false; }, 0.4);
  EXPECT_EQ(completions, 0);

  transport->Call(Operation::Authenticate, {}, count);
  // The third request is this one: the abandoned call was the first and the later call that
  // completed was the second.
  ASSERT_TRUE(DrainUntil([&] { return slow.Received() == 3; }));
  // Destroying the transport with a call on the wire must silence its callback just as Abandon
  // does.
  transport.reset();
  DrainUntil([] { return false; }, 0.4);
  EXPECT_EQ(completions, 0);
}

}  // namespace
