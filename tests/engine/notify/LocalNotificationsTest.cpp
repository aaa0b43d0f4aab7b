// The local notification service: its schedule, the pause rules for what falls due, and the
// schedule file that carries the reminders over a restart.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/notify/LocalNotifications.h"
#include "engine/platform/Files.h"

namespace {

using engine::DateTime;
using engine::LocalNotification;
using engine::LocalNotifications;
using engine::NotificationDelivery;
using engine::NotificationOutcome;
using engine::TimeSpan;

// Each test's clock starts here. The 2030-01-02 dates in the broken-file test lie fourteen hours
// ahead of it, so an entry that reads well is still waiting and not missed.
const DateTime kStart(2030, 1, 1, 10, 0, 0, engine::DateTimeKind::Utc);

// Gives the tests a clock that moves only by Advance, a folder of their own and the list of errors
// logged, so that due times never hang on how long a test really takes.
class LocalNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    clock = std::make_shared<engine::FakeClockSource>(kStart);
    DateTime::SetClock(clock);
    // The process id keeps test runs going on at the same time out of each other's files. The
    // folder is cleared but not made here, so the first write of the schedule has to manage
    // without it.
    folder = std::filesystem::temp_directory_path() / ("marrowby-notify-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    file = folder / LocalNotifications::kScheduleFileName;
    // The hook holds a pointer to this fixture, so TearDown has to remove it before the fixture
    // goes. Only entries of type Error are collected; a warning would not fail a test that expects
    // the list to be empty.
    hook = engine::Log::AddHook([this](engine::LogType type, const std::string& message, const std::string&) {
      if (type == engine::LogType::Error) errors.push_back(message);
    });
  }
  void TearDown() override {
    engine::Log::RemoveHook(hook);
    DateTime::SetClock(nullptr);
    std::filesystem::remove_all(folder);
    engine::Log::SetEcho(true);
  }

  // The fire time counts from the fake clock at the moment of the call, so the same number of
  // seconds means another time once Advance has run.
  static LocalNotification Note(int id, double seconds, std::string title = "title") {
    LocalNotification n;
    n.id = id;
    n.title = std::move(title);
    n.text = "text " + std::to_string(id);
    n.smallIcon = "small";
    n.largeIcon = "large";
    n.channelId = "channel";
    n.fireTime = DateTime::UtcNow().AddSeconds(seconds);
    return n;
  }
  // Keeps the order of Scheduled(), so comparing the result checks the order as well as which
  // notifications are left.
  static std::vector<int> Ids(const LocalNotifications& service) {
    std::vector<int> ids;
    for (const auto& n : service.Scheduled()) ids.push_back(n.id);
    return ids;
  }
  void Advance(double seconds) { clock->Advance(TimeSpan::FromSeconds(seconds)); }

  std::shared_ptr<engine::FakeClockSource> clock;
  std::filesystem::path folder, file;
  engine::Log::HookId hook = 0;
  std::vector<std::string> errors;
};

// The second Send of id 5 moves it from 10 seconds to 1 and gives it the new title. The order is
// then 5 at 1 second, 1 at 5 seconds and 3 at 10 seconds.
TEST_F(LocalNotificationsTest, TheScheduleRunsByTimeThenIdAndAKnownIdIsReplaced) {
  LocalNotifications service;
  service.Send(Note(5, 10));
  service.Send(Note(3, 10));
  service.Send(Note(1, 5));
  service.Send(Note(5, 1, "again"));
  EXPECT_EQ(Ids(service), (std::vector<int>{5, 1, 3}));
  EXPECT_EQ(service.Scheduled().front().title, "again");
  // Kept to the millisecond, as the file keeps it.
  LocalNotification fine = Note(9, 0.0004);
  // 0.0004 seconds is 0.4 milliseconds, which is cut away, so the fire time equals the start
  // exactly and the note goes ahead of id 5.
  service.Send(fine);
  EXPECT_EQ(service.Scheduled().front().fireTime, kStart);
  service.CancelAll();
  service.CancelAll();
  EXPECT_TRUE(service.Scheduled().empty());
  // The second CancelAll found nothing to remove and still counts: the number is of calls, not of
  // notifications taken off.
  EXPECT_EQ(service.CancelCount(), 2);
}

