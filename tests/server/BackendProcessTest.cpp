// marrowby-backend as a child process: acknowledged writes survive SIGKILL, the logs hold
// no secret, and the serve and admin commands keep their promises.

#include <sqlite3.h>
#include <sys/stat.h>

#include <map>
#include <optional>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using namespace std::chrono_literals;

// What the database file holds, read directly.
struct RawDb {
  // Read-only mode means a missing file is an error and not a new empty database. EXPECT is used
  // because ASSERT returns early and cannot stand in a constructor.
  explicit RawDb(const fs::path& path) {
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  }
  ~RawDb() { sqlite3_close(db); }
  std::vector<std::vector<std::string>> Rows(const std::string& sql, const std::string& bind = "") {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    if (!bind.empty()) sqlite3_bind_text(statement, 1, bind.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        // SQLite gives a null pointer for NULL, which std::string must not be built from. The text
        // it does return lasts just until the next step, so it is copied into the row here.
        row.emplace_back(text ? text : "");
      }
      rows.push_back(std::move(row));
    }
    // The statement has to be finalized before the destructor runs, since sqlite3_close refuses to
    // close a connection that still has one open.
    sqlite3_finalize(statement);
    return rows;
  }
  sqlite3* db = nullptr;
};

// The child-process suite runs on each store.
class BackendProcess : public testing::TestWithParam<StoreKind> {
 protected:
  TempDir dir;
  TestDatabase database{GetParam(), dir / ""};
};

INSTANTIATE_TEST_SUITE_P(Stores, BackendProcess, testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);

// An account's user data as the store holds it, read through a connection of the test's own.
std::map<std::string, std::string> StoredUserData(const TestDatabase& database, const std::string& playFabId) {
  std::map<std::string, std::string> stored;
  database.Open()->Run(server::Store::Mode::Read, [&](server::StoreTransaction& tx) {
    // Clearing first keeps the result right if the store runs this function more than once: rows
    // from an earlier try are dropped.
    stored.clear();
    for (auto& [key, record] : tx.GetUserData(playFabId, std::nullopt)) stored[key] = record.value;
  });
  return stored;
}

// Four rounds kill the server after different delays and restart it on the same database, so
// expected carries over and a loss in one round shows up. The writer thread fills expected,
// inFlight and acknowledged without a lock; that works because the main thread reads them after
// join().
TEST_P(BackendProcess, AKilledServerKeepsEveryAcknowledgedWrite) {
  ASSERT_TRUE(database.Ready());
  std::map<std::string, std::string> expected;  // key -> last acknowledged value
  std::string playFabId;
  const std::string filler(2048, 'f');
  int round = 0;
  for (const auto delay : {20ms, 90ms, 200ms, 350ms}) {
    SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " ms");
    ++round;
    std::optional<std::pair<std::string, std::string>> inFlight;
    int acknowledged = 0;
    {
      ServedChild served(database.Spec(), dir / "server.log");
      Api api(served.Url());
      const auto [id, ticket] = api.Login("device-kill");
      ASSERT_FALSE(ticket.empty());
      if (playFabId.empty()) playFabId = id;
      // The account itself must survive the kill as well: another id here would mean that the
      // login had to create it again.
      ASSERT_EQ(id, playFabId);
      std::thread writer([&, ticket = ticket] {
        Api own(served.Url());
        for (int i = 0; i < 20'000; ++i) {
          // Eight keys stay well within the 32 an account may hold, and the round and count make
          // each value unique: round 2 with i = 9 writes k1 with "2-9" and the filler.
          const std::string key = "k" + std::to_string(i % 8);
          const std::string value = std::to_string(round) + "-" + std::to_string(i) + filler;
          // Set before the request and cleared after a good answer, so when the kill ends the loop
          // it holds the one write whose outcome is unknown.
          inFlight = std::make_pair(key, value);
          const Answer answer = own.Post("/Client/UpdateUserData", {{"Data", {{key, value}}}}, ticket);
          if (answer.status != 200) break;
          expected[key] = value;
          inFlight.reset();
          ++acknowledged;
        }
      });
      std::this_thread::sleep_for(delay);
      served.Process().Signal(SIGKILL);
      writer.join();
      // A child ended by a signal is reported as 128 plus the signal's number, here 128 + 9 = 137,
      // so a server that had exited by itself would fail this.
      EXPECT_EQ(served.Process().Wait(), 128 + SIGKILL);
    }
    // Without a write confirmed before the kill, the round would prove nothing.
    EXPECT_GT(acknowledged, 0);

    if (GetParam() == StoreKind::Sqlite) {
      RawDb raw(dir / "backend.db");
      EXPECT_EQ(raw.Rows("PRAGMA integrity_check"), (std::vector<std::vector<std::string>>{{"ok"}}));
    }
    const std::map<std::string, std::string> stored = StoredUserData(database, playFabId);
    // The one write the kill cut off may or may not have landed; every other one did.
    if (inFlight) {
      // If i = 9 of the first round is cut off, k1 may hold the value of 9 or still that of i = 1.
      // A new value that landed becomes the expected one, for later rounds too; any other text
      // fails the comparison below.
      const auto landed = stored.find(inFlight->first);
      if (landed != stored.end() && landed->second == inFlight->second) expected[inFlight->first] = inFlight->second;
    }
    EXPECT_EQ(stored, expected);
  }
}

