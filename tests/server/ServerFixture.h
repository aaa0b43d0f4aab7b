/*
 * Starts servers in constructors and stops them in destructors, so a server lives as long as its
 * test object. A test passes the Url() of an InProcessServer or ServedChild to an Api and reads
 * each reply as an Answer. InProcessServer chains store, service and HTTP server and listens on
 * its own thread, while ServedChild waits for a Child to print its address. Setup problems are
 * recorded with EXPECT, which lets the test run on, so later calls may see an empty address or
 * status 0.
 */
#pragma once
// The back end under test: in process (a fake clock, its log lines kept) or as a child
// process of marrowby-backend (stdout's first line gives its address), with a small JSON
// client for both. Everything listens and talks on loopback only.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"
#include "server/BackendHttpServer.h"
#include "server/BackendService.h"
#include "server/OpenStore.h"
#include "server/PostgresStore.h"
#include "server/SqliteStore.h"
#include "tests/server/TestDatabase.h"

// POSIX leaves this declaration to the program; Child passes it on so that the spawned process
// inherits the test's environment.
extern char** environ;

namespace servertest {

namespace fs = std::filesystem;
using engine::Json;

class TempDir {
 public:
  TempDir() {
    // The process id keeps parallel test processes apart and the counter keeps folders within one
    // process apart: the second folder of process 812 ends in "812-1".
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("marrowby-backend-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder left by a crashed earlier run may have this very name.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    // The error_code overload doesn't throw on a failed removal; an exception leaving a destructor
    // would end the whole test program.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// A file that can't be opened reads as an empty string, the same as an empty file.
inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Answer {
  int status = 0;  // 0: no answer (connection refused or reset)
  Json body;
  std::string raw;
  std::string Error() const { return body.is_object() && body.contains("error") ? body["error"].get<std::string>() : ""; }
  // Throws when the body has no "data", as in an error reply or no answer at all. The reference
  // points into this Answer, so it must not outlive it.
  const Json& Data() const { return body.at("data"); }
};

// A keep-alive JSON client of one server.
class Api {
 public:
  explicit Api(const std::string& baseUrl) : client_(baseUrl) {
    // With these limits a server that hangs ends as an Answer of status 0 instead of blocking the
    // test for good.
    client_.set_connection_timeout(2, 0);
    client_.set_read_timeout(10, 0);
    client_.set_keep_alive(true);
    client_.set_tcp_nodelay(true);
  }

  Answer PostRaw(const std::string& path, const std::string& body, const std::string& ticket = "") {
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    Answer answer;
    auto result = client_.Post(path.c_str(), headers, body, "application/json");
    if (!result) return answer;
    answer.status = result->status;
    answer.raw = result->body;
    // A body that isn't JSON leaves `body` null; its text is still in `raw`.
    if (auto parsed = engine::TryParseJson(result->body)) answer.body = *parsed;
    return answer;
  }
  Answer Post(const std::string& path, const Json& body, const std::string& ticket = "") {
    return PostRaw(path, engine::ToJsonText(body), ticket);
  }
  // GET (or HEAD) of a full address of this server.
  Answer Fetch(const std::string& url, bool head = false) {
    const std::size_t path = url.find("/Content/");
    Answer answer;
    auto result = head ? client_.Head(url.substr(path).c_str()) : client_.Get(url.substr(path).c_str());
    if (!result) return answer;
    answer.status = result->status;
    answer.raw = result->body;
    if (auto parsed = engine::TryParseJson(result->body)) answer.body = *parsed;
    return answer;
  }

  // A device login (created on first use); returns {PlayFabId, SessionTicket}.
  std::pair<std::string, std::string> Login(const std::string& customId) {
    Answer a = Post("/Client/LoginWithCustomID", {{"TitleId", "MRWBY"}, {"CustomId", customId}, {"CreateAccount", true}});
    EXPECT_EQ(a.status, 200) << a.raw;
    // EXPECT doesn't stop the test, so this returns two empty strings before Data() could throw on
    // a failed login.
    if (a.status != 200) return {};
    return {a.Data()["PlayFabId"].get<std::string>(), a.Data()["SessionTicket"].get<std::string>()};
  }

 private:
  httplib::Client client_;
};

// The server in this process on a fresh database, with a clock the test moves.
class InProcessServer {
 public:
  explicit InProcessServer(const fs::path& db, int busyTimeoutMs = 5000)
      : InProcessServer(std::make_unique<server::SqliteStore>(db.string(), busyTimeoutMs)) {}
  explicit InProcessServer(std::unique_ptr<server::Store> store) : store_(std::move(store)) {
    server::ServiceOptions options;
    options.nowMs = [this] { return now_.load(); };
    service_ = std::make_unique<server::BackendService>(*store_, options);
    // The server may log from its own threads while the test reads LogLines(), so both take the
    // mutex.
    http_ = std::make_unique<server::BackendHttpServer>(*service_, [this](const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    });
    std::string error;
    // Port 0 lets the system pick a free port, so servers of parallel tests don't collide. Binding
    // comes before the listening thread starts, so a failure is reported here.
    EXPECT_GT(http_->Bind("127.0.0.1", 0, error), 0) << error;
    thread_ = std::thread([this] { http_->Listen(); });
  }
  ~InProcessServer() {
    // Stop() has to come first, because join() waits for Listen() to return.
    http_->Stop();
    thread_.join();
  }

  const std::string& Url() const { return http_->BaseUrl(); }
  void Advance(std::chrono::milliseconds by) { now_ += by.count(); }
  std::int64_t NowMs() const { return now_.load(); }
  server::BackendService& Service() { return *service_; }
  server::Store& Store() { return *store_; }
  std::vector<std::string> LogLines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  // Atomic because the test moves the clock while server threads read it. The members below build
  // on each other in order: the service refers to the store and the HTTP server to the service, so
  // they must be destroyed in reverse.
  std::atomic<std::int64_t> now_{1'893'456'000'000};  // 2030-01-01T00:00:00Z
  std::unique_ptr<server::Store> store_;
  std::unique_ptr<server::BackendService> service_;
  std::unique_ptr<server::BackendHttpServer> http_;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// Runs `marrowby-backend ARGS...` with stdout on a pipe and stderr into `stderrFile`.
class Child {
 public:
  Child(const std::vector<std::string>& args, const fs::path& stderrFile) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order added: the pipe must be copied to stdout before
    // its original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // Appending lets several children in turn share one stderr file without erasing earlier
    // output.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<std::string> all{MARROWBY_BACKEND_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `all`, which must stay unchanged until the spawn;
    // the list ends with a null pointer.
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
    // The parent then closes its copy of the write end; while that stayed open, reading stdout
    // would never reach its end after the child exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = ::fdopen(fds[0], "r");
  }
  ~Child() {
    // Both calls are harmless after an earlier Wait(), which clears the process id.
    Signal(SIGKILL);
    Wait();
    if (out_) std::fclose(out_);
  }

  // The next stdout line, without its line break; empty at the end.
  std::string Line() {
    // A line longer than 4095 characters comes back in pieces over several calls.
    char buffer[4096];
    if (!out_ || !std::fgets(buffer, sizeof buffer, out_)) return "";
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }
  // Everything left on stdout.
  std::string Rest() {
    std::string text;
    for (std::string line = Line(); !line.empty(); line = Line()) text += line + "\n";
    return text;
  }
  void Signal(int signal) {
    // The guard matters because kill() with -1 would signal every process the user is allowed to
    // signal.
    if (pid_ > 0) ::kill(pid_, signal);
  }
  // The exit code, or 128 + signal.
  int Wait() {
    // Repeated calls return the stored code, which is -1 if no child ever ran.
    if (pid_ <= 0) return code_;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Forgetting the id keeps a later Signal() from hitting an unrelated process that has been
    // given the same number.
    pid_ = -1;
    // A child ended by SIGKILL (9), for example, gives 137.
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return code_;
  }

 private:
  pid_t pid_ = -1;
  int code_ = -1;
  FILE* out_ = nullptr;
};

// A served child: `serve --db DB --port 0`, its address read from the first line.
class ServedChild {
 public:
  ServedChild(const fs::path& db, const fs::path& stderrFile) : ServedChild("sqlite:" + db.string(), stderrFile) {}
  // `serve --store SPEC --port 0`.
  ServedChild(const std::string& storeSpec, const fs::path& stderrFile)
      : child_({"serve", "--store", storeSpec, "--port", "0"}, stderrFile) {
    // Blocks until the child prints its first line or exits. A child that exits early gives an
    // empty line, which leaves the address empty and fails the check below.
    const auto first = engine::TryParseJson(child_.Line());
    if (first && first->contains("listening")) url_ = (*first)["listening"].get<std::string>();
    EXPECT_FALSE(url_.empty());
  }
  const std::string& Url() const { return url_; }
  Child& Process() { return child_; }

 private:
  Child child_;
  std::string url_;
};

// `marrowby-backend admin --db DB ARGS...`: the exit code and stdout.
inline std::pair<int, std::string> AdminOn(const std::string& storeSpec, std::vector<std::string> args,
                                           const fs::path& stderrFile) {
  // Goes ahead of the caller's arguments: {"x"} becomes admin, --store, SPEC, "x".
  args.insert(args.begin(), {"admin", "--store", storeSpec});
  Child child(args, stderrFile);
  // Output is read before waiting, since a child blocked on a full pipe would never exit.
  std::string out = child.Rest();
  return {child.Wait(), out};
}
inline std::pair<int, std::string> Admin(const fs::path& db, std::vector<std::string> args, const fs::path& stderrFile) {
  args.insert(args.begin(), {"admin", "--db", db.string()});
  Child child(args, stderrFile);
  std::string out = child.Rest();
  return {child.Wait(), out};
}

}  // namespace servertest
