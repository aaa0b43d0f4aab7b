// The offer record's parsing and the validator's verdicts on a fake clock: reasons, the
// liveness of each schedule and the trims of the offer's time.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/DateTime.h"
#include "engine/platform/PreferencesStore.h"
#include "game/online/LiveOpsContoller.h"
#include "game/online/LiveOpsInbox.h"
#include "game/online/Rillwatch.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
namespace fs = std::filesystem;

// The message files lie next to the scenarios folder, whose path the build passes in as a macro.
const fs::path kMessages = fs::path(MARROWBY_SCENARIOS_DIR).parent_path() / "data" / "liveops";

// Unix milliseconds of a UTC instant.
double Ms(int year, int month, int day, int hour = 0, int minute = 0) {
  // Both instants are marked as UTC, so the machine's time zone does not enter the difference. One
  // hour past the start of 1970 gives 3,600,000.
  return (DateTime(year, month, day, hour, minute, 0, DateTimeKind::Utc) - DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc))
      .TotalMilliseconds();
}

// Runs the controller without a game, on a clock that stands at 10:00 UTC until a test moves it
// and with preferences kept in memory. The clock, the store and the sent reports are shared by the
// whole process, so they are set anew for each test.
class LiveOpsValidatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    clock = std::make_shared<engine::FakeClockSource>(DateTime(2030, 1, 1, 10, 0, 0, DateTimeKind::Utc));
    DateTime::SetClock(clock);
    // Reports gathered by an earlier test would spoil the counts checked below.
    Rillwatch::ClearSentReports();
  }
  // Takes the fake clock and the memory store away again, so that other tests in the same program
  // do not run on them.
  void TearDown() override {
    DateTime::SetClock(nullptr);
    engine::PreferencesStore::SetCurrent(nullptr);
  }
  std::shared_ptr<engine::FakeClockSource> clock;
};

// Numbers and texts stand in for each other: "45" is read as the time 45, and the id 7 as the text
// "7". Unknown keys are passed over, and missing text keys keep their defaults, mostly "-1".
TEST_F(LiveOpsValidatorTest, ParsingTakesEachKeyAsItsTextAndLeavesAbsentOnesNew) {
  const LiveOpsData record = LiveOpsContoller::GetLiveOpsDataFromJSON(
      R"({"Reward_Type": "Cash_Reward", "Time": "45", "EventId": 7, "EventType": "DailyEvent",
          "Reward_Data": {"SimpleReward": "2.5", "Other": 1}, "RunDay": "1000", "ClosingTime": 2000,
          "Header": "H", "Description": "D", "Unknown": true})");
  EXPECT_EQ(record.Reward_Type, "Cash_Reward");
  EXPECT_EQ(record.Time, 45);
  EXPECT_EQ(record.EventId, "7");
  EXPECT_EQ(record.ID, "-1");
  EXPECT_EQ(record.OpenURL, "-1");
  EXPECT_EQ(record.ProductID, "-1");
  EXPECT_EQ(record.ButtonText, "Accept Offer");
  ASSERT_TRUE(record.Reward_Data);
  ASSERT_EQ(record.Reward_Data->size(), 2u);
  EXPECT_EQ(record.Reward_Data->front().first, "SimpleReward") << "the text's order is kept";
  EXPECT_FLOAT_EQ(*record.Reward("SimpleReward"), 2.5f);
  EXPECT_DOUBLE_EQ(record.RunDay, 1000);
  EXPECT_DOUBLE_EQ(record.ClosingTime, 2000);

  // An empty object is valid to parse. Its defaults, a time of -1 and a run day of 0, are left for
  // the validator to judge.
  const LiveOpsData empty = LiveOpsContoller::GetLiveOpsDataFromJSON("{}");
  EXPECT_EQ(empty.Reward_Type, "-1");
  EXPECT_EQ(empty.Time, -1);
  EXPECT_FALSE(empty.Reward_Data);
  EXPECT_DOUBLE_EQ(empty.RunDay, 0);

  // Parsing throws where a value cannot be taken as its type: a time with a fraction, a word for a
  // number, or 9999999999, which is beyond a 32-bit integer whose highest value is 2147483647.
  for (const char* bad : {"", "not json", "[1]", R"({"Time": 2.5})", R"({"Time": "two"})", R"({"Time": 9999999999})",
                          R"({"Reward_Data": {"EventMultiplier": "half"}})", R"({"Reward_Data": 3})"})
    EXPECT_THROW(LiveOpsContoller::GetLiveOpsDataFromJSON(bad), std::runtime_error) << bad;
}

