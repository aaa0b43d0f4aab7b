// Each call's answers to good and bad requests, on a server in this process with a clock
// the test moves: tickets, ownership, limits, logins, links and download addresses.

#include <sqlite3.h>

#include <sstream>

#include "server/Admin.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using namespace std::chrono_literals;

// One request and the answer it must get. The body is kept as finished text rather than as Json,
// so a row can also send something that does not parse, such as a request cut off after its first
// key.
struct Row {
  std::string name;
  std::string path;
  std::string ticket;
  std::string body;
  int status;
  std::string error;  // empty: success
};

std::string Text(const Json& value) { return engine::ToJsonText(value); }

// {"Data": {key: value}} with `count` keys "k0".."kN" of `value`.
Json ManyKeys(std::size_t count, const std::string& value = "v") {
  Json data = Json::object();
  // Names run from k0 to k(count-1): ManyKeys(32) ends at k31, which leaves k32 free as the name
  // of a 33rd key.
  for (std::size_t i = 0; i < count; ++i) data["k" + std::to_string(i)] = value;
  return Json{{"Data", data}};
}

Json KeyNames(std::size_t count) {
  Json keys = Json::array();
  for (std::size_t i = 0; i < count; ++i) keys.push_back("k" + std::to_string(i));
  return keys;
}

Json Login(const std::string& customId, bool create = true, const std::string& title = "MRWBY") {
  return Json{{"TitleId", title}, {"CustomId", customId}, {"CreateAccount", create}};
}

Json Authenticate(const std::string& account, const std::string& password, bool create) {
  return Json{{"Account", account}, {"Password", password}, {"CreateAccount", create}};
}

// Gets a fresh auth code, which a test needs for each platform login because a spent code is
// refused. Creation is allowed, so the first call for an account makes it and later calls must
// give the same password. EXPECT is used because ASSERT cannot stand in a function that returns a
// value; after a failure the caller gets an empty code.
std::string Code(Api& api, const std::string& account, const std::string& password) {
  Answer a = api.Post("/Platform/Authenticate", Authenticate(account, password, true));
  EXPECT_EQ(a.status, 200) << a.raw;
  return a.status == 200 ? a.Data()["ServerAuthCode"].get<std::string>() : "";
}

Json PlatformLogin(const std::string& code, bool create = true) {
  return Json{{"TitleId", "MRWBY"}, {"ServerAuthCode", code}, {"CreateAccount", create}};
}

// The calls' suite runs on each store.
class BackendCalls : public testing::TestWithParam<StoreKind> {
 protected:
  // Members are built in the order they are declared, so the directory exists before the database
  // is given a path in it, and it outlives the database at the end.
  TempDir dir;
  TestDatabase database{GetParam(), dir / ""};
};

INSTANTIATE_TEST_SUITE_P(Stores, BackendCalls, testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);

