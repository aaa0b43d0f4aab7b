/*
 * Keeps a list of notifications sorted by fire time, writes it to a JSON file after each change,
 * and moves entries out of it as they fall due. Send and CancelAll change the list under mutex_,
 * save it, and call the virtual hooks only after the lock is released. While the game runs,
 * TakeDue removes due entries: it returns them for Present when the game is paused, else books
 * them as dropped. Load does the same job once at construction, for what passed between runs. A
 * per-frame callback keeps the list moving while the game is in front.
 */
#include "engine/notify/LocalNotifications.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

// Guards the pointer gCurrent only; the service behind it has a mutex of its own.
std::mutex gCurrentMutex;
std::shared_ptr<LocalNotifications> gCurrent;

// The id breaks ties. Ids are unique in the schedule, so two entries never compare equal and the
// order is the same after a reload.
bool Earlier(const LocalNotification& a, const LocalNotification& b) {
  return a.fireTime != b.fireTime ? a.fireTime < b.fireTime : a.id < b.id;
}

// Cuts the ticks below a millisecond, because the file keeps three decimals: 10:00:00.1239 becomes
// 10:00:00.123, the same value a reload gives.
DateTime ToMilliseconds(DateTime utc) {
  const std::int64_t ticks = utc.Ticks() - utc.Ticks() % TimeSpan::TicksPerMillisecond;
  return DateTime(ticks, DateTimeKind::Utc);
}

}  // namespace

std::string_view OutcomeName(NotificationOutcome outcome) {
  switch (outcome) {
    case NotificationOutcome::Shown: return "shown";
    case NotificationOutcome::Recorded: return "recorded";
    case NotificationOutcome::Dropped: return "dropped";
    case NotificationOutcome::Missed: return "missed";
  }
  return "recorded";
}

LocalNotifications::LocalNotifications(std::filesystem::path scheduleFile) : scheduleFile_(std::move(scheduleFile)) {
  Load();
  // Each frame: what fell due while the game is in front goes unshown.
  catchUp_ = MainThread::AddCatchUp([this](double) { DropDueInFront(); });
}

// The callback captures `this`, so it must be gone before the members are.
LocalNotifications::~LocalNotifications() { MainThread::RemoveCatchUp(catchUp_); }

void LocalNotifications::RegisterChannel(NotificationChannel channel) {
  std::lock_guard lock(mutex_);
  auto same = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  if (same != channels_.end())
    *same = std::move(channel);
  else
    channels_.push_back(std::move(channel));
}

std::vector<NotificationChannel> LocalNotifications::Channels() const {
  std::lock_guard lock(mutex_);
  return channels_;
}

void LocalNotifications::Send(LocalNotification notification) {
  notification.fireTime = ToMilliseconds(notification.fireTime);
  {
    std::lock_guard lock(mutex_);
    // The old entry goes first, so a resent id moves to the place of its new time. upper_bound
    // relies on the list being sorted already.
    std::erase_if(scheduled_, [&](const auto& n) { return n.id == notification.id; });
    scheduled_.insert(std::upper_bound(scheduled_.begin(), scheduled_.end(), notification, Earlier), notification);
    SaveLocked();
  }
  // Called without mutex_, which is not recursive: an override may call Record or NextFireTime,
  // and both take it.
  OnSend(notification);
  ScheduleChanged();
}

void LocalNotifications::CancelAll() {
  {
    std::lock_guard lock(mutex_);
    scheduled_.clear();
    ++cancels_;
    SaveLocked();
  }
  Withdraw();
  ScheduleChanged();
}

std::vector<LocalNotification> LocalNotifications::Scheduled() const {
  std::lock_guard lock(mutex_);
  return scheduled_;
}

std::vector<NotificationDelivery> LocalNotifications::Deliveries() const {
  std::lock_guard lock(mutex_);
  return deliveries_;
}

int LocalNotifications::CancelCount() const {
  std::lock_guard lock(mutex_);
  return cancels_;
}

void LocalNotifications::SetApplicationPaused(bool paused) {
  // What fell due before the change belongs to the state before it.
  std::vector<LocalNotification> due = TakeDue(DateTime::UtcNow());
  {
    std::lock_guard lock(mutex_);
    paused_ = paused;
  }
  // Not empty only when the game was paused until now; in the other case TakeDue has booked the
  // entries as dropped and returned nothing.
  if (!due.empty()) Present(std::move(due));
  ScheduleChanged();
}

