#pragma once
// What every fuzz target shares: a quiet log, and the engine's services in memory, so a
// run neither writes the disk nor grows without bound over millions of inputs.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Once per process: no echo on stderr (it would slow every run), and the data folders in a
// scratch folder of the process's own, removed at exit (the paths make their folders on the
// disk, though the files of a run stay in memory).
inline bool Quiet() {
  engine::Log::SetEcho(false);
  static std::filesystem::path scratch = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "marrowby-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
  });
  engine::Paths::SetDataFolder(scratch / "data");
  engine::Paths::SetPersistentDataFolder(scratch / "data");
  engine::Paths::SetTemporaryCacheFolder(scratch / "cache");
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
