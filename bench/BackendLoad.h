#pragma once
// The back-end load of the benchmarks: client threads on loopback, each signed in once,
// alternating an 8-KiB "UserState" update and a read of it, bounded in count and time.
// Reported: requests per second, p50 and p99 (ms) and failures.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"

namespace backend_load {

using Clock = std::chrono::steady_clock;

struct LoadResult {
  double seconds = 0;
  std::vector<double> latenciesMs;
  int failures = 0;
};

// Signs each of `clients` in through `login` (returns its ticket) and runs the alternating
// load, `requestsPerClient` each, stopping `deadlineAfter` the start whatever is left. Client c talks
// to urls[c % urls.size()].
inline LoadResult RunLoad(const std::vector<std::string>& urls, int clients, int requestsPerClient,
                   std::chrono::seconds deadlineAfter,
                   const std::function<std::string(httplib::Client&, int)>& login) {
  const std::string userState(8 * 1024, 'w');
  const std::string update = engine::ToJsonText(engine::Json{{"Data", {{"UserState", userState}}}});
  const std::string read = "{}";
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
  std::atomic<int> failures{0};
  std::atomic<int> ready{0};
  std::latch go(1);
  Clock::time_point deadline{};
  std::vector<std::thread> threads;
  Clock::time_point start;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      const std::string& url = urls[std::size_t(c) % urls.size()];
      // The sign-in goes on a connection of its own, closed after it: a server thread serves
      // one kept-alive connection at a time, and clients waiting for the start must not hold one.
      std::string ticket;
      {
        httplib::Client signIn(url);
        signIn.set_keep_alive(false);
        signIn.set_connection_timeout(10, 0);
        signIn.set_read_timeout(30, 0);
        ticket = login(signIn, c);
      }
      httplib::Client client(url);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      // The library listens with a short backlog: many connections at once may wait for a
      // SYN to be sent again (1 s, then 3 s); and a connection waits for a free server thread.
      client.set_connection_timeout(10, 0);
      client.set_read_timeout(30, 0);
      httplib::Headers headers{{"X-Authorization", ticket}};
      ++ready;
      go.wait();
      latencies[std::size_t(c)].reserve(std::size_t(requestsPerClient));
      for (int i = 0; i < requestsPerClient && Clock::now() < deadline; ++i) {
        const bool write = i % 2 == 0;
        const Clock::time_point sent = Clock::now();
        auto result = client.Post(write ? "/Client/UpdateUserData" : "/Client/GetUserData", headers,
                                  write ? update : read, "application/json");
        latencies[std::size_t(c)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        if (!result || result->status != 200) ++failures;
      }
    });
  }
  while (ready.load() < clients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  start = Clock::now();
  deadline = start + deadlineAfter;
  go.count_down();
  for (auto& thread : threads) thread.join();
  LoadResult result;
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (auto& list : latencies) result.latenciesMs.insert(result.latenciesMs.end(), list.begin(), list.end());
  result.failures = failures;
  return result;
}

inline void Report(benchmark::State& state, LoadResult result) {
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


// A device login on the back end (created on first use); its ticket, or "" (logged).
inline std::string DeviceLogin(httplib::Client& client, int c) {
  const std::string body = engine::ToJsonText(
      engine::Json{{"TitleId", "MRWBY"}, {"CustomId", "bench-device-" + std::to_string(c)}, {"CreateAccount", true}});
  auto answer = client.Post("/Client/LoginWithCustomID", body, "application/json");
  if (!answer || answer->status != 200) {
    std::fprintf(stderr, "login %d failed: %s\n", c,
                 answer ? std::to_string(answer->status).c_str() : httplib::to_string(answer.error()).c_str());
    return std::string();
  }
  return engine::TryParseJson(answer->body).value()["data"]["SessionTicket"].get<std::string>();
}

}  // namespace backend_load