bool LocalNotifications::ApplicationPaused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void LocalNotifications::DeliverDue() {
  std::vector<LocalNotification> due = TakeDue(DateTime::UtcNow());
  if (!due.empty()) Present(std::move(due));
}

// A cheap look at the earliest entry on each frame. The lock is released before DeliverDue because
// TakeDue takes it again; should the pause begin in between, TakeDue sees the new state and the
// entry is presented, not dropped.
void LocalNotifications::DropDueInFront() {
  {
    std::lock_guard lock(mutex_);
    if (paused_ || scheduled_.empty() || scheduled_.front().fireTime > DateTime::UtcNow()) return;
  }
  DeliverDue();
}

void LocalNotifications::Present(std::vector<LocalNotification> due) {
  for (const auto& n : due) Record(n.id, NotificationOutcome::Recorded);
}

void LocalNotifications::Record(int id, NotificationOutcome how) {
  std::lock_guard lock(mutex_);
  deliveries_.push_back({id, how});
}

std::vector<LocalNotification> LocalNotifications::TakeDue(DateTime now) {
  std::lock_guard lock(mutex_);
  const DateTime at = DateTime::SpecifyKind(now, DateTimeKind::Utc);
  // The list is sorted, so the first later entry ends the due ones. With entries at 10:00, 10:05
  // and 10:10 and `at` 10:05, the first two are taken.
  auto end = std::find_if(scheduled_.begin(), scheduled_.end(), [&](const auto& n) { return n.fireTime > at; });
  if (end == scheduled_.begin()) return {};
  std::vector<LocalNotification> due(scheduled_.begin(), end);
  scheduled_.erase(scheduled_.begin(), end);
  // Saved before anything is presented, so a restart does not find these entries again and mark
  // them missed.
  SaveLocked();
  // Read under the same lock that removed the entries, so a batch is either all returned or all
  // dropped.
  if (paused_) return due;
  for (const auto& n : due) deliveries_.push_back({n.id, NotificationOutcome::Dropped});
  return {};
}

std::optional<DateTime> LocalNotifications::NextFireTime() const {
  std::lock_guard lock(mutex_);
  if (scheduled_.empty()) return std::nullopt;
  return scheduled_.front().fireTime;
}

// --- the schedule file ---------------------------------------------------------------------

std::string LocalNotifications::IsoUtc(DateTime utc) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.Year(), utc.Month(), utc.Day(),
                utc.Hour(), utc.Minute(), utc.Second(), utc.Millisecond());
  return text;
}

std::optional<DateTime> LocalNotifications::ParseIsoUtc(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  char zone = 0;
  const std::string copy(text);
  // %2d also accepts one digit, so the length check is what refuses "2030-1-1T...". The count of 8
  // is seven numbers and the zone letter.
  if (copy.size() != 24 || std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &y, &mo, &d, &h, &mi, &s, &ms, &zone) != 8 ||
      zone != 'Z')
    return std::nullopt;
  // %2d accepts a sign as well, hence the lower bounds. Year and month are checked before
  // DaysInMonth uses them; 2030-02-29 fails there, as that month has 28 days.
  if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DateTime::DaysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 ||
      mi > 59 || s < 0 || s > 59 || ms < 0)
    return std::nullopt;
  return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

