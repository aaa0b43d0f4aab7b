// Several nodes over one PostgreSQL database: writes racing on one account, tickets that
// every node knows, and the faults of a database server (a restart under load, a statement
// that times out, connections killed).

#include <atomic>
#include <barrier>
#include <set>
#include <sstream>
#include <thread>

#include "server/Admin.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using namespace std::chrono_literals;

// One node: a store with its own pool and the service over it, called directly (the HTTP
// layer adds nothing to what nodes share). Its clock is the test's.
class Node {
 public:
  Node(const TestDatabase& database, std::atomic<std::int64_t>& clock, server::PostgresOptions options = {})
      : store_(database.Open(options)), clock_(clock) {
    server::ServiceOptions service;
    service.nowMs = [this] { return clock_.load(); };
    service_ = std::make_unique<server::BackendService>(*store_, service);
  }

  Answer Call(const std::string& path, const Json& body, const std::string& ticket = "") {
    const server::Reply reply = service_->Call(path, ticket, engine::ToJsonText(body));
    Answer answer;
    answer.status = reply.status;
    answer.raw = reply.body;
    if (auto parsed = engine::TryParseJson(reply.body)) answer.body = *parsed;
    return answer;
  }
  std::pair<std::string, std::string> Login(const std::string& customId) {
    const Answer a = Call("/Client/LoginWithCustomID", {{"TitleId", "MRWBY"}, {"CustomId", customId}, {"CreateAccount", true}});
    EXPECT_EQ(a.status, 200) << a.raw;
    if (a.status != 200) return {};
    return {a.Data()["PlayFabId"].get<std::string>(), a.Data()["SessionTicket"].get<std::string>()};
  }
  server::PostgresStore& Store() { return static_cast<server::PostgresStore&>(*store_); }
  server::BackendService& Service() { return *service_; }

 private:
  std::unique_ptr<server::Store> store_;
  std::atomic<std::int64_t>& clock_;
  std::unique_ptr<server::BackendService> service_;
};

class TwoNodes : public testing::Test {
 protected:
  TempDir dir;
  TestDatabase database{StoreKind::Postgres, dir / ""};
  std::atomic<std::int64_t> clock{1'893'456'000'000};
};

// Runs `count` copies of `work(thread index)` at once and waits for them.
template <typename Work>
void Together(int count, Work work) {
  std::barrier start(count);
  std::vector<std::thread> threads;
  for (int t = 0; t < count; ++t)
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      work(t);
    });
  for (auto& thread : threads) thread.join();
}

TEST_F(TwoNodes, RacingWritesOfOneAccountLoseNothing) {
  ASSERT_TRUE(database.Ready());
  Node a(database, clock), b(database, clock);
  const auto [id, ticket] = a.Login("device-shared");
  constexpr int kThreads = 8, kWrites = 25;

  struct Case {
    const char* name;
    bool sameKey;
  };
  for (const Case& c : {Case{"different keys", false}, Case{"one key", true}}) {
    SCOPED_TRACE(c.name);
    const std::int64_t before = a.Call("/Client/GetUserData", Json::object(), ticket).Data()["DataVersion"];
    std::atomic<int> failures{0};
    Together(kThreads, [&](int t) {
      Node& node = t % 2 ? b : a;
      for (int i = 0; i < kWrites; ++i) {
        const std::string key = c.sameKey ? "UserState" : "k" + std::to_string(t);
        const Answer answer = node.Call("/Client/UpdateUserData", {{"Data", {{key, std::to_string(t) + ":" + std::to_string(i)}}}}, ticket);
        if (answer.status != 200) ++failures;
      }
    });
    EXPECT_EQ(failures.load(), 0);
    const Answer all = b.Call("/Client/GetUserData", Json::object(), ticket);
    // One version more per write, whichever node took it.
    EXPECT_EQ(all.Data()["DataVersion"], before + kThreads * kWrites);
    if (c.sameKey) {
      const std::string last = all.Data()["Data"]["UserState"]["Value"];
      EXPECT_EQ(last.substr(last.find(':') + 1), std::to_string(kWrites - 1)) << last;
    } else {
      for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(all.Data()["Data"]["k" + std::to_string(t)]["Value"], std::to_string(t) + ":" + std::to_string(kWrites - 1));
    }
  }
}

