#pragma once
// The daily gift, on the boosts object. Keeps the last claim time and the next gift: a gift
// of golden wool of a random size becomes available 24 hours after the last claim, is
// announced by a bubble, and is paid when the player collects it (or closes its view).
//
// The claim time is stored under "DailyBonusClaimTimeKey" as the decimal text of the save
// store's 64-bit date value (local time). The gift itself lives in memory only: a new one is
// drawn at every start. Main thread only.

#include <memory>

#include "engine/core/DateTime.h"
#include "engine/objects/Component.h"
#include "engine/objects/Routine.h"
#include "game/core/DailyRewardData.h"

class DailyRewardController : public engine::Component {
 public:
  static constexpr const char* kClaimTimeKey = "DailyBonusClaimTimeKey";
  // Between two availability checks.
  static constexpr float kCheckSeconds = 10.0f;
  // A first run stores a claim this long ago, so the first gift comes about a minute in.
  static constexpr double kFirstRunHoursAgo = 23.9833;

  // now - the last claim.
  engine::TimeSpan GetTimePassed() const;
  // At least 24 hours since the last claim (a clock set back makes it unavailable).
  bool IsDailyBonusAvailable();
  // Marks the gift announced and raises the bubble with its amount.
  void NotifyForDailyReward();
  // Pays the announced gift, stores the claim time and draws the next gift. Pays only while
  // the gift is announced, so the collect and the close of one opening pay once.
  void ClaimDailyBonus();
  // now - the announcement: the view counts 24 hours down from it.
  engine::TimeSpan GetTimeLeftForNext() const;
  // A draw of 0..99 against the running sum of the rows' chances; null when the sum never
  // reaches the draw (an empty or all-zero table logs one error).
  std::shared_ptr<DailyRewardData> GenerateReward();
  // Reads the claim time; a first run stores one just under 24 hours ago.
  void LoadTime();
  // The check: when the gift is available and not announced, announces it; with no gift
  // chosen it draws again first and announces only a chosen one.
  void CheckForReward();

  const std::shared_ptr<DailyRewardData>& CurrentReward() const { return reward; }

  bool notified = false;
  engine::DateTime notifiedTime;
  engine::DateTime oldDate;
  engine::TimeSpan passedTime;
  std::shared_ptr<DailyRewardData> reward;

 protected:
  void Start() override;

 private:
  static engine::Routine CheckRoutine(DailyRewardController* self);
  bool tableErrorLogged_ = false;
};