// Runs one long table of requests against a single server, so rows share its state and their order
// counts. Credentials meant to be stale are made first, then the clock is moved, and the valid
// ones are made after it.
TEST_P(BackendCalls, AnswerEachRequestAsTheProtocolSays) {
  ASSERT_TRUE(database.Ready());
  InProcessServer server(database.Open());
  Api api(server.Url());
  {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the publish command reads it. A named stream could still hold the text in its
    // buffer.
    std::ofstream(dir / "table.txt") << "rows\n[END]\n";
    std::ostringstream out, err;
    ASSERT_EQ(server::AdminPublish(server.Store(), (dir / "table.txt").string(), "MetaDataPathAndriod", out, err), 0);
  }
  std::string contentPath;
  server.Store().Run(server::Store::Mode::Read, [&](server::StoreTransaction& tx) {
    contentPath = tx.GetTitleData(std::vector<std::string>{"MetaDataPathAndriod"}).begin()->second;
  });

  // Made a day ago: a ticket, an auth code and a download address that have all lapsed.
  const auto [oldId, oldTicket] = api.Login("device-old");
  // This code is left unspent, so its refusal later can come from its age alone and not from an
  // earlier use.
  const std::string oldCode = Code(api, "farmer", "correct horse");
  const std::string oldUrl =
      api.Post("/Client/GetContentDownloadUrl", {{"Key", contentPath}}, oldTicket).Data()["URL"].get<std::string>();
  // Tickets lapse 24 hours after their last use, and oldTicket was last used by the request just
  // above, so this step puts it one minute past its limit.
  server.Advance(24h + 1min);

  const auto [aId, a] = api.Login("device-a");
  const auto [bId, b] = api.Login("device-b");
  ASSERT_NE(aId, bId);
  // The account already exists from the first Code call, so the same password must be given.
  // Spending the code here turns the "reused code" row into its second use.
  const std::string usedCode = Code(api, "farmer", "correct horse");
  ASSERT_EQ(api.Post("/Client/LoginWithPlatformAccount", PlatformLogin(usedCode)).status, 200);

  std::vector<Row> rows;
  // Calls that need a ticket, each with a body that is accepted when the ticket is good. That
  // leaves the ticket as the one cause of the 401 answers.
  const std::vector<std::pair<std::string, Json>> calls = {
      {"/Client/GetTitleData", Json::object()},
      {"/Client/GetCatalogItems", Json::object()},
      {"/Client/GetContentDownloadUrl", {{"Key", contentPath}, {"HttpMethod", "HEAD"}}},
      {"/Client/GetUserData", Json::object()},
      {"/Client/UpdateUserData", {{"Data", {{"UserState", "x"}}}}},
      {"/Client/LinkCustomID", {{"CustomId", "device-x"}, {"ForceLink", false}}},
  };
  // Six calls with four tickets give 24 rows. The wrong ticket is a live one with a character
  // added, so a check that compared just the beginning would be caught.
  for (const auto& [path, body] : calls) {
    rows.push_back({"no ticket", path, "", Text(body), 401, "NotAuthenticated"});
    rows.push_back({"wrong ticket", path, a + "x", Text(body), 401, "NotAuthenticated"});
    rows.push_back({"lapsed ticket", path, oldTicket, Text(body), 401, "NotAuthenticated"});
    rows.push_back({"good ticket", path, a, Text(body), 200, ""});
  }
  // Parentheses matter here: braces would pick the initializer-list constructor and give key64 two
  // characters instead of 64. value256k is 262144 bytes, exactly the largest value accepted; a
  // later row adds one byte to it.
  const std::string key64(64, 'k'), value256k(256 * 1024, 'v');
  // Several limits are tested on both sides of the edge, such as a custom id of 100 and of 101.
  // The "body over 1 MiB" row sends 5 values of 220 KiB, 1100 KiB together, so it breaks the body
  // limit while its values and key count stay within theirs. The link rows must keep their order:
  // device-b has to belong to the other account when the unforced link is refused, so the forced
  // link that moves it comes last.
  const std::vector<Row> more = {
      {"own id", "/Client/GetUserData", a, Text({{"PlayFabId", aId}}), 200, ""},
      {"another's id", "/Client/GetUserData", a, Text({{"PlayFabId", bId}}), 403, "NotAuthorized"},
      {"an unknown id", "/Client/GetUserData", a, Text({{"PlayFabId", "0000000000000000"}}), 403, "NotAuthorized"},
      {"bad JSON", "/Client/LoginWithCustomID", "", "{\"TitleId\":", 400, "InvalidParams"},
      {"not an object", "/Client/GetUserData", a, "[1]", 400, "InvalidParams"},
      {"unknown op", "/Client/DeleteEverything", a, "{}", 404, "UnknownOperation"},
      {"unknown area", "/Server/GetUserData", a, "{}", 404, "UnknownOperation"},
      {"wrong title", "/Client/LoginWithCustomID", "", Text(Login("device-a", true, "OTHER")), 400, "InvalidTitleId"},
      {"no title", "/Client/LoginWithCustomID", "", Text({{"CustomId", "device-a"}}), 400, "InvalidParams"},
      {"unknown id, no create", "/Client/LoginWithCustomID", "", Text(Login("device-new", false)), 404, "AccountNotFound"},
      {"custom id of 100", "/Client/LoginWithCustomID", "", Text(Login(std::string(100, 'c'))), 200, ""},
      {"custom id of 101", "/Client/LoginWithCustomID", "", Text(Login(std::string(101, 'c'))), 400, "InvalidParams"},
      {"empty custom id", "/Client/LoginWithCustomID", "", Text(Login("")), 400, "InvalidParams"},
      {"account of 65", "/Platform/Authenticate", "", Text(Authenticate(std::string(65, 'a'), "password1", true)), 400, "InvalidParams"},
      {"password of 7", "/Platform/Authenticate", "", Text(Authenticate("farmer", "1234567", true)), 400, "InvalidParams"},
      {"password of 257", "/Platform/Authenticate", "", Text(Authenticate("farmer", std::string(257, 'p'), true)), 400, "InvalidParams"},
      {"wrong password", "/Platform/Authenticate", "", Text(Authenticate("farmer", "wrong horse", true)), 401, "InvalidCredentials"},
      {"unknown account, no create", "/Platform/Authenticate", "", Text(Authenticate("nobody", "password1", false)), 401, "InvalidCredentials"},
      {"reused code", "/Client/LoginWithPlatformAccount", "", Text(PlatformLogin(usedCode)), 401, "InvalidAuthCode"},
      {"lapsed code", "/Client/LoginWithPlatformAccount", "", Text(PlatformLogin(oldCode)), 401, "InvalidAuthCode"},
      {"made-up code", "/Client/LoginWithPlatformAccount", "", Text(PlatformLogin("abc")), 401, "InvalidAuthCode"},
      {"key of 64", "/Client/UpdateUserData", a, Text({{"Data", {{key64, "v"}}}}), 200, ""},
      {"key of 65", "/Client/UpdateUserData", a, Text({{"Data", {{key64 + "k", "v"}}}}), 400, "InvalidParams"},
      {"key with a blank", "/Client/UpdateUserData", a, Text({{"Data", {{"a b", "v"}}}}), 400, "InvalidParams"},
      {"value not a text", "/Client/UpdateUserData", a, Text({{"Data", {{"n", 5}}}}), 400, "InvalidParams"},
      {"value of 256 KiB", "/Client/UpdateUserData", a, Text({{"Data", {{"big", value256k}}}}), 200, ""},
      {"value over 256 KiB", "/Client/UpdateUserData", a, Text({{"Data", {{"big", value256k + "v"}}}}), 400, "InvalidParams"},
      {"33 keys at once", "/Client/UpdateUserData", a, Text(ManyKeys(33)), 400, "InvalidParams"},
      {"33 keys asked", "/Client/GetUserData", a, Text({{"Keys", KeyNames(33)}}), 400, "InvalidParams"},
      {"32 keys asked", "/Client/GetUserData", a, Text({{"Keys", KeyNames(32)}}), 200, ""},
      {"body over 1 MiB", "/Client/UpdateUserData", a, Text(ManyKeys(5, std::string(220 * 1024, 'v'))), 413, "RequestTooLarge"},
      {"no such content", "/Client/GetContentDownloadUrl", a, Text({{"Key", "Nothing/0"}}), 404, "ContentNotFound"},
      {"bad method", "/Client/GetContentDownloadUrl", a, Text({{"Key", contentPath}, {"HttpMethod", "PUT"}}), 400, "InvalidParams"},
      {"link another's id", "/Client/LinkCustomID", a, Text({{"CustomId", "device-b"}, {"ForceLink", false}}), 409, "LinkedAccountAlreadyClaimed"},
      {"link own id", "/Client/LinkCustomID", a, Text({{"CustomId", "device-a"}}), 200, ""},
      {"force the link", "/Client/LinkCustomID", a, Text({{"CustomId", "device-b"}, {"ForceLink", true}}), 200, ""},
  };
  rows.insert(rows.end(), more.begin(), more.end());

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name + " on " + row.path);
    const Answer answer = api.PostRaw(row.path, row.body, row.ticket);
    EXPECT_EQ(answer.status, row.status) << answer.raw.substr(0, 300);
    EXPECT_EQ(answer.Error(), row.error);
    if (row.error.empty()) {
      EXPECT_TRUE(answer.body.contains("data")) << answer.raw.substr(0, 300);
    } else {
      EXPECT_TRUE(answer.body.contains("errorMessage"));
    }
  }

  // The forced link moved device-b to a's account; a new login under it is a's.
  EXPECT_EQ(api.Login("device-b").first, aId);

  // Download addresses: good ones by GET and HEAD, lapsed or altered ones refused.
  const std::string url =
      api.Post("/Client/GetContentDownloadUrl", {{"Key", contentPath}, {"HttpMethod", "HEAD"}}, a).Data()["URL"];
  // rfind with position 0 can match only at the start, so this is a starts-with test. It stops the
  // test before the edits below, which depend on the address's form.
  ASSERT_EQ(url.rfind(server.Url() + "/Content/", 0), 0u) << url;
  std::string otherKey = url;
  otherKey.replace(otherKey.find("MetaDataPathAndriod"), 4, "Data");
  std::string otherExpiry = url;
  // A digit at the end makes the expiry larger, not smaller, so the refusal must come from the
  // signature no longer fitting and not from the time having passed.
  otherExpiry.insert(otherExpiry.find("&s="), "0");
  std::string otherSignature = url;
  otherSignature.back() = otherSignature.back() == '0' ? '1' : '0';
  // The address was asked for with HEAD, and the first two rows show it working for GET as well.
  // Cutting at the question mark in the last row drops the whole query, not just the signature.
  const std::vector<std::tuple<std::string, std::string, bool, int>> downloads = {
      {"good", url, false, 200},
      {"good, HEAD", url, true, 200},
      {"lapsed", oldUrl, false, 403},
      {"altered key", otherKey, false, 403},
      {"altered expiry", otherExpiry, false, 403},
      {"altered signature", otherSignature, false, 403},
      {"no signature", url.substr(0, url.find('?')), false, 403},
  };
  for (const auto& [name, address, head, status] : downloads) {
    SCOPED_TRACE(name);
    const Answer answer = api.Fetch(address, head);
    EXPECT_EQ(answer.status, status);
    if (status == 200 && !head) {
      EXPECT_EQ(answer.raw, "rows\n[END]\n");
    }
    if (status == 403) {
      EXPECT_EQ(answer.Error(), "NotAuthorized");
    }
  }
}

