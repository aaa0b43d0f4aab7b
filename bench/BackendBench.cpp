// The back end under load on loopback: 16 client threads, each signed in once, alternating
// an 8-KiB "UserState" update and a read of it, 2,000 requests each, against the server on
// a fresh database; and the same load against a bare HTTP server answering fixed JSON, the
// ceiling of the HTTP layer alone. Reported: requests per second, p50 and p99 (ms). Each
// run stops by itself within 60 s.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchWorld.h"
#include "engine/core/Json.h"
#include "server/BackendHttpServer.h"
#include "server/BackendService.h"
#include "server/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 16;
constexpr int kRequestsPerClient = 2'000;
constexpr auto kDeadline = std::chrono::seconds(50);

struct LoadResult {
  double seconds = 0;
  std::vector<double> latenciesMs;
  int failures = 0;
};

// Signs each client in through `login` (returns its ticket) and runs the alternating load.
LoadResult RunLoad(const std::string& url, const std::function<std::string(httplib::Client&, int)>& login) {
  const std::string userState(8 * 1024, 'w');
  const std::string update = engine::ToJsonText(engine::Json{{"Data", {{"UserState", userState}}}});
  const std::string read = "{}";
  std::vector<std::vector<double>> latencies(kClients);
  std::atomic<int> failures{0};
  std::atomic<int> ready{0};
  std::latch go(1);
  const Clock::time_point deadline = Clock::now() + kDeadline;
  std::vector<std::thread> threads;
  Clock::time_point start;
  for (int c = 0; c < kClients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client(url);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      // The library listens with a short backlog: sixteen connections at once may wait for
      // a SYN to be sent again (1 s, then 3 s).
      client.set_connection_timeout(10, 0);
      client.set_read_timeout(10, 0);
      const std::string ticket = login(client, c);
      httplib::Headers headers{{"X-Authorization", ticket}};
      ++ready;
      go.wait();
      latencies[c].reserve(kRequestsPerClient);
      for (int i = 0; i < kRequestsPerClient && Clock::now() < deadline; ++i) {
        const bool write = i % 2 == 0;
        const Clock::time_point sent = Clock::now();
        auto result = client.Post(write ? "/Client/UpdateUserData" : "/Client/GetUserData", headers,
                                  write ? update : read, "application/json");
        latencies[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        if (!result || result->status != 200) ++failures;
      }
    });
  }
  while (ready.load() < kClients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  start = Clock::now();
  go.count_down();
  for (auto& thread : threads) thread.join();
  LoadResult result;
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (auto& list : latencies) result.latenciesMs.insert(result.latenciesMs.end(), list.begin(), list.end());
  result.failures = failures;
  return result;
}

void Report(benchmark::State& state, LoadResult result) {
  std::sort(result.latenciesMs.begin(), result.latenciesMs.end());
  const auto at = [&](double q) {
    return result.latenciesMs.empty() ? 0.0 : result.latenciesMs[std::size_t(q * double(result.latenciesMs.size() - 1))];
  };
  state.SetIterationTime(result.seconds);
  state.counters["requests"] = double(result.latenciesMs.size());
  state.counters["failures"] = result.failures;
  state.counters["req_per_s"] = double(result.latenciesMs.size()) / result.seconds;
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
}

void BM_BackendUserDataLoad(benchmark::State& state) {
  bench_world::BenchWorld world("backend-user-data-load");
  const fs::path dir = fs::temp_directory_path() / ("marrowby-backend-bench-" + std::to_string(::getpid()));
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      server::SqliteStore store((dir / "backend.db").string(), 5000);
      server::BackendService service(store, server::ServiceOptions{});
      // The log lines are made as in a real run, then dropped.
      server::BackendHttpServer http(service, [](const std::string& line) { benchmark::DoNotOptimize(line.data()); });
      std::string error;
      if (http.Bind("127.0.0.1", 0, error) <= 0) {
        state.SkipWithError(error.c_str());
        break;
      }
      std::thread serving([&] { http.Listen(); });
      LoadResult result = RunLoad(http.BaseUrl(), [](httplib::Client& client, int c) {
        const std::string body = engine::ToJsonText(
            engine::Json{{"TitleId", "MRWBY"}, {"CustomId", "bench-device-" + std::to_string(c)}, {"CreateAccount", true}});
        auto answer = client.Post("/Client/LoginWithCustomID", body, "application/json");
        if (!answer || answer->status != 200) {
          std::fprintf(stderr, "login failed: %s\n", answer ? std::to_string(answer->status).c_str() : httplib::to_string(answer.error()).c_str());
          return std::string();
        }
        return engine::TryParseJson(answer->body).value()["data"]["SessionTicket"].get<std::string>();
      });
      http.Stop();
      serving.join();
      Report(state, std::move(result));
    }
    fs::remove_all(dir);
  }
}
BENCHMARK(BM_BackendUserDataLoad)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareHttpFixedJsonLoad(benchmark::State& state) {
  bench_world::BenchWorld world("bare-http-fixed-json-load");
  for (auto _ : state) {
    httplib::Server http;
    http.new_task_queue = [] { return new httplib::ThreadPool(32); };
    http.set_tcp_nodelay(true);
    http.set_keep_alive_max_count(10'000);
    http.Post(R"(/Client/.*)", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"data":{"DataVersion":1}})", "application/json");
    });
    const int port = http.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { http.listen_after_bind(); });
    LoadResult result = RunLoad("http://127.0.0.1:" + std::to_string(port),
                                [](httplib::Client& client, int c) {
                                  // Signs in as the back end's clients do, so its connection is open too.
                                  client.Post("/Client/LoginWithCustomID", "{}", "application/json");
                                  return "fixed-" + std::to_string(c);
                                });
    http.stop();
    serving.join();
    Report(state, std::move(result));
  }
}
BENCHMARK(BM_BareHttpFixedJsonLoad)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
