// The back end at scale, in one run: the load of BackendBench.cpp (each client signed in
// once, alternating an 8-KiB "UserState" update and a read of it) at 16, 64 and 256 client
// threads against (a) one node on SQLite, (b) one node on PostgreSQL and (c) four nodes on
// one PostgreSQL, clients spread over the nodes. Every run is bounded (32,000 requests in
// all, 50 s at most). Reported besides the load's figures: the database's commits per
// second (PostgreSQL) and the machine's load average at the end.
//
// PostgreSQL comes from scripts/bench, which starts a throwaway server and names it in
// MARROWBY_BENCH_POSTGRES; without it those runs stop with an error.

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BackendLoad.h"
#include "bench/BenchWorld.h"
#include "server/BackendHttpServer.h"
#include "server/BackendService.h"
#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTotalRequests = 32'000;
constexpr auto kDeadline = std::chrono::seconds(50);

enum Setup : int { kSqliteNode = 0, kPostgresNode = 1, kFourPostgresNodes = 2 };

// One statement on the benchmark's PostgreSQL server; its first value, or "".
std::string PgValue(const std::string& connection, const std::string& sql) {
  PGconn* conn = PQconnectdb(connection.c_str());
  std::string value;
  if (PQstatus(conn) == CONNECTION_OK) {
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    PGresult* r = PQexec(conn, sql.c_str());
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) value = PQgetvalue(r, 0, 0);
    PQclear(r);
  }
  PQfinish(conn);
  return value;
}

double LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double one = 0;
  in >> one;
  return one;
}

// A node: a store, the service and its HTTP server on a free loopback port.
struct Node {
  std::unique_ptr<server::Store> store;
  std::unique_ptr<server::BackendService> service;
  std::unique_ptr<server::BackendHttpServer> http;
  std::thread serving;
};

void BM_BackendScale(benchmark::State& state) {
  bench_world::BenchWorld world("backend-scale");
  const Setup setup = Setup(state.range(0));
  const int clients = int(state.range(1));
  const char* pg = std::getenv("MARROWBY_BENCH_POSTGRES");
  if (setup != kSqliteNode && (!pg || !*pg)) {
    state.SkipWithError("no PostgreSQL server: run through scripts/bench, which starts one (MARROWBY_BENCH_POSTGRES)");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("marrowby-backend-scale-" + std::to_string(::getpid()));
  const std::string schema = "bench" + std::to_string(::getpid());
  const std::string connection = pg ? std::string(pg) + " options='-c search_path=" + schema + "'" : "";
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (setup != kSqliteNode) {
      PgValue(pg, "DROP SCHEMA IF EXISTS " + schema + " CASCADE");
      PgValue(pg, "CREATE SCHEMA " + schema);
    }
    const int nodes = setup == kFourPostgresNodes ? 4 : 1;
    std::vector<Node> running(static_cast<std::size_t>(nodes));
    std::vector<std::string> urls;
    bool ok = true;
    for (Node& node : running) {
      try {
        if (setup == kSqliteNode) {
          node.store = std::make_unique<server::SqliteStore>((dir / "backend.db").string(), 5000);
        } else {
          node.store = std::make_unique<server::PostgresStore>(connection);
        }
      } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        ok = false;
        break;
      }
      node.service = std::make_unique<server::BackendService>(*node.store, server::ServiceOptions{});
      // The log lines are made as in a real run, then dropped.
      node.http = std::make_unique<server::BackendHttpServer>(
          *node.service, [](const std::string& line) { benchmark::DoNotOptimize(line.data()); });
      std::string error;
      if (node.http->Bind("127.0.0.1", 0, error) <= 0) {
        state.SkipWithError(error.c_str());
        ok = false;
        break;
      }
      node.serving = std::thread([&node] { node.http->Listen(); });
      urls.push_back(node.http->BaseUrl());
    }
    if (ok) {
      const std::string commitsSql = "SELECT xact_commit FROM pg_stat_database WHERE datname = current_database()";
      const std::string commitsBefore = setup == kSqliteNode ? "" : PgValue(pg, commitsSql);
      backend_load::LoadResult result =
          backend_load::RunLoad(urls, clients, kTotalRequests / clients, kDeadline, backend_load::DeviceLogin);
      if (setup != kSqliteNode) {
        // The statistics reach the view within about half a second of a transaction's end.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        const std::string commitsAfter = PgValue(pg, commitsSql);
        if (!commitsBefore.empty() && !commitsAfter.empty())
          state.counters["db_commits_per_s"] = double(std::stoll(commitsAfter) - std::stoll(commitsBefore)) / result.seconds;
      }
      state.counters["load1"] = LoadAverage();
      backend_load::Report(state, std::move(result));
    }
    for (Node& node : running) {
      if (node.http && node.serving.joinable()) {
        node.http->Stop();
        node.serving.join();
      }
    }
    running.clear();
    if (setup != kSqliteNode) PgValue(pg, "DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    fs::remove_all(dir);
  }
}
BENCHMARK(BM_BackendScale)
    ->ArgNames({"setup", "clients"})
    ->ArgsProduct({{kSqliteNode, kPostgresNode, kFourPostgresNodes}, {16, 64, 256}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