TEST_F(TwoNodes, RacingLinksMoveAnIdOnce) {
  ASSERT_TRUE(database.Ready());
  Node a(database, clock), b(database, clock);
  struct Case {
    const char* name;
    bool force;
  };
  int round = 0;
  for (const Case& c : {Case{"without ForceLink", false}, Case{"with ForceLink", true}}) {
    SCOPED_TRACE(c.name);
    for (int attempt = 0; attempt < 10; ++attempt) {
      const std::string free = "free-id-" + std::to_string(round++);
      const auto [firstId, first] = a.Login("device-first-" + std::to_string(round));
      const auto [secondId, second] = b.Login("device-second-" + std::to_string(round));
      Answer answers[2];
      Together(2, [&](int t) {
        Node& node = t ? b : a;
        answers[t] = node.Call("/Client/LinkCustomID", {{"CustomId", free}, {"ForceLink", c.force}}, t ? second : first);
      });
      const std::string owner = a.Login(free).first;
      if (c.force) {
        // Both may move it; it ends with one of them.
        EXPECT_EQ(answers[0].status, 200) << answers[0].raw;
        EXPECT_EQ(answers[1].status, 200) << answers[1].raw;
        EXPECT_TRUE(owner == firstId || owner == secondId) << owner;
      } else {
        // One takes it; the other finds it claimed.
        const int winners = int(answers[0].status == 200) + int(answers[1].status == 200);
        EXPECT_EQ(winners, 1) << answers[0].raw << " / " << answers[1].raw;
        const int loser = answers[0].status == 200 ? 1 : 0;
        EXPECT_EQ(answers[loser].Error(), "LinkedAccountAlreadyClaimed") << answers[loser].raw;
        EXPECT_EQ(owner, loser ? firstId : secondId);
      }
    }
  }
}

TEST_F(TwoNodes, EveryNodeKnowsATicketAndItsLapse) {
  ASSERT_TRUE(database.Ready());
  Node a(database, clock), b(database, clock);
  const auto [id, ticket] = a.Login("device-a");
  // A ticket made on one node works on the other, for that account only.
  EXPECT_EQ(b.Call("/Client/UpdateUserData", {{"Data", {{"UserState", "from b"}}}}, ticket).status, 200);
  EXPECT_EQ(a.Call("/Client/GetUserData", Json::object(), ticket).Data()["Data"]["UserState"]["Value"], "from b");
  const auto [otherId, other] = b.Login("device-b");
  EXPECT_EQ(a.Call("/Client/GetUserData", {{"PlayFabId", otherId}}, ticket).Error(), "NotAuthorized");
  // Its last use on either node keeps it alive; past 24 h unused, both refuse it.
  clock += std::chrono::milliseconds(20h).count();
  EXPECT_EQ(b.Call("/Client/GetUserData", Json::object(), ticket).status, 200);
  clock += std::chrono::milliseconds(20h).count();
  EXPECT_EQ(a.Call("/Client/GetUserData", Json::object(), ticket).status, 200);
  clock += std::chrono::milliseconds(24h + 1s).count();
  EXPECT_EQ(a.Call("/Client/GetUserData", Json::object(), ticket).Error(), "NotAuthenticated");
  EXPECT_EQ(b.Call("/Client/GetUserData", Json::object(), ticket).Error(), "NotAuthenticated");

  // Download addresses are signed with a key every node shares (kept in the database).
  const auto [freshId, fresh] = b.Login("device-c");
  std::ofstream(dir / "table.txt") << "rows\n[END]\n";
  std::ostringstream out, err;
  ASSERT_EQ(server::AdminPublish(a.Store(), (dir / "table.txt").string(), "MetaDataPathAndriod", out, err), 0);
  const std::string path = engine::TryParseJson(out.str()).value()["path"];
  const std::string url = a.Call("/Client/GetContentDownloadUrl", {{"Key", path}}, fresh).Data()["URL"];
  const std::string query = url.substr(url.find('?') + 1);
  const std::string expiry = query.substr(2, query.find('&') - 2), signature = query.substr(query.find("&s=") + 3);
  EXPECT_EQ(b.Service().Content(path, expiry, signature).status, 200);
  EXPECT_EQ(a.Service().Content(path, expiry, signature + "0").status, 403);
}

TEST_F(TwoNodes, TheSchemaIsMadeOnceAndANewerOneIsRefused) {
  ASSERT_TRUE(database.Ready());
  Node a(database, clock), b(database, clock);
  EXPECT_EQ(database.Value("SELECT version FROM schema_version"), std::to_string(server::PostgresStore::SchemaVersion()));
  EXPECT_EQ(database.Value("SELECT COUNT(*) FROM schema_version"), "1");
  ASSERT_TRUE(database.Exec("UPDATE schema_version SET version = version + 1"));
  EXPECT_THROW(database.Open(), server::StoreUnavailable);
}

// A database server of the test's own, which it restarts and whose connections it kills.
class PostgresFaults : public testing::Test {
 protected:
  TempDir dir;
  PrivateCluster cluster;
  std::atomic<std::int64_t> clock{1'893'456'000'000};
};

