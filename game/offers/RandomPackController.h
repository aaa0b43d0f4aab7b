#pragma once
// The timed random pack: golden wool and cash, offered together with the starter pack. See
// TimedPack for the offer itself; this names the random pack's configuration and its
// operations. It gives no dog and schedules no reminders.

#include "game/offers/TimedPack.h"

class RandomPackController : public TimedPack {
 public:
  static const Config kConfig;
  static constexpr std::string_view kCompiledText = "Durration=10;GoldenWool=2500;CashAmount=5;DogID=1;MultiplierValue=20";

  RandomPackController() : TimedPack(kConfig) {}

  void CreateRandomPack() { CreatePack(); }
  double randomPackTimer() { return PackTimer(); }
  void TriggerRandomPack() { TriggerPack(); }
  void UnInitializeRandomPack() { UnInitialize(); }
  bool IsRandomPackClaimed() const { return IsClaimed(); }
};
