#pragma once
// What every fuzz target shares: a quiet log, and the engine's services in memory, so a
// run neither writes the disk nor grows without bound over millions of inputs.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Once per process: no echo on stderr (it would slow every run), and folders that only the
// in-memory files ever see.
inline bool Quiet() {
  engine::Log::SetEcho(false);
  engine::Paths::SetDataFolder("/fuzz/data");
  engine::Paths::SetPersistentDataFolder("/fuzz/data");
  engine::Paths::SetTemporaryCacheFolder("/fuzz/cache");
  return true;
}

// Fresh in-memory files and store for one input (both record what they see, so they are
// not kept from one input to the next).
struct Services {
  std::shared_ptr<engine::MemoryFiles> files = std::make_shared<engine::MemoryFiles>();
  std::shared_ptr<engine::MemoryPreferencesStore> store = std::make_shared<engine::MemoryPreferencesStore>();
  Services() {
    engine::Files::SetCurrent(files);
    engine::PreferencesStore::SetCurrent(store);
  }
};

}  // namespace fuzz
