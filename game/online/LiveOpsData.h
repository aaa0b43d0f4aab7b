#pragma once
// One live-ops offer record as the game keeps it: what a message's JSON object says, with
// the values a new record holds for every key the object leaves out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct LiveOpsData {
  std::string Reward_Type = "-1";  // the offer kind's name
  std::int32_t Time = -1;          // minutes; trimmed by the liveness check
  std::string ID = "-1";
  std::string EventId = "-1";  // campaign identifier, sent with the analytics
  std::string EventType;       // schedule: "NowEvent", "DailyEvent", "WeeklyEvent", "MonthlyEvent"
  // The offer's numbers in the order of the JSON text: the first key names the display kind.
  // Nothing when the record carries no "Reward_Data".
  std::optional<std::vector<std::pair<std::string, float>>> Reward_Data;
  std::string OpenURL = "-1";
  std::string ProductID = "-1";
  // The day the offer may run on and the instant its window closes, Unix milliseconds; 0
  // when the record names none (the offer then counts as ended).
  double RunDay = 0;
  double ClosingTime = 0;
  std::string ButtonText = "Accept Offer";
  std::string Header;
  std::string Description;

  // The value of a "Reward_Data" key; nothing when absent.
  std::optional<float> Reward(std::string_view key) const {
    if (!Reward_Data) return std::nullopt;
    for (const auto& [name, value] : *Reward_Data)
      if (name == key) return value;
    return std::nullopt;
  }
};
