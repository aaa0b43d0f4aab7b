#pragma once
// Local notifications on a Linux desktop: what falls due while the game is paused (its
// window minimised, when no frames run) is shown through the session bus's notification
// server (org.freedesktop.Notifications). A worker thread sleeps until the next fire time
// and makes every bus call, each with a 1-s time-out, so the game's frame never waits on
// the bus. With no bus, no server on it, or a call that fails, the notification is recorded
// as not shown, with one log line until a show succeeds again.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/notify/LocalNotifications.h"

namespace engine {

class DesktopNotifications : public LocalNotifications {
 public:
  struct Options {
    std::filesystem::path scheduleFile;  // empty: in memory only
    std::filesystem::path iconFolder;    // where "<icon name>.png" is found
    std::string busAddress;              // empty: the session bus
    std::string appName = "Marrowby";
    int timeoutMilliseconds = 1000;
  };

  explicit DesktopNotifications(Options options);
  // Stops the worker; a bus call under way ends within its time-out.
  ~DesktopNotifications() override;

  // The server's ids of the notifications shown and not yet taken back.
  std::vector<std::uint32_t> ShownIds() const;

 protected:
  void Present(std::vector<LocalNotification> due) override;
  void Withdraw() override;
  void ScheduleChanged() override;

 private:
  struct Bus;
  // One step for the worker, in the order asked: show a notification, or take back all shown.
  struct Job {
    bool closeShown = false;
    LocalNotification notification;
  };
  void Run();
  void CloseShown();
  // The icon's file, or "" when the icon has no file.
  std::string IconFile(const std::string& name) const;
  void Show(const LocalNotification& notification);
  void Failed(const std::string& why);

  Options options_;
  std::unique_ptr<Bus> bus_;  // the worker's alone
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool woken_ = false;
  std::vector<Job> outbox_;
  std::vector<std::uint32_t> shown_;
  bool failureLogged_ = false;  // the worker's alone
  std::thread worker_;
};

}  // namespace engine
