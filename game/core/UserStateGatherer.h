#pragma once
// Gathers the cloud user state: each contributor's part, merged in a fixed order (for a
// key two contributors give, the earlier one's value stays), then the registry's own three
// flags, which replace any earlier value. A contributor is a slot filled with its part's
// source; an empty slot adds nothing, so features that do not exist yet simply leave
// theirs empty.

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "game/core/Utility.h"

// One contributor's part of the user state: its entries, key to value text.
using UserStateSource = std::function<std::map<std::string, std::string>()>;

class UserStateGatherer {
 public:
  // In gathering order.
  enum class Contributor : std::size_t {
    LevelProgression,
    PiggyBank,
    Currencies,
    Prestige,
    Missions,
    World,  // houses, silos, depot and research, merged by the world registry
    DogHouse,
    PermitShop,
    TrophyCabinet,
    OrbBank,
    Island,
    Virality,
  };
  static constexpr std::size_t kContributorCount = 12;
  static constexpr const char* kUserStateEntry = "UserState";

  void Fill(Contributor slot, UserStateSource source);
  bool IsFilled(Contributor slot) const;

  // The merged entries in gathering order.
  Utility::StringMap Gather() const;
  // The backup record: "UserState" holding the gathered entries' text.
  std::map<std::string, std::string> BackupRecord() const;

 private:
  std::array<UserStateSource, kContributorCount> sources;
};