// One case for the validator. The time and its trimmed value are in minutes, the run day and
// closing time in Unix milliseconds. trimmed is what the record must hold afterwards, also for an
// offer that is not live.
struct Row {
  const char* name;
  DateTime now;
  int time;
  const char* schedule;
  double runDay, closing;
  bool live;
  int trimmed;
};

// (record, now, instants) -> verdict and the trimmed time.
TEST_F(LiveOpsValidatorTest, SchedulesAndTrimsOnTheFakeClock) {
  // Trims are counted from the clock's time. At 20:00 midnight is 240 minutes away, so 600 become
  // 240; a closing at 21:00 cuts 120 to 60. The midnight trim comes first and rules out the other:
  // with a closing at 23:00 the result is still 240, not 180. From 10:00 midnight is 840 minutes
  // away, and the extra 30 seconds in one row do not change that. An offer whose window closed an
  // hour ago ends up at -60.
  const Row rows[] = {
      {"600 minutes at 20:00 end at midnight", DateTime(2030, 1, 1, 20, 0, 0), 600, "NowEvent", Ms(2030, 1, 1),
       Ms(2030, 1, 2, 12), true, 240},
      {"120 minutes at 20:00 end at a 21:00 closing", DateTime(2030, 1, 1, 20, 0, 0), 120, "NowEvent", Ms(2030, 1, 1),
       Ms(2030, 1, 1, 21), true, 60},
      {"after the midnight trim the closing time no longer shortens", DateTime(2030, 1, 1, 20, 0, 0), 600, "NowEvent",
       Ms(2030, 1, 1), Ms(2030, 1, 1, 23), true, 240},
      {"three days end at the coming midnight", DateTime(2030, 1, 1, 10, 0, 0), 3 * 1440, "DailyEvent", 0,
       Ms(2030, 1, 5), true, 840},
      {"the longest time ends at midnight too", DateTime(2030, 1, 1, 10, 0, 30), 2147483647, "DailyEvent", 0,
       Ms(2030, 1, 5), true, 840},
      {"a short offer keeps its time", DateTime(2030, 1, 1, 10, 0, 0), 30, "DailyEvent", 0, Ms(2030, 1, 5), true, 30},
      {"31 December into the new year", DateTime(2030, 12, 31, 20, 0, 0), 600, "NowEvent", Ms(2030, 12, 31),
       Ms(2031, 1, 1, 12), true, 240},
      {"the same day number a year earlier is another day", DateTime(2030, 12, 31, 10, 0, 0), 60, "NowEvent",
       Ms(2029, 12, 31), Ms(2031, 1, 1), false, 60},
      {"an immediate offer of yesterday", DateTime(2030, 1, 2, 10, 0, 0), 60, "NowEvent", Ms(2030, 1, 1),
       Ms(2030, 1, 3), false, 60},
      {"weekly on the run day's weekday", DateTime(2030, 1, 8, 10, 0, 0), 60, "WeeklyEvent", Ms(2030, 1, 1),
       Ms(2030, 2, 1), true, 60},
      {"weekly on another weekday", DateTime(2030, 1, 9, 10, 0, 0), 60, "WeeklyEvent", Ms(2030, 1, 1), Ms(2030, 2, 1),
       false, 60},
      {"monthly on the run day's day of the month", DateTime(2030, 2, 1, 10, 0, 0), 60, "MonthlyEvent", Ms(2030, 1, 1),
       Ms(2030, 3, 1), true, 60},
      {"monthly on another day", DateTime(2030, 2, 2, 10, 0, 0), 60, "MonthlyEvent", Ms(2030, 1, 1), Ms(2030, 3, 1),
       false, 60},
      {"a closed window", DateTime(2030, 1, 1, 10, 0, 0), 60, "DailyEvent", Ms(2030, 1, 1), Ms(2030, 1, 1, 9), false, 60},
      {"no instants", DateTime(2030, 1, 1, 10, 0, 0), 60, "DailyEvent", 0, 0, false, 60},
      {"no time", DateTime(2030, 1, 1, 10, 0, 0), -1, "DailyEvent", 0, Ms(2030, 1, 5), false, -1},
      {"the window closed earlier today", DateTime(2030, 1, 1, 22, 0, 0), 60, "NowEvent", Ms(2030, 1, 1),
       Ms(2030, 1, 1, 21), false, -60},
  };
  for (const Row& row : rows) {
    // The clock is moved before the controller is made, and each row gets a new controller, so no
    // state passes from one row to the next.
    clock->SetUtcNow(row.now);
    LiveOpsContoller liveOps;
    const std::string json = fmt::format(
        R"({{"Reward_Type": "Boost_Cost_Event", "Time": {}, "EventType": "{}", "Reward_Data": {{"EventMultiplier": 0.5}},
            "RunDay": {}, "ClosingTime": {}}})",
        row.time, row.schedule, row.runDay, row.closing);
    EXPECT_EQ(liveOps.JsonValidator({json}), row.live) << row.name;
    // A schedule that is not due gives false without a reason. The reason is kept for messages
    // that are faulty in themselves.
    EXPECT_EQ(liveOps.validationReason, "") << row.name;
    // The record stays in place after a false verdict too, which is what allows the trimmed time
    // to be read.
    ASSERT_TRUE(liveOps.jsonClass) << row.name;
    EXPECT_EQ(liveOps.jsonClass->Time, row.trimmed) << row.name;
  }
}

