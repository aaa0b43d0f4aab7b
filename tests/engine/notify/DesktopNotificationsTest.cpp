// The desktop's notifications over a bus of the test's own: a private dbus-daemon (ended
// with the test, and by `timeout` at the latest) with a small notification server on it that
// records the calls it gets. Without a bus, or with nobody serving notifications on it, a due
// notification is recorded and one line logged.

#include <gtest/gtest.h>

#include <dbus/dbus.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/notify/DesktopNotifications.h"
#include "engine/platform/Files.h"

// POSIX leaves the declaration of this variable to the program. It is handed to the spawn call so
// that the daemon gets the test's own environment.
extern char** environ;

namespace {

using engine::DateTime;
using engine::DesktopNotifications;
using engine::LocalNotification;
using engine::NotificationDelivery;
using engine::NotificationOutcome;
using namespace std::chrono_literals;

// Waits, in small steps, for at most five seconds.
bool WaitFor(const std::function<bool()>& done) {
  // The condition is checked before the time, so one that already holds succeeds without a wait.
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// Looks through the directories of PATH in order and returns the first match that may be executed.
// With "/usr/bin:/bin" the pieces are 0 to 8 and 9 to 13; the next start, 14, is past the length
// of 13 and ends the loop. An empty piece gives the bare program name, which is looked up in the
// current directory.
std::optional<std::filesystem::path> OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

// `dbus-daemon --session` of the test's own, printing its address; `timeout` ends it within a
// minute should the test never get to.
class PrivateBus {
 public:
  // Nothing is thrown on failure: without a pipe, a child or a line of output the address stays
  // empty, and StartBus turns that into a test failure.
  PrivateBus() {
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The daemon is told to print its address on descriptor 1, which this makes the write end of
    // the pipe.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // With --nofork the daemon stays the direct child of `timeout`, which passes on the SIGTERM
    // sent by the destructor.
    const char* argv[] = {"timeout", "60", "dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1", nullptr};
    // The call returns an error number rather than setting the pid, so -1 is stored to tell the
    // loop below and the destructor that there is no child.
    if (posix_spawnp(&pid_, "timeout", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The address is the first line.
    pollfd wait{out[0], POLLIN, 0};
    // The deadline covers a daemon that starts but prints nothing; each poll waits 100 ms at most,
    // so it is noticed soon.
    const auto until = std::chrono::steady_clock::now() + 5s;
    char c = 0;
    while (pid_ > 0 && std::chrono::steady_clock::now() < until) {
      if (::poll(&wait, 1, 100) <= 0) continue;
      // Reading byte by byte stops exactly at the end of the line. A child that ends early gives a
      // read of 0, which can happen only because the parent closed its own write end above.
      if (::read(out[0], &c, 1) != 1 || c == '\n') break;
      address_ += c;
    }
    ::close(out[0]);
  }
  ~PrivateBus() {
    // The check is essential: kill with -1 would signal every process the user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // Waiting for the child after the signal keeps it from staying behind as a zombie.
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  const std::string& Address() const { return address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
};

// A notification server on the bus: Notify answers ids from 41 up, CloseNotification answers
// nothing; both are recorded. It stops with the test, or after 30 s.
class FakeNotificationServer {
 public:
  // The arguments of one recorded call, in the order in which Answer reads them. Of the action
  // list only the number of entries is kept, and of the hints only the image path.
  struct Notify {
    std::string app;
    std::uint32_t replaces = 0;
    std::string icon, summary, body;
    int actions = 0;
    std::string imagePath;
    std::int32_t expiry = 0;
  };

  // Connects, registers and claims the well-known name, each step only if the one before
  // succeeded. The thread starts only when all three have, so Ready() being false means nobody
  // serves.
  explicit FakeNotificationServer(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    // A private connection is this object's alone; libdbus could otherwise share one with other
    // code in the process that connects to the same address.
    connection_ = dbus_connection_open_private(address.c_str(), &error);
    if (connection_ && dbus_bus_register(connection_, &error) &&
        dbus_bus_request_name(connection_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
      ready_ = true;
    dbus_error_free(&error);
    if (ready_) thread_ = std::thread([this] { Serve(); });
  }
  // The thread must be finished before the connection it reads from is closed. A private
  // connection has to be closed explicitly before its last reference is dropped.
  ~FakeNotificationServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (connection_) {
      dbus_connection_close(connection_);
      dbus_connection_unref(connection_);
    }
  }
  bool Ready() const { return ready_; }
  std::vector<Notify> Notifies() const {
    std::lock_guard lock(mutex_);
    return notifies_;
  }
  std::vector<std::uint32_t> Closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
  }

 private:
  void Serve() {
    const auto until = std::chrono::steady_clock::now() + 30s;
    // Each read waits 20 ms at most, so the stop flag is noticed soon; the call returns false once
    // the bus has gone, which also ends the loop.
    while (!stop_ && std::chrono::steady_clock::now() < until && dbus_connection_read_write(connection_, 20)) {
      // One read can bring in several messages, so the queue is emptied before the next. A popped
      // message belongs to the caller and has to be released.
      while (DBusMessage* message = dbus_connection_pop_message(connection_)) {
        Answer(message);
        dbus_message_unref(message);
      }
    }
  }
  // Runs on the server's thread. Each of the two known methods is recorded first and answered
  // afterwards; for anything else no reply is made.
  void Answer(DBusMessage* message) {
    const char* interface = "org.freedesktop.Notifications";
    DBusMessage* reply = nullptr;
    if (dbus_message_is_method_call(message, interface, "Notify")) {
      Notify n;
      DBusMessageIter args;
      dbus_message_iter_init(message, &args);
      // Reads the string at the current argument and steps to the next. The text is copied because
      // the pointer refers to memory owned by the message.
      auto text = [&args] {
        const char* value = "";
        dbus_message_iter_get_basic(&args, &value);
        dbus_message_iter_next(&args);
        return std::string(value);
      };
      n.app = text();
      dbus_message_iter_get_basic(&args, &n.replaces);
      dbus_message_iter_next(&args);
      n.icon = text();
      n.summary = text();
      n.body = text();
      DBusMessageIter list;
      // The inner iterator walks the action list on its own; `args` stays on the list as a whole
      // until it is moved on below.
      dbus_message_iter_recurse(&args, &list);
      while (dbus_message_iter_get_arg_type(&list) != DBUS_TYPE_INVALID) {
        ++n.actions;
        dbus_message_iter_next(&list);
      }
      dbus_message_iter_next(&args);
      dbus_message_iter_recurse(&args, &list);
      // Each hint is an entry of a key and a variant, so it takes one step into the entry and
      // another into the variant to reach the value.
      while (dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_DICT_ENTRY) {
        DBusMessageIter entry, value;
        dbus_message_iter_recurse(&list, &entry);
        const char* key = "";
        dbus_message_iter_get_basic(&entry, &key);
        dbus_message_iter_next(&entry);
        dbus_message_iter_recurse(&entry, &value);
        // The type is checked before the read, as a value that is not a string would not fit the
        // pointer it is written to.
        if (std::string(key) == "image-path" && dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_STRING) {
          const char* path = "";
          dbus_message_iter_get_basic(&value, &path);
          n.imagePath = path;
        }
        dbus_message_iter_next(&list);
      }
      dbus_message_iter_next(&args);
      dbus_message_iter_get_basic(&args, &n.expiry);
      std::uint32_t id = 0;
      {
        // Recording the call and giving out its id happen together, so the first recorded call has
        // id 41, the second 42, and so on.
        std::lock_guard lock(mutex_);
        notifies_.push_back(n);
        id = nextId_++;
      }
      reply = dbus_message_new_method_return(message);
      dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    } else if (dbus_message_is_method_call(message, interface, "CloseNotification")) {
      std::uint32_t id = 0;
      dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
      {
        std::lock_guard lock(mutex_);
        closed_.push_back(id);
      }
      reply = dbus_message_new_method_return(message);
    }
    if (reply) {
      // Sending only queues the reply; the flush writes it out now. The queue holds its own
      // reference, so this one can be dropped.
      dbus_connection_send(connection_, reply, nullptr);
      dbus_connection_flush(connection_);
      dbus_message_unref(reply);
    }
  }

  DBusConnection* connection_ = nullptr;
  bool ready_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  // Guards the two lists, which the server's thread fills while the test's thread copies them; it
  // is mutable so that the const getters can lock it.
  mutable std::mutex mutex_;
  std::vector<Notify> notifies_;
  std::vector<std::uint32_t> closed_;
  // Starting at 41 keeps the server's ids clearly apart from the ids 1 to 3 that the tests give
  // their notifications.
  std::uint32_t nextId_ = 41;
};

class DesktopNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // Time on this clock moves only when a test advances it, so a notification falls due exactly
    // when the test wants.
    clock = std::make_shared<engine::FakeClockSource>(DateTime(2030, 1, 1, 10, 0, 0, engine::DateTimeKind::Utc));
    DateTime::SetClock(clock);
    // The process id keeps test processes running at the same time out of each other's folder.
    icons = std::filesystem::temp_directory_path() / ("marrowby-desktop-notify-" + std::to_string(::getpid()));
    std::filesystem::remove_all(icons);
    // The files need not be real images: the server records their paths and does not open them.
    engine::Files::Current().WriteText(icons / "small.png", "png");
    engine::Files::Current().WriteText(icons / "large.png", "png");
    // Only warnings and worse that speak of local notifications are kept. The lock is there
    // because a line may be logged from another thread than the test's.
    hook = engine::Log::AddHook([this](engine::LogType type, const std::string& message, const std::string&) {
      std::lock_guard lock(logMutex);
      if (type != engine::LogType::Log && message.find("local notifications") != std::string::npos)
        lines.push_back(message);
    });
  }
  void TearDown() override {
    // The hook refers to this fixture, so it is removed before the members it writes to go away.
    engine::Log::RemoveHook(hook);
    DateTime::SetClock(nullptr);
    std::filesystem::remove_all(icons);
    engine::Log::SetEcho(true);
  }

  // A private bus, or a failure saying what is missing.
  std::unique_ptr<PrivateBus> StartBus() {
    // Checked on its own because the spawned program is `timeout`, which would start even with no
    // daemon installed and leave only an empty address to report.
    if (!OnPath("dbus-daemon")) {
      ADD_FAILURE() << "dbus-daemon is missing: the desktop notification tests need it (scripts/setup installs dbus-daemon)";
      return nullptr;
    }
    auto bus = std::make_unique<PrivateBus>();
    if (bus->Address().empty()) {
      ADD_FAILURE() << "dbus-daemon --session printed no address";
      return nullptr;
    }
    return bus;
  }
  DesktopNotifications::Options On(const std::string& address) const {
    DesktopNotifications::Options options;
    options.iconFolder = icons;
    options.busAddress = address;
    return options;
  }
  // The fire time counts from the fake clock's present, so 0 seconds means due at once. The text
  // holds an entity already, which must reach the server unchanged.
  static LocalNotification Note(int id, double seconds) {
    LocalNotification n;
    n.id = id;
    n.title = "Marrowby " + std::to_string(id);
    n.text = "Fish &amp; chips";
    n.smallIcon = "small";
    n.largeIcon = "large";
    n.fireTime = DateTime::UtcNow().AddSeconds(seconds);
    return n;
  }
  std::vector<std::string> Lines() {
    std::lock_guard lock(logMutex);
    return lines;
  }

  std::shared_ptr<engine::FakeClockSource> clock;
  std::filesystem::path icons;
  engine::Log::HookId hook = 0;
  std::mutex logMutex;
  std::vector<std::string> lines;
};

// Takes notifications through their whole life: scheduled, fallen due, shown by the server and
// closed again by a cancel.
TEST_F(DesktopNotificationsTest, WhatFallsDueWhilePausedIsShownAndACancelTakesItBack) {
  auto bus = StartBus();
  ASSERT_TRUE(bus);
  FakeNotificationServer server(bus->Address());
  ASSERT_TRUE(server.Ready());
  DesktopNotifications service(On(bus->Address()));
  service.SetApplicationPaused(true);
  service.Send(Note(1, 10));
  service.Send(Note(2, 3600));
  // 15 s takes the clock past the first notification, due after 10 s, but not the second, due
  // after an hour.
  clock->Advance(engine::TimeSpan::FromSeconds(15));
  service.DeliverDue();
  ASSERT_TRUE(WaitFor([&] { return server.Notifies().size() == 1; }));
  const FakeNotificationServer::Notify shown = server.Notifies()[0];
  EXPECT_EQ(shown.app, "Marrowby");
  EXPECT_EQ(shown.replaces, 0u);
  EXPECT_EQ(shown.icon, (icons / "small.png").string());
  EXPECT_EQ(shown.summary, "Marrowby 1");
  EXPECT_EQ(shown.body, "Fish &amp; chips");
  EXPECT_EQ(shown.actions, 0);
  EXPECT_EQ(shown.imagePath, (icons / "large.png").string());
  EXPECT_EQ(shown.expiry, -1);
  // The server records a call before it replies, so the service may not know the outcome yet when
  // the call is seen; hence a wait of its own.
  ASSERT_TRUE(WaitFor([&] { return service.Deliveries().size() == 1; }));
  EXPECT_EQ(service.Deliveries()[0], (NotificationDelivery{1, NotificationOutcome::Shown}));

  // One due at once wakes the worker by itself; an icon with no file goes without.
  LocalNotification now = Note(3, 0);
  now.largeIcon = "none";
  service.Send(now);
  ASSERT_TRUE(WaitFor([&] { return server.Notifies().size() == 2; }));
  EXPECT_EQ(server.Notifies()[1].imagePath, "");
  ASSERT_TRUE(WaitFor([&] { return service.ShownIds().size() == 2; }));
  // These are the ids the server gave out, not the 1 and 3 of the notifications; the cancel below
  // must use them to close the right ones.
  EXPECT_EQ(service.ShownIds(), (std::vector<std::uint32_t>{41, 42}));

  // This has to close the two shown notifications and also drop the second one, still waiting for
  // its hour, which is why nothing stays scheduled.
  service.CancelAll();
  ASSERT_TRUE(WaitFor([&] { return server.Closed().size() == 2; }));
  EXPECT_EQ(server.Closed(), (std::vector<std::uint32_t>{41, 42}));
  EXPECT_TRUE(service.Scheduled().empty());
  EXPECT_TRUE(Lines().empty()) << Lines().front();
}

TEST_F(DesktopNotificationsTest, WithNoBusOrNoServerADueNotificationIsRecordedWithOneLogLine) {
  auto bus = StartBus();
  ASSERT_TRUE(bus);
  struct Case {
    const char* name;
    // The first address names a socket that does not exist, so connecting fails. The second is a
    // working bus on which no server has claimed the notification name.
    std::string address;
  } cases[] = {{"no bus", "unix:path=" + (icons / "no-bus-here").string()}, {"nobody serving", bus->Address()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(logMutex);
      // Lines from the case before are dropped, so that the count below belongs to this case
      // alone.
      lines.clear();
    }
    DesktopNotifications service(On(c.address));
    service.SetApplicationPaused(true);
    service.Send(Note(1, 0));
    // With two notifications due, a line for each would make two; the single line expected below
    // shows that the trouble is reported once per service.
    service.Send(Note(2, 0));
    ASSERT_TRUE(WaitFor([&] { return service.Deliveries().size() == 2; }));
    EXPECT_EQ(service.Deliveries(), (std::vector<NotificationDelivery>{{1, NotificationOutcome::Recorded},
                                                                       {2, NotificationOutcome::Recorded}}));
    EXPECT_EQ(Lines().size(), 1u) << ::testing::PrintToString(Lines());
    EXPECT_TRUE(service.ShownIds().empty());
  }
}

}  // namespace