// Logs in twice under one custom id, then three times through one platform account, and last
// checks how long a ticket lives. The clock stays at its start until that last part, which the
// exact creation time below depends on.
TEST_P(BackendCalls, LoginsCreateOnceAndPlatformAccountsKeepTheirPlayer) {
  ASSERT_TRUE(database.Ready());
  InProcessServer server(database.Open());
  Api api(server.Url());

  const Answer first = api.Post("/Client/LoginWithCustomID", Login("device-1"));
  const Answer again = api.Post("/Client/LoginWithCustomID", Login("device-1"));
  ASSERT_EQ(first.status, 200);
  ASSERT_EQ(again.status, 200);
  EXPECT_TRUE(first.Data()["NewlyCreated"].get<bool>());
  EXPECT_FALSE(again.Data()["NewlyCreated"].get<bool>());
  const std::string id = first.Data()["PlayFabId"];
  EXPECT_EQ(again.Data()["PlayFabId"], id);
  EXPECT_EQ(id.size(), 16u);
  EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(first.Data()["AccountInfo"], Json({{"PlayFabId", id}, {"Created", "2030-01-01T00:00:00.000Z"}}));
  EXPECT_NE(first.Data()["SessionTicket"], again.Data()["SessionTicket"]);

  // A platform account: created at its first password, its player made at the first login
  // that may create one and kept after.
  const Answer noCreate = api.Post("/Client/LoginWithPlatformAccount", PlatformLogin(Code(api, "farmer1", "s3cret-pass"), false));
  // The code was good and the platform account exists, so the refusal is about the player, which
  // has not been made yet. The next login takes a new code and may create it.
  EXPECT_EQ(noCreate.Error(), "AccountNotFound");
  const Answer made = api.Post("/Client/LoginWithPlatformAccount", PlatformLogin(Code(api, "farmer1", "s3cret-pass")));
  const Answer kept = api.Post("/Client/LoginWithPlatformAccount", PlatformLogin(Code(api, "farmer1", "s3cret-pass"), false));
  ASSERT_EQ(made.status, 200) << made.raw;
  ASSERT_EQ(kept.status, 200) << kept.raw;
  EXPECT_TRUE(made.Data()["NewlyCreated"].get<bool>());
  EXPECT_FALSE(kept.Data()["NewlyCreated"].get<bool>());
  EXPECT_EQ(made.Data()["PlayFabId"], kept.Data()["PlayFabId"]);
  EXPECT_NE(made.Data()["PlayFabId"], id);

  // A ticket lives 24 h after its last use, not after its making.
  const std::string ticket = again.Data()["SessionTicket"];
  // Two steps of 20 hours make the ticket 40 hours old, and it is still accepted because the
  // request between them renewed it. The last step then leaves it unused for 24 hours and one
  // second.
  server.Advance(20h);
  EXPECT_EQ(api.Post("/Client/GetUserData", Json::object(), ticket).status, 200);
  server.Advance(20h);
  EXPECT_EQ(api.Post("/Client/GetUserData", Json::object(), ticket).status, 200);
  server.Advance(24h + 1s);
  EXPECT_EQ(api.Post("/Client/GetUserData", Json::object(), ticket).Error(), "NotAuthenticated");
}

