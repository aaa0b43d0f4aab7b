/*
 * Shows local notifications through the desktop's notification service on D-Bus. Callers only
 * queue jobs and wake a single worker thread, which does the blocking bus calls. The worker drains
 * the outbox in order, then shows whatever its own schedule says is due, and sleeps until the next
 * fire time or a wake-up. The ids the server hands back are kept so that a withdrawal can close
 * those notifications. The mutex guards the outbox, the shown ids and the wake and stop flags; the
 * bus belongs to the worker until it is joined.
 */
#include "engine/notify/DesktopNotifications.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kServer = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// The longest the worker sleeps without looking at the clock again (the wall clock may have
// jumped, the machine may have slept).
constexpr auto kLongestSleep = std::chrono::seconds(30);

// libdbus refuses, loudly, text that is not UTF-8: a bad byte becomes U+FFFD.
std::string ValidUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // The length is checked against the end before any continuation byte is read. NUL counts as
    // bad too, since the text is later passed as a C string and would be cut there.
    bool ok = length > 0 && i + length <= n && c != 0;
    for (std::size_t k = 1; ok && k < length; ++k) ok = (s[i + k] & 0xC0) == 0x80;
    if (ok && length > 1) {
      // The mask keeps the lead byte's payload: for C3 A9 the length is 2, the mask 0x1F, and (3
      // << 6) | 0x29 gives U+00E9.
      std::uint32_t cp = c & (0xFF >> (length + 1));
      for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
      static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
      // Refuses overlong forms (C0 80 decodes to 0, below the 0x80 a two-byte form needs),
      // surrogates and values past U+10FFFF.
      ok = cp >= kLeast[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    }
    if (ok) {
      out.append(text, i, length);
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so good text after a broken lead survives: E2 82 41 becomes two
      // U+FFFD and then "A".
      ++i;
    }
  }
  return out;
}

// The session bus's address, never by starting a bus of our own: the variable, else the
// user's bus socket.
std::string SessionBusAddress() {
  // A variable that is set but empty counts as unset.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    std::error_code ignored;
    const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
    if (std::filesystem::exists(socket, ignored)) return "unix:path=" + socket.string();
  }
  return {};
}

// Frees the libdbus error on every way out of a scope. Text also covers a failure that left no
// error set.
struct Error {
  DBusError error;
  Error() { dbus_error_init(&error); }
  ~Error() { dbus_error_free(&error); }
  bool Set() const { return dbus_error_is_set(&error); }
  std::string Text() const { return Set() ? std::string(error.name) + ": " + error.message : std::string("no reply"); }
};

}  // namespace

struct DesktopNotifications::Bus {
  DBusConnection* connection = nullptr;

  ~Bus() { Disconnect(); }
  void Disconnect() {
    if (!connection) return;
    // The connection is a private one, which libdbus wants closed by its owner before the last
    // reference goes.
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    connection = nullptr;
  }
  bool Connect(const std::string& wanted, std::string& why) {
    // A live connection is reused; one that has dropped is released and opened afresh.
    if (connection && dbus_connection_get_is_connected(connection)) return true;
    Disconnect();
    const std::string address = wanted.empty() ? SessionBusAddress() : wanted;
    if (address.empty()) {
      why = "no session bus";
      return false;
    }
    Error error;
    connection = dbus_connection_open_private(address.c_str(), &error.error);
    // The bus carries no other call before registration. A failed one disconnects, which nulls the
    // pointer, so the test below covers both failures.
    if (connection && !dbus_bus_register(connection, &error.error)) Disconnect();
    if (!connection) {
      why = "no bus: " + error.Text();
      return false;
    }
    // With this flag on, libdbus would end the whole process when the bus goes away.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    return true;
  }
  // The reply to a call, or null with the reason.
  DBusMessage* Call(DBusMessage* message, int timeoutMilliseconds, std::string& why) {
    Error error;
    // Blocks the calling thread until the reply, an error or the time-out. The message stays the
    // caller's to release, and so does the reply.
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, message, timeoutMilliseconds, &error.error);
    if (!reply) {
      why = error.Text();
      // A lost bus is found again at the next call.
      if (!dbus_connection_get_is_connected(connection)) Disconnect();
    }
    return reply;
  }
};

