#pragma once
// The timed starter pack: golden wool, cash and a dog, offered once the player becomes
// active. See TimedPack for the offer itself; this names the starter pack's configuration
// and its operations.

#include "game/offers/TimedPack.h"

class StarterPack : public TimedPack {
 public:
  static const Config kConfig;
  // "Durration=10;GoldenWool=2000;CashAmount=5;DogID=1;MultiplierValue=20"
  static constexpr std::string_view kCompiledText = "Durration=10;GoldenWool=2000;CashAmount=5;DogID=1;MultiplierValue=20";

  StarterPack() : TimedPack(kConfig) {}

  void CreateStarterPack() { CreatePack(); }
  double starterPackTimer() { return PackTimer(); }
  void TriggerStarterPack() { TriggerPack(); }
  void UnInitializeStarterPack() { UnInitialize(); }
  bool IsStarterPackClaimed() const { return IsClaimed(); }
};
