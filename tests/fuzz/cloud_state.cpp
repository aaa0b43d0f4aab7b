// The cloud backup's user state text: "key=value;..." decoded, then restored into the save
// store. A text may be refused only as documented (a repeated key), and a restore that
// fails must leave the store exactly as it was: a broken backup never costs saved progress.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Culture.h"
#include "game/core/DatabaseManager.h"
#include "game/core/UserStateRestore.h"
#include "game/core/Utility.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

bool SameEntries(const std::vector<engine::PrefEntry>& a, const std::vector<engine::PrefEntry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].key != b[i].key || a[i].value != b[i].value) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  [[maybe_unused]] static const bool quiet = fuzz::Quiet();
  fuzz::Services services;
  // A player's save as it stands before the restore.
  DatabaseManager::SetDouble("TotalCash", 1234.5);
  DatabaseManager::SetInt("WoolLevel", 3);
  DatabaseManager::SetBool("isAppRated", true);
  DatabaseManager::SetString("TrophyCabnetServerKey", "1=2;3=4");

  UserStateRestore::StringMap state;
  try {
    for (auto& [key, value] : Utility::CustomStringtoDictionary(fuzz::Text(data, size))) state.emplace(key, value);
  } catch (const std::invalid_argument&) {
    return 0;  // a repeated key: the restore is not tried
  }

  for (auto restore : {&UserStateRestore::RestoreOrbBank, &UserStateRestore::RestoreCurrencies,
                       &UserStateRestore::RestoreIsland, &UserStateRestore::Restore}) {
    const std::vector<engine::PrefEntry> before = services.store->Entries();
    if (!restore(state) && !SameEntries(before, services.store->Entries())) {
      std::fprintf(stderr, "a refused restore changed the save store\n");
      std::abort();
    }
  }
  return 0;
}
