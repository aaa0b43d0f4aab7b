/*
 * Turns the text entries of a cloud state into typed database writes, in two phases. The Plan...
 * functions read entries through a Plan, which queues a write or notes an error for each; Apply
 * then writes the whole queue, or nothing if there was any error. A partly readable state
 * therefore never mixes with the stored one. The public methods differ only in which planners they
 * run, and Restore runs them all.
 */
#include "game/core/UserStateRestore.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "game/core/DatabaseManager.h"

namespace {

// Marks a key for removal. As a queued value like the others, a removal also waits for Apply and
// is dropped when an entry fails.
struct Delete {};
using Written = std::variant<Delete, std::int32_t, double, bool, std::string>;

// What a restore will write, gathered before the first write.
class Plan {
 public:
  // Keeps a reference to the state, so the map must outlive the plan. The culture is taken once,
  // so all numbers of one restore are read by the same rules.
  explicit Plan(const UserStateRestore::StringMap& state) : state_(state), culture_(engine::Culture::Current()) {}

  // The entry as an int (or the `missing` value, or nothing when `missing` is empty).
  void Int(const std::string& entry, const std::string& key, std::optional<std::int32_t> missing = std::nullopt) {
    // The default stands in only for an absent entry. One that is present but unreadable is an
    // error, even where a default is given.
    if (const std::string* text = Find(entry)) {
      if (auto v = culture_->TryParseInt32(*text)) Add(key, *v);
      else Fail(entry, *text, "an integer");
    } else if (missing) {
      Add(key, *missing);
    }
  }
  // The entry as an int, or the key deleted when the entry is missing.
  void IntOrDelete(const std::string& entry, const std::string& key) {
    // Int gets no default here, since the entry is known to exist. Deleting the key otherwise
    // keeps an old local level from surviving the restore.
    if (Find(entry)) Int(entry, key);
    else writes_.push_back({key, Delete{}});
  }
  void Double(const std::string& entry, const std::string& key, std::optional<double> missing = std::nullopt) {
    if (const std::string* text = Find(entry)) {
      if (auto v = culture_->TryParseDouble(*text)) Add(key, *v);
      else Fail(entry, *text, "a number");
    } else if (missing) {
      Add(key, *missing);
    }
  }
  // A flag kept as an integer: true only for 1.
  void Bool(const std::string& entry, const std::string& key, std::optional<bool> missing = std::nullopt) {
    if (const std::string* text = Find(entry)) {
      // Any readable integer is accepted: "1" gives true, "0" and "2" give false, and "yes" fails
      // the restore.
      if (auto v = culture_->TryParseInt32(*text)) Add(key, *v == 1);
      else Fail(entry, *text, "an integer flag");
    } else if (missing) {
      Add(key, *missing);
    }
  }
  // A flag written "True" or "False" (any letter case, blanks around).
  void TrueFalse(const std::string& entry, const std::string& key) {
    const std::string* text = Find(entry);
    if (!text) return;
    std::string word;
    // The casts are needed because isspace and tolower are undefined for negative char values. "
    // TRUE " becomes "true".
    for (char c : *text)
      if (!std::isspace(static_cast<unsigned char>(c))) word += char(std::tolower(static_cast<unsigned char>(c)));
    if (word == "true") Add(key, true);
    else if (word == "false") Add(key, false);
    else Fail(entry, *text, "True or False");
  }
  void Text(const std::string& key, std::string value) { Add(key, std::move(value)); }
  void Flag(const std::string& key, bool value) { Add(key, value); }
  const UserStateRestore::StringMap& State() const { return state_; }
  const std::string* Find(const std::string& entry) const {
    const auto found = state_.find(entry);
    return found == state_.end() ? nullptr : &found->second;
  }

  // Writes everything, or nothing when an entry failed.
  bool Apply(std::string_view what) const {
    // Failures are collected over the whole plan, so one log line names every bad entry.
    if (!errors_.empty()) {
      std::string text = std::string(what) + " not restored, nothing was written:";
      for (const std::string& error : errors_) text += " " + error + ";";
      engine::Log::Error(text);
      return false;
    }
    // Writes go out in the order they were queued, so the last one wins where a key was queued
    // twice.
    for (const auto& [key, value] : writes_) {
      // The final branch can take the string unchecked, as the tests before it rule out the other
      // four alternatives.
      if (std::holds_alternative<Delete>(value)) DatabaseManager::RemoveKey(key);
      else if (auto* i = std::get_if<std::int32_t>(&value)) DatabaseManager::SetInt(key, *i);
      else if (auto* d = std::get_if<double>(&value)) DatabaseManager::SetDouble(key, *d);
      else if (auto* b = std::get_if<bool>(&value)) DatabaseManager::SetBool(key, *b);
      else DatabaseManager::SetString(key, std::get<std::string>(value));
    }
    return true;
  }

