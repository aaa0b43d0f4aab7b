#pragma once
// Local notifications: reminders the game schedules for a moment when it is not being
// played. The game registers a channel, sends notifications with explicit identifiers and a
// fire time (UTC), and cancels them all when the player is back.
//
// The schedule is kept in a file ("notifications.json" in the data folder, written through
// a temporary file and a rename), so a reminder set before the game was closed is known at
// the next start; those whose time passed meanwhile are marked missed then.
//
// A notification that falls due while the application is paused (in the background, a
// minimised window) is delivered; one that falls due while the game is in front is dropped,
// as the player is looking at the game. This service records each delivery; the desktop's
// (DesktopNotifications) shows it through the desktop's notification server. Headless runs
// deliver what fell due when they play time away (DeliverDue).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"

namespace engine {

// The platform's scale: none 0, low 2, default 3, high 4.
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
  bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
  int id = 0;
  std::string title;
  std::string text;
  // Icon names; an icon is the PNG file "<name>.png" in the service's icon folder.
  std::string smallIcon;
  std::string largeIcon;
  DateTime fireTime;  // UTC
  bool autoCancel = true;  // gone from the tray once tapped
  std::string channelId;
  bool operator==(const LocalNotification&) const = default;
};

enum class NotificationOutcome {
  Shown,     // on the desktop's notification server
  Recorded,  // due while paused, with nothing to show it on (headless, tests, no server)
  Dropped,   // due while the game was in front
  Missed,    // due while the game was not running
};

// "shown", "recorded", "dropped", "missed".
std::string_view OutcomeName(NotificationOutcome outcome);

struct NotificationDelivery {
  int id = 0;
  NotificationOutcome how = NotificationOutcome::Recorded;
  bool operator==(const NotificationDelivery&) const = default;
};

class LocalNotifications {
 public:
  static constexpr const char* kScheduleFileName = "notifications.json";

  // `scheduleFile` keeps the schedule between runs; empty keeps it in memory only.
  explicit LocalNotifications(std::filesystem::path scheduleFile = {});
  virtual ~LocalNotifications();
  LocalNotifications(const LocalNotifications&) = delete;
  LocalNotifications& operator=(const LocalNotifications&) = delete;

  // A channel of the same id is replaced.
  void RegisterChannel(NotificationChannel channel);
  std::vector<NotificationChannel> Channels() const;
  // Schedules the notification; one scheduled under the same id is replaced. The fire time is
  // kept to the millisecond.
  void Send(LocalNotification notification);
  // Drops every scheduled notification and takes back those shown.
  void CancelAll();

  // What is scheduled, by fire time then id.
  std::vector<LocalNotification> Scheduled() const;
  // What fell due (or was found past due at the start) in this run, in order.
  std::vector<NotificationDelivery> Deliveries() const;
  // CancelAll calls in this run.
  int CancelCount() const;

  // The application going to the background (true) or coming back. Going back, what fell due
  // meanwhile is delivered first; going away, what fell due in front is dropped first.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const;
  // Handles every notification due by now: delivered while paused, else dropped.
  void DeliverDue();

  // The fire time as the schedule file and reports write it: "2030-01-01T10:00:00.000Z".
  static std::string IsoUtc(DateTime utc);
  static std::optional<DateTime> ParseIsoUtc(std::string_view text);

  // The service the game uses: the one a front end or a test installed, else one that keeps
  // its schedule in memory and records what falls due.
  static LocalNotifications& Current();
  static void SetCurrent(std::shared_ptr<LocalNotifications> service);

 protected:
  // Delivers notifications that fell due while paused, in order. This one records them.
  // May run on any thread.
  virtual void Present(std::vector<LocalNotification> due);
  // CancelAll: takes back what was shown. Runs after the schedule was emptied.
  virtual void Withdraw() {}
  // The schedule or the pause changed (a worker waiting for the next fire time wakes).
  virtual void ScheduleChanged() {}
  // A notification was scheduled, as sent.
  virtual void OnSend(const LocalNotification&) {}

  void Record(int id, NotificationOutcome how);
  // Takes what is due by `now` out of the schedule: returned when paused, dropped otherwise.
  std::vector<LocalNotification> TakeDue(DateTime now);
  std::optional<DateTime> NextFireTime() const;

 private:
  void Load();
  void SaveLocked() const;
  void DropDueInFront();

  mutable std::mutex mutex_;
  std::filesystem::path scheduleFile_;
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> scheduled_;  // by fire time, then id
  std::vector<NotificationDelivery> deliveries_;
  int cancels_ = 0;
  bool paused_ = false;
  mutable bool saveFailureLogged_ = false;
  std::uint64_t catchUp_ = 0;
};

// A service for tests: every Send is kept as sent, and deliveries are shown or recorded as
// the test says.
class FakeLocalNotifications : public LocalNotifications {
 public:
  FakeLocalNotifications() = default;
  std::vector<LocalNotification> Sent() const;
  void ClearSent();
  // What a delivery while paused gives: shown when true, recorded otherwise.
  bool showSucceeds = false;

 protected:
  void Present(std::vector<LocalNotification> due) override;
  void OnSend(const LocalNotification& notification) override;

 private:
  mutable std::mutex sentMutex_;
  std::vector<LocalNotification> sent_;
};

}  // namespace engine