// Runs in the constructor before the frame callback is registered, so it uses the lists and
// SaveLocked without the lock. A bad entry is skipped and the rest are kept.
void LocalNotifications::Load() {
  if (scheduleFile_.empty()) return;
  std::optional<std::string> text;
  try {
    text = Files::Current().TryReadText(scheduleFile_);
  } catch (const std::exception& e) {
    Log::Errorf("local notifications: the schedule could not be read: {}", e.what());
  }
  if (!text) return;
  const std::optional<Json> json = TryParseJson(*text);
  if (!json || !json->is_object() || !json->contains("scheduled") || !(*json)["scheduled"].is_array()) {
    // Returns without saving, so the file stays as it is until the next change to the schedule
    // overwrites it.
    Log::Error("local notifications: the schedule file does not read; it starts empty");
    return;
  }
  const DateTime now = DateTime::SpecifyKind(DateTime::UtcNow(), DateTimeKind::Utc);
  bool changed = false;
  for (const Json& row : (*json)["scheduled"]) {
    std::optional<DateTime> at;
    if (row.is_object() && row.contains("at") && row["at"].is_string()) at = ParseIsoUtc(row["at"].get<std::string>());
    if (!at || !row.contains("id") || !row["id"].is_number_integer()) {
      Log::Error("local notifications: a scheduled entry does not read and is left out");
      changed = true;
      continue;
    }
    // Only "at" and "id" are required; a text field that is absent or of another type reads as
    // empty.
    auto text = [&](const char* key) {
      return row.contains(key) && row[key].is_string() ? row[key].get<std::string>() : std::string();
    };
    LocalNotification n;
    n.id = row["id"].get<int>();
    n.fireTime = *at;
    n.title = text("title");
    n.text = text("text");
    n.smallIcon = text("smallIcon");
    n.largeIcon = text("largeIcon");
    n.channelId = text("channel");
    // Only an explicit false turns it off; an absent or non-boolean value gives true, the struct's
    // default.
    n.autoCancel = !row.contains("autoCancel") || !row["autoCancel"].is_boolean() || row["autoCancel"].get<bool>();
    // When the file holds an id twice, the later row wins.
    std::erase_if(scheduled_, [&](const auto& s) { return s.id == n.id; });
    scheduled_.push_back(std::move(n));
  }
  // The order of rows in the file is not relied on; the search for due entries below needs a
  // sorted list.
  std::sort(scheduled_.begin(), scheduled_.end(), Earlier);
  // The game was not running when these fell due.
  auto end = std::find_if(scheduled_.begin(), scheduled_.end(), [&](const auto& n) { return n.fireTime > now; });
  for (auto it = scheduled_.begin(); it != end; ++it) deliveries_.push_back({it->id, NotificationOutcome::Missed});
  changed = changed || end != scheduled_.begin();
  scheduled_.erase(scheduled_.begin(), end);
  if (changed) SaveLocked();
}

// The caller holds mutex_, except Load during construction. The whole schedule is written each
// time, and a failure is logged rather than thrown, so Send and CancelAll carry on.
void LocalNotifications::SaveLocked() const {
  if (scheduleFile_.empty()) return;
  Json rows = Json::array();
  for (const auto& n : scheduled_)
    rows.push_back({{"id", n.id},
                    {"at", IsoUtc(n.fireTime)},
                    {"title", n.title},
                    {"text", n.text},
                    {"smallIcon", n.smallIcon},
                    {"largeIcon", n.largeIcon},
                    {"channel", n.channelId},
                    {"autoCancel", n.autoCancel}});
  Json file = {{"scheduled", std::move(rows)}};
  try {
    // With `replace`, a byte that is not valid UTF-8 is written as the replacement character. The
    // default handler would throw, and one bad title would stop the whole schedule from being
    // saved.
    Files::Current().WriteText(scheduleFile_, file.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
    saveFailureLogged_ = false;
  } catch (const std::exception& e) {
    // The schedule in memory still holds; only a restart would not know it. Said once until a
    // save works again (a read-only data folder fails every one).
    if (!saveFailureLogged_) Log::Errorf("local notifications: the schedule could not be saved: {}", e.what());
    saveFailureLogged_ = true;
  }
}

// --- the service in use --------------------------------------------------------------------

LocalNotifications& LocalNotifications::Current() {
  // Held across the creation, so two first callers get the same service. The returned reference
  // owns nothing: it must not be kept across a SetCurrent that releases the service.
  std::lock_guard lock(gCurrentMutex);
  if (!gCurrent) gCurrent = std::make_shared<LocalNotifications>();
  return *gCurrent;
}

// Passing null makes the next Current() build a new in-memory service.
void LocalNotifications::SetCurrent(std::shared_ptr<LocalNotifications> service) {
  std::shared_ptr<LocalNotifications> old;
  {
    std::lock_guard lock(gCurrentMutex);
    old = std::exchange(gCurrent, std::move(service));
  }
  // The old one (and a worker it runs) goes outside the lock.
  old.reset();
}

// --- the fake ------------------------------------------------------------------------------

std::vector<LocalNotification> FakeLocalNotifications::Sent() const {
  std::lock_guard lock(sentMutex_);
  return sent_;
}

void FakeLocalNotifications::ClearSent() {
  std::lock_guard lock(sentMutex_);
  sent_.clear();
}

void FakeLocalNotifications::Present(std::vector<LocalNotification> due) {
  for (const auto& n : due) Record(n.id, showSucceeds ? NotificationOutcome::Shown : NotificationOutcome::Recorded);
}

// Receives the notification after Send has cut its fire time to the millisecond, so a test should
// compare with the cut value.
void FakeLocalNotifications::OnSend(const LocalNotification& notification) {
  std::lock_guard lock(sentMutex_);
  sent_.push_back(notification);
}

}  // namespace engine