// What becomes of a notification by where the game is when it falls due and when the
// service next looks.
TEST_F(LocalNotificationsTest, ADueNotificationIsDeliveredWhilePausedAndDroppedInFront) {
  // The ways the service comes to look at the clock. Frame goes through the main thread's
  // catch-ups and never names the service, so it passes only if the service is reached from there.
  enum class Look { Frame, DeliverDue, Resume, Pause };
  struct Case {
    const char* name;
    bool pausedAtSend;
    double delay;
    Look look;
    NotificationOutcome expected;
  };
  const Case cases[] = {
      {"due in front, seen by a frame", false, 5, Look::Frame, NotificationOutcome::Dropped},
      {"due in front, then paused", false, 5, Look::Pause, NotificationOutcome::Dropped},
      {"due while away, played time away", true, 5, Look::DeliverDue, NotificationOutcome::Recorded},
      {"due while away, found at the return", true, 5, Look::Resume, NotificationOutcome::Recorded},
      {"due at once on the way out", true, 0, Look::Resume, NotificationOutcome::Recorded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalNotifications service;
    service.SetApplicationPaused(c.pausedAtSend);
    service.Send(Note(1, c.delay));
    // An hour behind the first one, so it is still ahead in each case and shows that a look takes
    // only what is due.
    service.Send(Note(2, c.delay + 3600));
    // The clock stops exactly on the fire time of id 1, so a time equal to now already counts as
    // due. With a delay of 0 it does not move at all.
    Advance(c.delay);
    switch (c.look) {
      case Look::Frame: engine::MainThread::RunCatchUps(0.0); break;
      case Look::DeliverDue: service.DeliverDue(); break;
      // What is due is judged by the state that held until the switch: a return gives Recorded and
      // leaving gives Dropped. Taking over the new state first would turn the two results round.
      case Look::Resume: service.SetApplicationPaused(false); break;
      case Look::Pause: service.SetApplicationPaused(true); break;
    }
    EXPECT_EQ(service.Deliveries(), (std::vector<NotificationDelivery>{{1, c.expected}}));
    EXPECT_EQ(Ids(service), std::vector<int>{2}) << "the later one waits";
    // Nothing is delivered twice.
    service.DeliverDue();
    EXPECT_EQ(service.Deliveries().size(), 1u);
  }
}

// At 250 seconds ids 2 and 3 (100) and id 1 (200) are due, while id 4 (300) waits. Id 3 was sent
// before id 2, but equal times go by id.
TEST_F(LocalNotificationsTest, SeveralDueWhileAwayAreDeliveredInOrder) {
  LocalNotifications service;
  service.SetApplicationPaused(true);
  service.Send(Note(4, 300));
  service.Send(Note(3, 100));
  service.Send(Note(1, 200));
  service.Send(Note(2, 100));
  Advance(250);
  service.DeliverDue();
  EXPECT_EQ(service.Deliveries(), (std::vector<NotificationDelivery>{{2, NotificationOutcome::Recorded},
                                                                     {3, NotificationOutcome::Recorded},
                                                                     {1, NotificationOutcome::Recorded}}));
  EXPECT_EQ(Ids(service), std::vector<int>{4});
}

TEST_F(LocalNotificationsTest, ARestartKeepsTheScheduleAndMarksWhatFellDueMeanwhileMissed) {
  {
    // The block ends this service before the clock moves, so the next one knows only what the file
    // tells it.
    LocalNotifications before(file);
    // The quotes need escaping in the JSON file. Written raw, they would make it unreadable and
    // the next service would start with nothing.
    before.Send(Note(1, 60, "Fish & \"chips\""));
    before.Send(Note(2, 3600));
    before.Send(Note(3, 30));
  }
  // Made before the clock moves, so its fire time is the same as that of the note saved above. The
  // check against it compares whole notifications, not just ids.
  const LocalNotification kept = Note(2, 3600);
  // 120 seconds pass the notes at 30 and 60 but not the one at 3600. The missed ones are then
  // listed by time, id 3 before id 1.
  Advance(120);
  {
    LocalNotifications after(file);
    EXPECT_EQ(after.Deliveries(), (std::vector<NotificationDelivery>{{3, NotificationOutcome::Missed},
                                                                     {1, NotificationOutcome::Missed}}));
    ASSERT_EQ(after.Scheduled().size(), 1u);
    EXPECT_EQ(after.Scheduled()[0], kept);
  }
  // The missed ones are gone from the file; a cancel empties it.
  {
    LocalNotifications again(file);
    EXPECT_TRUE(again.Deliveries().empty());
    EXPECT_EQ(Ids(again), std::vector<int>{2});
    again.CancelAll();
  }
  LocalNotifications last(file);
  EXPECT_TRUE(last.Scheduled().empty());
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Damage costs only the level it sits on. Bad text or a list that is no list loses everything,
// while a bad entry loses just itself: id 1 has no real date, id 2 is a string and id 3 falls on
// February 30, so 4 stays.
TEST_F(LocalNotificationsTest, ABrokenScheduleFileStartsWhatItCannotReadEmptyWithAnError) {
  struct Case {
    const char* text;
    std::vector<int> kept;
  } cases[] = {
      {"not json", {}},
      {R"({"scheduled": 3})", {}},
      {R"({"scheduled": [{"id": 1, "at": "tomorrow"}, {"id": "2", "at": "2030-01-02T00:00:00.000Z"},
                         {"id": 3, "at": "2030-02-30T00:00:00.000Z"}, {"id": 4, "at": "2030-01-02T00:00:00.000Z"}]})",
       {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The cases share one list, and an error left from the case before would satisfy the check
    // below.
    errors.clear();
    engine::Files::Current().WriteText(file, c.text);
    LocalNotifications service(file);
    EXPECT_EQ(Ids(service), c.kept);
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(service.Deliveries().empty());
  }
}

TEST_F(LocalNotificationsTest, AScheduleThatCannotBeSavedStillHoldsInMemory) {
  auto files = std::make_shared<engine::MemoryFiles>();
  // This replaces the files for the whole process, not just for one service, so the test has to
  // undo it at its end.
  engine::Files::SetCurrent(files);
  files->SetFailWrites(true);
  {
    LocalNotifications service(file);
    service.Send(Note(1, 60));
    service.Send(Note(2, 60));
    service.CancelAll();
    service.Send(Note(3, 60));
    EXPECT_EQ(Ids(service), std::vector<int>{3});
    // Three sends and a cancel give a single error between them, so a store that keeps failing
    // does not fill the log.
    EXPECT_EQ(errors.size(), 1u) << "said once";
  }
  // Undone only after the block has ended the service, so whatever its destructor does still meets
  // the failing store.
  engine::Files::SetCurrent(nullptr);
}

}  // namespace
