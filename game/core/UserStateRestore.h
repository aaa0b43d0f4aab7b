#pragma once
// The cloud restore: a decoded user state written into the local keys of the save store,
// before any feature controller exists (the game scene then loads from the store as on any
// start). The central table runs first, then the orb bank's, the currencies' and the
// island's own restores.
//
// Every entry is parsed before anything is written: one entry that does not read as its
// number (current culture) writes nothing at all and logs an error, so a broken backup
// never leaves the store half old and half new.

#include <map>
#include <string>

class UserStateRestore {
 public:
  using StringMap = std::map<std::string, std::string>;

  // The whole restore. True when it was written.
  static bool Restore(const StringMap& state);
  // The three restores the central one ends with, each on its own (all or nothing too).
  // The research rows of the central table on their own (all or nothing too).
  static bool RestoreResearch(const StringMap& state);
  static bool RestoreOrbBank(const StringMap& state);
  static bool RestoreCurrencies(const StringMap& state);
  static bool RestoreIsland(const StringMap& state);
};
