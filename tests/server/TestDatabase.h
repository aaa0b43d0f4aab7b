#pragma once
// The databases the back end's tests run on: a SQLite file, or a schema of its own on a
// PostgreSQL server. scripts/test starts one throwaway PostgreSQL server for every test and
// names it in MARROWBY_TEST_POSTGRES; tests that restart or stop the server start a private
// one (PrivateCluster). Without a server the PostgreSQL cases fail, saying why.

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace servertest {

enum class StoreKind { Sqlite, Postgres };

inline std::string StoreKindName(const testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

inline std::string SharedPostgres() {
  const char* connection = std::getenv("MARROWBY_TEST_POSTGRES");
  return connection ? connection : "";
}

inline constexpr const char* kNoPostgres =
    "no PostgreSQL server for the tests: run them through scripts/test, which starts a throwaway one and names it "
    "in MARROWBY_TEST_POSTGRES (scripts/pg-cluster start DIR prints what to set)";

// Runs a command and gives its stdout (its last line break dropped) and exit code.
inline std::pair<int, std::string> RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {-1, out};
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  const int status = ::pclose(pipe);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// A PostgreSQL server of this test alone, in a temporary folder, stopped and removed at the end.
class PrivateCluster {
 public:
  PrivateCluster() {
    static std::atomic<int> counter{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("marrowby-pg-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    auto [code, out] = RunCommand(Script("start") + " 2>&1");
    if (code != 0) {
      ADD_FAILURE() << "the test's PostgreSQL server did not start: " << out;
      return;
    }
    connection_ = out.substr(out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1);
  }
  ~PrivateCluster() { RunCommand(Script("stop") + " >/dev/null 2>&1"); }

  bool Ready() const { return !connection_.empty(); }
  const std::string& Connection() const { return connection_; }
  // A fast restart: the server cuts every connection and comes back.
  bool Restart() { return RunCommand(Script("restart") + " >/dev/null 2>&1").first == 0; }

 private:
  std::string Script(const char* action) const {
    return std::string(MARROWBY_PG_CLUSTER_SCRIPT) + " " + action + " '" + folder_.string() + "'";
  }
  std::filesystem::path folder_;
  std::string connection_;
};

// One test's empty database.
class TestDatabase {
 public:
  // A SQLite file in `folder`, or (Postgres) a fresh schema on `server`.
  TestDatabase(StoreKind kind, const std::filesystem::path& folder, std::string server = SharedPostgres())
      : kind_(kind), file_(folder / "backend.db"), server_(std::move(server)) {
    if (kind_ == StoreKind::Sqlite) {
      ready_ = true;
      return;
    }
    if (server_.empty()) {
      ADD_FAILURE() << kNoPostgres;
      return;
    }
    static std::atomic<int> counter{0};
    std::random_device random;
    schema_ = "t" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" + std::to_string(random() % 100000);
    ready_ = Exec("CREATE SCHEMA " + schema_);
  }
  ~TestDatabase() {
    if (!schema_.empty() && ready_) Exec("DROP SCHEMA " + schema_ + " CASCADE");
  }
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  bool Ready() const { return ready_; }
  StoreKind Kind() const { return kind_; }

  // What `--store` takes.
  std::string Spec() const {
    return kind_ == StoreKind::Sqlite ? "sqlite:" + file_.string() : "postgresql:" + Connection();
  }
  // libpq's connection text of the test's schema.
  std::string Connection() const { return server_ + " options='-c search_path=" + schema_ + "'"; }

  std::unique_ptr<server::Store> Open(server::PostgresOptions options = {}, int sqliteBusyMs = 5000) const {
    if (kind_ == StoreKind::Sqlite) return std::make_unique<server::SqliteStore>(file_.string(), sqliteBusyMs);
    return std::make_unique<server::PostgresStore>(Connection(), options);
  }

  // Runs SQL on the server as its superuser; false (with a test failure) when it fails.
  bool Exec(const std::string& sql) const {
    std::string value;
    return Query(sql, value);
  }
  // The first value `sql` gives ("" when none).
  std::string Value(const std::string& sql) const {
    std::string value;
    Query(sql, value);
    return value;
  }

 private:
  bool Query(const std::string& sql, std::string& value) const {
    PGconn* conn = PQconnectdb(server_.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
      ADD_FAILURE() << "PostgreSQL: " << PQerrorMessage(conn);
      PQfinish(conn);
      return false;
    }
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    PQclear(PQexec(conn, ("SET search_path = " + (schema_.empty() ? std::string("public") : schema_)).c_str()));
    PGresult* r = PQexec(conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(r);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!ok) ADD_FAILURE() << "PostgreSQL: " << sql << ": " << PQresultErrorMessage(r);
    if (ok && PQntuples(r) > 0 && PQnfields(r) > 0) value = PQgetvalue(r, 0, 0);
    PQclear(r);
    PQfinish(conn);
    return ok;
  }

  StoreKind kind_;
  std::filesystem::path file_;
  std::string server_;
  std::string schema_;
  bool ready_ = false;
};

}  // namespace servertest