// Sends distinctive texts through successful and failing calls, adds the code and tickets the
// server hands out, and searches both logs for each of them.
TEST_P(BackendProcess, LogsHoldNoSecret) {
  ASSERT_TRUE(database.Ready());
  const std::string password = "p4ssw0rd-known-1234", platformName = "farmer-known";
  const std::string customId = "custom-id-known-5566", titleSecret = "title-secret-7781",
                    userValue = "user-value-9911";
  ASSERT_EQ(AdminOn(database.Spec(), {"title-data", "set", "SecretConfig", titleSecret}, dir / "admin.log").first, 0);

  std::vector<std::string> secrets = {password, platformName, customId, titleSecret, userValue};
  {
    ServedChild served(database.Spec(), dir / "server.log");
    Api api(served.Url());
    const Answer auth = api.Post("/Platform/Authenticate",
                                 {{"Account", platformName}, {"Password", password}, {"CreateAccount", true}});
    ASSERT_EQ(auth.status, 200);
    const std::string code = auth.Data()["ServerAuthCode"];
    const Answer platform = api.Post("/Client/LoginWithPlatformAccount",
                                     {{"TitleId", "MRWBY"}, {"ServerAuthCode", code}, {"CreateAccount", true}});
    ASSERT_EQ(platform.status, 200);
    const std::string platformTicket = platform.Data()["SessionTicket"];
    const auto [id, ticket] = api.Login(customId);
    secrets.insert(secrets.end(), {code, platformTicket, ticket});

    EXPECT_EQ(api.Post("/Client/UpdateUserData", {{"Data", {{"UserState", userValue}}}}, ticket).status, 200);
    EXPECT_EQ(api.Post("/Client/GetUserData", Json::object(), ticket).Data()["Data"]["UserState"]["Value"], userValue);
    EXPECT_EQ(api.Post("/Client/GetTitleData", Json::object(), ticket).Data()["Data"]["SecretConfig"], titleSecret);
    EXPECT_EQ(api.Post("/Client/LinkCustomID", {{"CustomId", customId}, {"ForceLink", true}}, platformTicket).status, 200);
    // Failures log no more than successes.
    EXPECT_EQ(api.Post("/Platform/Authenticate", {{"Account", platformName}, {"Password", password + "x"}}).status, 401);
    EXPECT_EQ(api.Post("/Client/LoginWithPlatformAccount", {{"TitleId", "MRWBY"}, {"ServerAuthCode", code}}).status, 401);
    // This refused ticket and the refused update after it both carry userValue, so a log line that
    // quoted bad input would be caught.
    EXPECT_EQ(api.Post("/Client/GetUserData", Json::object(), ticket + userValue).status, 401);
    EXPECT_EQ(api.Post("/Client/UpdateUserData", {{"Data", {{"bad key", userValue}}}}, ticket).status, 400);

    // SIGTERM must end the server in an orderly way, with code 0. Waiting for that before the log
    // is read ensures that nothing is still being written.
    served.Process().Signal(SIGTERM);
    EXPECT_EQ(served.Process().Wait(), 0);
  }
  const std::string serverLog = ReadText(dir / "server.log"), adminLog = ReadText(dir / "admin.log");
  for (const std::string& secret : secrets) {
    EXPECT_EQ(serverLog.find(secret), std::string::npos) << secret;
    EXPECT_EQ(adminLog.find(secret), std::string::npos) << secret;
  }
  // One line a request, naming the operation, the status and the player.
  EXPECT_NE(serverLog.find("request op=UpdateUserData status=200 ms="), std::string::npos) << serverLog;
  EXPECT_NE(serverLog.find("request op=Authenticate status=401"), std::string::npos) << serverLog;
  std::size_t lines = 0;
  for (std::size_t at = serverLog.find("request op="); at != std::string::npos; at = serverLog.find("request op=", at + 1))
    ++lines;
  // Seven accepted calls and four refused ones, the login through Api included.
  EXPECT_EQ(lines, 11u) << serverLog;
}