// The base is built before options_, so it reads scheduleFile before the options are moved from.
DesktopNotifications::DesktopNotifications(Options options)
    : LocalNotifications(options.scheduleFile), options_(std::move(options)), bus_(std::make_unique<Bus>()) {
  // Comes before the worker starts, because libdbus is then used off this thread. The worker
  // starts last, when the members it uses are ready.
  dbus_threads_init_default();
  worker_ = std::thread([this] { Run(); });
}

// The worker looks at stop_ only between batches, so the join waits for the batch in hand, and
// jobs still in the outbox are dropped. The bus goes after the join because the worker may be
// using it until then.
DesktopNotifications::~DesktopNotifications() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  bus_.reset();
}

std::vector<std::uint32_t> DesktopNotifications::ShownIds() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

void DesktopNotifications::Present(std::vector<LocalNotification> due) {
  {
    std::lock_guard lock(mutex_);
    for (auto& n : due) outbox_.push_back({false, std::move(n)});
    // The worker's wait tests this flag and not the outbox, so a job queued without it would lie
    // there until the sleep ran out.
    woken_ = true;
  }
  wake_.notify_all();
}

void DesktopNotifications::Withdraw() {
  {
    std::lock_guard lock(mutex_);
    // Taken in order with the shows before it: what was due before the cancel is shown,
    // then taken back with the rest.
    outbox_.push_back({true, {}});
    woken_ = true;
  }
  wake_.notify_all();
}

// Queues no job: waking makes the worker work out its sleep again. Without it, a notification
// newly set for 5 seconds ahead could wait out a 30 second sleep.
void DesktopNotifications::ScheduleChanged() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_all();
}

std::string DesktopNotifications::IconFile(const std::string& name) const {
  if (name.empty()) return {};
  std::error_code ignored;
  // The path goes to another process with its own working directory, so it is made absolute. A
  // missing file yields an empty string, which means no icon.
  const std::filesystem::path file = std::filesystem::absolute(options_.iconFolder / (name + ".png"), ignored);
  return std::filesystem::is_regular_file(file, ignored) ? file.string() : std::string();
}

// Warns once per run of failures; the next successful Show arms it again.
void DesktopNotifications::Failed(const std::string& why) {
  if (failureLogged_) return;
  failureLogged_ = true;
  Log::Warningf("local notifications: not shown on the desktop, kept as recorded ({})", why);
}

// Every path records exactly one outcome for the notification: Shown once the server's id has been
// read, otherwise Recorded.
void DesktopNotifications::Show(const LocalNotification& n) {
  std::string why;
  if (!bus_->Connect(options_.busAddress, why)) {
    Record(n.id, NotificationOutcome::Recorded);
    Failed(why);
    return;
  }
  DBusMessage* message = dbus_message_new_method_call(kServer, kPath, kInterface, "Notify");
  if (!message) {
    Record(n.id, NotificationOutcome::Recorded);
    Failed("out of memory");
    return;
  }
  // These strings must outlive the appends below, which take the addresses of pointers into them.
  const std::string app = ValidUtf8(options_.appName), icon = ValidUtf8(IconFile(n.smallIcon));
  const std::string summary = ValidUtf8(n.title), body = ValidUtf8(n.text), image = ValidUtf8(IconFile(n.largeIcon));
  const char* appText = app.c_str();
  const char* iconText = icon.c_str();
  const char* summaryText = summary.c_str();
  const char* bodyText = body.c_str();
  const char* imageText = image.c_str();
  const char* imageKey = "image-path";
  const dbus_uint32_t replaces = 0;
  const dbus_int32_t expiry = -1;  // the server's own time
  DBusMessageIter args, actions, hints, entry, value;
  dbus_message_iter_init_append(message, &args);
  // The arguments must follow Notify's signature, susssasa{sv}i, in this order. After a failed
  // append the && chain skips the rest.
  bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appText) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &iconText) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summaryText) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &bodyText);
  // No actions are offered, but the signature still needs the empty array.
  ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
       dbus_message_iter_close_container(&args, &actions);
  ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
  // The image hint is a dictionary entry holding a variant that holds a string, closed from the
  // inside out. Without a large icon the hints stay empty.
  if (ok && !image.empty()) {
    ok = dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
         dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &imageKey) &&
         dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &value) &&
         dbus_message_iter_append_basic(&value, DBUS_TYPE_STRING, &imageText) &&
         dbus_message_iter_close_container(&entry, &value) && dbus_message_iter_close_container(&hints, &entry);
  }
  ok = ok && dbus_message_iter_close_container(&args, &hints) &&
       dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expiry);
  DBusMessage* reply = ok ? bus_->Call(message, options_.timeoutMilliseconds, why) : nullptr;
  if (!ok) why = "the message could not be built";
  dbus_message_unref(message);
  dbus_uint32_t serverId = 0;
  if (reply) {
    Error error;
    if (!dbus_message_get_args(reply, &error.error, DBUS_TYPE_UINT32, &serverId, DBUS_TYPE_INVALID)) {
      why = "an unreadable reply: " + error.Text();
      dbus_message_unref(reply);
      // Clearing the pointer sends an unreadable reply down the same failure path as none at all.
      reply = nullptr;
    }
  }
  if (!reply) {
    Record(n.id, NotificationOutcome::Recorded);
    Failed(why);
    return;
  }
  dbus_message_unref(reply);
  {
    std::lock_guard lock(mutex_);
    shown_.push_back(serverId);
  }
  failureLogged_ = false;
  Record(n.id, NotificationOutcome::Shown);
}

