// The back end under load on loopback: 16 client threads, each signed in once, alternating
// an 8-KiB "UserState" update and a read of it, 2,000 requests each, against the server on
// a fresh database; and the same load against a bare HTTP server answering fixed JSON, the
// ceiling of the HTTP layer alone. Reported: requests per second, p50 and p99 (ms). Each
// run stops by itself within 60 s.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/BackendLoad.h"
#include "bench/BenchWorld.h"
#include "engine/core/Json.h"
#include "server/BackendHttpServer.h"
#include "server/BackendService.h"
#include "server/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using backend_load::Report;
using backend_load::RunLoad;

constexpr int kClients = 16;
constexpr int kRequestsPerClient = 2'000;
constexpr auto kDeadline = std::chrono::seconds(50);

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
      backend_load::LoadResult result =
          RunLoad({http.BaseUrl()}, kClients, kRequestsPerClient, kDeadline, backend_load::DeviceLogin);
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
    // The same listening queue as the back end's (the library's own holds 5): sixteen
    // clients connecting at once must not wait for a SYN to be sent again.
    int listening = -1;
    http.set_socket_options([&listening](int socket) {
      int on = 1;
      ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
      listening = socket;
    });
    http.set_keep_alive_max_count(10'000);
    http.Post(R"(/Client/.*)", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"data":{"DataVersion":1}})", "application/json");
    });
    const int port = http.bind_to_any_port("127.0.0.1");
    if (listening >= 0) ::listen(listening, SOMAXCONN);
    std::thread serving([&] { http.listen_after_bind(); });
    backend_load::LoadResult result = RunLoad({"http://127.0.0.1:" + std::to_string(port)}, kClients, kRequestsPerClient,
                                              kDeadline, [](httplib::Client& client, int c) {
                                  // Signs in as the back end's clients do.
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
