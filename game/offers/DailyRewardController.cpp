/*
 * Keeps a daily gift going through one repeating check that compares the saved claim time with the
 * clock and announces the gift once a day has passed. The notified flag links the two halves: the
 * check sets it on announcing and stays quiet while it is set, and a claim pays only while it is
 * set, then clears it. A claim also saves the new time, draws the following gift and reloads the
 * time, so the same check starts the next day's wait.
 */
#include "game/offers/DailyRewardController.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/RewardType.h"
#include "game/offers/DailyRewardMetaData.h"
#include "game/online/AnalyticsController.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {

std::string DateValueText(const DateTime& time) { return std::to_string(time.ToBinary()); }

// The stored claim time, or now (with an error) when the text names no date.
DateTime ParseDateValue(const std::string& text, const DateTime& now) {
  // The whole text must be one number: "12x" parses as 12 but stops before the end and is refused.
  // A number outside the date range throws, is caught and ends in the same error below.
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec == std::errc() && ptr == end && !text.empty()) {
    try {
      return DateTime::FromBinary(value);
    } catch (const std::out_of_range&) {
    }
  }
  engine::Log::Error("DailyRewardController: the stored claim time \"" + text + "\" is not a date; now is taken");
  return now;
}

}  // namespace

// The claim time is loaded before the routine starts, because the check measures from oldDate.
void DailyRewardController::Start() {
  LoadTime();
  reward = GenerateReward();
  StartCoroutine(CheckRoutine(this));
}

engine::Routine DailyRewardController::CheckRoutine(DailyRewardController* self) {
  for (;;) {
    self->CheckForReward();
    co_await engine::WaitForSeconds(kCheckSeconds);
  }
}

void DailyRewardController::CheckForReward() {
  // An announced gift is left alone until it is claimed, so the bubble is not raised again every
  // ten seconds.
  if (notified || !IsDailyBonusAvailable()) return;
  // A draw can miss every row and leave no gift; each later check then draws again until one is
  // chosen.
  if (!reward) reward = GenerateReward();
  if (reward) NotifyForDailyReward();
}

TimeSpan DailyRewardController::GetTimePassed() const { return DateTime::Now() - oldDate; }

bool DailyRewardController::IsDailyBonusAvailable() {
  passedTime = GetTimePassed();
  // At 23 hours 59 minutes Days is 0 and Hours is 23, so the gift is not yet due.
  return passedTime.Days() > 0 || passedTime.Hours() > 23;
}

void DailyRewardController::NotifyForDailyReward() {
  if (!reward) return;
  // Set before the event, so that a subscriber claiming from inside it would already find the gift
  // announced.
  notified = true;
  notifiedTime = DateTime::Now();
  EventManager::DoFireDailyBonusNotification(double(reward->rewardAmount));
}

void DailyRewardController::ClaimDailyBonus() {
  if (!notified) return;
  notified = false;
  if (reward && GameController::HasSharedInstance()) {
    const double amount = reward->rewardAmount;
    if (CurrencyController* currencies = GameController::SharedInstance().currencyController.Get())
      currencies->AddReward(RewardType::GoldenWool, amount);
    AnalyticsController::SourceGoldenWoolAnalytics(amount, "Daily Reward", "Daily Reward");
  }
  // Must be saved before LoadTime below reads it back; in the other order oldDate would keep the
  // old claim and the next check would announce a gift at once.
  DatabaseManager::SetString(kClaimTimeKey, DateValueText(DateTime::Now()));
  reward = GenerateReward();
  LoadTime();
}

TimeSpan DailyRewardController::GetTimeLeftForNext() const { return DateTime::Now() - notifiedTime; }

std::shared_ptr<DailyRewardData> DailyRewardController::GenerateReward() {
  const DailyRewardMetaData* table =
      GameController::HasSharedInstance() ? GameController::SharedInstance().dailyRewardMetaData.Get() : nullptr;
  float total = 0;
  if (table)
    for (const auto& [id, row] : table->GetDailyRewardData()) total += row->rewardProbability > 0 ? row->rewardProbability : 0;
  if (total <= 0) {
    // Logged once per controller, since the check comes back here every ten seconds while there is
    // no gift.
    if (!tableErrorLogged_) engine::Log::Error("DailyRewardController: the daily gift table has no row with a chance; no gift is given");
    tableErrorLogged_ = true;
    return nullptr;
  }
  const int a = engine::Random::Range(0, 100);
  float sum = 0;
  // Walks the rows until their running sum reaches the draw. With chances 50, 30 and 20, a draw of
  // 60 passes the first sum, 50, and takes the second row at 80.
  for (const auto& [id, row] : table->GetDailyRewardData()) {
    sum += row->rewardProbability;
    if (float(a) <= sum) return row;
  }
  return nullptr;
}

void DailyRewardController::LoadTime() {
  const DateTime now = DateTime::Now();
  // 23.9833 hours is about a minute short of 24, so the gift falls due some 60 seconds later and
  // the following check announces it.
  if (!DatabaseManager::HasKey(kClaimTimeKey))
    DatabaseManager::SetString(kClaimTimeKey, DateValueText(now - TimeSpan::FromHours(kFirstRunHoursAgo)));
  // A text that cannot be read counts as a claim made now, which means a full day's wait.
  oldDate = ParseDateValue(DatabaseManager::GetString(kClaimTimeKey, DateValueText(now)), now);
}
