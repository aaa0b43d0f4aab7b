#pragma once
// Where the player's data and the built-in assets live on this machine.
// The front end sets what the command line gives (--data-dir, --assets); everything else
// is worked out from the environment at each call, so a test may change it freely.

#include <filesystem>
#include <system_error>

namespace engine {

class Paths {
 public:
  // The player's data folder: the one set by SetDataFolder, else $XDG_DATA_HOME/marrowby
  // (an absolute XDG_DATA_HOME only, as XDG asks), else $HOME/.local/share/marrowby.
  // Created when asked for, owner-only (see CreatePrivateFolder).
  static std::filesystem::path DataFolder();
  // Files the game keeps across runs: the one set, else <data>/persistent. Created when asked for.
  static std::filesystem::path PersistentDataFolder();
  // Files the game may lose (downloads): the one set, else <data>/cache. Created when asked for.
  static std::filesystem::path TemporaryCacheFolder();
  // The built-in assets: the one set, else $MARROWBY_ASSETS, else an "assets" folder beside
  // the executable or one level above it, else the source tree's assets folder.
  // Never created: assets are only read.
  static std::filesystem::path AssetsFolder();
  // The assets folder of the source tree this engine was built from.
  static std::filesystem::path SourceAssetsFolder();

  // An empty path takes the setting back to its default.
  static void SetDataFolder(std::filesystem::path folder);
  static void SetPersistentDataFolder(std::filesystem::path folder);
  static void SetTemporaryCacheFolder(std::filesystem::path folder);
  static void SetAssetsFolder(std::filesystem::path folder);
  // The folder the assets search starts from; /proc/self/exe's folder unless set (tests).
  static void SetExecutableFolder(std::filesystem::path folder);
  static std::filesystem::path ExecutableFolder();

  // Creates folder (and any missing parents) when missing; a folder made here is owner-only
  // (0700, whatever the umask), as the player's data may hold service keys. Missing parents
  // get the usual modes, and an existing folder is left as it is. False, with ec, on failure.
  static bool CreatePrivateFolder(const std::filesystem::path& folder, std::error_code& ec);

  // Forgets every setting (tests).
  static void Reset();
};

}  // namespace engine
