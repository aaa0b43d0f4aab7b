/*
 * Works out where the player's data, the cache and the assets live, from stored settings first and
 * then from the environment and the executable's place. Setters store a path in one mutex-guarded
 * record, and getters copy it out and fall back when it is empty. Nothing worked out is
 * remembered, so a changed variable counts at the next call. The data, persistent and cache
 * getters also create their folder, and the last two default to places inside the first.
 */
#include "engine/platform/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

#ifndef MARROWBY_SOURCE_ASSETS
// Used when the build defines no path; being relative, it then depends on the working folder.
#define MARROWBY_SOURCE_ASSETS "assets"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

// The mutex guards all the paths below it. An empty path means not set.
struct PathSettings {
  std::mutex mutex;
  fs::path data;
  fs::path persistent;
  fs::path cache;
  fs::path assets;
  fs::path executableFolder;
};

PathSettings& Settings() {
  static PathSettings settings;
  return settings;
}

// Returns a copy, as a reference would be read after the lock is gone. The member pointer lets one
// function serve every field.
fs::path Setting(fs::path PathSettings::*field) {
  auto& s = Settings();
  std::lock_guard lock(s.mutex);
  return s.*field;
}

void Set(fs::path PathSettings::*field, fs::path value) {
  // Fixed against today's working folder, so a later change of it moves nothing.
  if (!value.empty()) {
    std::error_code ec;
    // In "/home/p", "../x/./d" is stored as "/home/x/d". If the working folder cannot be found,
    // the path is stored as given.
    fs::path absolute = fs::absolute(value, ec);
    if (!ec) value = absolute.lexically_normal();
  }
  auto& s = Settings();
  std::lock_guard lock(s.mutex);
  s.*field = std::move(value);
}

// A variable set to nothing counts as unset. The pointer belongs to the environment, so use or
// copy it before the environment changes.
const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return (value && *value) ? value : nullptr;
}

fs::path HomeFolder() {
  if (const char* home = Env("HOME")) return home;
  // No HOME (a service or a stripped environment): the password database still knows it.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A result of 0 with found still null means there is no such user. The strings of entry lie in
  // buffer, so the folder is copied into the returned path before buffer goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && *found->pw_dir)
    return found->pw_dir;
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : temp;
}

// A missing folder is made here so that callers can write into it at once; when that fails
// the path is still returned and the write that follows reports the reason.
fs::path Ensure(fs::path folder) {
  std::error_code ec;
  if (!Paths::CreatePrivateFolder(folder, ec))
    Log::Warningf("cannot create folder {}: {}", folder.string(), ec.message());
  return folder;
}

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

}  // namespace

fs::path Paths::DataFolder() {
  fs::path folder = Setting(&PathSettings::data);
  if (folder.empty()) {
    const char* xdg = Env("XDG_DATA_HOME");
    // A relative value is passed over, as it would move the data with the working folder.
    if (xdg && fs::path(xdg).is_absolute())
      folder = fs::path(xdg) / "marrowby";
    else
      folder = HomeFolder() / ".local" / "share" / "marrowby";
  }
  return Ensure(std::move(folder));
}

fs::path Paths::PersistentDataFolder() {
  fs::path folder = Setting(&PathSettings::persistent);
  // The default goes through DataFolder, which makes the parent owner-only first;
  // CreatePrivateFolder alone would give a missing parent the usual mode.
  return Ensure(folder.empty() ? DataFolder() / "persistent" : std::move(folder));
}

fs::path Paths::TemporaryCacheFolder() {
  fs::path folder = Setting(&PathSettings::cache);
  return Ensure(folder.empty() ? DataFolder() / "cache" : std::move(folder));
}

fs::path Paths::AssetsFolder() {
  if (fs::path folder = Setting(&PathSettings::assets); !folder.empty()) return folder;
  // Neither the setting nor the variable is checked for existence; only the two places near the
  // executable are. From "/opt/m/bin" these are "/opt/m/bin/assets" and then "/opt/m/assets".
  if (const char* env = Env("MARROWBY_ASSETS")) return env;
  fs::path exe = ExecutableFolder();
  if (!exe.empty()) {
    if (IsFolder(exe / "assets")) return exe / "assets";
    if (exe.has_parent_path() && IsFolder(exe.parent_path() / "assets")) return exe.parent_path() / "assets";
  }
  return SourceAssetsFolder();
}

fs::path Paths::SourceAssetsFolder() { return MARROWBY_SOURCE_ASSETS; }

fs::path Paths::ExecutableFolder() {
  if (fs::path folder = Setting(&PathSettings::executableFolder); !folder.empty()) return folder;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // An empty result means the link could not be read, and AssetsFolder then skips the places near
  // the executable.
  return ec ? fs::path() : exe.parent_path();
}

bool Paths::CreatePrivateFolder(const fs::path& folder, std::error_code& ec) {
  ec.clear();
  if (fs::is_directory(folder, ec)) return true;
  fs::path target = folder.has_filename() ? folder : folder.parent_path();  // "a/b/" is "a/b"
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) return false;
  }
  // mkdir succeeds only if this call made the folder, so the chmod below cannot touch one that was
  // already there.
  if (::mkdir(target.c_str(), 0700) != 0) {
    const int error = errno;
    // Made meanwhile by someone else: theirs to set.
    if (error == EEXIST && fs::is_directory(target, ec)) return true;
    ec.assign(error, std::generic_category());
    return false;
  }
  // mkdir's mode passes through the umask, which could take the owner's own bits away.
  ::chmod(target.c_str(), 0700);
  // The first is_directory may have left a "not found" code, which must not be reported along with
  // success.
  ec.clear();
  return true;
}

// Also moves the persistent and cache folders, unless they have settings of their own.
void Paths::SetDataFolder(fs::path folder) { Set(&PathSettings::data, std::move(folder)); }
void Paths::SetPersistentDataFolder(fs::path folder) { Set(&PathSettings::persistent, std::move(folder)); }
void Paths::SetTemporaryCacheFolder(fs::path folder) { Set(&PathSettings::cache, std::move(folder)); }
void Paths::SetAssetsFolder(fs::path folder) { Set(&PathSettings::assets, std::move(folder)); }
void Paths::SetExecutableFolder(fs::path folder) { Set(&PathSettings::executableFolder, std::move(folder)); }

// Empty is the state the getters take as unset, so the next lookup goes back to the environment.
void Paths::Reset() {
  auto& s = Settings();
  std::lock_guard lock(s.mutex);
  s.data.clear();
  s.persistent.clear();
  s.cache.clear();
  s.assets.clear();
  s.executableFolder.clear();
}

}  // namespace engine