TEST(BackendServe, ListensOnLoopbackOnly) {
  TempDir dir;
  // Even localhost is refused, a name and not an address. The child must end with code 2 and print
  // no line first.
  for (const char* host : {"0.0.0.0", "10.0.0.1", "localhost", "::"}) {
    SCOPED_TRACE(host);
    Child child({"serve", "--db", (dir / "b.db").string(), "--listen", host, "--port", "0"}, dir / "err.log");
    EXPECT_EQ(child.Line(), "");
    EXPECT_EQ(child.Wait(), 2);
  }
  // No store, or one that is neither form, or both forms at once: a usage error.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"serve", "--port", "0"}, {"serve", "--store", (dir / "b.db").string()},
        {"serve", "--store", "mysql://db"}, {"serve", "--db", "a.db", "--store", "sqlite:b.db"},
        {"admin", "--store", "b.db", "stats"}}) {
    Child child(args, dir / "err.log");
    EXPECT_EQ(child.Wait(), 2) << args[2];
  }

  ServedChild served(dir / "b.db", dir / "err.log");
  EXPECT_EQ(served.Url().rfind("http://127.0.0.1:", 0), 0u) << served.Url();
  served.Process().Signal(SIGINT);
  EXPECT_EQ(served.Process().Wait(), 0);
  // The struct keyword is needed because stat is also the name of a function. The mask 0777 keeps
  // the permission bits, and 0600 lets the owner read and write and gives others nothing.
  struct stat info {};
  ASSERT_EQ(::stat((dir / "b.db").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_P(BackendProcess, AdminPublishesTitleDataAndCounts) {
  ASSERT_TRUE(database.Ready());
  const std::string db = database.Spec();
  const fs::path log = dir / "admin.log";
  const auto Admin = [](const std::string& spec, std::vector<std::string> args, const fs::path& stderrFile) {
    return AdminOn(spec, std::move(args), stderrFile);
  };
  std::ofstream(dir / "table.txt") << "Cost=10\n[END]\n";
  std::ofstream(dir / "accented.txt") << "Cost=10 \xC3\xA9\n[END]\n";
  std::ofstream(dir / "unended.txt") << "Cost=10\n";
  std::ofstream(dir / "language.tsv") << "Key\tEnglish\nHello\tH\xC3\xA9llo\n";
  // The same accented letter is refused in a table and accepted in the language file, so the two
  // kinds of content are checked differently. A table without its [END] line is refused as well.
  const std::vector<std::tuple<std::string, std::string, int>> publishes = {
      {"table.txt", "MetaDataPathAndriod", 0},
      {"accented.txt", "MetaDataPathAndriodDev", 1},
      {"unended.txt", "MetaDataPathAndriod", 1},
      {"language.tsv", "LanguageFilePath", 0},
  };
  for (const auto& [file, key, code] : publishes) {
    SCOPED_TRACE(file + " as " + key);
    const auto [exit, out] = Admin(db, {"publish", (dir / file).string(), "--title-key", key}, log);
    EXPECT_EQ(exit, code);
    if (code != 0) continue;
    const auto printed = engine::TryParseJson(out);
    ASSERT_TRUE(printed) << out;
    const std::string bytes = ReadText(dir / file);
    EXPECT_EQ((*printed)["bytes"], bytes.size());
    const std::string sha = (*printed)["sha256"];
    EXPECT_EQ(sha.size(), 64u);
    // The path ends in the first 16 digits of the content's SHA-256, so changed content gets a new
    // path, and the title key must then hold that path.
    EXPECT_EQ((*printed)["path"], key + "/" + sha.substr(0, 16));
    EXPECT_EQ(Admin(db, {"title-data", "get", key}, log).second, (*printed)["path"].get<std::string>() + "\n");
  }

  std::ofstream(dir / "title.json") << R"({"TEST_MODE":"1","TEST_USERS":"AB"})";
  std::ofstream(dir / "bad.json") << R"({"TEST_MODE":1})";
  EXPECT_EQ(Admin(db, {"title-data", "import", (dir / "title.json").string()}, log).first, 0);
  EXPECT_EQ(Admin(db, {"title-data", "import", (dir / "bad.json").string()}, log).first, 1);
  EXPECT_EQ(Admin(db, {"title-data", "unset", "TEST_USERS"}, log).first, 0);
  // A second unset finds nothing and gives 1. Code 2 further down marks a command that is itself
  // wrong, such as a price of -1 or an unknown verb.
  EXPECT_EQ(Admin(db, {"title-data", "unset", "TEST_USERS"}, log).first, 1);
  EXPECT_EQ(Admin(db, {"title-data", "get", "TEST_USERS"}, log).first, 1);
  EXPECT_EQ(Admin(db, {"title-data", "keys"}, log).second, "LanguageFilePath\nMetaDataPathAndriod\nTEST_MODE\n");
  EXPECT_EQ(Admin(db, {"catalogue", "set", "gems_100", "199"}, log).first, 0);
  EXPECT_EQ(Admin(db, {"catalogue", "set", "gems_500", "-1"}, log).first, 2);
  EXPECT_EQ(Admin(db, {"catalogue", "unset", "gems_500"}, log).first, 1);
  EXPECT_EQ(Admin(db, {"title-data", "frobnicate"}, log).first, 2);

  const auto stats = engine::TryParseJson(Admin(db, {"stats"}, log).second);
  ASSERT_TRUE(stats);
  EXPECT_EQ((*stats)["accounts"], 0);
  // TEST_MODE and the two published paths make three keys. Two content files, from four attempts,
  // show that the refused publishes stored nothing.
  EXPECT_EQ((*stats)["titleDataKeys"], 3);
  EXPECT_EQ((*stats)["catalogItems"], 1);
  EXPECT_EQ((*stats)["contentFiles"], 2);
}

}  // namespace
}  // namespace servertest