 private:
  // The type passed in picks the alternative, and with it the setter that Apply calls.
  void Add(const std::string& key, Written value) { writes_.push_back({key, std::move(value)}); }
  void Fail(const std::string& entry, const std::string& text, const char* expected) {
    errors_.push_back("\"" + entry + "\" is not " + expected + " (\"" + text + "\")");
  }

  const UserStateRestore::StringMap& state_;
  std::shared_ptr<const engine::Culture> culture_;
  std::vector<std::pair<std::string, Written>> writes_;
  // One message for each unreadable entry; Apply writes only while this is empty.
  std::vector<std::string> errors_;
};

std::string N(int n) { return std::to_string(n); }

// Works on its own copy, so the entry in the state stays as it was.
std::string Replaced(std::string text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

// The currency totals, in both the central record and the currencies' own.
void PlanCurrencyTotals(Plan& p) {
  p.Double("Cash", "TotalCash");
  p.Double("GoldenWoolNew", "GoldenWoolNew");
  // Written as a double, and so read as one: a fraction is a valid biscuit count.
  p.Double("GoldenBiscuitNew", "GoldenBiscuitNew");
  p.Double("SpiritWools", "TotalSpiritWoolsNew");
  p.Double("CashOver_LifeTime", "TotalCashOverLifeTime");
  p.Double("Prestige_Earning", "TotalPrestigeEarning");
}

// The ids an entry family holds above `above`: "<prefix><id>" entries whose tail is a
// plain whole number, in rising order.
std::vector<int> IdsAbove(const UserStateRestore::StringMap& state, std::string_view prefix, int above) {
  std::vector<int> ids;
  // The map is sorted, so entries sharing the prefix stand together: start at the first and stop
  // at the first that differs.
  for (auto it = state.lower_bound(std::string(prefix)); it != state.end(); ++it) {
    const std::string& entry = it->first;
    if (entry.compare(0, prefix.size(), prefix) != 0) break;
    const std::string tail = entry.substr(prefix.size());
    // At most nine digits always fit an int, so stoi cannot overflow. A leading zero is refused
    // because the caller rebuilds the entry name from the number: "040" would be looked up as "40"
    // and not found.
    if (tail.empty() || tail.size() > 9 || tail.front() == '0' ||
        !std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    if (const int id = std::stoi(tail); id > above) ids.push_back(id);
  }
  // The map's order is that of text, where "100" comes before "40".
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Research levels, tier counts and the last unlocked tier. Ids beyond the built-in tables'
// (a larger downloaded table) are written when the state holds them, so no level is lost.
void PlanResearch(Plan& p, const UserStateRestore::StringMap& state) {
  // A built-in id absent from the state is set back to level 0. The ids found by IdsAbove need no
  // default, since their entries exist.
  for (int n = 1; n <= 39; ++n) p.Int("Common_Research_" + N(n), "CommonResearchLevelKey" + N(n), 0);
  for (int n : IdsAbove(state, "Common_Research_", 39)) p.Int("Common_Research_" + N(n), "CommonResearchLevelKey" + N(n));
  for (int n = 1; n <= 20; ++n) p.Int("Epic_Research_" + N(n), "EpicResearchLevelKey" + N(n), 0);
  for (int n : IdsAbove(state, "Epic_Research_", 20)) p.Int("Epic_Research_" + N(n), "EpicResearchLevelKey" + N(n));
  for (int n = 1; n <= 11; ++n) p.Int("ResearchesDonePerTier_" + N(n), "ResearchesDonePerTierKey" + N(n), 0);
  p.Int("LastUnlockedTier", "ResearchCenterLevelKey", 1);
}

// Whether an entry has a default decides what its absence means: without one, as for WoolLevel,
// the stored value stays; with one, the key is reset.
void PlanCentral(Plan& p) {
  p.Int("WoolLevel", "WoolLevel");
  // For example "1q5c2q0" is stored as "1=5;2=0". Without the entry, both the cabinet's text and
  // its flag stay as stored.
  if (const std::string* cabinet = p.Find("TrophyCabnetServerKey")) {
    // The cabinet's own pairs travel with "=" as "q" and ";" as "c".
    p.Text("TrophyCabnetServerKey", Replaced(Replaced(*cabinet, 'q', '='), 'c', ';'));
    p.Flag("IsTrophyCabnetInitialized", true);
  }
  p.Int("SheepyBank_Count", "PiggyBank");
  // The piggy bank's level is gathered beside its count; it goes where the bank reads it.
  p.Int("SheepyBank_Level", "PiggyBankLevel");
  PlanCurrencyTotals(p);
  for (int n = 1; n <= 15; ++n) p.Double("TotalWoolByLevel" + N(n), "TotalWoolByLevel" + N(n));
  p.Int("PrestigeDone", "PrestigeDone", 0);
  p.Bool("prestigeNotificationShown", "prestigeNotificationShown", false);
  p.Int("PrestigeCountKey", "PrestigeCountKey", 0);
  for (int n = 1; n <= 61; ++n) p.Bool("Mission_Accomplished_" + N(n), "MissionAccomplishedIdKey" + N(n), false);
  for (int n = 1; n <= 61; ++n)
    p.Double("Mission_Quantity_Collected_" + N(n), "MissionQuantityCollectedKey" + N(n), 0.0);
  p.Int("Current_Mission_Id_", "CurrentMissionIdKey", 1);
  // Entry and key names differ: "ShearingCenter_2_Level" goes to "HouseLevelKey2". A missing level
  // removes its key, while a missing utilization is written as 0.
  for (int h = 1; h <= 4; ++h) p.IntOrDelete("ShearingCenter_" + N(h) + "_Level", "HouseLevelKey" + N(h));
  for (int h = 1; h <= 4; ++h) p.Double("ShearingCenter_" + N(h) + "_Utilization", "HouseUtilizationKey" + N(h), 0.0);
  p.Int("Silo_Count", "SiloCountKey", 1);
  p.Int("Silo_Permit_Purchased", "SiloPermitPurchased", 0);
  // The entry name ends in an underscore, as in "Vehicle_3_Level_", and must match exactly to be
  // found.
  for (int v = 1; v <= 17; ++v) p.IntOrDelete("Vehicle_" + N(v) + "_Level_", "VehicleLevelKey" + N(v));
  PlanResearch(p, p.State());
  p.Int("DogSelected", "DogUseKey", 1);
  // Dogs count from 0, unlike the permits and the other numbered families here, which start at 1.
  for (int n = 0; n <= 20; ++n) p.Bool("DogPurchased_" + N(n), "DogPurchasedKey" + N(n), false);
  for (int n = 1; n <= 10; ++n) p.Bool("PermitPurchased_" + N(n), "PermitPurchasedKey" + N(n), false);
  p.Bool("ViralitySeenTheStory", "ViralitySeenTheStory", false);
  p.Bool("isAppRated", "isAppRated", false);
  p.Bool("IsUserTakenToKennel", "IsUserTakenToKennel", false);
  p.Int("ViralityPuzzlePiecesFound", "ViralityPuzzlePiecesFound", 0);
  p.Int("ViralityPuzzlePiecesClaimed", "ViralityPuzzlePiecesClaimed", 0);
  p.Bool("IsTestUser", "IsTestUser", false);
  p.Bool("DebugEnable", "DebugEnable", false);
}

// Neither entry has a default, so a state without them leaves the stored orbs and level alone.
void PlanOrbBank(Plan& p) {
  p.Double("OrbBank_Count", "totalOrbs");
  p.Int("OrbBank_Level", "orbBankLevel");
}

void PlanCurrencies(Plan& p) {
  PlanCurrencyTotals(p);
  p.Double("BuilderOrbsKeyNew", "BuilderOrbsKeyNew");
  // In a full restore PlanCentral has already queued these levels and the totals. The repeats read
  // the same entries and so write the same values; only the builder orbs are new here.
  for (int n = 1; n <= 10; ++n) p.Double("TotalWoolByLevel" + N(n), "TotalWoolByLevel" + N(n));
}

void PlanIsland(Plan& p) {
  for (const char* level : {"CastleLevel", "BaloonLevel", "StatueLevel", "TempleLevel", "DragonNestLevel"})
    p.Int(level, level);
  // These flags travel as words, not as the integers Bool reads, so a "1" here counts as an error.
  for (const char* flag : {"IsTutorialCompleted", "IsNotificationClicked", "IsLevelUpgraded"}) p.TrueFalse(flag, flag);
}

}  // namespace

// An empty map is not a failure: the defaults are written, the house and vehicle levels are
// deleted, and the result is true.
bool UserStateRestore::Restore(const StringMap& state) {
  Plan plan(state);
  PlanCentral(plan);
  PlanOrbBank(plan);
  PlanCurrencies(plan);
  PlanIsland(plan);
  return plan.Apply("The cloud user state was");
}

// Missing built-in levels are reset here just as in a full restore, so the map should hold the
// complete research part.
bool UserStateRestore::RestoreResearch(const StringMap& state) {
  Plan plan(state);
  PlanResearch(plan, state);
  return plan.Apply("The research's cloud state was");
}

bool UserStateRestore::RestoreOrbBank(const StringMap& state) {
  Plan plan(state);
  PlanOrbBank(plan);
  return plan.Apply("The orb bank's cloud state was");
}

// An unreadable amount in one currency holds back all the others too.
bool UserStateRestore::RestoreCurrencies(const StringMap& state) {
  Plan plan(state);
  PlanCurrencies(plan);
  return plan.Apply("The currencies' cloud state was");
}

bool UserStateRestore::RestoreIsland(const StringMap& state) {
  Plan plan(state);
  PlanIsland(plan);
  return plan.Apply("The island's cloud state was");
}