// Gives the texts of a message file in the form JsonValidator takes them, read by the inbox's own
// reader.
std::vector<std::string> MessageOf(const char* file) { return LiveOpsInbox::ReadFile(kMessages / file).texts; }

// Runs the stored messages against the clock of SetUp, so their run days and closing times must
// suit that moment. Each refusal has its own reason, and that text must also appear in the report
// sent for it.
TEST_F(LiveOpsValidatorTest, EachMessageFileGetsItsVerdictAndReason) {
  struct FileRow {
    const char* file;
    bool valid;
    const char* reason;
    bool reported;  // refused while it would be live
  } rows[] = {
      {"boost_cost.json", true, "", false},
      {"cash_reward.json", true, "", false},
      {"spin_wheel.json", true, "", false},
      {"open_url.json", true, "", false},
      {"news.json", true, "", false},
      {"holiday_bundle.json", true, "", false},
      {"refused_length.json", false, "LiveOps message Length is Invalid", true},
      {"refused_empty.json", false, "LiveOps Json Is Empty", false},
      {"refused_no_url.json", false, "LiveOps No Url Selected", true},
      {"refused_no_reward_data.json", false, "LiveOps Reward Data is Null", true},
      {"refused_no_reward_type.json", false, "LiveOps Reward Type is Empty", true},
      {"refused_event_type.json", false, "LiveOps Invalid Event Type", true},
      {"refused_invalid_json.json", false, "LiveOps Json is Invalid", true},
  };
  for (const FileRow& row : rows) {
    // Cleared for each row, so the count of one below belongs to this file alone.
    Rillwatch::ClearSentReports();
    LiveOpsContoller liveOps;
    EXPECT_EQ(liveOps.JsonValidator(MessageOf(row.file)), row.valid) << row.file;
    EXPECT_EQ(liveOps.validationReason, row.reason) << row.file;
    const auto reports = Rillwatch::SentReports();
    // A refusal alone does not bring a report: the empty message file is refused with a reason,
    // yet nothing is sent for it.
    if (row.reported) {
      ASSERT_EQ(reports.size(), 1u) << row.file;
      EXPECT_NE(reports[0].text.find(fmt::format("Stack Trace: , {}", row.reason)), std::string::npos) << row.file;
    } else {
      EXPECT_TRUE(reports.empty()) << row.file;
    }
  }
  Rillwatch::ClearSentReports();
  LiveOpsContoller liveOps;
  // A list without any text fails on its length, before there is a record to look at, and gets the
  // same reason as the file with a wrong length.
  EXPECT_FALSE(liveOps.JsonValidator({}));
  EXPECT_EQ(liveOps.validationReason, "LiveOps message Length is Invalid");
  EXPECT_EQ(Rillwatch::SentReports().size(), 1u) << "an empty message is reported at once";
}

}  // namespace