TEST_F(PostgresFaults, ARestartUnderLoadLosesNoWriteAndThePoolReconnects) {
  ASSERT_TRUE(cluster.Ready());
  TestDatabase database(StoreKind::Postgres, dir / "", cluster.Connection());
  ASSERT_TRUE(database.Ready());
  Node node(database, clock);
  const auto [id, ticket] = node.Login("device-load");

  // Each write sets two keys to one count: a half-written one would leave them apart.
  std::atomic<bool> stop{false};
  std::atomic<int> acknowledged{-1}, unavailable{0}, other{0};
  std::thread writer([&] {
    for (int i = 0; i < 100'000 && !stop; ++i) {
      const std::string value = std::to_string(i);
      const Answer answer = node.Call("/Client/UpdateUserData", {{"Data", {{"a", value}, {"b", value}}}}, ticket);
      if (answer.status == 200) acknowledged = i;
      else if (answer.status == 503) ++unavailable;
      else ++other;
    }
  });
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(cluster.Restart());
  // Calls after the restart succeed again.
  const int afterRestart = acknowledged;
  for (int wait = 0; wait < 100 && acknowledged <= afterRestart + 20; ++wait) std::this_thread::sleep_for(50ms);
  stop = true;
  writer.join();
  EXPECT_GT(acknowledged.load(), afterRestart + 20);
  EXPECT_EQ(other.load(), 0);

  const Answer all = node.Call("/Client/GetUserData", Json::object(), ticket);
  ASSERT_EQ(all.status, 200) << all.raw;
  const std::string a = all.Data()["Data"]["a"]["Value"], b = all.Data()["Data"]["b"]["Value"];
  EXPECT_EQ(a, b);
  // The last write acknowledged is there (one cut off in flight may have landed too).
  EXPECT_GE(std::stoi(a), acknowledged.load());
  EXPECT_LE(std::stoi(a), acknowledged.load() + 1);
}

TEST_F(PostgresFaults, ASlowStatementAndKilledConnectionsAnswerUnavailableAndLeaveNoTransaction) {
  ASSERT_TRUE(cluster.Ready());
  TestDatabase database(StoreKind::Postgres, dir / "", cluster.Connection());
  ASSERT_TRUE(database.Ready());
  server::PostgresOptions options;
  options.statementTimeoutMs = 300;
  Node node(database, clock, options);
  const auto [id, ticket] = node.Login("device-slow");
  ASSERT_EQ(node.Call("/Client/UpdateUserData", {{"Data", {{"UserState", "before"}}}}, ticket).status, 200);

  // Another session holds the account's row: the write waits past the time-out and is refused.
  PGconn* holder = PQconnectdb(database.Connection().c_str());
  ASSERT_EQ(PQstatus(holder), CONNECTION_OK);
  PQclear(PQexec(holder, "BEGIN"));
  PQclear(PQexec(holder, "SELECT * FROM accounts FOR UPDATE"));
  const Answer slow = node.Call("/Client/UpdateUserData", {{"Data", {{"UserState", "during"}}}}, ticket);
  EXPECT_EQ(slow.status, 503);
  EXPECT_EQ(slow.Error(), "ServiceUnavailable");
  PQclear(PQexec(holder, "ROLLBACK"));
  PQfinish(holder);

  // Every connection of the node is killed while idle: the next calls reconnect and succeed.
  const int open = node.Store().OpenConnections();
  EXPECT_GE(open, 1);
  ASSERT_TRUE(database.Exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'marrowby-backend'"));
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(node.Call("/Client/UpdateUserData", {{"Data", {{"UserState", "after"}}}}, ticket).status, 200);
  EXPECT_EQ(node.Call("/Client/GetUserData", Json::object(), ticket).Data()["Data"]["UserState"]["Value"], "after");

  // A connection killed inside a transaction fails that call; nothing stays open.
  std::atomic<bool> stop{false};
  std::atomic<int> served{0}, unavailable{0};
  std::thread caller([&] {
    for (int i = 0; i < 20'000 && !stop; ++i) {
      const Answer answer = node.Call("/Client/UpdateUserData", {{"Data", {{"UserState", std::to_string(i)}}}}, ticket);
      (answer.status == 200 ? served : unavailable)++;
    }
  });
  for (int kill = 0; kill < 5; ++kill) {
    std::this_thread::sleep_for(60ms);
    database.Exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'marrowby-backend'");
  }
  std::this_thread::sleep_for(100ms);
  stop = true;
  caller.join();
  EXPECT_GT(served.load(), 0);
  EXPECT_EQ(database.Value("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = 'marrowby-backend' "
                           "AND state LIKE 'idle in transaction%'"),
            "0");
  EXPECT_EQ(node.Call("/Client/GetUserData", Json::object(), ticket).status, 200);
}

}  // namespace
}  // namespace servertest