TEST_P(BackendCalls, TwoAccountsWritingOneKeyReadTheirOwn) {
  ASSERT_TRUE(database.Ready());
  InProcessServer server(database.Open());
  Api api(server.Url());
  const auto [aId, a] = api.Login("device-a");
  const auto [bId, b] = api.Login("device-b");

  ASSERT_EQ(api.Post("/Client/UpdateUserData", {{"Data", {{"UserState", "a's farm"}, {"Extra", "1"}}}}, a).status, 200);
  ASSERT_EQ(api.Post("/Client/UpdateUserData", {{"Data", {{"UserState", "b's farm"}}}}, b).status, 200);
  server.Advance(5s);
  // Merged key by key; null removes.
  const Answer update = api.Post("/Client/UpdateUserData", {{"Data", {{"Extra", nullptr}, {"More", "2"}}}}, a);
  // The version counts update calls, not keys: two calls touching four entries make 2 for this
  // account, while the other account's single call leaves it at 1.
  EXPECT_EQ(update.Data()["DataVersion"], 2);

  const Answer aData = api.Post("/Client/GetUserData", Json::object(), a);
  const Answer bData = api.Post("/Client/GetUserData", {{"PlayFabId", bId}, {"Keys", {"UserState", "Missing"}}}, b);
  // The five-second step shows which records an update touches: More carries the later time,
  // UserState keeps its first one, and Extra is gone rather than null.
  EXPECT_EQ(aData.Data(), Json({{"Data",
                                 {{"More", {{"Value", "2"}, {"LastUpdated", "2030-01-01T00:00:05.000Z"}}},
                                  {"UserState", {{"Value", "a's farm"}, {"LastUpdated", "2030-01-01T00:00:00.000Z"}}}}},
                                {"DataVersion", 2}}));
  EXPECT_EQ(bData.Data(), Json({{"Data", {{"UserState", {{"Value", "b's farm"}, {"LastUpdated", "2030-01-01T00:00:00.000Z"}}}}},
                                {"DataVersion", 1}}));
}