void DesktopNotifications::CloseShown() {
  std::vector<std::uint32_t> shown;
  {
    std::lock_guard lock(mutex_);
    // The ids are swapped out so that the lock is not held across the blocking calls below.
    shown.swap(shown_);
  }
  std::string why;
  if (shown.empty() || !bus_->Connect(options_.busAddress, why)) return;
  for (const dbus_uint32_t id : shown) {
    DBusMessage* message = dbus_message_new_method_call(kServer, kPath, kInterface, "CloseNotification");
    if (!message) return;
    dbus_uint32_t serverId = id;
    DBusMessage* reply = nullptr;
    if (dbus_message_append_args(message, DBUS_TYPE_UINT32, &serverId, DBUS_TYPE_INVALID))
      reply = bus_->Call(message, options_.timeoutMilliseconds, why);
    dbus_message_unref(message);
    // One the player already dismissed may be unknown to the server: nothing to take back.
    if (reply) dbus_message_unref(reply);
    // Call drops the connection when the bus is lost and does not open one itself, so the loop
    // must not go on to another call.
    if (!bus_->connection) return;
  }
}

void DesktopNotifications::Run() {
  for (;;) {
    std::vector<Job> work;
    {
      std::unique_lock lock(mutex_);
      // Anything that arrived while the last batch was being shown skips the sleep.
      if (!stop_ && !woken_ && outbox_.empty()) {
        auto sleep = std::chrono::duration_cast<std::chrono::milliseconds>(kLongestSleep);
        if (const auto next = NextFireTime()) {
          const double left = (*next - DateTime::SpecifyKind(DateTime::UtcNow(), DateTimeKind::Utc)).TotalMilliseconds();
          // A fire time 5 seconds ahead gives 5000 ms, one already past gives 0, and one two
          // minutes ahead is cut to 30000 ms.
          sleep = std::chrono::milliseconds(std::int64_t(std::clamp(left, 0.0, double(sleep.count()))));
        }
        wake_.wait_for(lock, sleep, [this] { return stop_ || woken_; });
      }
      if (stop_) return;
      woken_ = false;
      // Taking the whole outbox lets the lock go before any bus call, so callers can queue more in
      // the meantime.
      work.swap(outbox_);
    }
    for (const Job& job : work) {
      if (job.closeShown)
        CloseShown();
      else
        Show(job.notification);
    }
    // Its own fire times: shown while paused, dropped in front.
    for (const auto& n : TakeDue(DateTime::UtcNow())) Show(n);
  }
}

}  // namespace engine