TEST_P(BackendCalls, AnAccountHoldsAtMost32Keys) {
  ASSERT_TRUE(database.Ready());
  InProcessServer server(database.Open());
  Api api(server.Url());
  const auto [id, ticket] = api.Login("device-a");
  ASSERT_EQ(api.Post("/Client/UpdateUserData", ManyKeys(32), ticket).status, 200);
  EXPECT_EQ(api.Post("/Client/UpdateUserData", {{"Data", {{"k32", "v"}}}}, ticket).Error(), "InvalidParams");
  EXPECT_EQ(api.Post("/Client/UpdateUserData", {{"Data", {{"k0", "changed"}}}}, ticket).status, 200);
  // The limit is judged on the result of the merge: 32 keys less k1 plus k32 are 32 again, so the
  // request passes although it adds a key.
  EXPECT_EQ(api.Post("/Client/UpdateUserData", {{"Data", {{"k1", nullptr}, {"k32", "v"}}}}, ticket).status, 200);
  const Answer all = api.Post("/Client/GetUserData", Json::object(), ticket);
  EXPECT_EQ(all.Data()["Data"].size(), 32u);
  EXPECT_EQ(all.Data()["Data"]["k0"]["Value"], "changed");
  EXPECT_FALSE(all.Data()["Data"].contains("k1"));
}

// Stands outside the two-store suite because it takes SQLite's own write lock on the database
// file. The short time-out of 100 ms keeps the blocked request from holding up the test.
TEST(BackendCallsOnSqlite, ABusyStoreAnswersServiceUnavailable) {
  TempDir dir;
  InProcessServer server(dir / "backend.db", /*busyTimeoutMs=*/100);
  Api api(server.Url());
  const auto [id, ticket] = api.Login("device-a");
  ASSERT_EQ(api.Post("/Client/UpdateUserData", {{"Data", {{"UserState", "before"}}}}, ticket).status, 200);

  // Another writer (an admin command, say) holds the write lock past the time-out.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "backend.db").c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the
  // server's update is sure to find it held.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const Answer blocked = api.Post("/Client/UpdateUserData", {{"Data", {{"UserState", "during"}}}}, ticket);
  EXPECT_EQ(blocked.status, 503);
  EXPECT_EQ(blocked.Error(), "ServiceUnavailable");
  // Readers are not held up by a writer.
  EXPECT_EQ(api.Post("/Client/GetUserData", Json::object(), ticket).Data()["Data"]["UserState"]["Value"], "before");
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_EQ(api.Post("/Client/UpdateUserData", {{"Data", {{"UserState", "after"}}}}, ticket).status, 200);
  EXPECT_EQ(api.Post("/Client/GetUserData", Json::object(), ticket).Data()["Data"]["UserState"]["Value"], "after");
}

}  // namespace
}  // namespace servertest
